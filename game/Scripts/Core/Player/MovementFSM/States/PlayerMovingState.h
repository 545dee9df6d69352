#pragma once
// Base of walking, running and sprinting: "Moving" on while current.
#include "Scripts/Core/Player/MovementFSM/States/PlayerGroundedState.h"

namespace Core::Player::MovementFSM::States {

class PlayerMovingState : public PlayerGroundedState {
public:
    using PlayerGroundedState::PlayerGroundedState;
    void Enter() override;
    void Exit() override;
};

} // namespace Core::Player::MovementFSM::States
