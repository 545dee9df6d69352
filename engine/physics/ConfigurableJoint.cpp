#include "engine/physics/ConfigurableJoint.h"

namespace Engine::Physics {

void JointDrive::Reflect(TypeBuilder<JointDrive>& b) {
    b.Field("Spring", &JointDrive::Spring).Field("Damper", &JointDrive::Damper);
}

void ConfigurableJoint::SetSecondaryAxis(const Vector3& axis) {
    _secondaryAxis = axis;
    Changed();
}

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
    _linearLimit = limit;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularLimits(float lowX, float highX, float y, float z) {
    _lowAngularXLimit = lowX;
    _highAngularXLimit = highX;
    _angularYLimit = y;
    _angularZLimit = z;
    SettingsChanged();
}

void ConfigurableJoint::SetLinearDrives(const JointDrive& x, const JointDrive& y, const JointDrive& z) {
    _xDrive = x;
    _yDrive = y;
    _zDrive = z;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularDrives(const JointDrive& x, const JointDrive& yz) {
    _angularXDrive = x;
    _angularYZDrive = yz;
    SettingsChanged();
}

void ConfigurableJoint::SetTargetPosition(const Vector3& position) {
    _targetPosition = position;
    SettingsChanged();
}

void ConfigurableJoint::SetTargetRotation(const Quaternion& rotation) {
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
