/*
 * Runs a fall: each physics step steers, looks for ground and then caps the downward speed. Enter
 * records the starting time and height; the time decides when the fall becomes a hard one, and the
 * height decides between the light and the hard landing.
 */
#include "Scripts/Core/Player/MovementFSM/States/PlayerFallingState.h"

#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Player/MovementFSM/PlayerMovementStateMachine.h"
#include "Scripts/Core/Player/MovementFSM/States/HardFallingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerLandingState.h"
#include "Scripts/Utils/Constants/AHash.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace Core::Player::MovementFSM::States {

using Utils::Constants::AHash;

void PlayerFallingState::Enter() {
    PlayerAirborneState::Enter();
    StartAnimation(AHash::FallParameterHash);
    _playerPositionOnEnter = Fsm.Player.GetTransform().Position();
    _startFallingTime = static_cast<float>(Engine::Time::GameTime());
}

void PlayerFallingState::Exit() {
    PlayerAirborneState::Exit();
    StopAnimation(AHash::FallParameterHash);
}

void PlayerFallingState::EnterHardFalling() {
    if (static_cast<float>(Engine::Time::GameTime()) > _startFallingTime + HARD_FALL_TIME)
        Fsm.ChangeState(*Fsm.HardFallingState);
}

void PlayerFallingState::PhysicsUpdate() {
    Move();
    CheckGround();
    // CheckGround may have landed the body; the limit belongs to the falls only.
    if (Fsm.CurrentState() == this) LimitFallSpeed();
}

void PlayerFallingState::LimitFallSpeed() {
    const float limit = AirborneData.FallData.FallSpeedLimit;
    const float vy = GetPlayerVerticalVelocity().y;
    // Adds just the excess: at -13 m/s with a limit of 10 the change is -10 + 13 = 3, which leaves
    // -10. Rising or slower falling is untouched.
    if (vy < -limit) AddVelocityChange({0, -limit - vy, 0});
}

void PlayerFallingState::ExitFalling() {
    // Measured from where this state was entered, not from the take-off of a jump. With the
    // default minimum of 3, falling from y = 5 to 2.5 gives 2.5 and a light landing, while exactly
    // 3 is already hard. Landing higher than the start gives a negative height and so a light
    // landing.
    const float fallen = _playerPositionOnEnter.y - Fsm.Player.GetTransform().Position().y;
    if (fallen < AirborneData.FallData.MinimumDistanceToBeConsideredHardFall) Fsm.ChangeState(*Fsm.LightLandingState);
    else Fsm.ChangeState(*Fsm.HardLandingState);
}

} // namespace Core::Player::MovementFSM::States
