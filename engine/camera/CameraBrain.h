#pragma once
// Sits on the real camera and gives it the pose and field of view of the live virtual camera of
// highest priority (ties: the one enabled last). It never updates on its own: its owner calls
// ManualUpdate, once or more per frame; repeated calls in one frame move nothing further.
// A camera that has just become the brain's choice is evaluated without damping (it snaps), and so
// is the live camera right after the brain switches between game time and unscaled time.
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::Cameras {

class Camera;

class CameraBrain final : public Component {
public:
    /// Whether damping and axis speeds run on unscaled time (so the view moves while the game is paused).
    bool IgnoreTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { _ignoreTimeScale = ignore; }

    /// Picks the live virtual camera, evaluates it and copies its pose to this object and its field of
    /// view to the Camera on this object. Does nothing without a live virtual camera.
    void ManualUpdate();
    /// The virtual camera of the last ManualUpdate, or null.
    VirtualCamera* ActiveVirtualCamera() const { return _active.Get(); }
    /// The camera this brain drives (on the same object), or null.
    Camera* OutputCamera() const;

    /// The live virtual camera of highest priority now, or null.
    static VirtualCamera* HighestPriorityLive();

    static void Reflect(TypeBuilder<CameraBrain>& builder);

private:
    double Now() const;
    void Apply(const CameraState& state);

    bool _ignoreTimeScale = false;
    bool _clockOfLastUpdate = false;
    Handle<VirtualCamera> _active;
};

} // namespace Engine::Cameras
