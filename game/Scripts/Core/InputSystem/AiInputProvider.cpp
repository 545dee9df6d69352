/*
 * Fills an AI body's three component references in one call and lists the same three by name for
 * the engine's reflection.
 */
#include "Scripts/Core/InputSystem/AiInputProvider.h"

#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"

#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/bt/Blackboard.h"
#include "engine/scene/FieldTraits.h"

namespace Core::InputSystem {

void AiInputProvider::Setup(Engine::Bt::Blackboard* blackboard, Engine::Bt::BehaviourTreeOwner* treeRunner,
                            Entity::Characters::Adapters::AiCharacterAdapter* adapter) {
    // Every call replaces all three together, so the getters never mix references from two calls.
    _blackboard = blackboard;
    _treeRunner = treeRunner;
    _adapter = adapter;
}

void AiInputProvider::Reflect(Engine::TypeBuilder<AiInputProvider>& b) {
    b.Field("_blackboard", &AiInputProvider::_blackboard)
        .Field("_treeRunner", &AiInputProvider::_treeRunner)
        .Field("_adapter", &AiInputProvider::_adapter);
}

} // namespace Core::InputSystem
