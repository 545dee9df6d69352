#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"

namespace Core::Entity::Characters::Adapters {

void AiCharacterAdapter::SetEntityContext(CharacterContext* body) {
    if (!TryBindContext(body)) return;
    OnContextSetup();
}

} // namespace Core::Entity::Characters::Adapters
