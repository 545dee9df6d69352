#pragma once
// Body stage of a third-person camera: keeps the camera `CameraDistance` behind a damped copy of the
// follow target's position, along the camera's own forward axis, with a shoulder offset.
//
// The damped point approaches the target separately along the camera's right (sideways), up
// (vertical) and forward (depth) axes; each damping is the time in seconds to cover 99% of the gap.
#include "engine/camera/CameraStage.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::Cameras {

class DistanceFollowBody final : public CameraStage {
public:
    /// Distance from the damped follow point to the camera along the view direction.
    float CameraDistance = 4.0f;
    /// Offset from the follow point in camera space; x is mirrored by CameraSide.
    Vector3 ShoulderOffset{0.5f, 0.0f, 0.0f};
    /// 0 puts the shoulder offset on the left, 1 on the right, 0.5 centres it.
    float CameraSide = 1.0f;
    /// Seconds to follow the target along the camera's right axis.
    float SidewaysDamping = 0.1f;
    /// Seconds to follow the target along the camera's up axis.
    float VerticalDamping = 0.1f;
    /// Seconds to follow the target along the camera's forward axis.
    float DepthDamping = 0.1f;

    /// The damped follow point of the last update.
    Vector3 TrackedPoint() const { return _trackedPoint; }

    CameraStageKind Kind() const override { return CameraStageKind::Body; }
    /// Damps the tracked point towards the target over `deltaTime` and places the camera behind it.
    void Mutate(CameraState& state, VirtualCamera& camera, float deltaTime) override;

    static void Reflect(TypeBuilder<DistanceFollowBody>& builder);

private:
    Vector3 DampTowards(const Vector3& target, const Quaternion& rotation, float deltaTime) const;
    Vector3 SideAdjustedOffset() const;

    Vector3 _trackedPoint{0};
};

} // namespace Engine::Cameras
