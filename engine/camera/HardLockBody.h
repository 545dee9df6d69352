#pragma once
// Body stage that puts the camera exactly on its follow target, without damping.
#include "engine/camera/CameraStage.h"

namespace Engine::Cameras {

class HardLockBody final : public CameraStage {
public:
    CameraStageKind Kind() const override { return CameraStageKind::Body; }
    /// Position = the follow target's position; nothing without a target.
    void Mutate(CameraState& state, VirtualCamera& camera, float deltaTime) override;
};

} // namespace Engine::Cameras
