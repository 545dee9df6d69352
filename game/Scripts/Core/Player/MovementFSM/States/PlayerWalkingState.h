#pragma once
// The aim-walk: WalkData's speed modifier and the weak jump force; not aiming → IdlingState, stick
// released → IdlingState, the walk toggle → RunningState.
#include "Scripts/Core/Player/MovementFSM/States/PlayerMovingState.h"

namespace Core::Player::MovementFSM::States {

class PlayerWalkingState final : public PlayerMovingState {
public:
    using PlayerMovingState::PlayerMovingState;
    void Enter() override;
    void Exit() override;
    void Update() override;

protected:
    void OnWalkToggleDown() override;
    void OnMovementCanceled() override;
};

} // namespace Core::Player::MovementFSM::States
