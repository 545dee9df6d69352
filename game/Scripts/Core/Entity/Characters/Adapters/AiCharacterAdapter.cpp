#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"

namespace Core::Entity::Characters::Adapters {

void AiCharacterAdapter::SetEntityContext(CharacterContext* body) {
    BaseCharacterAdapter::SetEntityContext(body);
    if (CurrentContext() != body) return;
    OnContextSetup();
}

} // namespace Core::Entity::Characters::Adapters
