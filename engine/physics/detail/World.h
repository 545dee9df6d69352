#pragma once
// The Bullet world behind the physics components (internal to the physics facility): the simulated
// bodies and constraints, their building from components, the two-way transform sync and the step.
// World.cpp holds the life cycle, registration, sync and step; BodyBuilder.cpp builds colliders and
// rigidbodies; JointBuilder.cpp builds joints.
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/Shapes.h"

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Collider;
class Transform;
} // namespace Engine

namespace Engine::Physics {
class Joint;
class Rigidbody;
} // namespace Engine::Physics

namespace Engine::Physics::Detail {

enum class Motion : std::uint8_t { Static, Kinematic, Dynamic };

struct BodyState;
struct ColliderState;
struct JointState;

/// One collision object in the Bullet world; its user pointer points back here.
struct Proxy {
    btCollisionObject* Object = nullptr;            // the rigidbody's btRigidBody, or OwnedObject
    std::unique_ptr<btCollisionObject> OwnedObject; // static colliders and followers
    std::unique_ptr<btCollisionShape> Shape;        // the top shape (a compound for several parts)
    std::vector<std::unique_ptr<btCollisionShape>> Parts;
    std::vector<std::unique_ptr<MeshStorage>> Meshes;
    /// Colliders by compound child index (one entry for a plain shape); null once unregistered.
    std::vector<ColliderState*> Colliders;
    BodyState* Body = nullptr; // the rigidbody it moves with, if any
    Motion Kind = Motion::Static;
    bool Trigger = false;
    bool Compound = false;
    bool InWorld = false;
    std::uint32_t LayerBits = 0;                     // union of its colliders' layer bits
    btTransform Offset = btTransform::getIdentity(); // followers: pose in the body's frame

    ColliderState* ColliderAt(int index) const {
        const std::size_t i = Compound ? static_cast<std::size_t>(index) : 0;
        return i < Colliders.size() ? Colliders[i] : nullptr;
    }
};

/// A registered collider.
struct ColliderState {
    Collider* Component = nullptr;
    std::uint64_t Serial = 0;
    BodyState* Owner = nullptr;         // null: static
    Proxy* Where = nullptr;             // the collision object its shape is part of now
    std::unique_ptr<Detail::Proxy> Own; // its own collision object when static
    std::uint64_t Stamp = 0;            // transform change stamp at the last sync
    Vector3 Scale{1};                   // the transform's world scale the shape was built with
    btVector3 Center{0, 0, 0};          // the shape's centre in the transform's frame, scaled
    int Layer = 0;
    bool Dirty = true;
};

/// A registered rigidbody.
struct BodyState {
    Rigidbody* Component = nullptr;
    std::unique_ptr<btRigidBody> Body;
    Proxy Main;
    std::vector<std::unique_ptr<Proxy>> Followers; // triggers and meshes moving with the body
    std::vector<ColliderState*> Colliders;
    std::vector<JointState*> Joints;
    std::uint64_t Stamp = 0;
    Vector3 Scale{1};
    btVector3 PreStepVelocity{0, 0, 0};
    // The last finite state after a step (or a teleport), restored when a step poisons the body.
    btTransform GoodPose = btTransform::getIdentity();
    btVector3 GoodVelocity{0, 0, 0};
    btVector3 GoodSpin{0, 0, 0};
    btVector3 PushOut{0, 0, 0}; // this step's push out of static geometry
    bool Pushed = false;
    bool Tested = false; // fast this step: tested against static geometry
    bool Warned = false; // a poisoned or runaway step was reported once
    int Depth = 0;
    bool Dirty = true;
    bool Moved = false; // a kinematic MovePosition/MoveRotation is pending
};

/// A registered joint.
struct JointState {
    Joint* Component = nullptr;
    std::unique_ptr<btTypedConstraint> Constraint;
    btJointFeedback Feedback;
    BodyState* A = nullptr;
    BodyState* B = nullptr;
    btVector3 PivotA{0, 0, 0}; // the anchor in A's frame
    btVector3 PivotB{0, 0, 0}; // the anchor in B's frame (world space without B)
    int Chain = 0;             // joints between B and the root of its chain, for projection order
    bool Dirty = true;
    bool InWorld = false;
};

/// Global settings that outlive a world.
struct Settings {
    Vector3 Gravity = PhysicsWorld::DEFAULT_GRAVITY;
    bool QueriesHitTriggers = true;
    int SolverIterations = PhysicsWorld::DEFAULT_SOLVER_ITERATIONS;
};

class World {
public:
    static constexpr float SLEEP_LINEAR = PhysicsWorld::SLEEP_LINEAR;
    static constexpr float SLEEP_ANGULAR = PhysicsWorld::SLEEP_ANGULAR;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world, made on first use.
    static World& Get();
    /// The world if one exists.
    static World* Find();
    static void Destroy();
    static Settings& Config();
    /// Bullet worlds alive in the process, over every context.
    static int LiveCount();

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Joint& joint);
    void Unregister(Joint& joint);
    void MarkDirty(Collider& collider);
    /// `structural`: the body must leave and re-enter the world (kinematic switch, collision filter);
    /// otherwise its settings are applied in place at once.
    void MarkDirty(Rigidbody& body, bool structural);
    void MarkDirty(Joint& joint);
    /// Re-applies limits, motors and drives of a built joint.
    void ApplyJointSettings(Joint& joint);
    /// A built hinge's angle in degrees (this body against the connected one), else 0.
    static float HingeAngle(const Joint& joint);

    /// Builds what registrations and changes left pending.
    void Flush();
    /// Pushes transform moves since the last step to the bodies.
    void SyncFromTransforms();
    void Step(float dt);
    /// Adds the frame-loop hook unless it is there.
    void EnsureHook();

    btDiscreteDynamicsWorld& Dynamics() { return *_dynamics; }
    std::uint64_t StepCount() const { return _steps; }
    /// Seconds spent in Bullet's internal steps (between its pre- and post-tick callbacks) since the
    /// world was made or the timing reset.
    double InternalStepSeconds() const { return _internalSeconds; }
    void ResetStepTiming() { _internalSeconds = 0; }
    int BodyCount() const;
    void ApplyGravity();
    void ApplySolverIterations();

    /// The state of a proxy's collision object, or null for objects not made here.
    static Proxy* ProxyOf(const btCollisionObject* object) {
        return object ? static_cast<Proxy*>(object->getUserPointer()) : nullptr;
    }

    // Rigidbody access for the component.
    void Teleport(BodyState& body, const Vector3& position, const Quaternion& rotation);
    void MoveKinematic(BodyState& body, const btTransform& target);

private:
    BodyState* FindOwner(const Collider& collider) const;
    void Assign(ColliderState& collider);
    void RebuildStatic(ColliderState& collider);
    void RebuildBody(BodyState& body);
    void RemoveBody(BodyState& body);
    void AddProxy(Proxy& proxy);
    void RemoveProxy(Proxy& proxy);
    void ApplyFilter(Proxy& proxy) const;
    void ConfigureBody(BodyState& body, bool firstBuild);
    void RebuildJoint(JointState& joint);
    void RemoveJoint(JointState& joint);
    void AddJoint(JointState& joint);
    void SortWriteOrder();
    void SavePreStepVelocities();
    void WriteToTransforms();
    void PlaceFollowers(BodyState& body);
    void MirrorSleep(BodyState& body);
    void PlaceBody(BodyState& body, const btTransform& pose);
    void SyncBody(BodyState& body);
    void SyncStatic(ColliderState& collider);
    void MoveChild(BodyState& body, ColliderState& collider);
    void CheckBreaks();
    /// Puts a non-finite body back to its last finite state and slows one faster than MAX_SPEED.
    void Guard(BodyState& body);
    // After the simulation's step, in this order.
    void GuardBodies();
    void PushOutOfStatics(float dt);
    void ProjectJoints();
    /// Moves the joint's body (or, with `moveConnected`, the connected one) so the anchors are within
    /// the projection distance; true when it moved one.
    bool Project(JointState& joint, bool moveConnected);
    void AddPush(BodyState& body, const btVector3& out, float depth);
    /// Adds the push out of the static geometry the body is in now.
    void TestAgainstStatics(BodyState& body);
    void ApplyPushes();
    /// Substeps for this step: enough that no continuous body travels more than SUBSTEP_TRAVEL in one.
    int Substeps(float dt) const;
    void SaveGoodStates();
    void SortProjected();
    static void BeforeTick(btDynamicsWorld* world, btScalar dt);
    static void AfterTick(btDynamicsWorld* world, btScalar dt);

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    ContactTracker _contacts;

    std::vector<std::unique_ptr<ColliderState>> _colliders; // registration order
    std::vector<std::unique_ptr<BodyState>> _bodies;
    std::vector<std::unique_ptr<JointState>> _joints;
    std::vector<BodyState*> _writeOrder; // dynamic and kinematic bodies, parents before children
    std::vector<JointState*> _projected; // joints with a projection distance, chain roots first
    std::vector<BodyState*> _pushed;
    std::vector<BodyState*> _pulled; // limbs the last projection pass moved
    std::uint64_t _nextSerial = 1;
    std::uint64_t _steps = 0;
    bool _dirty = false;
    bool _orderDirty = false;
    bool _projectionDirty = false;
    int _hookId = 0;
    double _internalSeconds = 0;
    std::chrono::steady_clock::time_point _tickStart;
};

} // namespace Engine::Physics::Detail
