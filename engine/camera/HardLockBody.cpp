/*
 * Copies the follow target's position into the state and leaves its rotation and field of view
 * alone.
 */
#include "engine/camera/HardLockBody.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Transform.h"

namespace Engine::Cameras {

void HardLockBody::Mutate(CameraState& state, VirtualCamera& camera, float) {
    if (Transform* target = camera.Follow()) state.Position = target->Position();
}

} // namespace Engine::Cameras
