/*
 * Holds the sprint until walking is asked for, aiming starts or the stick is let go, the first two
 * polled in Update and the last coming as a callback.
 */
#include "Scripts/Core/Player/MovementFSM/States/PlayerSprintingState.h"

#include "Scripts/Core/Player/MovementFSM/PlayerMovementStateMachine.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerRunningState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerWalkingState.h"
#include "Scripts/Utils/Constants/AHash.h"

namespace Core::Player::MovementFSM::States {

using Utils::Constants::AHash;

void PlayerSprintingState::Enter() {
    PlayerMovingState::Enter();
    Shared().MovementSpeedModifier = GroundedData.PlayerSprintData.SpeedModifier;
    Shared().CurrentJumpForce = AirborneData.JumpData.StrongForce;
    StartAnimation(AHash::SprintParameterHash);
}

void PlayerSprintingState::Exit() {
    PlayerMovingState::Exit();
    StopAnimation(AHash::SprintParameterHash);
}

void PlayerSprintingState::Update() {
    if (Shared().ShouldWalk || Shared().IsAiming()) Fsm.ChangeState(*Fsm.WalkingState);
}

// Running takes a new time stamp on entry, so another sprint needs the full RunToSprintTime again.
void PlayerSprintingState::OnMovementCanceled() { Fsm.ChangeState(*Fsm.RunningState); }

} // namespace Core::Player::MovementFSM::States
