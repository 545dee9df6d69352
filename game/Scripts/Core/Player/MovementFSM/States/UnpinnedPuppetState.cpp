/*
 * Takes away drive and jump force and sees to it that the ragdoll goes limp, whether or not the
 * fall began before this state.
 */
#include "Scripts/Core/Player/MovementFSM/States/UnpinnedPuppetState.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"

#include "engine/ragdoll/BalanceBehaviour.h"

namespace Core::Player::MovementFSM::States {

void UnpinnedPuppetState::Enter() {
    PlayerGroundedState::Enter();
    Shared().MovementSpeedModifier = 0;
    Shared().CurrentJumpForce = Engine::Vector3(0);
    Entity::Characters::CharacterContext* body = Context();
    Engine::Ragdoll::BalanceBehaviour* balance = body ? body->RagdollBehaviour.Get() : nullptr;
    // A body already down is left alone; a missing body or behaviour skips the step.
    if (balance && balance->State() != Engine::Ragdoll::BalanceState::Unpinned) balance->LoseBalance();
}

} // namespace Core::Player::MovementFSM::States
