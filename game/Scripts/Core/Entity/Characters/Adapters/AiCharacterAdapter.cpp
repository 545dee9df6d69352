#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"

#include "engine/bt/Blackboard.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

namespace Core::Entity::Characters::Adapters {

void AiCharacterAdapter::SetBinded(bool binded) {
    if (auto* blackboard = GetComponent<Engine::Bt::Blackboard>()) blackboard->SetValue("binded", binded);
}

void AiCharacterAdapter::SetEntityContext(CharacterContext* body) {
    if (!TryBindContext(body)) return;
    OnContextSetup();
}

void AiCharacterAdapter::Reflect(Engine::TypeBuilder<AiCharacterAdapter>& b) { b.Base<BaseCharacterAdapter>(); }

} // namespace Core::Entity::Characters::Adapters
