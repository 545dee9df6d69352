/*
 * Stamps the game time on entry and compares it in Update to decide when the run has lasted long
 * enough to become a sprint, while input callbacks can end it earlier.
 */
#include "Scripts/Core/Player/MovementFSM/States/PlayerRunningState.h"

#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/InputSystem/PlayerInputDto.h"
#include "Scripts/Core/Player/MovementFSM/PlayerMovementStateMachine.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerIdlingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerSprintingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerWalkingState.h"
#include "Scripts/Utils/Constants/AHash.h"

#include "engine/core/Time.h"

namespace Core::Player::MovementFSM::States {

using Utils::Constants::AHash;

void PlayerRunningState::Enter() {
    Shared().MovementSpeedModifier = GroundedData.RunData.SpeedModifier;
    PlayerMovingState::Enter();
    StartAnimation(AHash::RunParameterHash);
    Shared().CurrentJumpForce = AirborneData.JumpData.MediumForce;
    _timeEnter = static_cast<float>(Engine::Time::GameTime());
}

void PlayerRunningState::Exit() {
    PlayerMovingState::Exit();
    StopAnimation(AHash::RunParameterHash);
}

void PlayerRunningState::Update() {
    const auto& dto = Fsm.Player.InputDto();
    // Without input data the frame is skipped; the timer is only a time stamp, so it loses
    // nothing.
    if (!dto) return;
    // Both tests are strict and time counts from entry, not from the push: entered at 10 with
    // RunToSprintTime 2, the first Update after 12 with Move.y at 0.6 switches, while 0.5 stays
    // running.
    if (static_cast<float>(Engine::Time::GameTime()) > _timeEnter + GroundedData.PlayerSprintData.RunToSprintTime &&
        dto->Move.y > SPRINT_FORWARD_INPUT) {
        Shared().ShouldSprint = true;
        Fsm.ChangeState(*Fsm.SprintingState);
    }
}

void PlayerRunningState::OnWalkToggleDown() {
    PlayerMovingState::OnWalkToggleDown();
    Fsm.ChangeState(*Fsm.WalkingState);
}

void PlayerRunningState::OnMovementCanceled() { Fsm.ChangeState(*Fsm.IdlingState); }

} // namespace Core::Player::MovementFSM::States
