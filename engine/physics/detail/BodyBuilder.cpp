// The body builder: static colliders and rigidbodies made into Bullet collision objects, and a
// rigidbody's settings applied to its btRigidBody.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/World.h"
#include "engine/physics/detail/WorldParts.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine::Physics::Detail {
namespace {

constexpr float MIN_MASS = 1e-7f;

/// Bullet scales velocity by (1 - d)^dt each step; this d gives 1 / (1 + drag·dt) per step.
float DampingFactor(float drag, float dt) {
    // Also keeps a step of 0 away from the division by dt below.
    if (drag <= 0 || dt <= 0) return 0;
    // For drag 1 and dt 0.5 the wanted factor is 1 / 1.5 = 0.667; raised to 1 / dt = 2 it is
    // 0.444, so d = 0.556. Bullet then computes 0.444^0.5 = 0.667 per step.
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

/// Friction and bounce of an object from the material of its first collider.
void ApplyMaterial(btCollisionObject& object, const Proxy& p) {
    const PhysicsMaterial* first = nullptr;
    bool mixed = false;
    for (std::size_t i = 0; i < p.Colliders.size(); ++i) {
        const PhysicsMaterial* m = p.Colliders[i] ? p.Colliders[i]->Component->Material().get() : nullptr;
        // Materials are compared by pointer, and a missing one counts as nullptr: A, A, B is
        // mixed, and so is A followed by a collider without a material.
        if (i == 0) first = m;
        else if (m != first) mixed = true;
    }
    object.setFriction(FrictionOf(first));
    object.setRestitution(BounceOf(first));
    int flags = object.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // Makes Bullet call its contact-added callback for this object, where friction and bounce can
    // be chosen per contact; one value per object cannot describe mixed materials.
    if (mixed) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    object.setCollisionFlags(flags);
}

} // namespace

void World::RebuildStatic(ColliderState& c) {
    // Cleared before the early return below, so a collider that yields no shape does not stay
    // dirty.
    c.Dirty = false;
    if (c.Own) {
        // The object must leave the world before reset() destroys it, or the world would keep a
        // dangling pointer.
        RemoveProxy(*c.Own);
        c.Own.reset();
    }
    c.Where = nullptr;
    const Transform& t = c.Component->GetTransform();
    c.Scale = t.LossyScale();
    BuiltShape built = BuildShape(c.Component->Shape(), c.Scale);
    c.Stamp = t.ChangeStamp();
    // Without a shape the collider stays out of the world, with Where and Own both null; scale and
    // stamp are already recorded.
    if (!built.Shape) return;
    auto p = std::make_unique<Proxy>();
    p->Shape = std::move(built.Shape);
    if (built.Mesh) p->Meshes.push_back(std::move(built.Mesh));
    p->OwnedObject = std::make_unique<btCollisionObject>();
    p->Object = p->OwnedObject.get();
    p->Colliders = {&c};
    p->Kind = Motion::Static;
    p->Trigger = c.Component->IsTrigger();
    c.Center = built.Center;
    btCollisionObject& o = *p->Object;
    o.setCollisionShape(p->Shape.get());
    // The shape is built around its own origin, so the centre goes into the pose: an unrotated
    // transform at (1, 0, 0) with centre (0, 2, 0) puts the object at (1, 2, 0).
    o.setWorldTransform(PoseOf(t) * btTransform(btQuaternion::getIdentity(), c.Center));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Contacts are still detected, but they push nothing.
    if (p->Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setActivationState(ISLAND_SLEEPING);
    o.setUserPointer(p.get());
    // Has to follow setCollisionFlags, which replaces all flags and would drop the material
    // callback bit.
    ApplyMaterial(o, *p);
    // Taken before the move below empties p; the proxy itself keeps its address, so the user
    // pointer stays valid as well.
    c.Where = p.get();
    c.Own = std::move(p);
    AddProxy(*c.Own);
}

// Rebuilds shape, followers and joints from the current colliders, but reuses an existing
// btRigidBody. That is why its velocity carries over: ConfigureBody loads the stored velocities
// only on the first build.
void World::RebuildBody(BodyState& b) {
    b.Dirty = false;
    RemoveBody(b);
    Transform& t = b.Component->GetTransform();
    const btTransform pose = PoseOf(t);
    // Turns world poses into body space: with an unrotated body at (5, 0, 0), a collider at (5, 1,
    // 0) lands at (0, 1, 0).
    const btTransform toBody = pose.inverse();
    b.Scale = t.LossyScale();
    b.Depth = 0;
    // Counts the ancestors: 0 for a root object, 2 for a grandchild.
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++b.Depth;
    // A fixed order also fixes which collider comes first, and ApplyMaterial takes friction and
    // bounce from that one.
    std::sort(b.Colliders.begin(), b.Colliders.end(),
              [](const ColliderState* x, const ColliderState* y) { return x->Serial < y->Serial; });

    // Solid colliders share the body's shape; triggers and meshes become followers.
    std::vector<std::pair<ColliderState*, BuiltShape>> solids, followers;
    for (ColliderState* c : b.Colliders) {
        const Transform& ct = c->Component->GetTransform();
        c->Scale = ct.LossyScale();
        c->Stamp = ct.ChangeStamp();
        c->Where = nullptr;
        const ColliderShape desc = c->Component->Shape();
        BuiltShape built = BuildShape(desc, c->Scale);
        if (!built.Shape) continue;
        c->Center = built.Center;
        const bool follower = c->Component->IsTrigger() || desc.Kind == ShapeKind::Mesh;
        if (desc.Kind == ShapeKind::Mesh && !c->Component->IsTrigger() && !b.Component->_isKinematic)
            Log::Warning("MeshCollider \"" + c->Component->gameObject()->Name() +
                         "\" on a dynamic rigidbody follows the body without adding mass");
        (follower ? followers : solids).emplace_back(c, std::move(built));
    }

    Proxy& main = b.Main;
    main.Colliders.clear();
    main.Parts.clear();
    main.Meshes.clear();
    std::unique_ptr<btCollisionShape> shape;
    // A single solid can serve as the body's shape only if it sits on the body's own transform
    // with no offset, because the body's origin must stay the transform's origin. A lone sphere
    // with centre (0, 1, 0) still needs a compound, and no solids at all give an empty one.
    const bool direct =
        solids.size() == 1 && &solids[0].first->Component->GetTransform() == &t && solids[0].second.Center.fuzzyZero();
    if (direct) {
        shape = std::move(solids[0].second.Shape);
        main.Colliders.push_back(solids[0].first);
        solids[0].first->Where = &main;
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
        for (auto& [c, built] : solids) {
            const btTransform local =
                toBody * PoseOf(c->Component->GetTransform()) * btTransform(btQuaternion::getIdentity(), c->Center);
            compound->addChildShape(local, built.Shape.get());
            // A Bullet compound does not own its children, so Parts keeps them alive.
            main.Parts.push_back(std::move(built.Shape));
            main.Colliders.push_back(c);
            c->Where = &main;
        }
        shape = std::move(compound);
    }
    main.Compound = !direct;
    main.Kind = b.Component->_isKinematic ? Motion::Kinematic : Motion::Dynamic;

    const bool first = !b.Body;
    if (first) {
        // The mass of 1 only gets the body constructed; ConfigureBody sets the real mass and
        // inertia. With no motion state, the pose is written to the body directly.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape.get());
        b.Body = std::make_unique<btRigidBody>(info);
        b.Body->setUserPointer(&main);
        main.Object = b.Body.get();
    } else {
        b.Body->setCollisionShape(shape.get());
    }
    // Comes after the body has been given the new shape, since this assignment frees the previous
    // one.
    main.Shape = std::move(shape);
    b.Body->setWorldTransform(pose);
    b.Body->setInterpolationWorldTransform(pose);
    // Needs the shape, pose and main.Colliders set above, and runs before AddProxy so that the
    // body enters the world with its final mass and flags.
    ConfigureBody(b, first);
    AddProxy(main);
    b.Stamp = t.ChangeStamp();

    // Followers.
    for (auto& f : b.Followers) b.Body->setIgnoreCollisionCheck(f->Object, false);
    b.Followers.clear();
    for (auto& [c, built] : followers) {
        auto p = std::make_unique<Proxy>();
        p->Shape = std::move(built.Shape);
        if (built.Mesh) p->Meshes.push_back(std::move(built.Mesh));
        p->OwnedObject = std::make_unique<btCollisionObject>();
        p->Object = p->OwnedObject.get();
        p->Colliders = {c};
        p->Body = &b;
        p->Kind = main.Kind;
        p->Trigger = c->Component->IsTrigger();
        // The follower's fixed pose in body space, including the shape's centre.
        p->Offset = toBody * PoseOf(c->Component->GetTransform()) * btTransform(btQuaternion::getIdentity(), c->Center);
        btCollisionObject& o = *p->Object;
        o.setCollisionShape(p->Shape.get());
        // Kinematic even on a dynamic body: the follower is placed from the body's pose, not moved
        // by forces.
        int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        if (p->Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        o.setActivationState(main.Kind == Motion::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        o.setUserPointer(p.get());
        ApplyMaterial(o, *p);
        // Followers usually overlap their own body, and without this the two would collide.
        b.Body->setIgnoreCollisionCheck(&o, true);
        c->Where = p.get();
        b.Followers.push_back(std::move(p));
    }
    // Poses are set before the followers are added, so none enters the world at the origin.
    PlaceFollowers(b);
    for (auto& f : b.Followers) AddProxy(*f);
    for (JointState* j : b.Joints) AddJoint(*j);
    _orderDirty = true;
}

void World::ConfigureBody(BodyState& b, bool firstBuild) {
    Rigidbody& r = *b.Component;
    btRigidBody& body = *b.Body;
    const bool kinematic = r._isKinematic;
    const float mass = std::max(r._mass, MIN_MASS);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        const auto* compound = dynamic_cast<const btCompoundShape*>(body.getCollisionShape());
        // An empty compound has no child to take an inertia from, so it falls through to the cube
        // below.
        if (!compound || compound->getNumChildShapes() > 0)
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        // A cube of side 1 has the inertia m / 6 about each axis, so 6 kg gives (1, 1, 1). The
        // test is on the squared length, so any inertia shorter than 1e-6 is replaced, including
        // that of a tiny or very light shape.
        if (inertia.length2() < 1e-12f) inertia = btVector3(1, 1, 1) * (mass / 6.0f); // a 1 m cube
    }
    body.setMassProps(kinematic ? 0 : mass, inertia);
    // Read after setMassProps, which itself sets or clears the static flag depending on whether
    // the mass is 0.
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    // Derives the world inverse inertia from the current rotation, so the pose must already be
    // set; AddTorque reads the result.
    body.updateInertiaTensor();
    const float dt = Time::FixedDeltaTime();
    body.setDamping(DampingFactor(r._drag, dt), DampingFactor(r._angularDrag, dt));
    if (r._useGravity && !kinematic) {
        // Bullet gives a body the world's gravity when it is added, unless this flag is set; the
        // else branch needs it to keep gravity at zero.
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(Config().Gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    const auto c = r._constraints;
    // A factor of 0 cancels motion on that axis. FreezePosition is 14 = 2 + 4 + 8, so it matches
    // all three tests and gives (0, 0, 0).
    body.setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                   HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                   HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    body.setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                    HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                    HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
    if (r._collisionDetection == CollisionDetectionMode::Continuous) {
        btVector3 lo, hi;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        // Half extents of 0.1, 0.5 and 0.5 give 0.1: a step that moves the body more than 0.05 is
        // swept with a sphere of radius 0.09, which fits inside the shape. The floor of 0.01 keeps
        // both values above 0, as 0 turns sweeping off.
        const float smallest = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
        body.setCcdMotionThreshold(0.5f * smallest);
        body.setCcdSweptSphereRadius(0.9f * smallest);
    } else {
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
    }
    body.setSleepingThresholds(SLEEP_LINEAR, SLEEP_ANGULAR);
    // Later calls leave the velocities alone, so changing a setting such as drag does not reset a
    // moving body.
    if (firstBuild) {
        body.setLinearVelocity(ToBt(r._velocity));
        body.setAngularVelocity(ToBt(r._angularVelocity));
    }
    // Comes after the first-build velocities so that it overrides them.
    if (kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced, because setActivationState does not leave DISABLE_DEACTIVATION, and a body that
        // has just stopped being kinematic would never sleep.
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    ApplyMaterial(body, b.Main);
}

} // namespace Engine::Physics::Detail
