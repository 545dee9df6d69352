#pragma once
// The landings: "Landing" on while current, no drive, the whole velocity zeroed while the horizontal
// speed is above 0.1. The light landing ends on any animation trigger, on its animation state's exit or
// with stick input; the hard landing ends only on its state exit or the trigger
// "LandingExitTriggerBehaviour", and ignores jump presses. The rolling landing is defined, never made.
#include "Scripts/Core/Player/MovementFSM/States/PlayerGroundedState.h"

namespace Core::Player::MovementFSM::States {

class PlayerLandingState : public PlayerGroundedState {
public:
    using PlayerGroundedState::PlayerGroundedState;
    void Enter() override;
    void Exit() override;

protected:
    /// Move, Float, and the velocity zeroed above 0.1 m/s of horizontal speed.
    void HoldStill();
};

class PlayerLightLandingState final : public PlayerLandingState {
public:
    using PlayerLandingState::PlayerLandingState;
    void Enter() override;
    void Update() override;
    void PhysicsUpdate() override { HoldStill(); }
    void OnAnimationTriggerEvent(const std::string& key) override;
    void OnAnimationExitEvent() override;
};

class PlayerHardLandingState final : public PlayerLandingState {
public:
    /// The trigger key that ends a hard landing.
    static constexpr const char* LANDING_EXIT_TRIGGER = "LandingExitTriggerBehaviour";

    using PlayerLandingState::PlayerLandingState;
    void Enter() override;
    void Exit() override;
    void PhysicsUpdate() override { HoldStill(); }
    void OnAnimationExitEvent() override;
    void OnAnimationTriggerEvent(const std::string& key) override;

protected:
    void OnJumpStarted() override {}
    /// Not walking → RunningState; no caller.
    void OnMove() override;
};

class PlayerRollingState final : public PlayerLandingState {
public:
    using PlayerLandingState::PlayerLandingState;
    void Enter() override;
    void Exit() override;
    void PhysicsUpdate() override;
    void OnAnimationExitEvent() override;
    void OnAnimationTriggerEvent(const std::string&) override {}
};

} // namespace Core::Player::MovementFSM::States
