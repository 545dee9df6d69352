#pragma once
// The airborne family: "Airborne" on while current, the walk toggle only (no jump), the sprint latch
// cleared on entry (the jump and the falls keep it); a walkable trigger contact ends the flight
// (ExitFalling: LightLandingState). While airborne the body's procedural legs plant no feet.
#include "Scripts/Core/Player/MovementFSM/States/PlayerMovementState.h"

namespace Core::Player::MovementFSM::States {

class PlayerAirborneState : public PlayerMovementState {
public:
    using PlayerMovementState::PlayerMovementState;
    void Enter() override;
    void Exit() override;

protected:
    void OnContactWithGround(Engine::Collider& collider) override { ExitFalling(); }
    virtual void ResetSprintState();
    virtual void ExitFalling();
    /// Any walkable collider (triggers ignored) inside the axis-aligned box at the ground-check
    /// collider's bounds centre with half extents half of those bounds' extents → ExitFalling.
    void CheckGround();
};

} // namespace Core::Player::MovementFSM::States
