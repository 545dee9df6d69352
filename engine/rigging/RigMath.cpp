/*
 * Builds, limits and scales rotations as unit quaternions, with separate branches where an axis or
 * a ratio would be undefined.
 */
#include "engine/rigging/RigMath.h"

namespace Engine::Rigging {

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Math::Normalize(from);
    const Vector3 b = Math::Normalize(to);
    if (a == Vector3(0) || b == Vector3(0)) return Math::Identity();
    const float d = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    // Nearly parallel directions have a cross product too short to give an axis, so they count as
    // no turn.
    if (d > 1.0f - 1e-7f) return Math::Identity();
    if (d < -1.0f + 1e-7f) {
        // Opposite directions: half a turn about any axis across `a`.
        Vector3 axis = glm::cross(a, Math::Right);
        // The first cross product vanishes when `a` lies along Right; Up then gives a usable axis.
        if (Math::SqrMagnitude(axis) < 1e-6f) axis = glm::cross(a, Math::Up);
        return glm::angleAxis(glm::pi<float>(), Math::Normalize(axis));
    }
    return glm::angleAxis(std::acos(d), Math::Normalize(glm::cross(a, b)));
}

Quaternion ClampAngle(const Quaternion& rotation, float maxDegrees) {
    Quaternion q = glm::normalize(rotation);
    // q and -q are the same rotation; a non-negative w picks the short way, so 270 degrees one way
    // is measured as 90 the other.
    if (q.w < 0) q = -q;
    const float angle = 2.0f * std::acos(std::clamp(q.w, -1.0f, 1.0f)) * Math::RAD2DEG;
    if (angle <= maxDegrees) return q;
    if (maxDegrees <= 0) return Math::Identity();
    // A 90 degree turn limited to 30 goes a third of the way.
    return glm::slerp(Math::Identity(), q, maxDegrees / angle);
}

Quaternion Scale(const Quaternion& rotation, float weight) {
    Quaternion q = glm::normalize(rotation);
    if (q.w < 0) q = -q;
    return glm::slerp(Math::Identity(), q, Math::Clamp01(weight));
}

} // namespace Engine::Rigging
