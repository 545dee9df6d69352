/*
 * Extends the ordinary fall with an animator bool of its own, takes away steering through a speed
 * modifier of 0, and ends with the body unpinned and hurt.
 */
#include "Scripts/Core/Player/MovementFSM/States/HardFallingState.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/HealthSystem/DamageArgs.h"
#include "Scripts/Core/Player/MovementFSM/PlayerMovementStateMachine.h"
#include "Scripts/Core/Player/MovementFSM/States/UnpinnedPuppetState.h"
#include "Scripts/Utils/Constants/AHash.h"

namespace Core::Player::MovementFSM::States {

using Utils::Constants::AHash;

void HardFallingState::Enter() {
    // The base call records the start height and time afresh and turns on the ordinary fall's
    // bools, which stay on beside the hard one.
    PlayerFallingState::Enter();
    StartAnimation(AHash::IsHardFallingParameterHash);
    Shared().MovementSpeedModifier = 0;
    ResetVerticalVelocity();
}

void HardFallingState::Exit() {
    PlayerFallingState::Exit();
    StopAnimation(AHash::IsHardFallingParameterHash);
}

// The state changes before the damage is dealt, so anything the damage sets off meets
// UnpinnedPuppetState as the current state. The fallen height plays no part here.
void HardFallingState::ExitFalling() {
    Fsm.ChangeState(*Fsm.UnpinnedPuppetState);
    if (Entity::Characters::CharacterContext* body = Context())
        body->DoMassDamage(HealthSystem::DamageArgs(nullptr, HARD_FALL_DAMAGE, 0, 0, 0, 0, 0, HARD_FALL_DAMAGE));
}

} // namespace Core::Player::MovementFSM::States
