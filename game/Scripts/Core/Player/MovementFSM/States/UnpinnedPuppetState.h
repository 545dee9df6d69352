#pragma once
// Lying limp while the balance behaviour has the body down: no drive, zero jump force, the ragdoll put
// into its unpinned state on entry unless it already is. Losing balance again changes nothing; getting
// up returns to IdlingState (the base handler).
#include "Scripts/Core/Player/MovementFSM/States/PlayerGroundedState.h"

namespace Core::Player::MovementFSM::States {

class UnpinnedPuppetState final : public PlayerGroundedState {
public:
    using PlayerGroundedState::PlayerGroundedState;
    void Enter() override;
    void OnLoseBalance() override {}
};

} // namespace Core::Player::MovementFSM::States
