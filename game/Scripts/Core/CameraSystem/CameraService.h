#pragma once
// The camera rig of the play scene: a brain on the real camera that takes its pose from the live
// virtual camera, with a first-person and a third-person camera. The rig itself is built by
// CameraService; this is what its users read.
#include "engine/scene/Component.h"

namespace Core::CameraSystem {

class ICameraService {
public:
    virtual ~ICameraService() = default;
    /// The brain on the real camera; its transform is the main camera transform. Null before the rig is built.
    virtual Engine::Component* CurrentBrain() const = 0;
};

} // namespace Core::CameraSystem
