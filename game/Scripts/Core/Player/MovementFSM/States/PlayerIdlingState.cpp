/*
 * Keeps the body at rest through a zero speed modifier and repeated velocity resets, until Update
 * sees stick input and lets OnMove pick the next state.
 */
#include "Scripts/Core/Player/MovementFSM/States/PlayerIdlingState.h"

#include "Scripts/Core/Player/MovementFSM/PlayerMovementStateMachine.h"
#include "Scripts/Utils/Constants/AHash.h"

namespace Core::Player::MovementFSM::States {

using Utils::Constants::AHash;

void PlayerIdlingState::Enter() {
    // With 0 here Move skips its drive branch even if the stick is already held.
    Shared().MovementSpeedModifier = 0;
    PlayerGroundedState::Enter();
    StartAnimation(AHash::IdleParameterHash);
    Shared().CurrentJumpForce = AirborneData.JumpData.StationaryForce;
    ResetVelocity();
}

void PlayerIdlingState::Exit() {
    PlayerGroundedState::Exit();
    StopAnimation(AHash::IdleParameterHash);
}

void PlayerIdlingState::Update() {
    if (HasMovementInput()) OnMove();
}

void PlayerIdlingState::PhysicsUpdate() {
    Move();
    Float();
    if (IsMovingHorizontally(0)) ResetVelocity();
}

} // namespace Core::Player::MovementFSM::States
