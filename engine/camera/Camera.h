#pragma once
// The real camera: a perspective projection placed by its object's transform. The renderer draws the
// scene through Camera::Main(); a CameraBrain on the same object gives it the pose of the live
// virtual camera.
//
// Conventions: view space is left-handed like the world (+X right, +Y up, +Z forward, the camera
// looks along its transform's +Z); ProjectionMatrix maps it to OpenGL clip space (depth -1..1).
// Screen points are in pixels with the origin at the BOTTOM-left corner and y up; their z is the
// depth along the camera's forward axis in world units.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::Cameras {

/// A half-line from Origin along the unit vector Direction.
struct Ray {
    Vector3 Origin{0};
    Vector3 Direction{0, 0, 1};
    /// The point `distance` along the ray.
    Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

class Camera final : public Component {
public:
    /// Tag that marks the main camera.
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    /// Vertical field of view in degrees.
    float FieldOfView() const { return _fieldOfView; }
    /// Clamped to [1, 179] degrees.
    void SetFieldOfView(float degrees);
    /// Distance to the near clipping plane (world units).
    float NearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    /// Distance to the far clipping plane (world units).
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }
    /// Colour the renderer clears to before drawing through this camera.
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& color) { _backgroundColor = color; }
    /// Width over height of the screen.
    float Aspect() const;

    /// View space (left-handed, +Z forward) to OpenGL clip space.
    Matrix4 ProjectionMatrix() const;
    /// World space to view space: the inverse of the transform's position and rotation (scale ignored).
    Matrix4 ViewMatrix() const;
    /// ProjectionMatrix() * ViewMatrix().
    Matrix4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    /// Pixel position (origin bottom-left, y up) of a world point; z is its depth in front of the camera
    /// (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// Inverse of WorldToScreenPoint: the world point at pixel (x, y) and depth z.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// Ray from the camera position through pixel (x, y) (origin bottom-left, y up); z is ignored.
    Ray ScreenPointToRay(const Vector3& screen) const;

    /// The first enabled camera (active object) tagged "MainCamera", else the first enabled camera, else null.
    static Camera* Main();
    /// Every live enabled camera in creation order.
    static std::vector<Camera*> AllCameras();

    static void Reflect(TypeBuilder<Camera>& builder);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float _fieldOfView = 60.0f;
    float _nearClipPlane = 0.1f;
    float _farClipPlane = 1000.0f;
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
};

} // namespace Engine::Cameras
