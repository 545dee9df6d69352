#pragma once
// Sprinting, entered only by the running state's timer: the sprint speed modifier and the strong jump
// force; the walk toggle set, or aiming → WalkingState; stick released → RunningState.
#include "Scripts/Core/Player/MovementFSM/States/PlayerMovingState.h"

namespace Core::Player::MovementFSM::States {

class PlayerSprintingState final : public PlayerMovingState {
public:
    using PlayerMovingState::PlayerMovingState;
    void Enter() override;
    void Exit() override;
    void Update() override;

protected:
    void OnMovementCanceled() override;
};

} // namespace Core::Player::MovementFSM::States
