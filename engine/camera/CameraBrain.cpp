/*
 * Each ManualUpdate picks one live virtual camera, has it evaluate itself at the brain's current
 * time, and copies the resulting pose and field of view to the real camera. The choice and the
 * clock in use are remembered, so that the next call can tell whether the time elapsed since the
 * last one means anything.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace Engine::Cameras {

void CameraBrain::ManualUpdate() {
    VirtualCamera* live = HighestPriorityLive();
    if (!live) {
        _active = nullptr;
        return;
    }
    // A camera that just became live, or a change of clock, has no comparable last update time.
    if (_active.Get() != live || _clockOfLastUpdate != _ignoreTimeScale) live->InvalidatePreviousState();
    // Stored only after the comparison above, which needs the values of the previous update.
    _active = live;
    _clockOfLastUpdate = _ignoreTimeScale;
    Apply(live->UpdateCameraState(Now()));
}

Camera* CameraBrain::OutputCamera() const { return GetComponent<Camera>(); }

VirtualCamera* CameraBrain::HighestPriorityLive() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : VirtualCamera::AllLive()) {
        // Two cameras of priority 10 with enable sequences 3 and 5 give the second one, whatever
        // their order in the list.
        if (!best || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->EnableSequence() > best->EnableSequence()))
            best = camera;
    }
    return best;
}

void CameraBrain::Reflect(TypeBuilder<CameraBrain>& builder) {
    builder.Field("IgnoreTimeScale", &CameraBrain::_ignoreTimeScale);
}

double CameraBrain::Now() const { return _ignoreTimeScale ? Time::UnscaledTime() : Time::GameTime(); }

void CameraBrain::Apply(const CameraState& state) {
    GetTransform().SetPositionAndRotation(state.Position, state.Rotation);
    if (Camera* camera = OutputCamera()) camera->SetFieldOfView(state.FieldOfView);
}

} // namespace Engine::Cameras
