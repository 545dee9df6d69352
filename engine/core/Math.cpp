/*
 * Builds a rotation from a direction, splits one into Euler angles and measures angles in degrees,
 * with separate branches for zero vectors, a forward parallel to up and pitch near 90 degrees.
 */
#include "engine/core/Math.h"

namespace Engine::Math {

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = Normalize(forward);
    if (z == Vector3(0)) return Identity();
    Vector3 x = glm::cross(up, z);
    if (SqrMagnitude(x) < 1e-12f) {
        // Forward parallel to up: pick any perpendicular.
        x = glm::cross(std::abs(z.y) < 0.99f ? Up : Right, z);
    }
    x = Normalize(x);
    const Vector3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

Vector3 EulerAngles(const Quaternion& qIn) {
    const Quaternion q = glm::normalize(qIn);
    // Rotation matrix of qY * qX * qZ; extract X first (pitch), then Y and Z.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::abs(sinX) < 0.9999f) {
        x = std::asin(std::clamp(sinX, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near a pitch of 90 degrees Y and Z turn about the same axis, so Y takes the whole turn
        // and Z is 0: Euler(90, 30, 10) comes back as about (90, 20, 0).
        x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        return deg;
    };
    return {wrap(x * RAD2DEG), wrap(y * RAD2DEG), wrap(z * RAD2DEG)};
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value; dots within 1e-6 of 1, turns under
    // about 0.16 degrees, count as 0.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * RAD2DEG;
}

float Angle(const Vector3& a, const Vector3& b) {
    const float denom = std::sqrt(SqrMagnitude(a) * SqrMagnitude(b));
    if (denom < 1e-15f) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * RAD2DEG;
}

} // namespace Engine::Math
