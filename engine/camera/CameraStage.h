#pragma once
// One step of a virtual camera's evaluation, as a component on the virtual camera's object.
// Aim stages set the orientation first; body stages then place the camera for it.
#include "engine/camera/CameraState.h"
#include "engine/scene/Component.h"

namespace Engine::Cameras {

class VirtualCamera;

enum class CameraStageKind { Body, Aim };

class CameraStage : public Component {
public:
    /// Which step of the evaluation this stage performs.
    virtual CameraStageKind Kind() const = 0;
    /// Changes `state` for `camera`. `deltaTime` is the time since that camera's last update:
    /// negative when there was none (snap to the goal, read no input), 0 for a repeated update in
    /// the same frame (nothing moves).
    virtual void Mutate(CameraState& state, VirtualCamera& camera, float deltaTime) = 0;
};

} // namespace Engine::Cameras
