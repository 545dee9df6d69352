#pragma once
// Rotation helpers shared by the constraint solvers.
#include "engine/core/Math.h"

namespace Engine::Rigging {

/// The shortest rotation that turns direction `from` onto direction `to`; identity when either is zero.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
/// `rotation` with its angle limited to `maxDegrees` about the same axis.
Quaternion ClampAngle(const Quaternion& rotation, float maxDegrees);
/// Rotation by `weight` of the way from identity to `rotation`.
Quaternion Scale(const Quaternion& rotation, float weight);

} // namespace Engine::Rigging
