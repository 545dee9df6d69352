#include "engine/physics/Joint.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/World.h"

namespace Engine::Physics {

using Detail::World;

Joint::Joint(const Joint& other)
    : Component(other), _connectedBody(other._connectedBody), _anchor(other._anchor), _axis(other._axis),
      _autoConfigureConnectedAnchor(other._autoConfigureConnectedAnchor), _connectedAnchor(other._connectedAnchor),
      _breakForce(other._breakForce), _breakTorque(other._breakTorque), _enableCollision(other._enableCollision) {}

Joint::~Joint() {
    if (World* w = World::Find()) w->Unregister(*this);
}

void Joint::Reflect(TypeBuilder<Joint>& b) {
    b.Field("ConnectedBody", &Joint::_connectedBody)
        .Field("Anchor", &Joint::_anchor)
        .Field("Axis", &Joint::_axis)
        .Field("AutoConfigureConnectedAnchor", &Joint::_autoConfigureConnectedAnchor)
        .Field("ConnectedAnchor", &Joint::_connectedAnchor)
        .Field("BreakForce", &Joint::_breakForce)
        .Field("BreakTorque", &Joint::_breakTorque)
        .Field("EnableCollision", &Joint::_enableCollision);
}

void Joint::OnEnable() { World::Get().Register(*this); }

void Joint::OnDisable() {
    if (World* w = World::Find()) w->Unregister(*this);
}

void Joint::Changed() {
    if (World* w = World::Find()) w->MarkDirty(*this);
}

void Joint::SettingsChanged() {
    if (World* w = World::Find()) w->ApplyJointSettings(*this);
}

Rigidbody* Joint::ConnectedBody() const { return _connectedBody.Get(); }

void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    Changed();
}

void Joint::SetAnchor(const Vector3& anchor) {
    _anchor = anchor;
    Changed();
}

void Joint::SetAxis(const Vector3& axis) {
    _axis = axis;
    Changed();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
    _autoConfigureConnectedAnchor = automatic;
    Changed();
}

void Joint::SetConnectedAnchor(const Vector3& anchor) {
    _connectedAnchor = anchor;
    Changed();
}

void Joint::SetBreakForce(float force) {
    _breakForce = force;
    Changed();
}

void Joint::SetBreakTorque(float torque) {
    _breakTorque = torque;
    Changed();
}

void Joint::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    Changed();
}

} // namespace Engine::Physics
