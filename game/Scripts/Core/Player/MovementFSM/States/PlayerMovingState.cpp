/*
 * Keeps one animation flag on between Enter and Exit; a derived state overriding either must call
 * it here, or the flag falls out of step.
 */
#include "Scripts/Core/Player/MovementFSM/States/PlayerMovingState.h"

#include "Scripts/Utils/Constants/AHash.h"

namespace Core::Player::MovementFSM::States {

void PlayerMovingState::Enter() {
    PlayerGroundedState::Enter();
    StartAnimation(Utils::Constants::AHash::MovingParameterHash);
}

void PlayerMovingState::Exit() {
    PlayerGroundedState::Exit();
    StopAnimation(Utils::Constants::AHash::MovingParameterHash);
}

} // namespace Core::Player::MovementFSM::States
