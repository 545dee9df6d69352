/*
 * Holds the settings of a six-axis joint and passes each change on to the simulation. Numbers are
 * checked through Accept and stored only if they pass. The secondary axis shapes the joint frame,
 * so it goes through Changed() and a rebuild; motions, limits, drives and targets go through
 * SettingsChanged(), which updates the live constraint.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/scene/FieldTraits.h"
#include <cmath>

namespace Engine::Physics {

namespace {

// The other overloads build on this one, so a single NaN or infinite component rejects the whole
// vector or drive.
bool Finite(float v) { return std::isfinite(v); }
bool Finite(const Vector3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
bool Finite(const JointDrive& d) { return Finite(d.Spring) && Finite(d.Damper); }

} // namespace

void JointDrive::Reflect(TypeBuilder<JointDrive>& b) {
    b.Field("Spring", &JointDrive::Spring).Field("Damper", &JointDrive::Damper);
}

void ConfigurableJoint::SetSecondaryAxis(const Vector3& axis) {
    if (!Accept(Finite(axis), "secondary axis")) return;
    _secondaryAxis = axis;
    Changed();
}

// No Accept check here, since an enum cannot be NaN or infinite; the three axes change together
// with a single update.
void ConfigurableJoint::SetLinearMotion(JointMotion x, JointMotion y, JointMotion z) {
    _xMotion = x;
    _yMotion = y;
    _zMotion = z;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularMotion(JointMotion x, JointMotion y, JointMotion z) {
    _angularXMotion = x;
    _angularYMotion = y;
    _angularZMotion = z;
    SettingsChanged();
}

void ConfigurableJoint::SetLinearLimit(float limit) {
    if (!Accept(Finite(limit), "linear limit")) return;
    _linearLimit = limit;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularLimits(float lowX, float highX, float y, float z) {
    // All four are tested before any is stored: a NaN y also leaves the old X limits in place, so
    // a refused call never mixes old and new values.
    if (!Accept(Finite(lowX) && Finite(highX) && Finite(y) && Finite(z), "angular limit")) return;
    _lowAngularXLimit = lowX;
    _highAngularXLimit = highX;
    _angularYLimit = y;
    _angularZLimit = z;
    SettingsChanged();
}

void ConfigurableJoint::SetLinearDrives(const JointDrive& x, const JointDrive& y, const JointDrive& z) {
    if (!Accept(Finite(x) && Finite(y) && Finite(z), "linear drive")) return;
    _xDrive = x;
    _yDrive = y;
    _zDrive = z;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularDrives(const JointDrive& x, const JointDrive& yz) {
    if (!Accept(Finite(x) && Finite(yz), "angular drive")) return;
    _angularXDrive = x;
    _angularYZDrive = yz;
    SettingsChanged();
}

void ConfigurableJoint::SetTargetPosition(const Vector3& position) {
    if (!Accept(Finite(position), "target position")) return;
    _targetPosition = position;
    SettingsChanged();
}

void ConfigurableJoint::SetTargetRotation(const Quaternion& rotation) {
    // The length covers all four components, so one NaN or infinity makes it non-finite too. The
    // lower bound keeps out a near-zero quaternion, which has no usable direction to normalize.
    const float length = glm::length(rotation);
    if (!Accept(Finite(length) && length > 1e-6f, "target rotation")) return;
    // Callers need not pass a unit quaternion: w = 2 with x, y and z at 0 is stored as the
    // identity, w = 1.
    _targetRotation = glm::normalize(rotation);
    SettingsChanged();
}

void ConfigurableJoint::Reflect(TypeBuilder<ConfigurableJoint>& b) {
    b.Base<Joint>()
        .Field("SecondaryAxis", &ConfigurableJoint::_secondaryAxis)
        .Field("XMotion", &ConfigurableJoint::_xMotion)
        .Field("YMotion", &ConfigurableJoint::_yMotion)
        .Field("ZMotion", &ConfigurableJoint::_zMotion)
        .Field("AngularXMotion", &ConfigurableJoint::_angularXMotion)
        .Field("AngularYMotion", &ConfigurableJoint::_angularYMotion)
        .Field("AngularZMotion", &ConfigurableJoint::_angularZMotion)
        .Field("LinearLimit", &ConfigurableJoint::_linearLimit)
        .Field("LowAngularXLimit", &ConfigurableJoint::_lowAngularXLimit)
        .Field("HighAngularXLimit", &ConfigurableJoint::_highAngularXLimit)
        .Field("AngularYLimit", &ConfigurableJoint::_angularYLimit)
        .Field("AngularZLimit", &ConfigurableJoint::_angularZLimit)
        .Field("XDrive", &ConfigurableJoint::_xDrive)
        .Field("YDrive", &ConfigurableJoint::_yDrive)
        .Field("ZDrive", &ConfigurableJoint::_zDrive)
        .Field("AngularXDrive", &ConfigurableJoint::_angularXDrive)
        .Field("AngularYZDrive", &ConfigurableJoint::_angularYZDrive)
        .Field("TargetPosition", &ConfigurableJoint::_targetPosition)
        .Field("TargetRotation", &ConfigurableJoint::_targetRotation);
}

} // namespace Engine::Physics
