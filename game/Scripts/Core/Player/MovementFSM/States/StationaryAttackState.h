#pragma once
// A body animation played for an item action (the leg kick), standing still: zero jump force, the
// velocity zeroed at any horizontal speed, jump presses and stick input ignored; the trigger "Action"
// calls the action's UseFromEvent and "Exit" ends the state. Entered from every state, also from itself.
#include "Scripts/Core/Player/MovementFSM/States/PlayerGroundedState.h"

#include <string>

namespace Core::Entity::Characters::Adapters {
class IAnimationEntityAction;
}

namespace Core::Player::MovementFSM::States {

/// Grounded states that play an action.
class GroundAction : public PlayerGroundedState {
public:
    using PlayerGroundedState::PlayerGroundedState;
};

class StationaryAttackState final : public GroundAction {
public:
    static constexpr const char* ACTION_TRIGGER = "Action";
    static constexpr const char* EXIT_TRIGGER = "Exit";

    using GroundAction::GroundAction;
    void Enter() override;
    void Exit() override;
    void PhysicsUpdate() override;
    void OnAnimationTriggerEvent(const std::string& key) override;

    /// The item action being played.
    Entity::Characters::Adapters::IAnimationEntityAction* Action = nullptr;

protected:
    void OnMove() override {}
    void OnJumpStarted() override {}
};

} // namespace Core::Player::MovementFSM::States
