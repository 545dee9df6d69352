#pragma once
// Math conventions of the whole code base: Y up, +Z forward, rotations as the game's angle rules
// assume (a positive turn about +Y takes +Z towards +X), angles in degrees at the game's surface.
// This is the only place that defines these helpers.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// RGBA colour with components in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

namespace Math {

inline constexpr float EPSILON_NORMALIZE = 1e-5f;
inline constexpr float DEG2RAD = 0.017453292519943295f;
inline constexpr float RAD2DEG = 57.29577951308232f;

inline const Vector3 Forward{0, 0, 1};
inline const Vector3 Up{0, 1, 0};
inline const Vector3 Right{1, 0, 0};

/// The unit vector along v, or zero when |v| is 1e-5 or less.
inline Vector3 Normalize(const Vector3& v) {
    const float len = glm::length(v);
    return len > EPSILON_NORMALIZE ? v / len : Vector3(0);
}

inline float Magnitude(const Vector3& v) { return glm::length(v); }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }

inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

/// Rotation of `degrees` about `axis`.
inline Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * DEG2RAD, Normalize(axis));
}

/// Euler angles in degrees, applied Z first, then X, then Y (q = qY * qX * qZ).
inline Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward);
}
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }

/// Euler angles in degrees (each in [0, 360)) of the same axis order as Euler.
Vector3 EulerAngles(const Quaternion& q);

/// Rotation that turns +Z to `forward` and +Y as near `up` as it can. Identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up);

/// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
/// Angle in degrees between two vectors (0 when either is zero).
float Angle(const Vector3& a, const Vector3& b);

inline Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

} // namespace Math
} // namespace Engine
