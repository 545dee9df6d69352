#pragma once
// The collider records of the player's controller, held by its capsule utility: the real capsule, the
// full-size capsule it is derived from, the step and float tuning, and the ground sensor.
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

namespace Engine {
class GameObject;
}

namespace Core::Player::MovementFSM::Data::Collider {

struct CapsuleColliderData {
    Engine::Handle<Engine::Physics::CapsuleCollider> Collider;
    Engine::Vector3 ColliderCenterInLocalSpace{0};
    /// (0, the y extent of the capsule's world bounds, 0): from the bounds' centre to the capsule's bottom.
    Engine::Vector3 ColliderVerticalExtents{0};

    /// Takes the object's capsule when none is set yet, then UpdateColliderData.
    void Initialize(Engine::GameObject& object);
    void UpdateColliderData();

    static void Reflect(Engine::TypeBuilder<CapsuleColliderData>& b);
};

struct DefaultColliderData {
    float Height = 1.8f;
    float CenterY = 0.9f;
    float Radius = 0.2f;

    static void Reflect(Engine::TypeBuilder<DefaultColliderData>& b);
};

struct SlopeData {
    /// Share of Height left below the capsule for stepping.
    float StepHeightPercentage = 0.25f;
    /// Length of the float ray.
    float FloatRayDistance = 2;
    /// Gain of the float lift, 1/s: the upward speed per metre the capsule sits too low.
    float StepReachForce = 25;

    static void Reflect(Engine::TypeBuilder<SlopeData>& b);
};

struct PlayerTriggerColliderData {
    /// The ground sensor: a trigger box on the controller.
    Engine::Handle<Engine::Physics::BoxCollider> GroundCheckCollider;
    /// Half extents of the grounded states' ground box check, as stored in content.
    Engine::Vector3 GroundCheckColliderVerticalExtents{0};

    /// GroundCheckColliderVerticalExtents = the extents of the box's world bounds; nothing calls it.
    void Initialize();

    static void Reflect(Engine::TypeBuilder<PlayerTriggerColliderData>& b);
};

} // namespace Core::Player::MovementFSM::Data::Collider
