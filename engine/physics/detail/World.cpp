#include "engine/physics/detail/World.h"

#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Convert.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>

namespace Engine::Physics::Detail {
namespace {

constexpr float MIN_MASS = 1e-7f;
constexpr float JOINT_ERROR_REDUCTION = 0.5f;
constexpr float CONTACT_ERROR_REDUCTION = 0.3f;

// A plain pointer: the world is only destroyed by Destroy(), never by static destruction at exit, so
// components freed late at exit still find it and the frame hooks it removes still exist.
World*& Instance() {
    static World* world = nullptr;
    return world;
}

std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 1u; }

btTransform PoseOf(const Transform& t) { return ToBt(t.Position(), t.Rotation()); }

/// Bullet scales velocity by (1 - d)^dt each step; this d gives 1 / (1 + drag·dt) per step.
float DampingFactor(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

const PhysicsMaterial* MaterialAt(const btCollisionObject* object, int index) {
    const Proxy* proxy = World::ProxyOf(object);
    const ColliderState* c = proxy ? proxy->ColliderAt(index) : nullptr;
    return c && c->Component ? c->Component->Material().get() : nullptr;
}

float FrictionOf(const PhysicsMaterial* m) { return m ? m->DynamicFriction : 0.6f; }
float BounceOf(const PhysicsMaterial* m) { return m ? m->Bounciness : 0.0f; }
CombineMode FrictionModeOf(const PhysicsMaterial* m) { return m ? m->FrictionCombine : CombineMode::Average; }
CombineMode BounceModeOf(const PhysicsMaterial* m) { return m ? m->BounceCombine : CombineMode::Average; }

// Material combination. Objects not made by the engine keep Bullet's own rule (the product).
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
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
    const PhysicsMaterial* a = MaterialAt(w0->getCollisionObject(), index0);
    const PhysicsMaterial* b = MaterialAt(w1->getCollisionObject(), index1);
    cp.m_combinedFriction = PhysicsMaterial::Combine(FrictionOf(a), FrictionModeOf(a), FrictionOf(b), FrictionModeOf(b));
    cp.m_combinedRestitution = PhysicsMaterial::Combine(BounceOf(a), BounceModeOf(a), BounceOf(b), BounceModeOf(b));
    return true;
}

/// Broadphase pairs: the layer matrix (group/mask), at least one dynamic side, no trigger-trigger
/// pairs and no pairs within one rigidbody.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const Proxy* a = World::ProxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Proxy* b = World::ProxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        if (a->Kind != Motion::Dynamic && b->Kind != Motion::Dynamic) return false;
        if (a->Trigger && b->Trigger) return false;
        return !(a->Body && a->Body == b->Body);
    }
};

struct SavedCallbacks {
    CalculateCombinedCallback Friction = nullptr;
    CalculateCombinedCallback Restitution = nullptr;
    ContactAddedCallback Added = nullptr;
};
SavedCallbacks g_saved;

/// An orthonormal basis whose column `primaryColumn` is `primary` and the next column lies along
/// `secondary` made perpendicular.
btMatrix3x3 BasisFrom(btVector3 primary, btVector3 secondary, int primaryColumn) {
    primary = primary.fuzzyZero() ? btVector3(1, 0, 0) : primary.normalized();
    secondary -= primary * primary.dot(secondary);
    if (secondary.length2() < 1e-8f) {
        btVector3 p, q;
        btPlaneSpace1(primary, p, q);
        secondary = p;
    }
    secondary.normalize();
    const btVector3 third = primary.cross(secondary);
    btVector3 cols[3];
    cols[primaryColumn] = primary;
    cols[(primaryColumn + 1) % 3] = secondary;
    cols[(primaryColumn + 2) % 3] = third;
    return btMatrix3x3(cols[0].x(), cols[1].x(), cols[2].x(), cols[0].y(), cols[1].y(), cols[2].y(), cols[0].z(),
                       cols[1].z(), cols[2].z());
}

bool IsFinite(float v) { return std::isfinite(v); }

} // namespace

// ---- life cycle ---------------------------------------------------------------------------------

World::World() {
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
    // Joints correct half their position error per step (Bullet's 0.2 lets a swinging pendulum stretch
    // by about 1.6 %, 0.5 by about 0.7 %); contacts 0.3 (0.2 leaves a 10-box stack 1.2 cm compressed
    // at 15 iterations, 0.3 about 0.75 cm; more starts to bounce).
    _dynamics->getSolverInfo().m_erp = JOINT_ERROR_REDUCTION;
    _dynamics->getSolverInfo().m_erp2 = CONTACT_ERROR_REDUCTION;
    ApplyGravity();
    ApplySolverIterations();
    g_saved = {gCalculateCombinedFrictionCallback, gCalculateCombinedRestitutionCallback, gContactAddedCallback};
    gCalculateCombinedFrictionCallback = &CombinedFriction;
    gCalculateCombinedRestitutionCallback = &CombinedRestitution;
    gContactAddedCallback = &PartMaterials;
}

World::~World() {
    if (_hookId) PhaseHooks::Remove(_hookId);
    _contacts.Clear();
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
    _dynamics.reset();
    _filter.reset();
    _solver.reset();
    _broadphase.reset();
    _dispatcher.reset();
    _configuration.reset();
    gCalculateCombinedFrictionCallback = g_saved.Friction;
    gCalculateCombinedRestitutionCallback = g_saved.Restitution;
    gContactAddedCallback = g_saved.Added;
}

World& World::Get() {
    World*& w = Instance();
    if (!w) w = new World();
    w->EnsureHook();
    return *w;
}

World* World::Find() { return Instance(); }

void World::Destroy() {
    World* w = Instance();
    Instance() = nullptr;
    delete w;
}

Settings& World::Config() {
    static Settings settings;
    return settings;
}

void World::EnsureHook() {
    // Tests clear every hook between cases; the world puts its own back when it is missing.
    PhaseHooks::EnsureAdded(
        _hookId, FramePhase::PhysicsStep, 0,
        [] {
            if (World* w = World::Find()) w->Step(Time::FixedDeltaTime());
        },
        "Physics step");
}

void World::ApplyGravity() { _dynamics->setGravity(ToBt(Config().Gravity)); }

void World::ApplySolverIterations() { _dynamics->getSolverInfo().m_numIterations = std::max(1, Config().SolverIterations); }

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
    _contacts.Forget(c);
    if (c->Own) RemoveProxy(*c->Own);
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
    RemoveBody(*b);
    for (JointState* j : b->Joints) {
        RemoveJoint(*j);
        BodyState* other = j->A == b ? j->B : j->A;
        if (other) std::erase(other->Joints, j);
        j->Constraint.reset();
        j->A = j->B = nullptr;
        j->Dirty = true;
    }
    for (ColliderState* c : b->Colliders) {
        c->Owner = nullptr;
        c->Where = nullptr;
        c->Dirty = true;
    }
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
    if (j->A) std::erase(j->A->Joints, j);
    if (j->B) std::erase(j->B->Joints, j);
    joint._state = nullptr;
    std::erase_if(_joints, [j](const auto& p) { return p.get() == j; });
}

void World::MarkDirty(Collider& collider) {
    if (!collider._state) return;
    collider._state->Dirty = true;
    _dirty = true;
}

void World::MarkDirty(Rigidbody& body, bool structural) {
    BodyState* b = body._state;
    if (!b) return;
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
    _dirty = false;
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
    if (c.Own) {
        RemoveProxy(*c.Own);
        c.Own.reset();
    }
}

void World::AddProxy(Proxy& p) {
    if (p.InWorld || !p.Object) return;
    std::uint32_t group = 0, mask = 0;
    for (const ColliderState* c : p.Colliders) {
        if (!c) continue;
        group |= LayerBit(c->Layer);
        mask |= LayerTable::Main().CollisionMask(c->Layer);
    }
    if (p.Colliders.empty()) group = LayerBit(p.Body ? p.Body->Component->gameObject()->Layer() : 0);
    if (p.Body && !p.Body->Component->_detectCollisions) mask = 0;
    p.LayerBits = group;
    if (btRigidBody* rb = btRigidBody::upcast(p.Object))
        _dynamics->addRigidBody(rb, static_cast<int>(group), static_cast<int>(mask));
    else
        _dynamics->addCollisionObject(p.Object, static_cast<int>(group), static_cast<int>(mask));
    p.InWorld = true;
}

void World::RemoveProxy(Proxy& p) {
    if (!p.InWorld) return;
    if (btRigidBody* rb = btRigidBody::upcast(p.Object)) _dynamics->removeRigidBody(rb);
    else _dynamics->removeCollisionObject(p.Object);
    p.InWorld = false;
}

namespace {

/// Friction and bounce of an object from the material of its first collider.
void ApplyMaterial(btCollisionObject& object, const Proxy& p) {
    const PhysicsMaterial* first = nullptr;
    bool mixed = false;
    for (std::size_t i = 0; i < p.Colliders.size(); ++i) {
        const PhysicsMaterial* m = p.Colliders[i] ? p.Colliders[i]->Component->Material().get() : nullptr;
        if (i == 0) first = m;
        else if (m != first) mixed = true;
    }
    object.setFriction(FrictionOf(first));
    object.setRestitution(BounceOf(first));
    int flags = object.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (mixed) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    object.setCollisionFlags(flags);
}

} // namespace

void World::RebuildStatic(ColliderState& c) {
    c.Dirty = false;
    if (c.Own) {
        RemoveProxy(*c.Own);
        c.Own.reset();
    }
    c.Where = nullptr;
    const Transform& t = c.Component->GetTransform();
    c.Scale = t.LossyScale();
    BuiltShape built = BuildShape(c.Component->Shape(), c.Scale);
    c.Stamp = t.ChangeStamp();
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
    o.setWorldTransform(PoseOf(t) * btTransform(btQuaternion::getIdentity(), c.Center));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (p->Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setActivationState(ISLAND_SLEEPING);
    o.setUserPointer(p.get());
    ApplyMaterial(o, *p);
    c.Where = p.get();
    c.Own = std::move(p);
    AddProxy(*c.Own);
}

void World::RemoveBody(BodyState& b) {
    for (JointState* j : b.Joints) RemoveJoint(*j);
    for (auto& f : b.Followers) RemoveProxy(*f);
    RemoveProxy(b.Main);
}

void World::RebuildBody(BodyState& b) {
    b.Dirty = false;
    RemoveBody(b);
    Transform& t = b.Component->GetTransform();
    const btTransform pose = PoseOf(t);
    const btTransform toBody = pose.inverse();
    b.Scale = t.LossyScale();
    b.Depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++b.Depth;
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
    const bool direct = solids.size() == 1 && &solids[0].first->Component->GetTransform() == &t &&
                        solids[0].second.Center.fuzzyZero();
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
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape.get());
        b.Body = std::make_unique<btRigidBody>(info);
        b.Body->setUserPointer(&main);
        main.Object = b.Body.get();
    } else {
        b.Body->setCollisionShape(shape.get());
    }
    main.Shape = std::move(shape);
    b.Body->setWorldTransform(pose);
    b.Body->setInterpolationWorldTransform(pose);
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
        p->Offset = toBody * PoseOf(c->Component->GetTransform()) * btTransform(btQuaternion::getIdentity(), c->Center);
        btCollisionObject& o = *p->Object;
        o.setCollisionShape(p->Shape.get());
        int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        if (p->Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        o.setActivationState(main.Kind == Motion::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        o.setUserPointer(p.get());
        ApplyMaterial(o, *p);
        b.Body->setIgnoreCollisionCheck(&o, true);
        c->Where = p.get();
        b.Followers.push_back(std::move(p));
    }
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
        if (!compound || compound->getNumChildShapes() > 0) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        if (inertia.length2() < 1e-12f) inertia = btVector3(1, 1, 1) * (mass / 6.0f); // a 1 m cube
    }
    body.setMassProps(kinematic ? 0 : mass, inertia);
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    const float dt = Time::FixedDeltaTime();
    body.setDamping(DampingFactor(r._drag, dt), DampingFactor(r._angularDrag, dt));
    if (r._useGravity && !kinematic) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(Config().Gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    const auto c = r._constraints;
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
        const float smallest = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
        body.setCcdMotionThreshold(0.5f * smallest);
        body.setCcdSweptSphereRadius(0.9f * smallest);
    } else {
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
    }
    body.setSleepingThresholds(SLEEP_LINEAR, SLEEP_ANGULAR);
    if (firstBuild) {
        body.setLinearVelocity(ToBt(r._velocity));
        body.setAngularVelocity(ToBt(r._angularVelocity));
    }
    if (kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    ApplyMaterial(body, b.Main);
}

void World::SortWriteOrder() {
    _orderDirty = false;
    _writeOrder.clear();
    for (auto& b : _bodies) _writeOrder.push_back(b.get());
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
    if (j.InWorld || !j.Constraint || !j.A || !j.A->Main.InWorld || (j.B && !j.B->Main.InWorld)) return;
    _dynamics->addConstraint(j.Constraint.get(), !j.Component->_enableCollision);
    j.InWorld = true;
}

void World::RebuildJoint(JointState& j) {
    j.Dirty = false;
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
    if (!joint._connectedBody.Id().IsNull() && (!other || !other->_state || !other->_state->Body)) return;
    if (other == own) {
        Log::Warning("Joint \"" + joint.gameObject()->Name() + "\" is connected to its own rigidbody");
        return;
    }
    BodyState* a = own->_state;
    BodyState* b = other ? other->_state : nullptr;
    btRigidBody& ra = *a->Body;
    btRigidBody& rb = b ? *b->Body : btTypedConstraint::getFixedBody();
    const btTransform ta = ra.getWorldTransform();
    const btTransform tb = b ? rb.getWorldTransform() : btTransform::getIdentity();
    const btVector3 pivotA = ToBt(joint._anchor * own->GetTransform().LossyScale());
    const btVector3 worldPivot = ta * pivotA;
    btVector3 pivotB;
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
        j.Constraint = std::make_unique<btGeneric6DofSpring2Constraint>(ra, rb, fa, fb, RO_XYZ);
        break;
    }
    }
    j.A = a;
    j.B = b;
    j.PivotA = pivotA;
    a->Joints.push_back(&j);
    if (b) b->Joints.push_back(&j);
    if (IsFinite(joint._breakForce) || IsFinite(joint._breakTorque)) {
        j.Constraint->setJointFeedback(&j.Feedback);
        j.Constraint->enableFeedback(true);
    }
    ApplyJointSettings(joint);
    AddJoint(j);
}

void World::ApplyJointSettings(Joint& joint) {
    JointState* j = joint._state;
    if (!j || !j->Constraint) return;
    const float dt = Time::FixedDeltaTime();
    switch (joint.Kind()) {
    case JointKind::Hinge: {
        auto& h = static_cast<const HingeJoint&>(joint);
        auto* c = static_cast<btHingeConstraint*>(j->Constraint.get());
        if (h.UseLimits()) c->setLimit(h.MinAngle() * Math::DEG2RAD, h.MaxAngle() * Math::DEG2RAD);
        else c->setLimit(1, -1);
        c->enableAngularMotor(h.UseMotor(), h.MotorVelocity() * Math::DEG2RAD, h.MotorForce() * dt);
        break;
    }
    case JointKind::Configurable: {
        auto& cj = static_cast<const ConfigurableJoint&>(joint);
        auto* c = static_cast<btGeneric6DofSpring2Constraint*>(j->Constraint.get());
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
        const JointDrive drives[6] = {cj.XDrive(), cj.YDrive(), cj.ZDrive(), cj.AngularXDrive(), cj.AngularYZDrive(),
                                      cj.AngularYZDrive()};
        const Vector3 target = cj.TargetPosition();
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
    if (j->A) j->A->Body->activate(true);
    if (j->B) j->B->Body->activate(true);
}

float World::HingeAngle(const Joint& joint) {
    const JointState* j = joint._state;
    if (!j || !j->Constraint || joint.Kind() != JointKind::Hinge) return 0;
    return static_cast<btHingeConstraint*>(j->Constraint.get())->getHingeAngle() * Math::RAD2DEG;
}

void World::CheckBreaks() {
    for (std::size_t i = 0; i < _joints.size(); ++i) {
        JointState& j = *_joints[i];
        if (!j.InWorld || !j.Constraint->getJointFeedback()) continue;
        Joint& joint = *j.Component;
        const btVector3 force = j.Feedback.m_appliedForceBodyA;
        // Torque about the joint's anchor rather than about the body's origin.
        const btVector3 arm = j.A->Body->getWorldTransform() * j.PivotA - j.A->Body->getCenterOfMassPosition();
        const btVector3 torque = j.Feedback.m_appliedTorqueBodyA - arm.cross(force);
        if (force.length() <= joint._breakForce && torque.length() <= joint._breakTorque) continue;
        RemoveJoint(j);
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
        o.setWorldTransform(pose * f->Offset);
        o.setInterpolationWorldTransform(o.getWorldTransform());
    }
    MirrorSleep(b);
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
    if (b.Main.Kind == Motion::Dynamic) b.Body->activate(true);
    if (b.Main.InWorld) _dynamics->updateSingleAabb(b.Body.get());
    PlaceFollowers(b);
}

void World::Teleport(BodyState& b, const Vector3& position, const Quaternion& rotation) {
    if (!b.Body) return;
    PlaceBody(b, ToBt(position, rotation));
    b.Stamp = b.Component->GetTransform().ChangeStamp();
    for (ColliderState* c : b.Colliders) c->Stamp = c->Component->GetTransform().ChangeStamp();
}

void World::MoveKinematic(BodyState& b, const btTransform& target) {
    if (!b.Body) return;
    b.Body->setWorldTransform(target); // the step turns the difference into velocity
    b.Moved = true;
    PlaceFollowers(b);
}

namespace {

bool Differs(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() > 1e-10f || a.getRotation().angleShortestPath(b.getRotation()) > 1e-5f;
}

} // namespace

void World::MoveChild(BodyState& b, ColliderState& c) {
    const btTransform local = b.Body->getWorldTransform().inverse() * PoseOf(c.Component->GetTransform()) *
                              btTransform(btQuaternion::getIdentity(), c.Center);
    if (c.Where == &b.Main) {
        auto* compound = b.Main.Compound ? static_cast<btCompoundShape*>(b.Main.Shape.get()) : nullptr;
        const auto it = std::find(b.Main.Colliders.begin(), b.Main.Colliders.end(), &c);
        if (!compound || it == b.Main.Colliders.end()) {
            b.Dirty = _dirty = true;
            return;
        }
        const int index = static_cast<int>(it - b.Main.Colliders.begin());
        if (!Differs(compound->getChildTransform(index), local)) return;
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
    if (stamp != b.Stamp) {
        b.Stamp = stamp;
        if (t.LossyScale() != b.Scale) {
            b.Dirty = _dirty = true;
            return;
        }
        PlaceBody(b, PoseOf(t));
    }
    for (ColliderState* c : b.Colliders) {
        if (c->Component->Layer() != c->Layer) {
            c->Layer = c->Component->Layer();
            b.Dirty = _dirty = true;
        }
        const Transform& ct = c->Component->GetTransform();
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
    c.Stamp = stamp;
    if (t.LossyScale() != c.Scale) {
        c.Dirty = _dirty = true;
        return;
    }
    if (!c.Own) return;
    btCollisionObject& o = *c.Own->Object;
    o.setWorldTransform(PoseOf(t) * btTransform(btQuaternion::getIdentity(), c.Center));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    if (c.Own->InWorld) _dynamics->updateSingleAabb(&o);
}

void World::SyncFromTransforms() {
    Flush();
    for (auto& b : _bodies)
        if (b->Body) SyncBody(*b);
    for (auto& c : _colliders)
        if (!c->Owner) SyncStatic(*c);
    Flush();
}

void World::SavePreStepVelocities() {
    for (auto& b : _bodies)
        if (b->Body) b->PreStepVelocity = b->Body->getLinearVelocity();
}

void World::WriteToTransforms() {
    for (BodyState* b : _writeOrder) {
        if (!b->Body || !b->Main.InWorld) continue;
        Transform& t = b->Component->GetTransform();
        const bool dynamic = b->Main.Kind == Motion::Dynamic;
        // A sleeping body is written too when an ancestor body moved its transform.
        if (dynamic ? (b->Body->isActive() || t.ChangeStamp() != b->Stamp) : b->Moved) {
            const btTransform& w = b->Body->getWorldTransform();
            t.SetPositionAndRotation(ToVec(w.getOrigin()), ToQuat(w.getRotation()));
            b->Moved = false;
            b->Stamp = t.ChangeStamp();
            for (ColliderState* c : b->Colliders) c->Stamp = c->Component->GetTransform().ChangeStamp();
            PlaceFollowers(*b);
        } else {
            MirrorSleep(*b);
        }
    }
}

void World::Step(float dt) {
    if (dt <= 0) return;
    SyncFromTransforms();
    SavePreStepVelocities();
    _dynamics->stepSimulation(dt, 0, dt);
    ++_steps;
    WriteToTransforms();
    CheckBreaks();
    _contacts.Update(*_dispatcher);
}

} // namespace Engine::Physics::Detail
