#pragma once
// A camera pose the brain may take: a priority, a lens field of view, follow and look-at targets,
// and the stage components on the same object (one aim, one body) that compute the pose.
//
// Evaluation: the state starts from this object's own pose and the lens; the aim stage sets the
// rotation; the body stage sets the position; the result is written back to this object's
// transform. Damping uses the time since this camera's last evaluation, so evaluating twice in one
// frame moves it once; the first evaluation after the camera becomes live snaps.
#include "engine/camera/CameraStage.h"
#include "engine/camera/CameraState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::Cameras {

class VirtualCamera final : public Component {
public:
    /// Higher wins; the brain takes the live camera of highest priority.
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    /// Lens: vertical field of view in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    /// What the body stage follows.
    Transform* Follow() const { return _follow.Get(); }
    void SetFollow(Transform* target) { _follow = target; }
    /// What an aim stage that looks at a target looks at (the pan/tilt aim ignores it).
    Transform* LookAt() const { return _lookAt.Get(); }
    void SetLookAt(Transform* target) { _lookAt = target; }

    /// The first enabled stage of this kind on this object, or null.
    CameraStage* GetStage(CameraStageKind kind) const;
    /// The first enabled stage of type T on this object, or null.
    template <class T>
    T* GetStage() const {
        T* stage = GetComponent<T>();
        return stage && stage->Enabled() ? stage : nullptr;
    }

    /// Enabled on an active object.
    bool IsLive() const { return IsActiveAndEnabled() && !IsDestroyRequested(); }
    /// The state of the last evaluation.
    const CameraState& State() const { return _state; }
    /// Makes the next evaluation snap (no damping, no input), as after a teleport.
    void InvalidatePreviousState() { _previousStateValid = false; }

    /// Evaluates the stages at time `now` (seconds on the caller's clock) and writes the pose to this
    /// object's transform. Called by the brain.
    const CameraState& UpdateCameraState(double now);

    /// Live virtual cameras, in the order they were enabled.
    static std::vector<VirtualCamera*> AllLive();
    /// Increases each time a camera is enabled; later enabled cameras win priority ties.
    std::uint64_t EnableSequence() const { return _enableSequence; }

    static void Reflect(TypeBuilder<VirtualCamera>& builder);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float DeltaSinceLastUpdate(double now) const;

    int _priority = 10;
    float _fieldOfView = 60.0f;
    Handle<Transform> _follow;
    Handle<Transform> _lookAt;
    CameraState _state;
    double _lastUpdateTime = 0;
    bool _previousStateValid = false;
    std::uint64_t _enableSequence = 0;
};

} // namespace Engine::Cameras
