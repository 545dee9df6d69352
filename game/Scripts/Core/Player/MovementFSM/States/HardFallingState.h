#pragma once
// A fall that lasted longer than HARD_FALL_TIME: "isHardFalling" on, no air control, the vertical
// velocity zeroed on entry. Its landing unpins the body and hurts it badly through DoMassDamage
// (no source, HARD_FALL_DAMAGE damage and dismember damage).
#include "Scripts/Core/Player/MovementFSM/States/PlayerFallingState.h"

namespace Core::Player::MovementFSM::States {

class HardFallingState final : public PlayerFallingState {
public:
    static constexpr float HARD_FALL_DAMAGE = 1000;

    using PlayerFallingState::PlayerFallingState;
    void Enter() override;
    void Exit() override;

protected:
    void EnterHardFalling() override {}
    void ExitFalling() override;
};

} // namespace Core::Player::MovementFSM::States
