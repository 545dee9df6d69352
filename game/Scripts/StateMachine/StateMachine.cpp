/*
 * Keeps a pointer to one current state and passes calls on to it; before the first ChangeState the
 * calls do nothing.
 */
#include "Scripts/StateMachine/StateMachine.h"

namespace StateMachine {

void StateMachine::ChangeState(IState& newState) {
    if (_currentState) _currentState->Exit();
    // The switch happens between Exit and Enter, so Exit still sees the old state as current and
    // Enter sees the new one. Passing the current state again exits and re-enters it.
    _currentState = &newState;
    newState.Enter();
}

void StateMachine::HandleInput() {
    if (_currentState) _currentState->HandleInput();
}

void StateMachine::Update() {
    if (_currentState) _currentState->Update();
}

void StateMachine::PhysicsUpdate() {
    if (_currentState) _currentState->PhysicsUpdate();
}

void StateMachine::OnTriggerEnter(Engine::Collider& collider) {
    if (_currentState) _currentState->OnTriggerEnter(collider);
}

void StateMachine::OnTriggerExit(Engine::Collider& collider) {
    if (_currentState) _currentState->OnTriggerExit(collider);
}

void StateMachine::OnAnimationEnterEvent() {
    if (_currentState) _currentState->OnAnimationEnterEvent();
}

void StateMachine::OnAnimationExitEvent() {
    if (_currentState) _currentState->OnAnimationExitEvent();
}

void StateMachine::OnAnimationTriggerEvent(const std::string& triggerKey) {
    if (_currentState) _currentState->OnAnimationTriggerEvent(triggerKey);
}

} // namespace StateMachine
