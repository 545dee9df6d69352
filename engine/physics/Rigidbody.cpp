/*
 * Keeps a body's settings in fields and passes them on to the simulated Bullet body when there is
 * one. Setters for settings store the value and mark the body dirty in World, while velocities,
 * forces and poses act on the btRigidBody directly. Those direct paths go through Built(), which
 * flushes pending changes first, so a call sees the settings made just before it. Enabling
 * registers the component with World and disabling or destroying it unregisters it; without a
 * body, getters fall back to the stored fields or the transform.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/World.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <string>

namespace Engine::Physics {

using Detail::ToBt;
using Detail::ToVec;
using Detail::World;

namespace {

/// The simulated body once built (building what is pending), or nullptr while not simulated.
btRigidBody* Built(Detail::BodyState* state) {
    if (!state) return nullptr;
    // Flushing can create the body, so state->Body is read only afterwards; it may still be null.
    if (World* w = World::Find()) w->Flush();
    return state->Body.get();
}

bool Finite(float v) { return std::isfinite(v); }
bool Finite(const Vector3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
/// Finite and long enough to normalise.
bool Usable(const Quaternion& q) {
    const float length = glm::length(q);
    // A zero quaternion has no direction, and normalising it would divide by zero. A NaN component
    // makes the length NaN, which fails here too.
    return Finite(length) && length > 1e-6f;
}

} // namespace

bool Rigidbody::Accept(bool finite, const char* what) const {
    if (finite) return true;
    Log::Error("Rigidbody \"" + gameObject()->Name() + "\": refused a non-finite " + what);
    return false;
}

Vector3 Rigidbody::Capped(const Vector3& velocity) const {
    const float speed = glm::length(velocity);
    // A zero velocity leaves here, so the division below never sees a speed of 0.
    if (speed <= PhysicsWorld::MAX_SPEED) return velocity;
    Log::Warning("Rigidbody \"" + gameObject()->Name() + "\": a velocity of " + std::to_string(speed) +
                 " m/s slowed to " + std::to_string(static_cast<int>(PhysicsWorld::MAX_SPEED)));
    // Scales all three axes alike, so the direction is kept: at twice the limit the factor is 0.5.
    return velocity * (PhysicsWorld::MAX_SPEED / speed);
}

// Velocities come from the getters, not the fields, because the fields of a simulated body can lag
// behind Bullet. _state is not copied and keeps its nullptr default.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), _mass(other._mass), _drag(other._drag), _angularDrag(other._angularDrag),
      _useGravity(other._useGravity), _isKinematic(other._isKinematic), _detectCollisions(other._detectCollisions),
      _collisionDetection(other._collisionDetection), _constraints(other._constraints), _velocity(other.Velocity()),
      _angularVelocity(other.AngularVelocity()) {}

Rigidbody::~Rigidbody() {
    // Runs whether or not OnDisable ran before, so Unregister has to accept a body that is already
    // out.
    if (World* w = World::Find()) w->Unregister(*this);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& b) {
    // Binds the members themselves rather than the setters; _state stays out because it exists
    // only at runtime.
    b.Field("Mass", &Rigidbody::_mass)
        .Field("Drag", &Rigidbody::_drag)
        .Field("AngularDrag", &Rigidbody::_angularDrag)
        .Field("UseGravity", &Rigidbody::_useGravity)
        .Field("IsKinematic", &Rigidbody::_isKinematic)
        .Field("DetectCollisions", &Rigidbody::_detectCollisions)
        .Field("CollisionDetection", &Rigidbody::_collisionDetection)
        .Field("Constraints", &Rigidbody::_constraints)
        .Field("Velocity", &Rigidbody::_velocity)
        .Field("AngularVelocity", &Rigidbody::_angularVelocity);
}

void Rigidbody::OnEnable() { World::Get().Register(*this); }

void Rigidbody::OnDisable() {
    if (World* w = World::Find()) w->Unregister(*this);
}

void Rigidbody::Changed() {
    if (World* w = World::Find()) w->MarkDirty(*this, false);
}

void Rigidbody::SetMass(float mass) {
    // Must precede the clamp: std::max(NaN, 1e-7f) compares false and would return the NaN.
    if (!Accept(Finite(mass), "mass")) return;
    // Zero or negative input becomes 1e-7, since Bullet takes a mass of 0 to mean an immovable
    // body.
    _mass = std::max(mass, 1e-7f);
    Changed();
}

void Rigidbody::SetDrag(float drag) {
    if (!Accept(Finite(drag), "drag")) return;
    _drag = std::max(drag, 0.0f);
    Changed();
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!Accept(Finite(drag), "angular drag")) return;
    _angularDrag = std::max(drag, 0.0f);
    Changed();
}

void Rigidbody::SetUseGravity(bool use) {
    if (_useGravity == use) return;
    _useGravity = use;
    Changed();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    // Passes true, unlike Changed(). The motion kind of the main proxy and its followers is set in
    // RebuildBody, not in ConfigureBody.
    if (World* w = World::Find()) w->MarkDirty(*this, true);
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (_detectCollisions == detect) return;
    _detectCollisions = detect;
    if (World* w = World::Find()) w->MarkDirty(*this, true);
}

void Rigidbody::SetCollisionDetection(CollisionDetectionMode mode) {
    _collisionDetection = mode;
    Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    Changed();
}

Vector3 Rigidbody::Velocity() const {
    if (btRigidBody* b = Built(_state)) return ToVec(b->getLinearVelocity());
    return _velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!Accept(Finite(velocity), "velocity")) return;
    // Stored before Built() is called, because a first build there starts the body from _velocity.
    // For a kinematic body the value stays in the field and is not applied.
    _velocity = Capped(velocity);
    if (btRigidBody* b = Built(_state); b && !_isKinematic) {
        // The linear factor is 0 on frozen axes: with FreezePositionY, (1, 2, 3) reaches the body
        // as (1, 0, 3), while _velocity keeps all three.
        b->setLinearVelocity(ToBt(_velocity) * b->getLinearFactor());
        // Bullet does not move a sleeping body, so a new velocity would have no effect without
        // waking it.
        b->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    if (btRigidBody* b = Built(_state)) return ToVec(b->getAngularVelocity());
    return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (!Accept(Finite(velocity), "angular velocity")) return;
    // Checked for finite values only; the MAX_SPEED cap applies to linear velocity.
    _angularVelocity = velocity;
    if (btRigidBody* b = Built(_state); b && !_isKinematic) {
        b->setAngularVelocity(ToBt(velocity) * b->getAngularFactor());
        b->activate(true);
    }
}

Vector3 Rigidbody::Position() const {
    if (btRigidBody* b = Built(_state)) return ToVec(b->getWorldTransform().getOrigin());
    return GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    if (btRigidBody* b = Built(_state)) return Detail::ToQuat(b->getWorldTransform().getRotation());
    return GetTransform().Rotation();
}

void Rigidbody::SetPosition(const Vector3& position) {
    if (!Accept(Finite(position), "position")) return;
    Transform& t = GetTransform();
    t.SetPosition(position);
    // The transform is already set, so with no body the new pose simply waits there for the next
    // build.
    if (Built(_state)) World::Get().Teleport(*_state, position, t.Rotation());
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    if (!Accept(Usable(rotation), "rotation")) return;
    Transform& t = GetTransform();
    t.SetRotation(rotation);
    if (Built(_state)) World::Get().Teleport(*_state, t.Position(), t.Rotation());
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!Accept(Finite(position), "position")) return;
    btRigidBody* b = Built(_state);
    // Only a simulated kinematic body can be moved over a step; every other case becomes a
    // teleport.
    if (!b || !_isKinematic) {
        SetPosition(position);
        return;
    }
    // Starts from the current pose, so replacing the origin leaves the rotation as it is.
    btTransform target = b->getWorldTransform();
    target.setOrigin(ToBt(position));
    World::Get().MoveKinematic(*_state, target);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!Accept(Usable(rotation), "rotation")) return;
    btRigidBody* b = Built(_state);
    if (!b || !_isKinematic) {
        SetRotation(rotation);
        return;
    }
    btTransform target = b->getWorldTransform();
    // Usable() above guarantees a length over 1e-6, so this cannot divide by zero.
    target.setRotation(ToBt(glm::normalize(rotation)));
    World::Get().MoveKinematic(*_state, target);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Accept(Finite(force), "force")) return;
    btRigidBody* b = Built(_state);
    if (!b || _isKinematic) return;
    b->activate(true);
    const btVector3 f = ToBt(force);
    // The same minimum as in ConfigureBody, so the factor cancels against the mass Bullet divides
    // by.
    const float mass = std::max(_mass, 1e-7f);
    switch (mode) {
    case ForceMode::Force: b->applyCentralForce(f); break;
    // Multiplying by the mass first undoes Bullet's division: an acceleration of 3 on 4 kg is
    // applied as 12 N and gives 3 again. Forces add up until the step, whereas impulses change the
    // velocity at once.
    case ForceMode::Acceleration: b->applyCentralForce(f * mass); break;
    case ForceMode::Impulse: b->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b->applyCentralImpulse(f * mass); break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!Accept(Finite(force) && Finite(position), "force")) return;
    btRigidBody* b = Built(_state);
    if (!b || _isKinematic) return;
    b->activate(true);
    const btVector3 f = ToBt(force);
    // Bullet wants the point relative to the centre of mass, in world axes. With the centre at (1,
    // 0, 0), a force (0, 10, 0) at (2, 0, 0) has the arm (1, 0, 0) and the torque (0, 0, 10).
    const btVector3 arm = ToBt(position) - b->getCenterOfMassPosition();
    const float mass = std::max(_mass, 1e-7f);
    switch (mode) {
    case ForceMode::Force: b->applyForce(f, arm); break;
    // Only the mass is cancelled here; the turning part still depends on the body's inertia.
    case ForceMode::Acceleration: b->applyForce(f * mass, arm); break;
    case ForceMode::Impulse: b->applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: b->applyImpulse(f * mass, arm); break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Accept(Finite(torque), "torque")) return;
    btRigidBody* b = Built(_state);
    if (!b || _isKinematic) return;
    b->activate(true);
    const btVector3 t = ToBt(torque);
    // The mass-free modes scale by the world inertia, so the angular velocity changes by exactly t (·dt).
    const btMatrix3x3& inverse = b->getInvInertiaTensorWorld();
    // A singular inverse tensor cannot be inverted, so the torque is then used unscaled.
    // Otherwise, with an inertia of 2 about an axis, t = 3 becomes 6, and Bullet's factor of 0.5
    // turns it back into 3.
    const btVector3 scaled = inverse.determinant() != 0 ? inverse.inverse() * t : t;
    switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    case ForceMode::Acceleration: b->applyTorque(scaled); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b->applyTorqueImpulse(scaled); break;
    }
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    btRigidBody* b = Built(_state);
    // Without a body the point plays no part and only the stored linear velocity is returned.
    if (!b) return _velocity;
    // Bullet adds the cross product of angular velocity and arm: turning at (0, 0, 2) with the arm
    // (1, 0, 0) adds (0, 2, 0).
    return ToVec(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = Built(_state);
    // False without a body, and for a kinematic one, which ConfigureBody keeps from deactivating.
    return b && !b->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Built(_state)) b->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* b = Built(_state);
    if (!b || _isKinematic) return;
    // Clears the motion first, or the body would carry on with its old velocity when woken.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

} // namespace Engine::Physics
