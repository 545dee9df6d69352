/*
 * Holds what the airborne states have in common: the animator bool, the switch for the procedural
 * legs and the ground test. A walkable contact and CheckGround both end in ExitFalling, which
 * derived states override to choose their landing. Enter and Exit undo each other, so an override
 * of one has to call the base version just as the other does.
 */
#include "Scripts/Core/Player/MovementFSM/States/PlayerAirborneState.h"

#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Player/MovementFSM/PlayerMovementStateMachine.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerLandingState.h"
#include "Scripts/Utils/Constants/AHash.h"
#include "Scripts/Utils/Constants/Layers.h"

#include "engine/physics/Queries.h"
#include "engine/ragdoll/ProceduralLegs.h"

#include <array>

namespace Core::Player::MovementFSM::States {

using Utils::Constants::AHash;

void PlayerAirborneState::Enter() {
    PlayerMovementState::AddInputActionsCallbacks();
    StartAnimation(AHash::AirborneParameterHash);
    ResetSprintState();
    if (Entity::Characters::CharacterContext* body = Context())
        if (auto* legs = body->Legs()) legs->SetAirborne(true);
}

void PlayerAirborneState::Exit() {
    PlayerMovementState::RemoveInputActionsCallbacks();
    StopAnimation(AHash::AirborneParameterHash);
    if (Entity::Characters::CharacterContext* body = Context())
        if (auto* legs = body->Legs()) legs->SetAirborne(false);
}

void PlayerAirborneState::ResetSprintState() { Shared().ShouldSprint = false; }

void PlayerAirborneState::ExitFalling() { Fsm.ChangeState(*Fsm.LightLandingState); }

// A hit changes the state before this returns, so a caller with more work to do must first check
// that it is still the current state.
void PlayerAirborneState::CheckGround() {
    Engine::Physics::BoxCollider* box =
        Fsm.Player.CapsuleColliderUtility().TriggerColliderData.GroundCheckCollider.Get();
    if (!box) return;
    Engine::Vector3 min, max;
    box->GetBounds(min, max);
    // These are already half the bounds' size, and the query halves them again. A sensor 0.4 m
    // wide gives 0.2 here and a half extent of 0.1, so the tested box is 0.2 m wide.
    const Engine::Vector3 extents = (max - min) / 2.0f;
    // One slot is enough, because only whether something was hit matters, not what or how much.
    std::array<Engine::Collider*, 1> found{};
    if (Engine::Physics::OverlapBoxNonAlloc((min + max) / 2.0f, extents / 2.0f, found, Engine::Math::Identity(),
                                            Utils::Constants::LayerMasks::WalkableMask(),
                                            Engine::Physics::QueryTriggerInteraction::Ignore) > 0)
        ExitFalling();
}

} // namespace Core::Player::MovementFSM::States
