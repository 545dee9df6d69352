#pragma once
// What the renderer draws from in one frame: the camera's pose, lens, matrices and the screen size.
// It is taken from the main camera (engine/camera), so drawing and the camera's screen conversions agree.
#include "engine/core/Math.h"

namespace Engine::Cameras {
class Camera;
}

namespace Engine::Render {

struct View {
    Vector3 Position{0};
    Quaternion Rotation{1, 0, 0, 0};
    /// Vertical field of view in degrees.
    float FieldOfView = 60;
    float Near = 0.1f;
    float Far = 500;
    int Width = 1280;
    int Height = 720;
    /// World to camera space (left-handed, the camera looks along +Z).
    Matrix4 ViewMatrix{1};
    /// Camera to OpenGL clip space (depth -1..1).
    Matrix4 Projection{1};
    Color Background{0.47f, 0.62f, 0.80f, 1};

    /// A view from a pose and lens.
    static View Make(const Vector3& position, const Quaternion& rotation, float fieldOfView, float nearPlane,
                     float farPlane, int width, int height);
    /// The view of a camera on a screen of this size.
    static View Of(const Cameras::Camera& camera, int width, int height);
    /// The main camera's view, or a view from above and behind the origin when there is no camera.
    static View Main(int width, int height);

    float Aspect() const { return Height > 0 ? static_cast<float>(Width) / static_cast<float>(Height) : 1.0f; }
    Matrix4 ViewProjection() const { return Projection * ViewMatrix; }
    Vector3 Forward() const { return Rotation * Math::Forward; }
    /// The pixel (origin bottom-left) a world point is drawn at; z is its depth in front of the camera.
    Vector3 ProjectToPixels(const Vector3& world) const;
};

} // namespace Engine::Render
