/*
 * Tracks the enabled cameras of the current engine context and converts between world points and
 * screen pixels. The enable, disable and destroy callbacks keep the list through Forget, and Main
 * chooses among what AllCameras lets through. Points go to the screen through the view and
 * projection matrices; the way back builds a ray from the field of view and aspect, without
 * inverting a matrix.
 */
#include "engine/camera/Camera.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Screen.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Engine::Cameras {
namespace {

/// Enabled cameras in the order they were enabled.
struct EnabledCamerasSlot {
    std::vector<Handle<Camera>> value;
};

std::vector<Handle<Camera>>& EnabledCameras() { return EngineContext::Current().Get<EnabledCamerasSlot>().value; }

void Forget(Camera* camera) {
    // Also sweeps out handles whose camera is gone.
    std::erase_if(EnabledCameras(), [camera](const Handle<Camera>& h) { return !h || h.Get() == camera; });
}

} // namespace

void Camera::SetFieldOfView(float degrees) { _fieldOfView = std::clamp(degrees, 1.0f, 179.0f); }

float Camera::Aspect() const { return Screen::Aspect(); }

Matrix4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(_fieldOfView * Math::DEG2RAD, Aspect(), _nearClipPlane, _farClipPlane);
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const Matrix4 cameraToWorld = glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(cameraToWorld);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 view = ViewMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
    // Points on the camera plane have no projection; keep them finite.
    const float w = std::abs(clip.w) < 1e-7f ? 1e-7f : clip.w;
    const float ndcX = clip.x / w;
    const float ndcY = clip.y / w;
    // NDC -1..1 maps to 0..width, so 0 on a 1920 pixel screen gives 960. Behind the camera w is
    // negative and x and y come out mirrored, so callers must check z.
    return {(ndcX * 0.5f + 0.5f) * static_cast<float>(Screen::Width()),
            (ndcY * 0.5f + 0.5f) * static_cast<float>(Screen::Height()), view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Ray ray = ScreenPointToRay(screen);
    // The ray's direction has a forward component of 1 / |dir| per unit; scale to reach depth z.
    const Vector3 forward = GetTransform().Forward();
    // Cosine of the angle between ray and forward. At 60 degrees it is 0.5, so depth 10 needs 20
    // units along the ray.
    const float along = glm::dot(ray.Direction, forward);
    return ray.Origin + ray.Direction * (screen.z / along);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const float ndcX = screen.x / static_cast<float>(Screen::Width()) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(Screen::Height()) * 2.0f - 1.0f;
    // Half the height of the view plane at distance 1: about 0.577 for 60 degrees. The top centre
    // pixel thus gives the direction (0, 0.577, 1) before normalising.
    const float tanHalf = std::tan(_fieldOfView * Math::DEG2RAD * 0.5f);
    const Vector3 viewDirection(ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f);
    const Transform& t = GetTransform();
    return {t.Position(), glm::normalize(t.Rotation() * viewDirection)};
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (auto* camera : AllCameras()) {
        if (camera->GetGameObject().Tag() == MAIN_CAMERA_TAG) return camera;
        if (!first) first = camera;
    }
    return first;
}

// Returns a fresh list, so cameras may be enabled or disabled while a caller walks it.
std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (auto& h : EnabledCameras())
        if (Camera* c = h.Get(); c && c->IsActiveAndEnabled() && !c->IsDestroyRequested()) out.push_back(c);
    return out;
}

void Camera::Reflect(TypeBuilder<Camera>& builder) {
    builder.Field("FieldOfView", &Camera::_fieldOfView)
        .Field("NearClipPlane", &Camera::_nearClipPlane)
        .Field("FarClipPlane", &Camera::_farClipPlane)
        .Field("BackgroundColor", &Camera::_backgroundColor);
}

void Camera::OnEnable() {
    // Removing first keeps one entry per camera and moves a re-enabled one to the end, which
    // affects the fallback choice in Main.
    Forget(this);
    EnabledCameras().emplace_back(this);
}

void Camera::OnDisable() { Forget(this); }

void Camera::OnDestroy() { Forget(this); }

} // namespace Engine::Cameras
