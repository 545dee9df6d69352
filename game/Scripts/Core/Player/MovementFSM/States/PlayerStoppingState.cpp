/*
 * Brings the body to rest on the ground and waits for an animation trigger to hand over to idling.
 * The common Enter removes the drive, then each variant stores its own braking and jump forces in
 * the shared data.
 */
#include "Scripts/Core/Player/MovementFSM/States/PlayerStoppingState.h"

#include "Scripts/Core/Player/MovementFSM/PlayerMovementStateMachine.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerIdlingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerRunningState.h"
#include "Scripts/Utils/Constants/AHash.h"

namespace Core::Player::MovementFSM::States {

using Utils::Constants::AHash;

void PlayerStoppingState::Enter() {
    Shared().MovementSpeedModifier = 0;
    PlayerGroundedState::Enter();
    StartAnimation(AHash::StoppingParameterHash);
}

void PlayerStoppingState::Exit() {
    PlayerGroundedState::Exit();
    StopAnimation(AHash::StoppingParameterHash);
}

void PlayerStoppingState::PhysicsUpdate() {
    Move();
    Float();
    RotateTowardsTargetRotation();
    // Braking ends at a small threshold instead of zero, so a body almost at rest is left alone:
    // 0.5 is braked, 0.05 is not.
    if (IsMovingHorizontally(0.1f)) DecelerateHorizontally();
}

// The key is not looked at, so the first trigger to arrive ends the stop, whatever its name.
void PlayerStoppingState::OnAnimationTriggerEvent(const std::string&) { Fsm.ChangeState(*Fsm.IdlingState); }

void PlayerLightStoppingState::Enter() {
    PlayerStoppingState::Enter();
    Shared().MovementDecelerationForce = GroundedData.StopData.LightDecelerationForce;
    Shared().CurrentJumpForce = AirborneData.JumpData.WeakForce;
}

void PlayerMediumStoppingState::Enter() {
    PlayerStoppingState::Enter();
    Shared().MovementDecelerationForce = GroundedData.StopData.MediumDecelerationForce;
    Shared().CurrentJumpForce = AirborneData.JumpData.MediumForce;
}

void PlayerHardStoppingState::Enter() {
    PlayerStoppingState::Enter();
    Shared().MovementDecelerationForce = GroundedData.StopData.HardDecelerationForce;
    Shared().CurrentJumpForce = AirborneData.JumpData.StrongForce;
}

void PlayerHardStoppingState::OnMove() {
    // With ShouldWalk set, the stop goes on until its trigger.
    if (!Shared().ShouldWalk) Fsm.ChangeState(*Fsm.RunningState);
}

} // namespace Core::Player::MovementFSM::States
