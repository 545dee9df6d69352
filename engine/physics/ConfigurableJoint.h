#pragma once
// A six-axis joint: each linear and angular axis of the joint frame is locked, limited or free, with
// springs (drives) pulling towards a target position and rotation. The joint frame's X is Axis, Y is
// SecondaryAxis (made perpendicular), Z their cross product; angles are measured between the bodies'
// frames as X, then Y, then Z rotations (the Y limit stays within ±90°).
#include "engine/physics/Joint.h"

namespace Engine::Physics {

enum class JointMotion { Locked, Limited, Free };

/// A spring along one joint axis (or the angular axes): force = Spring·error − Damper·velocity.
struct JointDrive {
    float Spring = 0;
    float Damper = 0;
    bool operator==(const JointDrive&) const = default;
    static void Reflect(TypeBuilder<JointDrive>& b);
};

class ConfigurableJoint final : public Joint {
public:
    /// Second axis of the joint frame, in this object's space.
    Vector3 SecondaryAxis() const { return _secondaryAxis; }
    void SetSecondaryAxis(const Vector3& axis);
    /// Motion of each linear axis (X, Y, Z of the joint frame).
    JointMotion XMotion() const { return _xMotion; }
    JointMotion YMotion() const { return _yMotion; }
    JointMotion ZMotion() const { return _zMotion; }
    void SetLinearMotion(JointMotion x, JointMotion y, JointMotion z);
    /// Motion of each angular axis.
    JointMotion AngularXMotion() const { return _angularXMotion; }
    JointMotion AngularYMotion() const { return _angularYMotion; }
    JointMotion AngularZMotion() const { return _angularZMotion; }
    void SetAngularMotion(JointMotion x, JointMotion y, JointMotion z);
    /// Distance a limited linear axis may move either way, metres.
    float LinearLimit() const { return _linearLimit; }
    void SetLinearLimit(float limit);
    /// Degrees: the X range, and the symmetric Y and Z ranges.
    float LowAngularXLimit() const { return _lowAngularXLimit; }
    float HighAngularXLimit() const { return _highAngularXLimit; }
    float AngularYLimit() const { return _angularYLimit; }
    float AngularZLimit() const { return _angularZLimit; }
    void SetAngularLimits(float lowX, float highX, float y, float z);
    /// Springs of the linear axes of the joint frame.
    JointDrive XDrive() const { return _xDrive; }
    JointDrive YDrive() const { return _yDrive; }
    JointDrive ZDrive() const { return _zDrive; }
    void SetLinearDrives(const JointDrive& x, const JointDrive& y, const JointDrive& z);
    /// Spring of the angular X axis, and of the Y and Z axes together.
    JointDrive AngularXDrive() const { return _angularXDrive; }
    JointDrive AngularYZDrive() const { return _angularYZDrive; }
    void SetAngularDrives(const JointDrive& x, const JointDrive& yz);
    /// Where the linear drives pull this body's anchor, in the joint frame, relative to the rest pose.
    Vector3 TargetPosition() const { return _targetPosition; }
    void SetTargetPosition(const Vector3& position);
    /// The rotation of this body relative to the connected one, in the joint frame, that the angular
    /// drives pull towards; identity is the rest pose.
    Quaternion TargetRotation() const { return _targetRotation; }
    void SetTargetRotation(const Quaternion& rotation);

    JointKind Kind() const override { return JointKind::Configurable; }
    static void Reflect(TypeBuilder<ConfigurableJoint>& b);

private:
    Vector3 _secondaryAxis{0, 1, 0};
    JointMotion _xMotion = JointMotion::Locked;
    JointMotion _yMotion = JointMotion::Locked;
    JointMotion _zMotion = JointMotion::Locked;
    JointMotion _angularXMotion = JointMotion::Free;
    JointMotion _angularYMotion = JointMotion::Free;
    JointMotion _angularZMotion = JointMotion::Free;
    float _linearLimit = 0;
    float _lowAngularXLimit = -45;
    float _highAngularXLimit = 45;
    float _angularYLimit = 45;
    float _angularZLimit = 45;
    JointDrive _xDrive, _yDrive, _zDrive, _angularXDrive, _angularYZDrive;
    Vector3 _targetPosition{0};
    Quaternion _targetRotation{1, 0, 0, 0};
};

} // namespace Engine::Physics

template <>
struct Engine::EnumNames<Engine::Physics::JointMotion> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::Physics::JointMotion>> Values() {
        using M = Engine::Physics::JointMotion;
        return {{"Locked", M::Locked}, {"Limited", M::Limited}, {"Free", M::Free}};
    }
};
