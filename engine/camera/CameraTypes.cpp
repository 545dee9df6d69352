/*
 * Enters the camera components in the type registry, each under a fixed name, at most once per
 * process.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/DistanceFollowBody.h"
#include "engine/camera/HardLockBody.h"
#include "engine/camera/PanTiltAim.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/TypeRegistration.h"

namespace Engine::Cameras {

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so that a call made while they run returns at once instead of
    // registering the same names again.
    done = true;
    TypeRegistry::RegisterComponent<Camera>("Camera");
    TypeRegistry::RegisterComponent<CameraBrain>("CameraBrain");
    TypeRegistry::RegisterComponent<VirtualCamera>("VirtualCamera");
    TypeRegistry::RegisterComponent<DistanceFollowBody>("DistanceFollowBody");
    TypeRegistry::RegisterComponent<HardLockBody>("HardLockBody");
    TypeRegistry::RegisterComponent<PanTiltAim>("PanTiltAim");
}

} // namespace Engine::Cameras
