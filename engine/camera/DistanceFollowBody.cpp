/*
 * Places the camera by moving a remembered point towards the follow target, then stepping from it
 * by the shoulder offset and back along the view direction. Both steps use the rotation already in
 * the state, so the aim stage has to run first.
 */
#include "engine/camera/DistanceFollowBody.h"

#include "engine/camera/Damping.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace Engine::Cameras {

void DistanceFollowBody::Mutate(CameraState& state, VirtualCamera& camera, float deltaTime) {
    Transform* target = camera.Follow();
    if (!target) return;
    _trackedPoint = DampTowards(target->Position(), state.Rotation, deltaTime);
    const Vector3 pivot = _trackedPoint + state.Rotation * SideAdjustedOffset();
    state.Position = pivot - state.Rotation * Math::Forward * CameraDistance;
}

Vector3 DistanceFollowBody::DampTowards(const Vector3& target, const Quaternion& rotation, float deltaTime) const {
    if (deltaTime < 0) return target;
    // Damp in camera space, so sideways and depth lag can differ.
    const Vector3 gap = glm::inverse(rotation) * (target - _trackedPoint);
    // With a sideways gap of 2 and a damping of 0.1, an update of 0.05 s covers 1 - 0.01^0.5 = 0.9
    // of the gap, so the point moves 1.8 along that axis.
    const Vector3 step(Damping::Damp(gap.x, SidewaysDamping, deltaTime),
                       Damping::Damp(gap.y, VerticalDamping, deltaTime), Damping::Damp(gap.z, DepthDamping, deltaTime));
    return _trackedPoint + rotation * step;
}

Vector3 DistanceFollowBody::SideAdjustedOffset() const {
    Vector3 offset = ShoulderOffset;
    // For an x of 0.5, a side of 0 gives -0.5, a side of 0.5 gives 0 and a side of 1 gives 0.5.
    offset.x = Math::Lerp(-ShoulderOffset.x, ShoulderOffset.x, CameraSide);
    return offset;
}

void DistanceFollowBody::Reflect(TypeBuilder<DistanceFollowBody>& builder) {
    builder.Field("CameraDistance", &DistanceFollowBody::CameraDistance)
        .Field("ShoulderOffset", &DistanceFollowBody::ShoulderOffset)
        .Field("CameraSide", &DistanceFollowBody::CameraSide)
        .Field("SidewaysDamping", &DistanceFollowBody::SidewaysDamping)
        .Field("VerticalDamping", &DistanceFollowBody::VerticalDamping)
        .Field("DepthDamping", &DistanceFollowBody::DepthDamping);
}

} // namespace Engine::Cameras
