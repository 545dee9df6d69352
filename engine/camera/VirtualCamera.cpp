/*
 * Keeps the enabled virtual cameras of the current engine context in a list and evaluates a
 * camera's pose through its aim and body stages. Enabling appends a camera to the list; disabling
 * or destroying takes it out. Each evaluation is stamped with its time, from which the next one
 * derives its step, and a disable discards that link.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/core/EngineContext.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Engine::Cameras {
namespace {

struct Registry {
    std::vector<Handle<VirtualCamera>> enabled;
    std::uint64_t sequence = 0;
};

Registry& R() { return EngineContext::Current().Get<Registry>(); }

void Forget(VirtualCamera* camera) {
    // Handles whose camera no longer exists are dropped on the same pass.
    std::erase_if(R().enabled, [camera](const Handle<VirtualCamera>& h) { return !h || h.Get() == camera; });
}

} // namespace

CameraStage* VirtualCamera::GetStage(CameraStageKind kind) const {
    for (CameraStage* stage : GetGameObject().GetComponents<CameraStage>())
        if (stage->Enabled() && stage->Kind() == kind) return stage;
    return nullptr;
}

const CameraState& VirtualCamera::UpdateCameraState(double now) {
    const float deltaTime = DeltaSinceLastUpdate(now);
    Transform& transform = GetTransform();
    // The last result was written to this transform, so without an aim or body stage the rotation
    // or position simply carries over.
    _state.Position = transform.Position();
    _state.Rotation = transform.Rotation();
    _state.FieldOfView = _fieldOfView;
    if (CameraStage* aim = GetStage(CameraStageKind::Aim)) aim->Mutate(_state, *this, deltaTime);
    if (CameraStage* body = GetStage(CameraStageKind::Body)) body->Mutate(_state, *this, deltaTime);
    transform.SetPositionAndRotation(_state.Position, _state.Rotation);
    _lastUpdateTime = now;
    _previousStateValid = true;
    return _state;
}

float VirtualCamera::DeltaSinceLastUpdate(double now) const {
    if (!_previousStateValid) return -1.0f;
    // A clock that ran backwards counts as 0 and moves nothing; a negative result would be read as
    // "no previous update" and make the stages snap.
    return static_cast<float>(std::max(0.0, now - _lastUpdateTime));
}

std::vector<VirtualCamera*> VirtualCamera::AllLive() {
    std::vector<VirtualCamera*> out;
    for (auto& h : R().enabled)
        if (VirtualCamera* c = h.Get(); c && c->IsLive()) out.push_back(c);
    return out;
}

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& builder) {
    builder.Field("Priority", &VirtualCamera::_priority)
        .Field("FieldOfView", &VirtualCamera::_fieldOfView)
        .Field("Follow", &VirtualCamera::_follow)
        .Field("LookAt", &VirtualCamera::_lookAt);
}

void VirtualCamera::OnEnable() {
    // Removing the camera first leaves it with a single entry, at the end of the list, matching
    // its new sequence number.
    Forget(this);
    R().enabled.emplace_back(this);
    _enableSequence = ++R().sequence;
}

void VirtualCamera::OnDisable() {
    Forget(this);
    _previousStateValid = false;
}

void VirtualCamera::OnDestroy() { Forget(this); }

} // namespace Engine::Cameras
