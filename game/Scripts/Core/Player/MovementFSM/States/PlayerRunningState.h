#pragma once
// Running: RunData's speed modifier and the medium jump force. After RunToSprintTime of game time with
// the stick pushed forward (Move.y > 0.5) it latches the sprint and enters SprintingState; stick
// released → IdlingState; the walk toggle → WalkingState.
#include "Scripts/Core/Player/MovementFSM/States/PlayerMovingState.h"

namespace Core::Player::MovementFSM::States {

class PlayerRunningState final : public PlayerMovingState {
public:
    /// Forward stick above which the run turns into a sprint.
    static constexpr float SPRINT_FORWARD_INPUT = 0.5f;

    using PlayerMovingState::PlayerMovingState;
    void Enter() override;
    void Exit() override;
    void Update() override;

protected:
    void OnWalkToggleDown() override;
    void OnMovementCanceled() override;

private:
    float _timeEnter = 0;
};

} // namespace Core::Player::MovementFSM::States
