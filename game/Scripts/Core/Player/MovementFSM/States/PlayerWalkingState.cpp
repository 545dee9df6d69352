/*
 * Keeps the character walking for as long as it aims, with the stick and the walk toggle as the
 * other ways out. Speed and jump force are written once on Enter, not refreshed in Update.
 */
#include "Scripts/Core/Player/MovementFSM/States/PlayerWalkingState.h"

#include "Scripts/Core/Player/MovementFSM/PlayerMovementStateMachine.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerIdlingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerRunningState.h"
#include "Scripts/Utils/Constants/AHash.h"

namespace Core::Player::MovementFSM::States {

using Utils::Constants::AHash;

void PlayerWalkingState::Enter() {
    Shared().MovementSpeedModifier = GroundedData.WalkData.SpeedModifier;
    PlayerMovingState::Enter();
    StartAnimation(AHash::WalkParameterHash);
    Shared().CurrentJumpForce = AirborneData.JumpData.WeakForce;
}

void PlayerWalkingState::Exit() {
    PlayerMovingState::Exit();
    StopAnimation(AHash::WalkParameterHash);
}

void PlayerWalkingState::Update() {
    // Polled in Update, so letting go of the aim ends the walk even with the stick still pushed.
    if (!Shared().IsAiming()) Fsm.ChangeState(*Fsm.IdlingState);
}

void PlayerWalkingState::OnWalkToggleDown() {
    PlayerMovingState::OnWalkToggleDown();
    Fsm.ChangeState(*Fsm.RunningState);
}

void PlayerWalkingState::OnMovementCanceled() { Fsm.ChangeState(*Fsm.IdlingState); }

} // namespace Core::Player::MovementFSM::States
