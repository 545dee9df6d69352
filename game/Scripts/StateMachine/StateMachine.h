#pragma once
// A minimal finite-state machine: one current state, a switch between states, and forwarding of the
// frame, physics, trigger and animation calls to the current state.
#include "Scripts/StateMachine/IState.h"

#include <string>

namespace StateMachine {

/// Starts without a state; the owner sets the first one with ChangeState. The states are owned
/// elsewhere (typically by the derived machine) and must outlive their time as current state.
class StateMachine {
public:
    /// The current state, or nullptr before the first ChangeState.
    IState* CurrentState() const { return _currentState; }

    /// Exits the current state (if any), makes `newState` current, then enters it; the new state's
    /// Enter may itself change state again.
    void ChangeState(IState& newState);

    void HandleInput();
    void Update();
    void PhysicsUpdate();
    void OnTriggerEnter(Engine::Collider& collider);
    void OnTriggerExit(Engine::Collider& collider);
    void OnAnimationEnterEvent();
    void OnAnimationExitEvent();
    void OnAnimationTriggerEvent(const std::string& triggerKey);

private:
    IState* _currentState = nullptr;
};

} // namespace StateMachine
