/*
 * Keeps three engine handles that one setup call fills and the getters resolve on each call, so
 * other code reaches an AI body's parts through a single component.
 */
#pragma once
// Holds an AI body's blackboard, behaviour-tree runner and AI controller together.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

namespace Engine::Bt {
// Forward declarations are enough here, since the class only passes pointers and keeps handles;
// the source file includes the behaviour-tree and adapter headers.
class Blackboard;
class BehaviourTreeOwner;
} // namespace Engine::Bt

namespace Core::Entity::Characters::Adapters {
class AiCharacterAdapter;
}

namespace Core::InputSystem {

class AiInputProvider : public Engine::Component {
public:
    void Setup(Engine::Bt::Blackboard* blackboard, Engine::Bt::BehaviourTreeOwner* treeRunner,
               Entity::Characters::Adapters::AiCharacterAdapter* adapter);

    Entity::Characters::Adapters::AiCharacterAdapter* AiCharacterAdapter() const { return _adapter.Get(); }
    Engine::Bt::Blackboard* Blackboard() const { return _blackboard.Get(); }
    Engine::Bt::BehaviourTreeOwner* TreeRunner() const { return _treeRunner.Get(); }

    static void Reflect(Engine::TypeBuilder<AiInputProvider>& b);

private:
    // Reflect names these fields as strings, so a renamed field needs its string changed too.
    Engine::Handle<Engine::Bt::Blackboard> _blackboard;
    Engine::Handle<Engine::Bt::BehaviourTreeOwner> _treeRunner;
    Engine::Handle<Entity::Characters::Adapters::AiCharacterAdapter> _adapter;
};

} // namespace Core::InputSystem
