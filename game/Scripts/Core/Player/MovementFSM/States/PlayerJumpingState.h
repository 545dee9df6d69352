#pragma once
// The jump: on entry a velocity change of the jump force left by the grounded state (its horizontal
// parts along the stick heading × RotateSpeedOnJump; its vertical part scaled by the downward slope
// curve when the body already descends), air control at a quarter of BaseSpeed from a stand (a speed
// modifier of 0 becomes 0.25, any other stays). Rising is braked by the deceleration factor; once the
// body has risen, the first frame it no longer does enters FallingState; a walkable trigger contact
// enters LightLandingState. The sprint latch is kept.
#include "Scripts/Core/Player/MovementFSM/States/PlayerAirborneState.h"

namespace Core::Player::MovementFSM::States {

class PlayerJumpingState final : public PlayerAirborneState {
public:
    /// Air-control speed modifier of a jump from a stand.
    static constexpr float STANDING_AIR_CONTROL = 0.25f;

    using PlayerAirborneState::PlayerAirborneState;
    void Enter() override;
    void Exit() override;
    void Update() override;
    void PhysicsUpdate() override;

protected:
    void ResetSprintState() override {}

private:
    void Jump();

    bool _canStartFalling = false;
};

} // namespace Core::Player::MovementFSM::States
