#pragma once
// Standing: no drive (speed modifier 0; while aiming the body still turns to the camera's heading),
// the stationary jump force, any horizontal speed zeroes the whole velocity; stick input → OnMove.
#include "Scripts/Core/Player/MovementFSM/States/PlayerGroundedState.h"

namespace Core::Player::MovementFSM::States {

class PlayerIdlingState final : public PlayerGroundedState {
public:
    using PlayerGroundedState::PlayerGroundedState;
    void Enter() override;
    void Exit() override;
    void Update() override;
    void PhysicsUpdate() override;
};

} // namespace Core::Player::MovementFSM::States
