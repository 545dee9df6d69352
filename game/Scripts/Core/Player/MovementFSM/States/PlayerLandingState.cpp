/*
 * Implements the landings as layers over the grounded state, each calling its base on entry and
 * exit so that subscriptions and animation flags stay paired. The light and hard landings set the
 * speed modifier to 0 and return to idling through animation events. The roll leaves the modifier
 * as it finds it, so it can still be driven by the stick.
 */
#include "Scripts/Core/Player/MovementFSM/States/PlayerLandingState.h"

#include "Scripts/Core/Player/MovementFSM/PlayerMovementStateMachine.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerIdlingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerRunningState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerStoppingState.h"
#include "Scripts/Utils/Constants/AHash.h"

namespace Core::Player::MovementFSM::States {

using Utils::Constants::AHash;

void PlayerLandingState::Enter() {
    PlayerGroundedState::Enter();
    StartAnimation(AHash::LandingParameterHash);
}

void PlayerLandingState::Exit() {
    PlayerGroundedState::Exit();
    StopAnimation(AHash::LandingParameterHash);
}

void PlayerLandingState::HoldStill() {
    Move();
    Float();
    if (IsMovingHorizontally(0.1f)) ResetVelocity();
}

void PlayerLightLandingState::Enter() {
    Shared().MovementSpeedModifier = 0;
    PlayerLandingState::Enter();
    // A jump press is accepted during this landing, so the force that the jump reads on entry has
    // to be set here.
    Shared().CurrentJumpForce = AirborneData.JumpData.StationaryForce;
    ResetVelocity();
}

void PlayerLightLandingState::Update() {
    if (HasMovementInput()) OnMove();
}

void PlayerLightLandingState::OnAnimationTriggerEvent(const std::string&) { Fsm.ChangeState(*Fsm.IdlingState); }
void PlayerLightLandingState::OnAnimationExitEvent() { Fsm.ChangeState(*Fsm.IdlingState); }

void PlayerHardLandingState::Enter() {
    Shared().MovementSpeedModifier = 0;
    PlayerLandingState::Enter();
    StartAnimation(AHash::HardLandParameterHash);
    ResetVelocity();
}

void PlayerHardLandingState::Exit() {
    PlayerLandingState::Exit();
    StopAnimation(AHash::HardLandParameterHash);
}

void PlayerHardLandingState::OnAnimationExitEvent() { Fsm.ChangeState(*Fsm.IdlingState); }

void PlayerHardLandingState::OnAnimationTriggerEvent(const std::string& key) {
    // The std::string comparison is by text, so other trigger keys leave the landing running.
    if (key == LANDING_EXIT_TRIGGER) Fsm.ChangeState(*Fsm.IdlingState);
}

void PlayerHardLandingState::OnMove() {
    if (!Shared().ShouldWalk) Fsm.ChangeState(*Fsm.RunningState);
}

void PlayerRollingState::Enter() {
    PlayerLandingState::Enter();
    StartAnimation(AHash::RollParameterHash);
    // The grounded entry clears the latch only without stick input. Clearing it here in both cases
    // keeps a sprint from before the roll from resuming through OnMove.
    Shared().ShouldSprint = false;
}

void PlayerRollingState::Exit() {
    PlayerLandingState::Exit();
    StopAnimation(AHash::RollParameterHash);
}

void PlayerRollingState::PhysicsUpdate() {
    Move();
    Float();
    // Move already turns the body while it drives. Without stick input this finishes the turn
    // toward the last target yaw.
    if (!HasMovementInput()) RotateTowardsTargetRotation();
}

void PlayerRollingState::OnAnimationExitEvent() {
    if (!HasMovementInput()) Fsm.ChangeState(*Fsm.MediumStoppingState);
    else OnMove();
}

} // namespace Core::Player::MovementFSM::States
