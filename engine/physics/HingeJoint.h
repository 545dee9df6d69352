#pragma once
// A hinge: the bodies share the anchor and turn relative to each other only about Axis.
#include "engine/physics/Joint.h"

namespace Engine::Physics {

class HingeJoint final : public Joint {
public:
    /// Whether the angle stays within [MinAngle, MaxAngle].
    bool UseLimits() const { return _useLimits; }
    void SetUseLimits(bool use);
    /// Degrees, relative to the rest pose.
    float MinAngle() const { return _minAngle; }
    float MaxAngle() const { return _maxAngle; }
    void SetLimits(float minAngle, float maxAngle);
    /// Whether a motor drives the hinge at MotorVelocity.
    bool UseMotor() const { return _useMotor; }
    void SetUseMotor(bool use);
    /// Degrees per second.
    float MotorVelocity() const { return _motorVelocity; }
    void SetMotorVelocity(float degreesPerSecond);
    /// Largest torque the motor applies, N·m.
    float MotorForce() const { return _motorForce; }
    void SetMotorForce(float force);
    /// Rotation of this body about Axis relative to the connected one, in degrees from the rest pose
    /// (positive as Math::AngleAxis about Axis); 0 while the joint is not simulated.
    float Angle() const;

    JointKind Kind() const override { return JointKind::Hinge; }
    static void Reflect(TypeBuilder<HingeJoint>& b);

private:
    bool _useLimits = false;
    float _minAngle = -45;
    float _maxAngle = 45;
    bool _useMotor = false;
    float _motorVelocity = 0;
    float _motorForce = 0;
};

} // namespace Engine::Physics
