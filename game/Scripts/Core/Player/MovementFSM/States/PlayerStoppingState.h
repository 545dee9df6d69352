#pragma once
// Base of the three stopping states (which no transition enters): no drive, braking by the shared
// deceleration factor while the horizontal speed is above 0.1, any animation trigger → IdlingState.
#include "Scripts/Core/Player/MovementFSM/States/PlayerGroundedState.h"

namespace Core::Player::MovementFSM::States {

class PlayerStoppingState : public PlayerGroundedState {
public:
    using PlayerGroundedState::PlayerGroundedState;
    void Enter() override;
    void Exit() override;
    void PhysicsUpdate() override;
    void OnAnimationTriggerEvent(const std::string& key) override;
};

/// Stopping from a walk: the light braking factor, the weak jump force.
class PlayerLightStoppingState final : public PlayerStoppingState {
public:
    using PlayerStoppingState::PlayerStoppingState;
    void Enter() override;
};

/// Stopping from a run: the medium braking factor, the medium jump force.
class PlayerMediumStoppingState final : public PlayerStoppingState {
public:
    using PlayerStoppingState::PlayerStoppingState;
    void Enter() override;
};

/// Stopping from a sprint: the hard braking factor, the strong jump force.
class PlayerHardStoppingState final : public PlayerStoppingState {
public:
    using PlayerStoppingState::PlayerStoppingState;
    void Enter() override;

protected:
    /// Not walking → RunningState; no caller.
    void OnMove() override;
};

} // namespace Core::Player::MovementFSM::States
