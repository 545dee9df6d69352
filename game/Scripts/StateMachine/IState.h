#pragma once
// The operations every state of a finite-state machine provides.
#include <string>

namespace Engine {
class Collider;
}

namespace StateMachine {

class IState {
public:
    virtual ~IState() = default;

    /// The state becomes current.
    virtual void Enter() = 0;
    /// The state stops being current.
    virtual void Exit() = 0;
    /// Reads input, once per frame before Update.
    virtual void HandleInput() = 0;
    /// Per-frame step.
    virtual void Update() = 0;
    /// Physics-step step.
    virtual void PhysicsUpdate() = 0;
    /// A trigger contact of the body began.
    virtual void OnTriggerEnter(Engine::Collider& collider) = 0;
    /// A trigger contact of the body ended.
    virtual void OnTriggerExit(Engine::Collider& collider) = 0;
    /// An animation reached its enter event.
    virtual void OnAnimationEnterEvent() = 0;
    /// An animation reached its exit event.
    virtual void OnAnimationExitEvent() = 0;
    /// A named animation event fired.
    virtual void OnAnimationTriggerEvent(const std::string& key) = 0;
    /// The body's ragdoll lost its balance.
    virtual void OnLoseBalance() = 0;
    /// The body regained its balance.
    virtual void OnRegainBalance() = 0;
    /// The state is asked to perform its use action.
    virtual void UseAction() = 0;
};

} // namespace StateMachine
