#pragma once
// The result of evaluating a virtual camera: where the real camera goes and how wide it sees.
#include "engine/core/Math.h"

namespace Engine::Cameras {

struct CameraState {
    /// World position of the camera.
    Vector3 Position{0};
    /// World rotation of the camera (it looks along its +Z).
    Quaternion Rotation{1, 0, 0, 0};
    /// Vertical field of view in degrees.
    float FieldOfView = 60.0f;
};

} // namespace Engine::Cameras
