#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "engine/scene/FieldTraits.h"

namespace Core::Entity::Characters::Adapters {

void AiCharacterAdapter::SetEntityContext(CharacterContext* body) {
    if (!TryBindContext(body)) return;
    OnContextSetup();
}

void AiCharacterAdapter::Reflect(Engine::TypeBuilder<AiCharacterAdapter>& b) { b.Base<BaseCharacterAdapter>(); }

} // namespace Core::Entity::Characters::Adapters
