/*
 * Caches collider measurements for the movement code: the capsule's local center and half height,
 * and the ground-check box's half size. The values are snapshots, so they must be refreshed after
 * a collider changes size.
 */
#include "Scripts/Core/Player/MovementFSM/Data/ColliderData.h"

#include "engine/scene/FieldTraits.h"

#include "engine/scene/GameObject.h"

namespace Core::Player::MovementFSM::Data::Collider {

void CapsuleColliderData::Initialize(Engine::GameObject& object) {
    // A handle already set ends the call before any measuring, so a later refresh goes through
    // UpdateColliderData directly.
    if (Collider) return;
    Collider = object.GetComponent<Engine::Physics::CapsuleCollider>();
    UpdateColliderData();
}

void CapsuleColliderData::UpdateColliderData() {
    Engine::Physics::CapsuleCollider* capsule = Collider.Get();
    // Without a capsule the earlier measurements stay as they were.
    if (!capsule) return;
    ColliderCenterInLocalSpace = capsule->Center();
    Engine::Vector3 min, max;
    capsule->GetBounds(min, max);
    // Half the height, on y alone: bounds from 0 to 1.8 give (0, 0.9, 0).
    ColliderVerticalExtents = {0, (max.y - min.y) / 2, 0};
}

void PlayerTriggerColliderData::Initialize() {
    Engine::Physics::BoxCollider* box = GroundCheckCollider.Get();
    if (!box) return;
    Engine::Vector3 min, max;
    box->GetBounds(min, max);
    // Unlike the capsule's, this holds half the size on all three axes.
    GroundCheckColliderVerticalExtents = (max - min) / 2.0f;
}

void CapsuleColliderData::Reflect(Engine::TypeBuilder<CapsuleColliderData>& b) {
    // The center and extents are not registered, as they are derived from the capsule.
    b.Field("Collider", &CapsuleColliderData::Collider);
}

void DefaultColliderData::Reflect(Engine::TypeBuilder<DefaultColliderData>& b) {
    b.Field("Height", &DefaultColliderData::Height)
        .Field("CenterY", &DefaultColliderData::CenterY)
        .Field("Radius", &DefaultColliderData::Radius);
}

void SlopeData::Reflect(Engine::TypeBuilder<SlopeData>& b) {
    b.Field("StepHeightPercentage", &SlopeData::StepHeightPercentage)
        .Field("FloatRayDistance", &SlopeData::FloatRayDistance)
        .Field("StepReachForce", &SlopeData::StepReachForce);
}

void PlayerTriggerColliderData::Reflect(Engine::TypeBuilder<PlayerTriggerColliderData>& b) {
    // The extents are registered here, but Initialize overwrites them whenever the box is present.
    b.Field("GroundCheckCollider", &PlayerTriggerColliderData::GroundCheckCollider)
        .Field("GroundCheckColliderVerticalExtents", &PlayerTriggerColliderData::GroundCheckColliderVerticalExtents);
}

} // namespace Core::Player::MovementFSM::Data::Collider
