/*
 * Stores a hinge's limit and motor settings, refusing non-finite numbers, and applies accepted
 * changes to the live constraint without a rebuild, while the measured angle comes from the world.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/detail/World.h"
#include "engine/scene/FieldTraits.h"

#include <cmath>

namespace Engine::Physics {

void HingeJoint::SetUseLimits(bool use) {
    // Turning limits off leaves the angles stored, so turning them on again restores the same
    // range.
    _useLimits = use;
    SettingsChanged();
}

void HingeJoint::SetLimits(float minAngle, float maxAngle) {
    // Both angles must pass before either is stored, so a bad maximum cannot leave a new minimum
    // beside the old maximum.
    if (!Accept(std::isfinite(minAngle) && std::isfinite(maxAngle), "limit")) return;
    _minAngle = minAngle;
    _maxAngle = maxAngle;
    SettingsChanged();
}

void HingeJoint::SetUseMotor(bool use) {
    _useMotor = use;
    SettingsChanged();
}

void HingeJoint::SetMotorVelocity(float degreesPerSecond) {
    if (!Accept(std::isfinite(degreesPerSecond), "motor velocity")) return;
    _motorVelocity = degreesPerSecond;
    SettingsChanged();
}

void HingeJoint::SetMotorForce(float force) {
    if (!Accept(std::isfinite(force), "motor force")) return;
    _motorForce = force;
    SettingsChanged();
}

float HingeJoint::Angle() const { return Detail::World::HingeAngle(*this); }

void HingeJoint::Reflect(TypeBuilder<HingeJoint>& b) {
    b.Base<Joint>()
        .Field("UseLimits", &HingeJoint::_useLimits)
        .Field("MinAngle", &HingeJoint::_minAngle)
        .Field("MaxAngle", &HingeJoint::_maxAngle)
        .Field("UseMotor", &HingeJoint::_useMotor)
        .Field("MotorVelocity", &HingeJoint::_motorVelocity)
        .Field("MotorForce", &HingeJoint::_motorForce);
}

} // namespace Engine::Physics
