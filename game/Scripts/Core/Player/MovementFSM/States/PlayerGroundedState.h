#pragma once
// The grounded family: "Grounded" on while current; jump presses enter JumpingState; the capsule floats
// over the ground (Float); leaving every walkable trigger contact, with the ground box empty and no
// walkable hit within GroundToFallRayDistance below the capsule, enters FallingState. Re-entering with
// no stick input clears the sprint latch.
#include "Scripts/Core/Player/MovementFSM/States/PlayerMovementState.h"

namespace Core::Player::MovementFSM::States {

class PlayerGroundedState : public PlayerMovementState {
public:
    using PlayerMovementState::PlayerMovementState;

    void Enter() override;
    void Exit() override;
    void PhysicsUpdate() override;

protected:
    void AddInputActionsCallbacks() override;
    void RemoveInputActionsCallbacks() override;
    void OnMovementPerformed(const Engine::Vector2& movement) override;
    void OnContactWithGroundExited(Engine::Collider& collider) override;

    virtual void OnUseAction();
    virtual void OnJumpStarted();
    /// Aiming → WalkingState; else the sprint latch → SprintingState; else RunningState.
    virtual void OnMove();
    virtual void OnFall();

    /// Holds the capsule's centre ColliderCenterInLocalSpace.y above the walkable ground below it
    /// (physics step): the vertical velocity becomes gap × StepReachForce; the slope curve sets the
    /// slope speed modifier, and its 0 turns the lift off at that angle.
    void Float();
    /// Whether any walkable collider (triggers ignored) lies inside the ground-check box.
    bool GroundBoxHasWalkable() const;

private:
    int _jumpHandler = 0;
};

} // namespace Core::Player::MovementFSM::States
