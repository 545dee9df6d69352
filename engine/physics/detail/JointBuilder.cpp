// The joint builder: joint components made into Bullet constraints, their limits, motors and drives.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/World.h"
#include "engine/physics/detail/WorldParts.h"
#include "engine/scene/GameObject.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <cmath>

namespace Engine::Physics::Detail {
namespace {

/// An orthonormal basis whose column `primaryColumn` is `primary` and the next column lies along
/// `secondary` made perpendicular.
btMatrix3x3 BasisFrom(btVector3 primary, btVector3 secondary, int primaryColumn) {
    // A zero axis cannot be normalized, so X stands in for it.
    primary = primary.fuzzyZero() ? btVector3(1, 0, 0) : primary.normalized();
    // Takes out the part of `secondary` along `primary`. If nearly nothing is left the two were
    // parallel, and any perpendicular direction will do.
    secondary -= primary * primary.dot(secondary);
    if (secondary.length2() < 1e-8f) {
        btVector3 p, q;
        btPlaneSpace1(primary, p, q);
        secondary = p;
    }
    secondary.normalize();
    const btVector3 third = primary.cross(secondary);
    btVector3 cols[3];
    // The columns are filled cyclically, which keeps the basis right-handed. With primaryColumn 2,
    // primary goes to column 2, secondary to column 0 and third to column 1.
    cols[primaryColumn] = primary;
    cols[(primaryColumn + 1) % 3] = secondary;
    cols[(primaryColumn + 2) % 3] = third;
    // btMatrix3x3 takes its elements row by row, hence the interleaved columns.
    return btMatrix3x3(cols[0].x(), cols[1].x(), cols[2].x(), cols[0].y(), cols[1].y(), cols[2].y(), cols[0].z(),
                       cols[1].z(), cols[2].z());
}

bool IsFinite(float v) { return std::isfinite(v); }

} // namespace

// Takes down what the joint had and builds it anew. An early return leaves it without a constraint
// and no longer dirty; registering a rigidbody marks such joints dirty again, which gives them
// another try.
void World::RebuildJoint(JointState& j) {
    j.Dirty = false;
    // Bullet holds a raw pointer to the constraint, so it must leave the world before it is freed.
    RemoveJoint(j);
    if (j.A) std::erase(j.A->Joints, &j);
    if (j.B) std::erase(j.B->Joints, &j);
    j.A = j.B = nullptr;
    j.Constraint.reset();
    Joint& joint = *j.Component;
    if (joint._broken) return;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    if (!own || !own->_state || !own->_state->Body) return; // built once its rigidbody is simulated
    Rigidbody* other = joint._connectedBody.Get();
    // A connected body that is set but not simulated yet makes the joint wait; treating it as
    // absent would pin the joint to the world instead.
    if (!joint._connectedBody.Id().IsNull() && (!other || !other->_state || !other->_state->Body)) return;
    if (other == own) {
        Log::Warning("Joint \"" + joint.gameObject()->Name() + "\" is connected to its own rigidbody");
        return;
    }
    BodyState* a = own->_state;
    BodyState* b = other ? other->_state : nullptr;
    btRigidBody& ra = *a->Body;
    // Without a connected body the joint holds on to Bullet's shared fixed body. Its pose is taken
    // as identity, so pivot B is then a world position.
    btRigidBody& rb = b ? *b->Body : btTypedConstraint::getFixedBody();
    const btTransform ta = ra.getWorldTransform();
    const btTransform tb = b ? rb.getWorldTransform() : btTransform::getIdentity();
    // Bullet's body frame carries no scale, so the anchor is scaled here: (0, 1, 0) at scale 2
    // becomes (0, 2, 0).
    const btVector3 pivotA = ToBt(joint._anchor * own->GetTransform().LossyScale());
    const btVector3 worldPivot = ta * pivotA;
    btVector3 pivotB;
    // Picks the point of the connected side that lies at the anchor now. With the anchor at world
    // (0, 5, 0) and an unrotated body at (0, 3, 0), that is (0, 2, 0).
    if (joint._autoConfigureConnectedAnchor) pivotB = tb.inverse() * worldPivot;
    else pivotB = ToBt(other ? joint._connectedAnchor * other->GetTransform().LossyScale() : joint._connectedAnchor);
    const btVector3 axis = ToBt(joint._axis);
    // Frame B starts with frame A's world orientation, so the build pose is the rest pose.
    auto frames = [&](const btMatrix3x3& basisA, btTransform& fa, btTransform& fb) {
        fa = btTransform(basisA, pivotA);
        fb = btTransform(tb.getBasis().transpose() * ta.getBasis() * basisA, pivotB);
    };
    btTransform fa, fb;
    switch (joint.Kind()) {
    case JointKind::Hinge:
        // The hinge turns about Z of its frames, so the axis goes into column 2. Y serves as the
        // second direction unless the axis is parallel to it or zero, in which case X does.
        frames(BasisFrom(axis, btVector3(0, 1, 0).cross(axis).fuzzyZero() ? btVector3(1, 0, 0) : btVector3(0, 1, 0), 2),
               fa, fb);
        j.Constraint = std::make_unique<btHingeConstraint>(ra, rb, fa, fb, false);
        break;
    case JointKind::Point: j.Constraint = std::make_unique<btPoint2PointConstraint>(ra, rb, pivotA, pivotB); break;
    case JointKind::Fixed:
        frames(btMatrix3x3::getIdentity(), fa, fb);
        j.Constraint = std::make_unique<btFixedConstraint>(ra, rb, fa, fb);
        break;
    case JointKind::Configurable: {
        const auto& cj = static_cast<const ConfigurableJoint&>(joint);
        frames(BasisFrom(axis, ToBt(cj.SecondaryAxis()), 0), fa, fb);
        // The rotation order must match matrixToEulerXYZ in ApplyJointSettings, or drive targets
        // would land on the wrong angles.
        j.Constraint = std::make_unique<btGeneric6DofSpring2Constraint>(ra, rb, fa, fb, RO_XYZ);
        break;
    }
    }
    // Set before the calls below: ApplyJointSettings wakes these bodies, and AddJoint refuses a
    // joint without A.
    j.A = a;
    j.B = b;
    j.PivotA = pivotA;
    j.PivotB = pivotB;
    _projectionDirty = true;
    a->Joints.push_back(&j);
    if (b) b->Joints.push_back(&j);
    // Forces are recorded just for joints with a finite limit; CheckBreaks skips those without
    // feedback. Bullet keeps the pointer, so the feedback lives in the joint's state.
    if (IsFinite(joint._breakForce) || IsFinite(joint._breakTorque)) {
        j.Constraint->setJointFeedback(&j.Feedback);
        j.Constraint->enableFeedback(true);
    }
    ApplyJointSettings(joint);
    AddJoint(j);
}

// Writes limits, motor and drives into the existing constraint without rebuilding it. Before the
// constraint exists this does nothing, as RebuildJoint calls it again after building.
void World::ApplyJointSettings(Joint& joint) {
    JointState* j = joint._state;
    if (!j || !j->Constraint) return;
    _projectionDirty = true;
    const float dt = Time::FixedDeltaTime();
    switch (joint.Kind()) {
    case JointKind::Hinge: {
        auto& h = static_cast<const HingeJoint&>(joint);
        auto* c = static_cast<btHingeConstraint*>(j->Constraint.get());
        // A lower limit above the upper one, here 1 and -1, means free to Bullet.
        if (h.UseLimits()) c->setLimit(h.MinAngle() * Math::DEG2RAD, h.MaxAngle() * Math::DEG2RAD);
        else c->setLimit(1, -1);
        // Bullet takes the motor's strength as an impulse per step, so a force of 100 at a step of
        // 0.02 s becomes 2.
        c->enableAngularMotor(h.UseMotor(), h.MotorVelocity() * Math::DEG2RAD, h.MotorForce() * dt);
        break;
    }
    case JointKind::Configurable: {
        auto& cj = static_cast<const ConfigurableJoint&>(joint);
        auto* c = static_cast<btGeneric6DofSpring2Constraint*>(j->Constraint.get());
        // Axes 0 to 2 are linear and 3 to 5 angular. Equal bounds lock an axis; a lower bound
        // above the upper one frees it.
        auto limit = [&](int axis, JointMotion motion, float lo, float hi) {
            if (motion == JointMotion::Locked) c->setLimit(axis, 0, 0);
            else if (motion == JointMotion::Limited) c->setLimit(axis, lo, hi);
            else c->setLimit(axis, 1, -1);
        };
        const float l = cj.LinearLimit();
        limit(0, cj.XMotion(), -l, l);
        limit(1, cj.YMotion(), -l, l);
        limit(2, cj.ZMotion(), -l, l);
        // The constraint's X angle is this body's turn against the connected one, so the X range goes in
        // as it is; the drive target is given as the inverse rotation (see JointsTest for both).
        limit(3, cj.AngularXMotion(), cj.LowAngularXLimit() * Math::DEG2RAD, cj.HighAngularXLimit() * Math::DEG2RAD);
        limit(4, cj.AngularYMotion(), -cj.AngularYLimit() * Math::DEG2RAD, cj.AngularYLimit() * Math::DEG2RAD);
        limit(5, cj.AngularZMotion(), -cj.AngularZLimit() * Math::DEG2RAD, cj.AngularZLimit() * Math::DEG2RAD);
        btVector3 angles(0, 0, 0);
        btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBt(glm::inverse(cj.TargetRotation()))), angles);
        const JointDrive drives[6] = {cj.XDrive(),        cj.YDrive(),         cj.ZDrive(),
                                      cj.AngularXDrive(), cj.AngularYZDrive(), cj.AngularYZDrive()};
        const Vector3 target = cj.TargetPosition();
        // The constraint measures from this body's frame to the connected one, so moving this body
        // by +2 along X reads as -2. The linear targets are negated for that reason.
        const float equilibrium[6] = {-target.x, -target.y, -target.z, angles.x(), angles.y(), angles.z()};
        for (int i = 0; i < 6; ++i) {
            const bool on = drives[i].Spring > 0 || drives[i].Damper > 0;
            c->enableSpring(i, on);
            if (!on) continue;
            c->setStiffness(i, drives[i].Spring);
            c->setDamping(i, drives[i].Damper);
            c->setEquilibriumPoint(i, equilibrium[i]);
        }
        break;
    }
    case JointKind::Point:
    case JointKind::Fixed: break;
    }
    // Bullet's override: -1 solves the constraint for the world's count.
    j->Constraint->setOverrideNumSolverIterations(joint._solverIterations > 0 ? joint._solverIterations : -1);
    // A sleeping body would not respond to changed limits or drives, so both ends are woken.
    if (j->A) j->A->Body->activate(true);
    if (j->B) j->B->Body->activate(true);
}

// In degrees; 0 for a joint that is not a hinge or has no constraint yet.
float World::HingeAngle(const Joint& joint) {
    const JointState* j = joint._state;
    if (!j || !j->Constraint || joint.Kind() != JointKind::Hinge) return 0;
    return static_cast<btHingeConstraint*>(j->Constraint.get())->getHingeAngle() * Math::RAD2DEG;
}

} // namespace Engine::Physics::Detail
