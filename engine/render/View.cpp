/*
 * Builds the matrices and lens values for one frame from a camera, or from a fixed pose when there
 * is no main camera. Both ways end in Make.
 */
#include "engine/render/View.h"

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine::Render {

View View::Make(const Vector3& position, const Quaternion& rotation, float fieldOfView, float nearPlane, float farPlane,
                int width, int height) {
    View v;
    v.Position = position;
    v.Rotation = rotation;
    v.FieldOfView = fieldOfView;
    v.Near = nearPlane;
    v.Far = farPlane;
    // At least one pixel each way, so the aspect ratio stays finite for an empty window.
    v.Width = std::max(1, width);
    v.Height = std::max(1, height);
    // Undoes the camera's pose: the translation applies first and moves the camera to the origin,
    // then the inverse rotation turns the world.
    v.ViewMatrix = glm::mat4_cast(glm::inverse(rotation)) * glm::translate(Matrix4(1), -position);
    v.Projection = glm::perspectiveLH_NO(fieldOfView * Math::DEG2RAD, v.Aspect(), nearPlane, farPlane);
    return v;
}

View View::Of(const Cameras::Camera& camera, int width, int height) {
    const Transform& t = camera.GetTransform();
    View v = Make(t.Position(), t.Rotation(), camera.FieldOfView(), camera.NearClipPlane(), camera.FarClipPlane(),
                  width, height);
    v.Background = camera.BackgroundColor();
    return v;
}

View View::Main(int width, int height) {
    if (const Cameras::Camera* camera = Cameras::Camera::Main()) return Of(*camera, width, height);
    const Vector3 eye(0, 9, -16);
    return Make(eye, Math::LookRotation(-eye), 60, 0.1f, 500, width, height);
}

Vector3 View::ProjectToPixels(const Vector3& world) const {
    const Vector4 eye = ViewMatrix * Vector4(world, 1);
    const Vector4 clip = Projection * eye;
    // Keeps the division finite for points in the camera's plane. Points behind the camera keep
    // their negative w and come out mirrored, so check z before using the pixel.
    const float w = std::abs(clip.w) < 1e-7f ? 1e-7f : clip.w;
    return {(clip.x / w * 0.5f + 0.5f) * static_cast<float>(Width),
            (clip.y / w * 0.5f + 0.5f) * static_cast<float>(Height), eye.z};
}

} // namespace Engine::Render
