/*
 * Derives the live capsule from the default size and the step share, writing it through three
 * setters that each do nothing when the collider is gone.
 */
#include "Scripts/Utils/CapsuleColliderUtility.h"

#include "engine/scene/FieldTraits.h"

namespace Utils {

void CapsuleColliderUtility::CalculateCapsuleColliderDimensions() {
    SetColRadius(DefaultColliderData.Radius);
    SetColHeight(DefaultColliderData.Height * (1 - SlopeData.StepHeightPercentage));
    // The height is read back from the collider below, so the work ends here without one.
    Engine::Physics::CapsuleCollider* capsule = CapsuleColliderData.Collider.Get();
    if (!capsule) return;
    // Raising the centre by half the cut keeps the top in place: height 2, step share 0.25 and
    // centre 1 give height 1.5, centre 1.25 and a top still at 2.
    SetColCenter((DefaultColliderData.Height - capsule->Height()) / 2 + DefaultColliderData.CenterY);
    const float halfHeight = capsule->Height() / 2;
    if (capsule->Radius() > halfHeight) SetColRadius(halfHeight);
    CapsuleColliderData.UpdateColliderData();
}

void CapsuleColliderUtility::SetColRadius(float radius) {
    if (auto* capsule = CapsuleColliderData.Collider.Get()) capsule->SetRadius(radius);
}

void CapsuleColliderUtility::SetColHeight(float height) {
    if (auto* capsule = CapsuleColliderData.Collider.Get()) capsule->SetHeight(height);
}

void CapsuleColliderUtility::SetColCenter(float centerY) {
    if (auto* capsule = CapsuleColliderData.Collider.Get()) capsule->SetCenter({0, centerY, 0});
}

void CapsuleColliderUtility::Reflect(Engine::TypeBuilder<CapsuleColliderUtility>& b) {
    b.Field("CapsuleColliderData", &CapsuleColliderUtility::CapsuleColliderData)
        .Field("DefaultColliderData", &CapsuleColliderUtility::DefaultColliderData)
        .Field("TriggerColliderData", &CapsuleColliderUtility::TriggerColliderData)
        .Field("SlopeData", &CapsuleColliderUtility::SlopeData);
}

} // namespace Utils
