/*
 * Turns the jump force left in the shared data into a single velocity change, then watches the
 * vertical speed to hand over to the fall. Enter replaces the shared rotation data, so Exit has to
 * put the base set back. Physics steps steer and brake the body, while Update only reads its
 * velocity.
 */
#include "Scripts/Core/Player/MovementFSM/States/PlayerJumpingState.h"

#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Player/MovementFSM/PlayerMovementStateMachine.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerFallingState.h"
#include "Scripts/Utils/Constants/Layers.h"

#include "engine/physics/Queries.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace Core::Player::MovementFSM::States {

void PlayerJumpingState::Enter() {
    PlayerAirborneState::Enter();
    Shared().RotationData = AirborneData.JumpData.RotationData;
    // Move does not drive at a modifier of 0, so a jump from a stand could not be steered without
    // this.
    if (Shared().MovementSpeedModifier == 0) Shared().MovementSpeedModifier = STANDING_AIR_CONTROL;
    Jump();
}

void PlayerJumpingState::Exit() {
    PlayerAirborneState::Exit();
    SetBaseRotationData();
    _canStartFalling = false;
}

void PlayerJumpingState::Jump() {
    const Engine::Vector3 jumpForce = Shared().CurrentJumpForce;
    // Called for the yaw it stores. While aiming that is the camera's heading, which can differ
    // from the returned stick angle, so the stored yaw is read back below.
    const float yaw = UpdateTargetRotation(GetMovementInputDirection(), true);
    (void)yaw;
    const Engine::Vector3 heading = GetTargetRotationDirection(Shared().CurrentTargetYaw());
    const float turn = AirborneData.JumpData.RotateSpeedOnJump;
    // With a force of (4, 5, 4), a heading of (1, 0, 0) and a turn factor of 1 the result is (4,
    // 5, 0).
    Engine::Vector3 force{jumpForce.x * heading.x * turn, jumpForce.y, jumpForce.z * heading.z * turn};
    Engine::Physics::CapsuleCollider* capsule = Fsm.Player.CapsuleColliderUtility().CapsuleColliderData.Collider.Get();
    Engine::Physics::Rigidbody* rb = Body();
    if (capsule && rb) {
        Engine::Vector3 min, max;
        capsule->GetBounds(min, max);
        Engine::Physics::RaycastHit hit;
        if (Engine::Physics::Raycast(
                (min + max) / 2.0f, -Engine::Math::Up, hit, AirborneData.JumpData.JumpToGroundRayDistance,
                Utils::Constants::LayerMasks::WalkableMask(), Engine::Physics::QueryTriggerInteraction::Ignore) &&
            IsMovingDown(0.1f))
            force.y *= AirborneData.JumpData.JumpForceModifierOnSlopeDownwards.Evaluate(
                Engine::Math::Angle(hit.Normal, Engine::Math::Up));
    }
    // Must follow the IsMovingDown test, which reads the velocity cleared here. Clearing it makes
    // the jump independent of the speed before it.
    ResetVelocity();
    AddVelocityChange(force);
}

void PlayerJumpingState::Update() {
    const float vy = GetPlayerVerticalVelocity().y;
    // A frame that still reads no upward speed, before the jump has acted on the body, must not
    // count as the top of the jump.
    if (!_canStartFalling) {
        if (vy > 0) _canStartFalling = true;
        return;
    }
    if (vy <= 0) Fsm.ChangeState(*Fsm.FallingState);
}

void PlayerJumpingState::PhysicsUpdate() {
    Move();
    RotateTowardsTargetRotation();
    if (IsMovingUp(0.1f)) DecelerateVertically();
}

} // namespace Core::Player::MovementFSM::States
