/*
 * Keeps a Bullet dynamics world in line with the scene's colliders, rigidbodies and joints.
 * Registration creates a state for a component and sets dirty flags; Flush later turns dirty
 * states into Bullet objects, ownership first and joints last. Step takes in changed transforms,
 * simulates, repairs the result, writes poses back and ends with joint breaks and contact
 * callbacks. Change stamps tell the world's own transform writes from those made elsewhere.
 * Components point to states that the world owns, so a state must never be freed without clearing
 * its component's pointer.
 */
#include "engine/physics/detail/World.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/WorldParts.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <utility>

namespace Engine::Physics::Detail {
namespace {

// The world and its settings of one engine context. The world is made on first use and goes with
// the context (after the scene, so components freed with the scene still find it).
struct PhysicsState {
    World* world = nullptr;
    Settings settings;
    ~PhysicsState() { delete std::exchange(world, nullptr); }
};

PhysicsState& State() { return EngineContext::Current().Get<PhysicsState>(); }

World*& Instance() { return State().world; }

std::atomic<int> g_liveWorlds{0};

// Material combination. Objects not made by the engine keep Bullet's own rule (the product).
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Works on the object as a whole with the material at index 0; PartMaterials refines single
    // contact points of compounds.
    if (!World::ProxyOf(a) || !World::ProxyOf(b)) return std::clamp(a->getFriction() * b->getFriction(), -10.0f, 10.0f);
    return PhysicsMaterial::Combine(a->getFriction(), FrictionModeOf(MaterialAt(a, 0)), b->getFriction(),
                                    FrictionModeOf(MaterialAt(b, 0)));
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    if (!World::ProxyOf(a) || !World::ProxyOf(b)) return a->getRestitution() * b->getRestitution();
    return PhysicsMaterial::Combine(a->getRestitution(), BounceModeOf(MaterialAt(a, 0)), b->getRestitution(),
                                    BounceModeOf(MaterialAt(b, 0)));
}

/// Compound parts with their own materials: per-point friction and bounce.
bool PartMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                   const btCollisionObjectWrapper* w1, int, int index1) {
    // Bullet calls this just for contacts where an object carries the custom material callback
    // flag, so other objects keep the values combined per object.
    const PhysicsMaterial* a = MaterialAt(w0->getCollisionObject(), index0);
    const PhysicsMaterial* b = MaterialAt(w1->getCollisionObject(), index1);
    cp.m_combinedFriction =
        PhysicsMaterial::Combine(FrictionOf(a), FrictionModeOf(a), FrictionOf(b), FrictionModeOf(b));
    cp.m_combinedRestitution = PhysicsMaterial::Combine(BounceOf(a), BounceModeOf(a), BounceOf(b), BounceModeOf(b));
    return true;
}

/// Broadphase pairs: the layer matrix (group/mask), at least one dynamic side, no trigger-trigger
/// pairs and no pairs within one rigidbody.
struct PairFilter final : btOverlapFilterCallback {
    // Each side's mask must accept the other's group; one refusal is enough to drop the pair.
    // Objects without a proxy are subject to this layer test alone.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const Proxy* a = World::ProxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Proxy* b = World::ProxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        if (a->Kind != Motion::Dynamic && b->Kind != Motion::Dynamic) return false;
        if (a->Trigger && b->Trigger) return false;
        // A null Body means a collider without a rigidbody, and two of those must not count as
        // parts of one body.
        return !(a->Body && a->Body == b->Body);
    }
};

struct SavedCallbacks {
    CalculateCombinedCallback Friction = nullptr;
    CalculateCombinedCallback Restitution = nullptr;
    ContactAddedCallback Added = nullptr;
};
// Bullet's combine and contact-added callbacks are process-wide globals, so the constructor keeps
// the previous ones here for the destructor to put back.
SavedCallbacks g_saved;

} // namespace

// ---- life cycle ---------------------------------------------------------------------------------

World::World() {
    // The dynamics world keeps raw pointers to the parts made before it, so they are created first
    // and freed after it.
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _dynamics = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                          _configuration.get());
    _filter = std::make_unique<PairFilter>();
    _dynamics->getPairCache()->setOverlapFilterCallback(_filter.get());
    // Static and sleeping objects keep their bounds; moves of static colliders update them one by one.
    _dynamics->setForceUpdateAllAabbs(false);
    // Solving constraints in a shuffled (seeded, so repeatable) order removes the sideways bias a fixed
    // order gives resting stacks.
    _dynamics->getSolverInfo().m_solverMode |= SOLVER_RANDMIZE_ORDER;
    // Each island is solved on its own: Bullet would batch small islands and run a whole batch for the
    // most iterations any of its joints asks for (a ragdoll's), paying it for every body in the batch.
    _dynamics->getSolverInfo().m_minimumSolverBatchSize = 1;
    _dynamics->getSolverInfo().m_erp = PhysicsWorld::JOINT_ERROR_REDUCTION;
    _dynamics->getSolverInfo().m_erp2 = PhysicsWorld::CONTACT_ERROR_REDUCTION;
    ApplyGravity();
    ApplySolverIterations();
    // Both calls also store `this` as Bullet's user info, which BeforeTick and AfterTick cast
    // back. The last argument chooses between before and after a tick.
    _dynamics->setInternalTickCallback(&World::BeforeTick, this, true);
    _dynamics->setInternalTickCallback(&World::AfterTick, this, false);
    g_saved = {gCalculateCombinedFrictionCallback, gCalculateCombinedRestitutionCallback, gContactAddedCallback};
    gCalculateCombinedFrictionCallback = &CombinedFriction;
    gCalculateCombinedRestitutionCallback = &CombinedRestitution;
    gContactAddedCallback = &PartMaterials;
    ++g_liveWorlds;
}

World::~World() {
    // The hook goes first, so no step can be started on a world that is being taken apart.
    if (_hookId) PhaseHooks::Remove(_hookId);
    _contacts.Clear();
    // Components may outlive the world, so each loses its state pointer here. Joints leave before
    // the bodies they refer to.
    for (auto& j : _joints) {
        RemoveJoint(*j);
        j->Component->_state = nullptr;
    }
    _joints.clear();
    for (auto& b : _bodies) {
        RemoveBody(*b);
        b->Component->_state = nullptr;
    }
    for (auto& c : _colliders) {
        if (c->Own) RemoveProxy(*c->Own);
        c->Component->_state = nullptr;
    }
    _bodies.clear();
    _colliders.clear();
    _writeOrder.clear();
    // Bullet's world still uses the filter, solver, broadphase and dispatcher while it is
    // destroyed, so it has to go before them.
    _dynamics.reset();
    _filter.reset();
    _solver.reset();
    _broadphase.reset();
    _dispatcher.reset();
    _configuration.reset();
    gCalculateCombinedFrictionCallback = g_saved.Friction;
    gCalculateCombinedRestitutionCallback = g_saved.Restitution;
    gContactAddedCallback = g_saved.Added;
    --g_liveWorlds;
}

// Creates the world on first use, whereas Find returns null when there is none.
World& World::Get() {
    World*& w = Instance();
    if (!w) w = new World();
    w->EnsureHook();
    return *w;
}

World* World::Find() { return Instance(); }

void World::Destroy() {
    World* w = Instance();
    // Cleared before the delete, so code that runs during destruction finds no world rather than a
    // half-destroyed one.
    Instance() = nullptr;
    delete w;
}

Settings& World::Config() { return State().settings; }

int World::LiveCount() { return g_liveWorlds.load(); }

void World::EnsureHook() {
    // Tests clear every hook between cases; the world puts its own back when it is missing. Every
    // rigidbody call comes through here, so the check comes before the hook's arguments are made.
    if (PhaseHooks::Contains(_hookId)) return;
    PhaseHooks::EnsureAdded(
        _hookId, Schedule::At(FramePhase::PhysicsStep, Runner::PhysicsSimulation),
        [] {
            // Looked up at each run instead of captured, as the world may have been destroyed or
            // replaced since the hook was added.
            if (World* w = World::Find()) w->Step(Time::FixedDeltaTime());
        },
        "Physics step");
}

void World::ApplyGravity() { _dynamics->setGravity(ToBt(Config().Gravity)); }

void World::ApplySolverIterations() {
    _dynamics->getSolverInfo().m_numIterations = std::max(1, Config().SolverIterations);
}

// Counts each registered rigidbody, built or not, plus the colliders that are in the simulation
// with an object of their own.
int World::BodyCount() const {
    int statics = 0;
    for (auto& c : _colliders)
        if (c->Own && c->Own->InWorld) ++statics;
    return static_cast<int>(_bodies.size()) + statics;
}

// ---- registration -------------------------------------------------------------------------------

void World::Register(Collider& collider) {
    if (collider._state) return;
    auto state = std::make_unique<ColliderState>();
    state->Component = &collider;
    state->Serial = collider.Serial();
    state->Layer = collider.Layer();
    collider._state = state.get();
    _colliders.push_back(std::move(state));
    _dirty = true;
}

void World::Unregister(Collider& collider) {
    ColliderState* c = collider._state;
    if (!c) return;
    // The contact pairs hold raw pointers to this state, so they are dropped before it is freed.
    _contacts.Forget(c);
    if (c->Own) RemoveProxy(*c->Own);
    // The slot is emptied, not erased: its position is the child's index in the compound (see
    // MoveChild), and erasing would shift the later ones until the body is rebuilt.
    if (c->Where)
        for (auto& slot : c->Where->Colliders)
            if (slot == c) slot = nullptr;
    if (c->Owner) {
        std::erase(c->Owner->Colliders, c);
        c->Owner->Dirty = true;
        _dirty = true;
    }
    collider._state = nullptr;
    std::erase_if(_colliders, [c](const auto& p) { return p.get() == c; });
}

void World::Register(Rigidbody& body) {
    if (body._state) return;
    auto state = std::make_unique<BodyState>();
    state->Component = &body;
    state->Main.Body = state.get();
    state->Main.Kind = body._isKinematic ? Motion::Kinematic : Motion::Dynamic;
    body._state = state.get();
    _bodies.push_back(std::move(state));
    // Colliders below it may now belong to it.
    for (auto& c : _colliders)
        if (c->Component->GetTransform().IsChildOf(&body.GetTransform())) c->Dirty = true;
    // Joints that wait for it.
    for (auto& j : _joints)
        if (!j->Constraint) j->Dirty = true;
    _dirty = true;
    _orderDirty = true;
}

void World::Unregister(Rigidbody& body) {
    BodyState* b = body._state;
    if (!b) return;
    // Bullet must let go of the body and its followers before the state that owns them is freed.
    RemoveBody(*b);
    // The joints stay registered, without a constraint and marked dirty. Each is erased from the
    // other body's list alone, because this body's list is being walked.
    for (JointState* j : b->Joints) {
        RemoveJoint(*j);
        BodyState* other = j->A == b ? j->B : j->A;
        if (other) std::erase(other->Joints, j);
        j->Constraint.reset();
        j->A = j->B = nullptr;
        j->Dirty = true;
    }
    _projectionDirty = true;
    // Left without an owner and marked dirty, these colliders are assigned at the next Flush to a
    // rigidbody further up, or become static.
    for (ColliderState* c : b->Colliders) {
        c->Owner = nullptr;
        c->Where = nullptr;
        c->Dirty = true;
    }
    // The speeds are handed back to the component, since the Bullet body holding them goes away
    // with the state.
    body._velocity = ToVec(b->Body ? b->Body->getLinearVelocity() : btVector3(0, 0, 0));
    body._angularVelocity = ToVec(b->Body ? b->Body->getAngularVelocity() : btVector3(0, 0, 0));
    body._state = nullptr;
    std::erase(_writeOrder, b);
    std::erase_if(_bodies, [b](const auto& p) { return p.get() == b; });
    _dirty = true;
}

void World::Register(Joint& joint) {
    if (joint._state) return;
    auto state = std::make_unique<JointState>();
    state->Component = &joint;
    joint._state = state.get();
    _joints.push_back(std::move(state));
    _dirty = true;
}

void World::Unregister(Joint& joint) {
    JointState* j = joint._state;
    if (!j) return;
    RemoveJoint(*j);
    // Both bodies list this joint by raw pointer, so the entries go before the state is freed.
    if (j->A) std::erase(j->A->Joints, j);
    if (j->B) std::erase(j->B->Joints, j);
    joint._state = nullptr;
    std::erase_if(_joints, [j](const auto& p) { return p.get() == j; });
    _projectionDirty = true;
}

void World::MarkDirty(Collider& collider) {
    if (!collider._state) return;
    collider._state->Dirty = true;
    _dirty = true;
}

void World::MarkDirty(Rigidbody& body, bool structural) {
    BodyState* b = body._state;
    if (!b) return;
    // Structural changes, and any change before the Bullet body exists, wait for Flush; the rest
    // are applied to the existing body at once.
    if (structural || !b->Body) {
        b->Dirty = true;
        _dirty = true;
        return;
    }
    ConfigureBody(*b, false);
}

void World::MarkDirty(Joint& joint) {
    if (!joint._state) return;
    joint._state->Dirty = true;
    _dirty = true;
}

// ---- building -----------------------------------------------------------------------------------

void World::Flush() {
    EnsureHook();
    if (!_dirty) return;
    // Cleared before the work, so anything marked dirty during a rebuild is kept for the next
    // Flush.
    _dirty = false;
    // Ownership comes first because it marks bodies dirty that gain or lose a collider. Assign
    // clears the flag of owned colliders, so the static pass below meets just the ones without a
    // body. Joints come last because they need finished Bullet bodies.
    for (auto& c : _colliders)
        if (c->Dirty) Assign(*c);
    for (auto& b : _bodies)
        if (b->Dirty) RebuildBody(*b);
    for (auto& c : _colliders)
        if (c->Dirty) RebuildStatic(*c);
    for (auto& j : _joints)
        if (j->Dirty) RebuildJoint(*j);
    if (_orderDirty) SortWriteOrder();
}

// Walks up from the collider's own object, so the nearest rigidbody wins. One that is not
// registered is passed over and the search goes on above it.
BodyState* World::FindOwner(const Collider& collider) const {
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent())
        for (auto& c : t->GetGameObject().Components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->_state) return body->_state;
    return nullptr;
}

void World::Assign(ColliderState& c) {
    BodyState* owner = FindOwner(*c.Component);
    if (owner != c.Owner) {
        if (c.Owner) {
            std::erase(c.Owner->Colliders, &c);
            // The former owner still has this collider in its shape, so it must be rebuilt as
            // well.
            c.Owner->Dirty = true;
        }
        if (owner) owner->Colliders.push_back(&c);
        c.Owner = owner;
        c.Where = nullptr;
    }
    c.Layer = c.Component->Layer();
    if (!owner) return; // rebuilt as a static collider below
    owner->Dirty = true;
    c.Dirty = false;
    // A collider that now belongs to a body must not stay in the world as a static object too, or
    // it would collide twice.
    if (c.Own) {
        RemoveProxy(*c.Own);
        c.Own.reset();
    }
}

void World::AddProxy(Proxy& p) {
    if (p.InWorld || !p.Object) return;
    std::uint32_t group = 0, mask = 0;
    // Group and mask are the union over the parts: an object with parts on two layers meets
    // whatever either layer meets. Emptied slots are skipped.
    for (const ColliderState* c : p.Colliders) {
        if (!c) continue;
        group |= LayerBit(c->Layer);
        mask |= LayerTable::Main().CollisionMask(c->Layer);
    }
    // Without colliders the mask stays 0, so the body moves but collides with nothing.
    if (p.Colliders.empty()) group = LayerBit(p.Body ? p.Body->Component->gameObject()->Layer() : 0);
    if (p.Body && !p.Body->Component->_detectCollisions) mask = 0;
    p.LayerBits = group;
    // Rigid bodies need Bullet's own call for them, as objects added the plain way are not
    // integrated or given gravity.
    if (btRigidBody* rb = btRigidBody::upcast(p.Object))
        _dynamics->addRigidBody(rb, static_cast<int>(group), static_cast<int>(mask));
    else _dynamics->addCollisionObject(p.Object, static_cast<int>(group), static_cast<int>(mask));
    p.InWorld = true;
}

void World::RemoveProxy(Proxy& p) {
    // Does nothing when already out of the world, so callers need not check.
    if (!p.InWorld) return;
    if (btRigidBody* rb = btRigidBody::upcast(p.Object)) _dynamics->removeRigidBody(rb);
    else _dynamics->removeCollisionObject(p.Object);
    p.InWorld = false;
}

void World::RemoveBody(BodyState& b) {
    // Constraints leave before the body they act on. They stay built, and AddJoint can put them
    // back.
    for (JointState* j : b.Joints) RemoveJoint(*j);
    for (auto& f : b.Followers) RemoveProxy(*f);
    RemoveProxy(b.Main);
}

void World::SortWriteOrder() {
    _orderDirty = false;
    _writeOrder.clear();
    for (auto& b : _bodies) _writeOrder.push_back(b.get());
    // Shallow bodies come first: writing a parent's transform moves its children, whose own poses
    // must then be written over that.
    std::stable_sort(_writeOrder.begin(), _writeOrder.end(),
                     [](const BodyState* x, const BodyState* y) { return x->Depth < y->Depth; });
}

// ---- joints -------------------------------------------------------------------------------------

void World::RemoveJoint(JointState& j) {
    if (!j.InWorld) return;
    _dynamics->removeConstraint(j.Constraint.get());
    j.InWorld = false;
}

void World::AddJoint(JointState& j) {
    // Both ends must be in the world, since the solver would otherwise work on a body Bullet does
    // not simulate. A null B is the fixed world and needs no check.
    if (j.InWorld || !j.Constraint || !j.A || !j.A->Main.InWorld || (j.B && !j.B->Main.InWorld)) return;
    // Bullet's flag disables collisions between the linked bodies, so it is the inverse of
    // _enableCollision.
    _dynamics->addConstraint(j.Constraint.get(), !j.Component->_enableCollision);
    j.InWorld = true;
}

void World::CheckBreaks() {
    for (std::size_t i = 0; i < _joints.size(); ++i) {
        JointState& j = *_joints[i];
        if (!j.InWorld || !j.Constraint->getJointFeedback()) continue;
        Joint& joint = *j.Component;
        const btVector3 force = j.Feedback.m_appliedForceBodyA;
        // Torque about the joint's anchor rather than about the body's origin.
        const btVector3 arm = j.A->Body->getWorldTransform() * j.PivotA - j.A->Body->getCenterOfMassPosition();
        // A force away from the centre of mass brings torque of its own, which is taken out. With
        // arm (1, 0, 0) and force (0, 10, 0), that share is (0, 0, 10).
        const btVector3 torque = j.Feedback.m_appliedTorqueBodyA - arm.cross(force);
        // An infinite limit is never exceeded, so a joint may be breakable by force alone or by
        // torque alone.
        if (force.length() <= joint._breakForce && torque.length() <= joint._breakTorque) continue;
        RemoveJoint(j);
        // Keeps RebuildJoint from building the joint again if it is marked dirty before its
        // component is gone.
        joint._broken = true;
        SceneManager::Destroy(&joint);
    }
}

// ---- stepping -----------------------------------------------------------------------------------

void World::PlaceFollowers(BodyState& b) {
    if (b.Followers.empty()) return;
    const btTransform& pose = b.Body->getWorldTransform();
    for (auto& f : b.Followers) {
        btCollisionObject& o = *f->Object;
        // Followers are separate collision objects that hang on the body by a fixed offset; the
        // simulation does not move them itself.
        o.setWorldTransform(pose * f->Offset);
        o.setInterpolationWorldTransform(o.getWorldTransform());
    }
    MirrorSleep(b);
    // The step leaves the bounds of inactive objects alone, so those of sleeping followers are
    // refreshed by hand. The sleep state is mirrored first to know which these are.
    for (auto& f : b.Followers)
        if (f->InWorld && !f->Object->isActive()) _dynamics->updateSingleAabb(f->Object);
}

void World::MirrorSleep(BodyState& b) {
    // Followers of a dynamic body sleep with it, so their pairs are carried over like the body's.
    if (b.Main.Kind != Motion::Dynamic) return;
    const bool awake = b.Body->isActive();
    for (auto& f : b.Followers)
        if (f->Object->isActive() != awake) f->Object->setActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
}

void World::PlaceBody(BodyState& b, const btTransform& pose) {
    b.Body->setWorldTransform(pose);
    b.Body->setInterpolationWorldTransform(pose);
    // The new pose is also the one Guard falls back to; otherwise a body that turned non-finite
    // would return to where it was before this move.
    b.GoodPose = pose;
    if (b.Main.Kind == Motion::Dynamic) b.Body->activate(true);
    if (b.Main.InWorld) _dynamics->updateSingleAabb(b.Body.get());
    PlaceFollowers(b);
}

void World::Teleport(BodyState& b, const Vector3& position, const Quaternion& rotation) {
    if (!b.Body) return;
    PlaceBody(b, ToBt(position, rotation));
    // Marks the current stamps as seen, so the next sync does not place the body a second time. A
    // transform changed after this call counts as a new move.
    b.Stamp = b.Component->GetTransform().ChangeStamp();
    for (ColliderState* c : b.Colliders) c->Stamp = c->Component->GetTransform().ChangeStamp();
}

void World::MoveKinematic(BodyState& b, const btTransform& target) {
    if (!b.Body) return;
    b.Body->setWorldTransform(target); // the step turns the difference into velocity
    // Makes WriteToTransforms write this pose back, as it skips kinematic bodies that have not
    // moved.
    b.Moved = true;
    PlaceFollowers(b);
}

namespace {

bool Finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

bool Finite(const btTransform& t) {
    const btMatrix3x3& r = t.getBasis();
    return Finite(t.getOrigin()) && Finite(r[0]) && Finite(r[1]) && Finite(r[2]);
}

std::string NameOf(const BodyState& b) { return "Rigidbody \"" + b.Component->gameObject()->Name() + "\""; }

/// A dynamic body's own collision object that pushes itself out of static geometry.
bool Pushable(const Proxy& p) {
    return p.Body && &p.Body->Main == &p && p.Kind == Motion::Dynamic &&
           p.Body->Component->CollisionDetection() == CollisionDetectionMode::Continuous;
}

bool SolidStatic(const Proxy& p) { return p.Kind == Motion::Static && !p.Trigger; }

bool Differs(const btTransform& a, const btTransform& b) {
    // Shifts up to 1e-5 units (1e-10 squared) and turns up to 1e-5 radians pass as rounding, so a
    // body's own motion does not seem to move its parts.
    return (a.getOrigin() - b.getOrigin()).length2() > 1e-10f ||
           a.getRotation().angleShortestPath(b.getRotation()) > 1e-5f;
}

} // namespace

void World::MoveChild(BodyState& b, ColliderState& c) {
    // The collider's pose in the body's frame, with the shape's centre applied. For an unrotated
    // body at (0, 5, 0), a collider at (1, 5, 0) and Center (0, 1, 0), it is (1, 1, 0).
    const btTransform local = b.Body->getWorldTransform().inverse() * PoseOf(c.Component->GetTransform()) *
                              btTransform(btQuaternion::getIdentity(), c.Center);
    if (c.Where == &b.Main) {
        auto* compound = b.Main.Compound ? static_cast<btCompoundShape*>(b.Main.Shape.get()) : nullptr;
        const auto it = std::find(b.Main.Colliders.begin(), b.Main.Colliders.end(), &c);
        // A shape that is not a compound has no child transform to adjust, so the body is rebuilt
        // at the next Flush.
        if (!compound || it == b.Main.Colliders.end()) {
            b.Dirty = _dirty = true;
            return;
        }
        const int index = static_cast<int>(it - b.Main.Colliders.begin());
        if (!Differs(compound->getChildTransform(index), local)) return;
        // The last argument has the compound recompute its local bounds, which the world bounds
        // updated next depend on.
        compound->updateChildTransform(index, local, true);
        if (b.Main.InWorld) _dynamics->updateSingleAabb(b.Body.get());
        return;
    }
    for (auto& f : b.Followers)
        if (f.get() == c.Where && Differs(f->Offset, local)) {
            f->Offset = local;
            PlaceFollowers(b);
        }
}

void World::SyncBody(BodyState& b) {
    Transform& t = b.Component->GetTransform();
    const std::uint64_t stamp = t.ChangeStamp();
    // A different stamp means the transform was changed by someone else since the world last wrote
    // or read it.
    if (stamp != b.Stamp) {
        b.Stamp = stamp;
        // Scale is baked into the shapes, so a new scale needs a rebuild instead of a move.
        if (t.LossyScale() != b.Scale) {
            b.Dirty = _dirty = true;
            return;
        }
        const btTransform pose = PoseOf(t);
        if (Finite(pose)) {
            PlaceBody(b, pose);
        } else {
            Log::Error(NameOf(b) + ": refused a non-finite pose from its transform; put back on the body");
            const btTransform& kept = b.Body->getWorldTransform();
            t.SetPositionAndRotation(ToVec(kept.getOrigin()), ToQuat(kept.getRotation()));
            // Read again after the write above, which would otherwise look like an outside change
            // at the next step.
            b.Stamp = t.ChangeStamp();
        }
    }
    for (ColliderState* c : b.Colliders) {
        if (c->Component->Layer() != c->Layer) {
            c->Layer = c->Component->Layer();
            b.Dirty = _dirty = true;
        }
        const Transform& ct = c->Component->GetTransform();
        // A collider on the body's own object moves with it and was covered above.
        if (&ct == &t) continue;
        const std::uint64_t s = ct.ChangeStamp();
        if (s == c->Stamp) continue;
        c->Stamp = s;
        if (ct.LossyScale() != c->Scale) b.Dirty = _dirty = true;
        else MoveChild(b, *c);
    }
}

void World::SyncStatic(ColliderState& c) {
    const Transform& t = c.Component->GetTransform();
    if (c.Component->Layer() != c.Layer) {
        c.Dirty = _dirty = true;
        return;
    }
    const std::uint64_t stamp = t.ChangeStamp();
    if (stamp == c.Stamp) return;
    // Noted before the pose is checked, so a bad pose is reported once per change and not at each
    // step.
    c.Stamp = stamp;
    if (t.LossyScale() != c.Scale) {
        c.Dirty = _dirty = true;
        return;
    }
    if (!c.Own) return;
    if (!Finite(PoseOf(t))) {
        Log::Error("Collider \"" + c.Component->gameObject()->Name() +
                   "\": refused a non-finite pose; it stays where it was");
        return;
    }
    btCollisionObject& o = *c.Own->Object;
    o.setWorldTransform(PoseOf(t) * btTransform(btQuaternion::getIdentity(), c.Center));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    if (c.Own->InWorld) _dynamics->updateSingleAabb(&o);
}

void World::SyncFromTransforms() {
    // The first Flush builds what is pending so there are objects to compare with; the second
    // rebuilds what the comparison marked dirty, before the step uses it.
    Flush();
    for (auto& b : _bodies)
        if (b->Body) SyncBody(*b);
    for (auto& c : _colliders)
        if (!c->Owner) SyncStatic(*c);
    Flush();
}

void World::SavePreStepVelocities() {
    // Guarded first: a runaway or non-finite velocity handed to Bullet since the last step would
    // otherwise overflow the body's bounds (Bullet then drops it) or spread through its joints.
    for (auto& b : _bodies) {
        if (!b->Body) continue;
        Guard(*b);
        // Kept because the solver overwrites it. Contact events report it, and PushOutOfStatics
        // uses it to find bodies that were fast before a hit slowed them.
        b->PreStepVelocity = b->Body->getLinearVelocity();
    }
}

void World::WriteToTransforms() {
    // Parents come before children here (see SortWriteOrder), so a child's stamp already shows
    // whether a parent's write has moved it.
    for (BodyState* b : _writeOrder) {
        if (!b->Body || !b->Main.InWorld) continue;
        Transform& t = b->Component->GetTransform();
        const bool dynamic = b->Main.Kind == Motion::Dynamic;
        // A sleeping body is written too when an ancestor body moved its transform.
        if (dynamic ? (b->Body->isActive() || t.ChangeStamp() != b->Stamp) : b->Moved) {
            const btTransform& w = b->Body->getWorldTransform();
            t.SetPositionAndRotation(ToVec(w.getOrigin()), ToQuat(w.getRotation()));
            b->Moved = false;
            // Stamps are taken after the write, so SyncBody does not mistake the world's own write
            // for an outside move. The colliders below the body moved along and are treated alike.
            b->Stamp = t.ChangeStamp();
            for (ColliderState* c : b->Colliders) c->Stamp = c->Component->GetTransform().ChangeStamp();
            PlaceFollowers(*b);
        } else {
            MirrorSleep(*b);
        }
    }
}

void World::BeforeTick(btDynamicsWorld* world, btScalar) {
    static_cast<World*>(world->getWorldUserInfo())->_tickStart = std::chrono::steady_clock::now();
}

void World::AfterTick(btDynamicsWorld* world, btScalar) {
    auto* self = static_cast<World*>(world->getWorldUserInfo());
    // Added once per tick, so a step with four substeps adds four spans, each from BeforeTick to
    // here.
    self->_internalSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - self->_tickStart).count();
}

void World::Guard(BodyState& b) {
    constexpr float MAX_SPEED = PhysicsWorld::MAX_SPEED;
    btRigidBody& body = *b.Body;
    // Bullet takes a body whose bounds overflow out of the simulation; it is guarded back in.
    const bool removed = body.getActivationState() == DISABLE_SIMULATION;
    // Sleeping bodies are passed over, except those Bullet has taken out of the simulation, which
    // do not count as active either.
    if (b.Main.Kind != Motion::Dynamic || !b.Main.InWorld || (!body.isActive() && !removed)) return;
    const btVector3 v = body.getLinearVelocity();
    if (Finite(body.getWorldTransform()) && Finite(v) && Finite(body.getAngularVelocity())) {
        if (v.length2() > MAX_SPEED * MAX_SPEED) {
            if (!b.Warned)
                Log::Warning(NameOf(b) + ": faster than " + std::to_string(static_cast<int>(MAX_SPEED)) +
                             " m/s; slowed to it");
            // Both warnings share this flag, so a body that was slowed and logged does not log
            // again when it later turns non-finite.
            b.Warned = true;
            // Scales the vector and keeps its direction: at twice MAX_SPEED the factor is 0.5.
            body.setLinearVelocity(v * (MAX_SPEED / v.length()));
        }
        // The forced form is needed, since setActivationState and activate leave
        // DISABLE_SIMULATION in place.
        if (removed) body.forceActivationState(ACTIVE_TAG);
        return;
    }
    if (!b.Warned) Log::Warning(NameOf(b) + ": turned non-finite in a step; put back to its last finite state");
    b.Warned = true;
    // Falls back to the state from the end of the last good step, or to the pose of a later
    // placement. Pose and interpolation pose are set together so no velocity is derived from a
    // difference.
    body.setWorldTransform(b.GoodPose);
    body.setInterpolationWorldTransform(b.GoodPose);
    body.setLinearVelocity(b.GoodVelocity);
    body.setAngularVelocity(b.GoodSpin);
    body.setInterpolationLinearVelocity(b.GoodVelocity);
    body.setInterpolationAngularVelocity(b.GoodSpin);
    body.clearForces();
    body.forceActivationState(ACTIVE_TAG);
    // The bounds may have been computed from the bad pose, so they are renewed for the restored
    // one.
    _dynamics->updateSingleAabb(&body);
}

void World::GuardBodies() {
    for (auto& b : _bodies)
        if (b->Body) Guard(*b);
}

void World::SortProjected() {
    _projectionDirty = false;
    _projected.clear();
    for (auto& state : _joints) {
        JointState& j = *state;
        // An infinite projection distance means the joint is not projected.
        if (!j.Constraint || !std::isfinite(j.Component->_projectionDistance)) continue;
        if (j.Component->Kind() == JointKind::Configurable) {
            const auto& cj = static_cast<const ConfigurableJoint&>(*j.Component);
            // With an axis limited or free the anchors may lie apart on purpose, so closing the
            // gap would fight the joint.
            if (cj.XMotion() != JointMotion::Locked || cj.YMotion() != JointMotion::Locked ||
                cj.ZMotion() != JointMotion::Locked)
                continue;
        }
        // The connected body's own joints lead towards the chain's root.
        j.Chain = 0;
        // Counts the joints between this one and the root. For a foot joined to a shin, the shin
        // to a thigh and the thigh to a pelvis, the pelvis joint gets 0, the shin's 1 and the
        // foot's 2. The cap of 64 ends the walk when joints form a ring.
        for (const BodyState* up = j.B; up && j.Chain < 64;) {
            const JointState* next = nullptr;
            for (const JointState* k : up->Joints)
                if (k->A == up && k != &j) next = k;
            if (!next) break;
            up = next->B;
            ++j.Chain;
        }
        _projected.push_back(&j);
    }
    std::stable_sort(_projected.begin(), _projected.end(),
                     [](const JointState* x, const JointState* y) { return x->Chain < y->Chain; });
}

namespace {

/// Moves `body` by `shift` and takes from it any speed along `dir` beyond `other`'s.
void Shift(btRigidBody& body, const btVector3& shift, const btVector3& dir, const btVector3& other) {
    btTransform pose = body.getWorldTransform();
    pose.setOrigin(pose.getOrigin() + shift);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    // Just the parting speed is removed: at 3 along `dir` with the other body at 1, the body drops
    // to 1. Speed that closes the gap is left alone.
    const float parting = (body.getLinearVelocity() - other).dot(dir);
    if (parting > 0) body.setLinearVelocity(body.getLinearVelocity() - dir * parting);
    body.activate(true);
}

} // namespace

// Moves one body until the anchors are no further apart than the limit, and returns whether it
// moved. `moveConnected` chooses the connected body, which must be dynamic; otherwise the joint's
// own body gives way.
bool World::Project(JointState& j, bool moveConnected) {
    if (!j.InWorld || j.A->Main.Kind != Motion::Dynamic) return false;
    btRigidBody& a = *j.A->Body;
    btRigidBody* b = j.B && j.B->Main.Kind == Motion::Dynamic ? j.B->Body.get() : nullptr;
    if (moveConnected && !b) return false;
    const float limit = std::max(0.0f, j.Component->_projectionDistance);
    const btVector3 pa = a.getWorldTransform() * j.PivotA;
    const btVector3 pb = j.B ? j.B->Body->getWorldTransform() * j.PivotB : j.PivotB;
    const btVector3 gap = pa - pb;
    // Also returns for a gap of zero length, so the division below is never by zero.
    if (gap.length2() <= limit * limit) return false;
    const float distance = gap.length();
    const btVector3 dir = gap / distance;
    // Just the excess is closed: 0.3 apart with a limit of 0.1 gives a shift of 0.2.
    const btVector3 shift = dir * (distance - limit);
    // No speed left that parts the anchors further.
    if (moveConnected) Shift(*b, shift, -dir, a.getLinearVelocity());
    else Shift(a, -shift, dir, b ? b->getLinearVelocity() : btVector3(0, 0, 0));
    return true;
}

void World::ProjectJoints() {
    if (_projectionDirty) SortProjected();
    // Chain roots first, each limb pulled back to its parent...
    _pulled.clear();
    for (JointState* j : _projected)
        if (Project(*j, false)) _pulled.push_back(j->A);
    // ...but a limb so pulled into static geometry goes back out, and its parents are pulled to it
    // instead (leaves first, so a foot on the floor lifts the leg above it). A limb the projection left
    // where it was has been pushed out already...
    _pushed.clear();
    // A body pulled by two joints is tested twice; AddPush subtracts what the first test already
    // found.
    for (BodyState* pulled : _pulled)
        if (Pushable(pulled->Main) && pulled->Body->isActive()) TestAgainstStatics(*pulled);
    if (_pushed.empty()) return;
    ApplyPushes();
    // Run in reverse and moving the connected body, so a limb pushed out of the floor drags its
    // parents along one after another up the chain.
    for (auto it = _projected.rbegin(); it != _projected.rend(); ++it) Project(**it, true);
    // ...and what that opened towards the root is closed again.
    for (JointState* j : _projected) Project(*j, false);
}

namespace {

/// Contacts of one body with static geometry: the deepest push out of each static object.
struct StaticContacts final : btCollisionWorld::ContactResultCallback {
    explicit StaticContacts(const btCollisionObject& self) : _self(self) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        const Proxy* proxy = World::ProxyOf(static_cast<const btCollisionObject*>(p->m_clientObject));
        return proxy && SolidStatic(*proxy);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -cp.getDistance();
        if (depth > Deepest) {
            Deepest = depth;
            // Bullet's normal points from B towards A, so it leads this body out when the body is
            // A and is turned round when it is B.
            Out = w0->getCollisionObject() == &_self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
    // Starts at 0, so points that are merely near do not count. One deepest contact is kept over
    // the whole test.
    float Deepest = 0;
    btVector3 Out{0, 0, 0};

private:
    const btCollisionObject& _self;
};

} // namespace

void World::AddPush(BodyState& b, const btVector3& out, float depth) {
    constexpr float SLOP = PhysicsWorld::PUSH_OUT_SLOP;
    // A little overlap is left in place, because resting contacts need it to persist from step to
    // step.
    if (depth <= SLOP) return;
    if (!b.Pushed) {
        b.Pushed = true;
        b.PushOut.setZero();
        _pushed.push_back(&b);
    }
    // Pushes already found for this body count towards this one (a floor split into two boxes).
    const float left = depth - SLOP - out.dot(b.PushOut);
    if (left > 0) b.PushOut += out * left;
}

void World::TestAgainstStatics(BodyState& b) {
    StaticContacts contacts(*b.Body);
    _dynamics->contactTest(b.Body.get(), contacts);
    AddPush(b, contacts.Out, contacts.Deepest);
}

void World::PushOutOfStatics(float dt) {
    _pushed.clear();
    // Bodies that moved more than the slop this step may be inside geometry they had no contact with
    // when it began: each is tested against the static colliders where it is now.
    const float fast = PhysicsWorld::PUSH_OUT_SLOP / dt;
    for (auto& state : _bodies) {
        BodyState& b = *state;
        if (!b.Body || !b.Main.InWorld || !Pushable(b.Main) || !b.Body->isActive()) continue;
        // Both speeds are checked, as a hit may have stopped a fast body and a joint may have sped
        // up a slow one.
        b.Tested = b.PreStepVelocity.length2() > fast * fast || b.Body->getLinearVelocity().length2() > fast * fast;
        if (b.Tested) TestAgainstStatics(b);
    }
    // The others from their contacts of this step, with depths from the poses the step left.
    const int count = _dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const Proxy* p0 = ProxyOf(m->getBody0());
        const Proxy* p1 = ProxyOf(m->getBody1());
        if (!p0 || !p1) continue;
        const bool first = Pushable(*p0) && SolidStatic(*p1);
        if (!first && !(Pushable(*p1) && SolidStatic(*p0))) continue;
        BodyState& b = *(first ? p0 : p1)->Body;
        // Already tested above at its present pose, which covers its contacts too.
        if (b.Tested) continue;
        const btTransform& t0 = m->getBody0()->getWorldTransform();
        const btTransform& t1 = m->getBody1()->getWorldTransform();
        float deepest = 0;
        btVector3 out(0, 0, 0);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& cp = m->getContactPoint(k);
            // The depth is worked out anew from the local contact points, because the stored
            // distance predates the motion of the step. With A's point 0.02 below B's surface and
            // the normal (0, 1, 0), it is 0.02.
            const float depth = -(t0 * cp.m_localPointA - t1 * cp.m_localPointB).dot(cp.m_normalWorldOnB);
            if (depth <= deepest) continue;
            deepest = depth;
            out = first ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        AddPush(b, out, deepest);
    }
    ApplyPushes();
}

void World::ApplyPushes() {
    for (BodyState* b : _pushed) {
        // Reset here so the next AddPush starts from a zero push; ProjectJoints collects pushes
        // again in the same step.
        b->Pushed = false;
        btRigidBody& body = *b->Body;
        btTransform pose = body.getWorldTransform();
        pose.setOrigin(pose.getOrigin() + b->PushOut);
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        const btVector3 dir = b->PushOut.normalized();
        const float into = body.getLinearVelocity().dot(dir);
        // Just the speed into the surface is removed: (3, -2, 0) with an upward push becomes (3,
        // 0, 0), so the body keeps sliding.
        if (into < 0) body.setLinearVelocity(body.getLinearVelocity() - dir * into);
    }
    _pushed.clear();
}

int World::Substeps(float dt) const {
    // Continuous bodies may travel SUBSTEP_TRAVEL per substep, so a fast limb meets what it hits
    // within a substep and the joints hold it to the rest of its body.
    float fastest = 0;
    // Compares squared speeds and takes the root once after the loop.
    for (const auto& b : _bodies)
        if (b->Body && b->Main.InWorld && Pushable(b->Main) && b->Body->isActive())
            fastest = std::max(fastest, b->Body->getLinearVelocity().length2());
    const float travel = std::sqrt(fastest) * dt;
    // Rounded up, so a travel of 2.5 times SUBSTEP_TRAVEL gives 3 substeps. The lower bound covers
    // a world at rest; the upper one limits the cost of very fast bodies.
    return std::clamp(static_cast<int>(std::ceil(travel / PhysicsWorld::SUBSTEP_TRAVEL)), 1,
                      PhysicsWorld::MAX_SUBSTEPS);
}

// Relies on GuardBodies having run earlier in the step, so that what is stored here is finite and
// fit for Guard to restore. Sleeping bodies keep their earlier record.
void World::SaveGoodStates() {
    for (auto& state : _bodies) {
        BodyState& b = *state;
        if (!b.Body || !b.Body->isActive()) continue;
        b.GoodPose = b.Body->getWorldTransform();
        b.GoodVelocity = b.Body->getLinearVelocity();
        b.GoodSpin = b.Body->getAngularVelocity();
    }
}

void World::Step(float dt) {
    if (dt <= 0) return;
    // Must come before the velocities are saved: it may rebuild or move bodies, and the substep
    // count depends on the result.
    SyncFromTransforms();
    SavePreStepVelocities();
    const int substeps = Substeps(dt);
    if (substeps == 1) {
        // With 0 as the substep limit Bullet advances by exactly dt in one tick and carries no
        // time over.
        _dynamics->stepSimulation(dt, 0, dt);
    } else {
        // Fixed substeps; the substep is a hair short so rounding cannot drop the last one. Errors are
        // corrected no faster than in a whole step: joints with their error reduction shared out over
        // the substeps, penetrations by position alone (error reduction over so short a substep would
        // turn a few centimetres into a bounce of metres per second).
        const float substep = dt / static_cast<float>(substeps) * (1 - 1e-6f);
        btContactSolverInfo& solver = _dynamics->getSolverInfo();
        const float threshold = solver.m_splitImpulsePenetrationThreshold;
        solver.m_splitImpulsePenetrationThreshold = 0;
        solver.m_erp = PhysicsWorld::JOINT_ERROR_REDUCTION / static_cast<float>(substeps);
        _dynamics->stepSimulation(dt, substeps, substep);
        // These settings belong to the shared solver info, so they are put back for later steps
        // that use a single tick.
        solver.m_splitImpulsePenetrationThreshold = threshold;
        solver.m_erp = PhysicsWorld::JOINT_ERROR_REDUCTION;
    }
    ++_steps;
    // Comes before the other corrections, which would spread a non-finite pose to connected
    // bodies.
    GuardBodies();
    PushOutOfStatics(dt);
    ProjectJoints();
    // Saved after the corrections, so a later fallback does not bring back a pose inside geometry
    // or a stretched joint.
    SaveGoodStates();
    WriteToTransforms();
    CheckBreaks();
    // Last, because callbacks run user code that may destroy or move objects; by now all poses are
    // written and the step no longer walks its own lists.
    _contacts.Update(*_dispatcher);
}

} // namespace Engine::Physics::Detail
