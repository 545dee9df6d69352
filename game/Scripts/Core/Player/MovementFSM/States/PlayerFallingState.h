#pragma once
// Falling: "isFalling" on, the fall speed capped at FallSpeedLimit, the ground box checked each
// physics step. Landing from less than MinimumDistanceToBeConsideredHardFall below the start of the
// fall is light, else hard. A fall longer than HARD_FALL_TIME of game time becomes a hard fall,
// whatever its height. The sprint latch is kept.
#include "Scripts/Core/Player/MovementFSM/States/PlayerAirborneState.h"

#include "engine/core/Math.h"

namespace Core::Player::MovementFSM::States {

class PlayerFallingState : public PlayerAirborneState {
public:
    /// Seconds of falling after which the fall is hard.
    static constexpr float HARD_FALL_TIME = 1.5f;

    using PlayerAirborneState::PlayerAirborneState;
    void Enter() override;
    void Exit() override;
    void Update() override { EnterHardFalling(); }
    void PhysicsUpdate() override;

protected:
    void ResetSprintState() override {}
    void ExitFalling() override;
    virtual void EnterHardFalling();
    void LimitFallSpeed();

    Engine::Vector3 _playerPositionOnEnter{0};
    float _startFallingTime = 0;
};

} // namespace Core::Player::MovementFSM::States
