/*
 * Turns stick input and the camera's yaw into velocity changes and turns of one rigid body, for
 * the states that derive from it. HandleInput stores the stick in the shared data; Move later
 * reads it, updates the target yaw, takes one turn step and corrects the horizontal velocity.
 * Target yaw and damping progress are shared as well, so a turn can carry on across a state
 * change. Input handlers are added on entry and removed on exit by their stored ids. The velocity
 * helpers do nothing, or return zero, when there is no body.
 */
#include "Scripts/Core/Player/MovementFSM/States/PlayerMovementState.h"

#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterAnimator.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/InputSystem/PlayerInputDto.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Player/MovementFSM/PlayerMovementStateMachine.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerIdlingState.h"
#include "Scripts/Core/Player/MovementFSM/States/StationaryAttackState.h"
#include "Scripts/Core/Player/MovementFSM/States/UnpinnedPuppetState.h"
#include "Scripts/Utils/Constants/Layers.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <limits>

namespace Core::Player::MovementFSM::States {

namespace {

/// target − current wrapped into (−180, 180].
float DeltaAngle(float current, float target) {
    // fmod keeps the sign of its first argument, so the result lies between -360 and 360 and one
    // correction is enough. From 350 to 10 it gives -340, which becomes 20.
    float delta = std::fmod(target - current, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta <= -180) delta += 360;
    return delta;
}

/// Critically damped approach of `current` to `target` (no speed limit); a smoothing time under
/// 0.0001 s counts as 0.0001 s, so a turn whose reach time has passed snaps.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // The polynomial approximates e^x, so the decay falls from 1 toward 0 as the step grows
    // against the smoothing time and stays stable for long steps.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Catches an overshoot. Going from 0 to 10 with an output of 10.4, both sides are true, so the
    // output is set to 10 and the velocity ends at 0.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

// A collider on layer 3 is tested against bit 8 of the mask.
bool IsWalkable(const Engine::Collider& collider) {
    return (Utils::Constants::LayerMasks::WalkableMask() & (1 << collider.Layer())) != 0;
}

} // namespace

// Reads fsm.Data and writes to the shared data, so the machine must have both ready before it
// creates its states. The two data members are references and need Data to outlive the state.
PlayerMovementState::PlayerMovementState(PlayerMovementStateMachine& fsm)
    : Fsm(fsm), GroundedData(fsm.Data->PlayerGroundedData), AirborneData(fsm.Data->PlayerAirborneData) {
    SetBaseRotationData();
}

PlayerStateReusableData& PlayerMovementState::Shared() const { return Fsm.ReusableData; }
Engine::Physics::Rigidbody* PlayerMovementState::Body() const { return Fsm.Player.Rigidbody(); }
Entity::Characters::CharacterContext* PlayerMovementState::Context() const { return Fsm.Player.CurrentContext(); }

bool PlayerMovementState::HasMovementInput() const {
    const Engine::Vector2 input = Shared().MovementInput;
    return glm::dot(input, input) >= ZERO_INPUT_SQR;
}

// The callback is chosen by MoveRaw, while HasMovementInput tests the stored Move, so the two can
// disagree when those values differ. Without an input object the last stored stick value stays.
void PlayerMovementState::HandleInput() {
    const auto& dto = Fsm.Player.InputDto();
    if (!dto) return;
    Shared().MovementInput = dto->Move;
    if (glm::dot(dto->MoveRaw, dto->MoveRaw) < ZERO_INPUT_SQR) OnMovementCanceled();
    else OnMovementPerformed(dto->Move);
}

void PlayerMovementState::OnTriggerEnter(Engine::Collider& collider) {
    if (IsWalkable(collider)) OnContactWithGround(collider);
}

void PlayerMovementState::OnTriggerExit(Engine::Collider& collider) {
    if (IsWalkable(collider)) OnContactWithGroundExited(collider);
}

void PlayerMovementState::OnLoseBalance() { Fsm.ChangeState(*Fsm.UnpinnedPuppetState); }
void PlayerMovementState::OnRegainBalance() { Fsm.ChangeState(*Fsm.IdlingState); }
void PlayerMovementState::UseAction() { Fsm.ChangeState(*Fsm.StationaryAttackState); }

void PlayerMovementState::AddInputActionsCallbacks() {
    if (const auto& dto = Fsm.Player.InputDto())
        _walkToggleHandler = dto->OnSprintDown.Add([this] { OnWalkToggleDown(); });
}

void PlayerMovementState::RemoveInputActionsCallbacks() {
    // The handler captures this state, so it must not stay subscribed after exit.
    if (const auto& dto = Fsm.Player.InputDto()) dto->OnSprintDown.Remove(_walkToggleHandler);
    _walkToggleHandler = 0;
}

void PlayerMovementState::OnWalkToggleDown() { Shared().ShouldWalk = !Shared().ShouldWalk; }

void PlayerMovementState::Move() {
    Engine::Physics::Rigidbody* rb = Body();
    if (!rb) return;
    if (HasMovementInput() && Shared().MovementSpeedModifier != 0) {
        const float angle = UpdateTargetRotation(GetMovementInputDirection(), true);
        RotateTowardsTargetRotation();
        const Engine::Vector3 heading = GetTargetRotationDirection(angle);
        // Adding only the difference reaches the wanted velocity without building up over the
        // steps. For a wanted (0, 0, 5) and a present (1, 0, 3) the change is (-1, 0, 2). Vertical
        // speed is left to Float, the jump and the fall.
        AddVelocityChange(heading * GetMovementSpeed(true) - GetPlayerHorizontalVelocity());
        return;
    }
    if (Shared().IsAiming()) {
        // The zero direction only fills the parameter: while aiming, the stored yaw comes from the
        // camera.
        UpdateTargetRotation(Engine::Vector3(0), true);
        RotateTowardsTargetRotation();
    }
}

// While aiming, the stored yaw and the returned angle part ways, so the body can face the camera
// and move sideways. With the camera at 90 and the stick fully right, 90 is stored and 180 is
// returned.
float PlayerMovementState::UpdateTargetRotation(const Engine::Vector3& direction, bool considerCamera) {
    float angle = GetDirectionAngle(direction);
    if (considerCamera) angle = AddCameraRotationToAngle(angle);
    if (Shared().IsAiming()) {
        float aimYaw = Shared().CurrentTargetYaw();
        if (Engine::Transform* camera = Fsm.Player.MainCameraTransform()) {
            Engine::Vector3 forward = camera->Rotation() * Engine::Math::Forward;
            // Flattened so that looking up or down does not affect the heading.
            forward.y = 0;
            aimYaw = GetDirectionAngle(Engine::Math::Normalize(forward));
        }
        UpdateTargetRotationData(aimYaw);
    } else if (angle != Shared().CurrentTargetYaw()) {
        UpdateTargetRotationData(angle);
    }
    return angle;
}

void PlayerMovementState::RotateTowardsTargetRotation() {
    Engine::Physics::Rigidbody* rb = Body();
    if (!rb) return;
    const float current = Engine::Math::EulerAngles(rb->Rotation()).y;
    const float target = Shared().CurrentTargetYaw();
    if (current == target) return;
    // Places the goal next to the current yaw so that the damping takes the short way round. From
    // 350 to a target of 10 the goal is 370, not 10.
    const float goal = current + DeltaAngle(current, target);
    // The smoothing time is what remains of the reach time: 0.14 with 0.1 already passed leaves
    // 0.04, so the turn tightens as it nears its end.
    const float smoothing = Shared().TimeToReachTargetRotation() - Shared().DampedTargetRotationPassedTime();
    const float yaw = SmoothDamp(current, goal, Shared().DampedTargetRotationCurrentVelocity(), smoothing,
                                 Engine::Time::FixedDeltaTime());
    Shared().DampedTargetRotationPassedTime() += Engine::Time::FixedDeltaTime();
    // Built from yaw alone, so any pitch or roll of the body is dropped.
    rb->MoveRotation(Engine::Math::Euler(0, yaw, 0));
}

void PlayerMovementState::Rotate(const Engine::Vector3& direction) {
    UpdateTargetRotation(direction, true);
    RotateTowardsTargetRotation();
}

Engine::Vector3 PlayerMovementState::GetMovementInputDirection() const {
    // The stick's y becomes the world's z, since movement lies in the horizontal plane.
    return {Shared().MovementInput.x, 0, Shared().MovementInput.y};
}

Engine::Vector3 PlayerMovementState::GetTargetRotationDirection(float angle) {
    return Engine::Math::Euler(0, angle, 0) * Engine::Math::Forward;
}

float PlayerMovementState::GetMovementSpeed(bool considerSlopes) const {
    float speed = GroundedData.BaseSpeed * Shared().MovementSpeedModifier;
    if (considerSlopes) speed *= Shared().MovementOnSlopesSpeedModifier;
    return speed;
}

float PlayerMovementState::GetDirectionAngle(const Engine::Vector3& direction) {
    float angle = std::atan2(direction.x, direction.z) * Engine::Math::RAD2DEG;
    // A direction of (-1, 0, 0) gives -90 and becomes 270.
    if (angle < 0) angle += 360;
    return angle;
}

float PlayerMovementState::AddCameraRotationToAngle(float angle) const {
    if (Engine::Transform* camera = Fsm.Player.MainCameraTransform())
        angle += Engine::Math::EulerAngles(camera->Rotation()).y;
    // Brings the sum back into one turn: a stick angle of 270 with a camera yaw of 180 makes 450,
    // which becomes 90.
    if (angle > 360) angle -= 360;
    return angle;
}

void PlayerMovementState::UpdateTargetRotationData(float angle) {
    Shared().SetCurrentTargetYaw(angle);
    // Gives the new target the full reach time again.
    Shared().DampedTargetRotationPassedTime() = 0;
}

// Also undoes the jump's own rotation data, which is why the jumping state calls it on exit.
void PlayerMovementState::SetBaseRotationData() {
    Shared().RotationData = GroundedData.RotationData;
    Shared().SetTimeToReachTargetRotation(GroundedData.RotationData.TargetRotationReachTime);
}

Engine::Vector3 PlayerMovementState::GetPlayerHorizontalVelocity() const {
    Engine::Physics::Rigidbody* rb = Body();
    if (!rb) return Engine::Vector3(0);
    const Engine::Vector3 v = rb->Velocity();
    return {v.x, 0, v.z};
}

Engine::Vector3 PlayerMovementState::GetPlayerVerticalVelocity() const {
    Engine::Physics::Rigidbody* rb = Body();
    return rb ? Engine::Vector3(0, rb->Velocity().y, 0) : Engine::Vector3(0);
}

void PlayerMovementState::ResetVelocity() {
    if (Engine::Physics::Rigidbody* rb = Body()) rb->SetVelocity(Engine::Vector3(0));
}

void PlayerMovementState::ResetVerticalVelocity() {
    // Writing back the horizontal part, whose y is 0, removes the vertical speed and keeps the
    // rest.
    if (Engine::Physics::Rigidbody* rb = Body()) rb->SetVelocity(GetPlayerHorizontalVelocity());
}

// The braking grows with speed and ignores mass: at a speed of 4 and a deceleration force of 5 it
// is 20 against the motion, and it fades as the body slows.
void PlayerMovementState::DecelerateHorizontally() {
    if (Engine::Physics::Rigidbody* rb = Body())
        rb->AddForce(-GetPlayerHorizontalVelocity() * Shared().MovementDecelerationForce,
                     Engine::Physics::ForceMode::Acceleration);
}

void PlayerMovementState::DecelerateVertically() {
    if (Engine::Physics::Rigidbody* rb = Body())
        rb->AddForce(-GetPlayerVerticalVelocity() * Shared().MovementDecelerationForce,
                     Engine::Physics::ForceMode::Acceleration);
}

bool PlayerMovementState::IsMovingHorizontally(float min) const {
    return glm::length(GetPlayerHorizontalVelocity()) > min;
}
bool PlayerMovementState::IsMovingUp(float min) const { return GetPlayerVerticalVelocity().y > min; }
// The threshold is a positive size in both directions: with 0.1, a vertical speed of -0.2 counts
// as moving down and -0.05 does not.
bool PlayerMovementState::IsMovingDown(float min) const { return GetPlayerVerticalVelocity().y < -min; }

void PlayerMovementState::AddVelocityChange(const Engine::Vector3& change) {
    // VelocityChange ignores mass, so callers can pass a plain difference of velocities.
    if (Engine::Physics::Rigidbody* rb = Body()) rb->AddForce(change, Engine::Physics::ForceMode::VelocityChange);
}

void PlayerMovementState::StartAnimation(int id) {
    Entity::Characters::CharacterContext* body = Context();
    if (!body) return;
    if (auto* animator = body->CharacterAnimator.Get())
        if (auto* anim = animator->Animator.Get()) anim->SetBool(id, true);
    // The selected item gets the same id, so its animation starts together with the body's.
    // StopAnimation clears only the animator's flag and does not notify the item.
    if (auto* inventory = body->Inventory.Get())
        if (auto* item = inventory->SelectedItem()) item->PlayAnim(id);
}

void PlayerMovementState::StopAnimation(int id) {
    Entity::Characters::CharacterContext* body = Context();
    if (!body) return;
    if (auto* animator = body->CharacterAnimator.Get())
        if (auto* anim = animator->Animator.Get()) anim->SetBool(id, false);
}

} // namespace Core::Player::MovementFSM::States
