/*
 * Keeps the settings shared by joints and tells the physics world when they change. A joint
 * registers when enabled and unregisters when disabled or destroyed. Setters store a value, then
 * call Changed() for what is fixed when the constraint is built or SettingsChanged() for what the
 * live constraint can take on. Both do nothing when no world exists; the value is then simply
 * stored.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/Rigidbody.h"
#include "engine/core/Log.h"
#include "engine/physics/detail/World.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine::Physics {

using Detail::World;

// _state and _broken are not copied and start at their defaults, so a copy of a broken joint
// starts unbroken. A new setting must be added here as well as in Reflect, or copies lose it.
Joint::Joint(const Joint& other)
    : Component(other), _connectedBody(other._connectedBody), _anchor(other._anchor), _axis(other._axis),
      _autoConfigureConnectedAnchor(other._autoConfigureConnectedAnchor), _connectedAnchor(other._connectedAnchor),
      _breakForce(other._breakForce), _breakTorque(other._breakTorque), _enableCollision(other._enableCollision),
      _projectionDistance(other._projectionDistance), _solverIterations(other._solverIterations) {}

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
        .Field("EnableCollision", &Joint::_enableCollision)
        .Field("ProjectionDistance", &Joint::_projectionDistance)
        .Field("SolverIterations", &Joint::_solverIterations);
}

void Joint::OnEnable() { World::Get().Register(*this); }

void Joint::OnDisable() {
    if (World* w = World::Find()) w->Unregister(*this);
}

// A rebuilt joint takes the bodies' poses at that moment as its rest pose, so calling this in
// mid-motion also moves the zero of angles and targets.
void Joint::Changed() {
    if (World* w = World::Find()) w->MarkDirty(*this);
}

void Joint::SettingsChanged() {
    if (World* w = World::Find()) w->ApplyJointSettings(*this);
}

bool Joint::Accept(bool finite, const char* what) const {
    if (finite) return true;
    Log::Error("Joint \"" + gameObject()->Name() + "\": refused a non-finite " + what);
    return false;
}

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

Rigidbody* Joint::ConnectedBody() const { return _connectedBody.Get(); }

void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    Changed();
}

void Joint::SetAnchor(const Vector3& anchor) {
    if (!Accept(Finite(anchor), "anchor")) return;
    _anchor = anchor;
    Changed();
}

void Joint::SetAxis(const Vector3& axis) {
    if (!Accept(Finite(axis), "axis")) return;
    _axis = axis;
    Changed();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
    _autoConfigureConnectedAnchor = automatic;
    Changed();
}

void Joint::SetConnectedAnchor(const Vector3& anchor) {
    if (!Accept(Finite(anchor), "connected anchor")) return;
    _connectedAnchor = anchor;
    Changed();
}

void Joint::SetBreakForce(float force) {
    // Only NaN is refused here, because infinity is the default and means the joint never breaks.
    if (!Accept(!std::isnan(force), "break force")) return;
    _breakForce = force;
    Changed();
}

void Joint::SetBreakTorque(float torque) {
    if (!Accept(!std::isnan(torque), "break torque")) return;
    _breakTorque = torque;
    Changed();
}

void Joint::SetProjectionDistance(float distance) {
    // NaN has to be caught before the clamp: std::max(0.0f, NaN) returns 0, which would quietly
    // ask for the tightest tolerance.
    if (!Accept(!std::isnan(distance), "projection distance")) return;
    _projectionDistance = std::max(0.0f, distance);
    SettingsChanged();
}

void Joint::SetSolverIterations(int iterations) {
    // Clamping comes before the comparison, so -3 on a joint at 0 counts as no change and leaves
    // the live constraint alone.
    iterations = std::max(0, iterations);
    if (iterations == _solverIterations) return;
    _solverIterations = iterations;
    SettingsChanged();
}

void Joint::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    Changed();
}

} // namespace Engine::Physics
