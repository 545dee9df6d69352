/*
 * Supplies the input subscriptions, the hover over the ground and the ground-loss test that the
 * standing and landing states inherit. In each physics step Move sets the horizontal velocity and
 * Float then corrects the vertical one, so neither disturbs the other's axis. The slope modifier
 * that Float writes to the shared data is read by Move on the next step. A trigger exit alone does
 * not start a fall: a box overlap and then a short ray must both find nothing first.
 */
#include "Scripts/Core/Player/MovementFSM/States/PlayerGroundedState.h"

#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/InputSystem/PlayerInputDto.h"
#include "Scripts/Core/Player/MovementFSM/PlayerMovementStateMachine.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerFallingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerJumpingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerRunningState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerSprintingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerWalkingState.h"
#include "Scripts/Core/Player/MovementFSM/States/StationaryAttackState.h"
#include "Scripts/Utils/Constants/AHash.h"
#include "Scripts/Utils/Constants/Layers.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

#include <array>

namespace Core::Player::MovementFSM::States {

using Utils::Constants::AHash;
using Utils::Constants::LayerMasks;

void PlayerGroundedState::Enter() {
    AddInputActionsCallbacks();
    StartAnimation(AHash::GroundedParameterHash);
    if (Shared().ShouldSprint && !HasMovementInput()) Shared().ShouldSprint = false;
}

void PlayerGroundedState::Exit() {
    RemoveInputActionsCallbacks();
    StopAnimation(AHash::GroundedParameterHash);
}

void PlayerGroundedState::AddInputActionsCallbacks() {
    PlayerMovementState::AddInputActionsCallbacks();
    // The id is kept so that exit can remove exactly this handler. The lambda calls the virtual
    // OnJumpStarted, so an override decides what a press does, as in the hard landing, where it
    // does nothing.
    if (const auto& dto = Fsm.Player.InputDto()) _jumpHandler = dto->OnJumpDown.Add([this] { OnJumpStarted(); });
}

void PlayerGroundedState::RemoveInputActionsCallbacks() {
    PlayerMovementState::RemoveInputActionsCallbacks();
    // Without this removal a jump press would still reach a state that is no longer current and
    // change the state from there.
    if (const auto& dto = Fsm.Player.InputDto()) dto->OnJumpDown.Remove(_jumpHandler);
    _jumpHandler = 0;
}

void PlayerGroundedState::PhysicsUpdate() {
    Move();
    Float();
}

// The argument is not needed: HandleInput has just copied the same Move value into the shared
// input, which GetMovementInputDirection reads.
void PlayerGroundedState::OnMovementPerformed(const Engine::Vector2&) {
    UpdateTargetRotation(GetMovementInputDirection(), true);
}

void PlayerGroundedState::OnUseAction() { Fsm.ChangeState(*Fsm.StationaryAttackState); }
void PlayerGroundedState::OnJumpStarted() { Fsm.ChangeState(*Fsm.JumpingState); }
void PlayerGroundedState::OnFall() { Fsm.ChangeState(*Fsm.FallingState); }

void PlayerGroundedState::OnMove() {
    if (Shared().IsAiming()) Fsm.ChangeState(*Fsm.WalkingState);
    else if (Shared().ShouldSprint) Fsm.ChangeState(*Fsm.SprintingState);
    else Fsm.ChangeState(*Fsm.RunningState);
}

void PlayerGroundedState::Float() {
    const auto& capsule = Fsm.Player.CapsuleColliderUtility().CapsuleColliderData;
    Engine::Physics::CapsuleCollider* collider = capsule.Collider.Get();
    Engine::Physics::Rigidbody* rb = Body();
    if (!collider || !rb) return;
    Engine::Vector3 min, max;
    collider->GetBounds(min, max);
    const Engine::Vector3 centre = (min + max) / 2.0f;
    Engine::Physics::RaycastHit hit;
    if (!Engine::Physics::Raycast(centre, -Engine::Math::Up, hit,
                                  Fsm.Player.CapsuleColliderUtility().SlopeData.FloatRayDistance,
                                  LayerMasks::WalkableMask(), Engine::Physics::QueryTriggerInteraction::Ignore))
        return;
    const float slopeAngle = Engine::Math::Angle(hit.Normal, Engine::Math::Up);
    const float slopeModifier = GroundedData.SlopeSpeedAngles.Evaluate(slopeAngle);
    // Stored before the zero test so that a slope too steep to float on also stops the drive in
    // Move. When the ray misses, the last value stays.
    Shared().MovementOnSlopesSpeedModifier = slopeModifier;
    if (slopeModifier == 0) return;
    // With a centre height of 1, a scale of 1 and a hit at 0.9, the gap is 0.1. A StepReachForce
    // of 25 makes that a lift of 2.5. A body sinking at 1 then gets a change of 3.5 and ends at
    // 2.5 upwards. A hit farther away than the centre height gives a negative gap and pulls the
    // body down.
    const float gap = capsule.ColliderCenterInLocalSpace.y * Fsm.Player.GetTransform().LocalScale().y - hit.Distance;
    if (gap == 0) return;
    const float lift = gap * Fsm.Player.CapsuleColliderUtility().SlopeData.StepReachForce;
    AddVelocityChange({0, lift - rb->Velocity().y, 0});
}

bool PlayerGroundedState::GroundBoxHasWalkable() const {
    const auto& trigger = Fsm.Player.CapsuleColliderUtility().TriggerColliderData;
    Engine::Physics::BoxCollider* box = trigger.GroundCheckCollider.Get();
    if (!box) return false;
    Engine::Vector3 min, max;
    box->GetBounds(min, max);
    std::array<Engine::Collider*, 1> found{};
    // Only whether something overlaps matters, so a buffer of one slot is enough.
    return Engine::Physics::OverlapBoxNonAlloc((min + max) / 2.0f, trigger.GroundCheckColliderVerticalExtents, found,
                                               box->GetTransform().Rotation(), LayerMasks::WalkableMask(),
                                               Engine::Physics::QueryTriggerInteraction::Ignore) > 0;
}

void PlayerGroundedState::OnContactWithGroundExited(Engine::Collider&) {
    // Stepping from one walkable collider to its neighbour also raises an exit, so the body may
    // still be supported.
    if (GroundBoxHasWalkable()) return;
    const auto& capsule = Fsm.Player.CapsuleColliderUtility().CapsuleColliderData;
    Engine::Physics::CapsuleCollider* collider = capsule.Collider.Get();
    if (!collider) return;
    Engine::Vector3 min, max;
    collider->GetBounds(min, max);
    const Engine::Vector3 bottom = (min + max) / 2.0f - capsule.ColliderVerticalExtents;
    // The ray starts at the underside of the capsule. With a distance of 1, a drop of 0.3 still
    // hits and the state stays grounded, while a drop of 2 starts the fall.
    if (!Engine::Physics::Raycast(bottom, -Engine::Math::Up, GroundedData.GroundToFallRayDistance,
                                  LayerMasks::WalkableMask(), Engine::Physics::QueryTriggerInteraction::Ignore))
        OnFall();
}

} // namespace Core::Player::MovementFSM::States
