/*
 * Holds the character on the spot while triggers decide when the item action fires and when idling
 * takes over. Action has to be set from outside, since nothing here fills it.
 */
#include "Scripts/Core/Player/MovementFSM/States/StationaryAttackState.h"

#include "Scripts/Core/Entity/Characters/Adapters/IAnimationEntityAction.h"
#include "Scripts/Core/Player/MovementFSM/PlayerMovementStateMachine.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerIdlingState.h"
#include "Scripts/Utils/Constants/AHash.h"

namespace Core::Player::MovementFSM::States {

using Utils::Constants::AHash;

void StationaryAttackState::Enter() {
    Shared().MovementSpeedModifier = 0;
    Shared().CurrentJumpForce = Engine::Vector3(0);
    PlayerGroundedState::Enter();
    StartAnimation(AHash::IsMeleeAttack);
    ResetVelocity();
}

void StationaryAttackState::Exit() {
    PlayerGroundedState::Exit();
    StopAnimation(AHash::IsMeleeAttack);
}

void StationaryAttackState::PhysicsUpdate() {
    Move();
    Float();
    // Comes after Move and Float, so sideways speed they leave is cleared in the same step.
    if (IsMovingHorizontally(0)) ResetVelocity();
}

void StationaryAttackState::OnAnimationTriggerEvent(const std::string& key) {
    // The state stays current after the action trigger; without an Action that trigger does
    // nothing.
    if (key == EXIT_TRIGGER) Fsm.ChangeState(*Fsm.IdlingState);
    else if (key == ACTION_TRIGGER && Action) Action->UseFromEvent();
}

} // namespace Core::Player::MovementFSM::States
