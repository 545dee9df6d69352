#pragma once
// The base of every movement state: the shared input step, the physics-step drive (velocity changes on
// the controller's rigid body toward the stick heading measured from the camera's yaw, with a
// smooth-damped turn), the velocity and animation helpers, and the ground-contact routing of trigger
// events (walkable layers only). Base handlers: losing balance enters UnpinnedPuppetState, regaining it
// enters IdlingState, an item animation action enters StationaryAttackState, the walk toggle flips ShouldWalk.
#include "Scripts/Core/Player/MovementFSM/PlayerStateReusableData.h"
#include "Scripts/StateMachine/IState.h"

#include "engine/core/Math.h"

namespace Engine {
class Collider;
namespace Physics {
class Rigidbody;
}
} // namespace Engine

namespace Core::Entity::Characters {
class CharacterContext;
}

namespace Core::Player::MovementFSM {

class PlayerMovementStateMachine;
class PlayerStateReusableData;
namespace Data {
struct PlayerGroundedData;
namespace Airborne {
struct PlayerAirborneData;
}
} // namespace Data

namespace States {

class PlayerMovementState : public StateMachine::IState {
public:
    /// A stick whose squared length is below this counts as released (the engine's approximate zero).
    static constexpr float ZERO_INPUT_SQR = 1e-10f;

    explicit PlayerMovementState(PlayerMovementStateMachine& fsm);

    void Enter() override { AddInputActionsCallbacks(); }
    void Exit() override { RemoveInputActionsCallbacks(); }
    /// Copies Move; a released raw stick is OnMovementCanceled, else OnMovementPerformed(Move).
    void HandleInput() override;
    void Update() override {}
    void PhysicsUpdate() override { Move(); }
    /// A walkable collider's contact began: OnContactWithGround.
    void OnTriggerEnter(Engine::Collider& collider) override;
    /// A walkable collider's contact ended: OnContactWithGroundExited.
    void OnTriggerExit(Engine::Collider& collider) override;
    void OnAnimationEnterEvent() override {}
    void OnAnimationExitEvent() override {}
    void OnAnimationTriggerEvent(const std::string& key) override {}
    void OnLoseBalance() override;
    void OnRegainBalance() override;
    void UseAction() override;

protected:
    virtual void AddInputActionsCallbacks();
    virtual void RemoveInputActionsCallbacks();
    virtual void OnWalkToggleDown();
    virtual void OnMovementPerformed(const Engine::Vector2& movement) {}
    virtual void OnMovementCanceled() {}
    virtual void OnContactWithGroundExited(Engine::Collider& collider) {}
    virtual void OnContactWithGround(Engine::Collider& collider) {}

    /// Drives the horizontal velocity to the stick heading × speed (turning toward it); with no stick,
    /// only turns to the camera's heading while aiming.
    void Move();
    /// Sets the target yaw from `direction` (and the camera's yaw when asked, or the camera's heading
    /// while aiming); returns the movement angle.
    float UpdateTargetRotation(const Engine::Vector3& direction, bool considerCamera = true);
    /// One smooth-damped step of the body's yaw toward the target yaw (physics step only).
    void RotateTowardsTargetRotation();
    void Rotate(const Engine::Vector3& direction);
    Engine::Vector3 GetMovementInputDirection() const;
    /// World forward turned about the vertical axis by `angle` degrees.
    static Engine::Vector3 GetTargetRotationDirection(float angle);
    float GetMovementSpeed(bool considerSlopes = true) const;
    /// atan2(x, z) in degrees, in [0, 360).
    static float GetDirectionAngle(const Engine::Vector3& direction);
    float AddCameraRotationToAngle(float angle) const;
    void UpdateTargetRotationData(float angle);
    void SetBaseRotationData();

    Engine::Vector3 GetPlayerHorizontalVelocity() const;
    Engine::Vector3 GetPlayerVerticalVelocity() const;
    void ResetVelocity();
    void ResetVerticalVelocity();
    void DecelerateHorizontally();
    void DecelerateVertically();
    bool IsMovingHorizontally(float min = 0.1f) const;
    bool IsMovingUp(float min = 0.1f) const;
    bool IsMovingDown(float min = 0.1f) const;
    /// Adds a velocity change to the controller's rigid body.
    void AddVelocityChange(const Engine::Vector3& change);

    void StartAnimation(int id);
    void StopAnimation(int id);

    bool HasMovementInput() const;
    PlayerStateReusableData& Shared() const;
    Engine::Physics::Rigidbody* Body() const;
    Entity::Characters::CharacterContext* Context() const;

    PlayerMovementStateMachine& Fsm;
    const Data::PlayerGroundedData& GroundedData;
    const Data::Airborne::PlayerAirborneData& AirborneData;

private:
    int _walkToggleHandler = 0;
};

} // namespace States
} // namespace Core::Player::MovementFSM
