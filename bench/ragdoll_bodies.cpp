// Ragdoll bodies benchmark: the whole frame work of humanoid bodies against bare Bullet stepping the
// same rigid bodies, shapes and joints without any drive, in one process, plain steady_clock timing;
// each figure is the best of a few rounds.
//
// Scenes, 1000 steps of 0.02 s:
//   20 bodies  twenty living bodies standing in a grid, balancing.
//   40 bodies  the same twenty plus twenty dead ones in four piles of five (dead from the start).
// Each body is an active ragdoll with its animator, an aim rig, pins and muscles, balance and
// procedural legs.
//   full  one frame per physics step: animators, rig evaluation, ragdoll target capture, pins and
//         muscles, balance, legs, the engine's physics layer and step, and the rest of the frame.
//   bare  btDiscreteDynamicsWorld::stepSimulation on a copy of the engine's Bullet world taken right
//         after the bodies were built (static colliders, shapes, masses, materials, damping, filters,
//         joints and limits, solver settings), no drive, then the poses of the active bodies copied out.
//         Undriven, the living bodies fold up where they stand.
// The bodies: by default "pistolman" from content, made by the game's object factory in the sandbox
// level (its own entities removed first; the dead ones die the game's way, their health forced to 0),
// one frame being Application::Frame. With --builder, or when the content bodies cannot be made: the
// engine's HumanoidRagdollBuilder on a ground box, with a looping idle and an aim rig added in code, one
// frame being FrameLoop::RunFrame. The living bodies of the full run are checked to be still standing.
// Goals: full/bare <= 1.5 and a 20-body frame within 4 ms on one core. Nothing asserts them.
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Projectile/ProjectileEntity.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Installer/InstallerScope.h"

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/World.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/BalanceBehaviour.h"
#include "engine/ragdoll/HumanoidRagdollBuilder.h"
#include "engine/ragdoll/ProceduralLegs.h"
#include "engine/ragdoll/RagdollTypes.h"
#include "engine/rigging/MultiAimConstraint.h"
#include "engine/rigging/Rig.h"
#include "engine/rigging/RigBuilder.h"
#include "engine/rigging/RiggingTypes.h"
#include "engine/runtime/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

using namespace Engine;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int STEPS = 1000;
constexpr float DT = 0.02f;
constexpr int ROUNDS = 2;
constexpr int LIVING = 20;
constexpr int PILES = 4;
constexpr int PILE_HEIGHT = 5;
constexpr const char* BODY_KEY = "pistolman";

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

volatile double g_sink = 0;

/// Where every body of a scene starts, and whether it is alive.
struct Placement {
    Vector3 Position;
    Quaternion Rotation;
    bool Alive;
};

std::vector<Placement> MakeLayout(bool withDead) {
    std::vector<Placement> out;
    for (int i = 0; i < LIVING; ++i) {
        const float x = -6.0f + 3.0f * static_cast<float>(i % 5);
        const float z = -3.0f + 3.0f * static_cast<float>(i / 5);
        out.push_back({{x, 0, z}, Math::AngleAxis(static_cast<float>(i * 17 % 40) - 20, Math::Up), true});
    }
    if (!withDead) return out;
    for (int p = 0; p < PILES; ++p) {
        const Vector3 centre(-7.5f + 5.0f * static_cast<float>(p), 0, -12);
        for (int k = 0; k < PILE_HEIGHT; ++k) {
            // Lying on the back, head and feet alternating between levels, centred over the pile.
            const Quaternion rot = Math::AngleAxis(static_cast<float>(k) * 90.0f + 10.0f * static_cast<float>(p), Math::Up) *
                                   Math::AngleAxis(-90, Math::Right);
            const Vector3 feet = centre + Vector3(0, 0.2f + 0.38f * static_cast<float>(k), 0) - rot * Vector3(0, 0.9f, 0);
            out.push_back({feet, rot, false});
        }
    }
    return out;
}

// ---- bodies --------------------------------------------------------------------------------------

/// A looping idle for the builder's skeleton: the spine and head sway, the arms breathe.
std::shared_ptr<Anim::AnimatorController> IdleController() {
    auto sway = [](const std::string& bone, const Vector3& amplitude) {
        Anim::BoneCurve c;
        c.Bone = bone;
        c.Rotation = {Anim::RotationKey{0, Vector3(0), {}, {}}, Anim::RotationKey{1, amplitude, {}, {}},
                      Anim::RotationKey{2, Vector3(0), {}, {}}};
        return c;
    };
    auto clip = std::make_shared<Anim::AnimationClip>();
    clip->SetName("BenchIdle");
    clip->Length = 2;
    clip->Loop = true;
    clip->Bones = {sway("Spine", {3, 0, 0}), sway("Head", {-3, 4, 0}), sway("LeftUpperArm", {0, 0, -8}),
                   sway("RightUpperArm", {0, 0, 8})};
    clip->OnLoaded();
    auto controller = std::make_shared<Anim::AnimatorController>();
    controller->SetName("BenchBody");
    Anim::AnimatorParameter impact;
    impact.Name = "Impact";
    impact.Type = Anim::ParameterType::Trigger;
    controller->Parameters = {impact};
    Anim::AnimatorLayer layer;
    Anim::AnimatorState idle;
    idle.Name = "Idle";
    idle.Clip = clip;
    layer.States = {idle};
    controller->Layers.push_back(layer);
    return controller;
}

/// A builder ragdoll with an animator, an aim rig on the spine and head, balance and legs.
Ragdoll::ActiveRagdoll* BuildBuilderBody(const Placement& p, const std::shared_ptr<Anim::AnimatorController>& controller) {
    using B = Ragdoll::HumanoidRagdollBuilder;
    const Ragdoll::HumanoidRagdoll h = B::Build(p.Position, p.Rotation);
    Transform& target = h.Target->GetTransform();
    auto* animator = h.Target->AddComponent<Anim::Animator>();
    animator->Controller = controller;

    GameObject* look = GameObject::Create("LookTarget");
    look->GetTransform().SetParent(&target);
    look->GetTransform().SetPositionAndRotation(p.Position + p.Rotation * Vector3(0.5f, 1.6f, 5), p.Rotation);
    GameObject* rigObject = GameObject::Create("Aim");
    rigObject->GetTransform().SetParent(&target, false);
    auto* rig = rigObject->AddComponent<Rigging::Rig>();
    rig->SetRigName("aim");
    auto* aim = rigObject->AddComponent<Rigging::MultiAimConstraint>();
    aim->AddBone(h.Ragdoll->Muscles[B::SPINE].Target.Get(), 0.3f);
    aim->AddBone(h.Ragdoll->Muscles[B::HEAD].Target.Get(), 0.7f);
    aim->SetTarget(&look->GetTransform());
    aim->SetMaxAngle(30);
    h.Target->AddComponent<Rigging::RigBuilder>()->AddLayer(rig);

    h.Root->AddComponent<Ragdoll::BalanceBehaviour>();
    auto* legs = h.Root->AddComponent<Ragdoll::ProceduralLegs>();
    legs->LeftFoot = B::LEFT_FOOT;
    legs->RightFoot = B::RIGHT_FOOT;
    legs->Hips = B::PELVIS;
    legs->StepBody = h.Ragdoll->Muscles[B::PELVIS].Body;
    if (!p.Alive) h.Ragdoll->Kill();
    return h.Ragdoll;
}

/// Makes the bodies of a scene (answering each body's ragdoll) and runs one frame of it.
struct BodySource {
    std::function<std::vector<Ragdoll::ActiveRagdoll*>(const std::vector<Placement>&)> Make;
    std::function<void()> Frame;
    explicit operator bool() const { return static_cast<bool>(Make); }
};

void ResetEngineScene() {
    SceneManager::Reset();
    Physics::PhysicsWorld::Reset();
    PhaseHooks::Clear();
    Time::Reset(std::make_shared<ManualClock>());
    FrameLoop::ResetAccumulator();
}

void AddGround() {
    GameObject* ground = GameObject::Create("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<Physics::BoxCollider>()->SetSize({200, 1, 200});
}

BodySource BuilderSource() {
    BodySource source;
    source.Frame = [] { FrameLoop::RunFrame(DT); };
    source.Make = [](const std::vector<Placement>& layout) {
        Physics::RegisterTypes();
        Anim::RegisterTypes();
        Rigging::RegisterTypes();
        Ragdoll::RegisterTypes();
        ResetEngineScene();
        AddGround();
        const auto controller = IdleController();
        std::vector<Ragdoll::ActiveRagdoll*> out;
        for (const Placement& p : layout) out.push_back(BuildBuilderBody(p, controller));
        return out;
    };
    return source;
}

// Content bodies: the game started headless from content/, the level's own entities removed, then the
// bodies made by the object factory of the play scene.

std::shared_ptr<Di::Container> SandboxContainer() {
    for (auto* scope : SceneManager::FindObjectsOfType<Installer::InstallerScope>())
        if (!scope->IsProjectRoot()) return scope->GetContainer();
    return nullptr;
}

bool StartGame() {
    ApplicationOptions options;
    options.Headless = true;
    const char* dir = std::getenv("CONTENT_DIR");
    options.ContentRoot = dir ? dir : "content";
    if (!Application::Start(options, &Game::RegisterTypes)) return false;
    for (int i = 0; i < 60; ++i) {
        Application::Frame(1.0f / 60.0f);
        if (SceneManager::ActiveScene() && SceneManager::ActiveScene()->Name() == "Sandbox-Base") {
            Application::Frame(1.0f / 60.0f); // spawn points act in the first frame
            return true;
        }
    }
    return false;
}

/// Removes every entity of the level (its own bodies and props would otherwise be counted) but the
/// pooled bullets, and lets the frame end destroy them.
void ClearLevel(Core::Entity::Repository::IEntityRepository& repository) {
    std::vector<Core::Entity::EntityContext*> level;
    for (auto* e : repository.EntityContexts())
        if (!dynamic_cast<Core::Projectile::ProjectileEntity*>(e)) level.push_back(e);
    for (auto* e : level) Core::Factory::DiscardEntity(*e, repository);
    Application::Frame(DT);
}

BodySource ContentSource(std::shared_ptr<Core::Factory::IObjectFactory> factory,
                         std::shared_ptr<Core::Entity::Repository::IEntityRepository> repository) {
    BodySource source;
    source.Frame = [] { Application::Frame(DT); };
    source.Make = [factory, repository](const std::vector<Placement>& layout) {
        ClearLevel(*repository);
        std::vector<Ragdoll::ActiveRagdoll*> out;
        for (const Placement& p : layout) {
            Core::Entity::EntityContext* body = factory->CreateObject(BODY_KEY, p.Position, p.Rotation);
            auto* ragdoll = body ? body->GetGameObject().GetComponentInChildren<Ragdoll::ActiveRagdoll>() : nullptr;
            if (!ragdoll) throw std::runtime_error(std::string("\"") + BODY_KEY + "\" has no active ragdoll");
            // The game's own death: health gone, ragdoll dead, weights tweened to limp.
            if (auto* character = dynamic_cast<Core::Entity::Characters::CharacterContext*>(body); character && !p.Alive)
                character->Health().ForceDeath();
            else if (!p.Alive)
                ragdoll->Kill();
            out.push_back(ragdoll);
        }
        return out;
    };
    return source;
}

// ---- bare Bullet, a copy of the engine's world ---------------------------------------------------

struct BareWorld {
    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    btDiscreteDynamicsWorld World{&Dispatcher, &Broadphase, &Solver, &Configuration};
    std::vector<std::unique_ptr<btCollisionShape>> Shapes;
    std::vector<std::unique_ptr<btCollisionObject>> Objects;
    std::vector<btRigidBody*> Bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> Joints;
    std::vector<btTransform> Poses;

    explicit BareWorld(btDiscreteDynamicsWorld& source) {
        World.getSolverInfo() = source.getSolverInfo();
        World.setGravity(source.getGravity());
        World.setForceUpdateAllAabbs(source.getForceUpdateAllAabbs());
        std::unordered_map<const btCollisionObject*, btRigidBody*> map;
        const auto& objects = source.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) CopyObject(*objects[i], map);
        for (int i = 0; i < source.getNumConstraints(); ++i) CopyConstraint(*source.getConstraint(i), map);
        Poses.resize(Bodies.size());
    }
    ~BareWorld() {
        for (auto& j : Joints) World.removeConstraint(j.get());
        for (auto& o : Objects) World.removeCollisionObject(o.get());
    }

    btCollisionShape* CopyShape(const btCollisionShape& s) {
        std::unique_ptr<btCollisionShape> copy;
        switch (s.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(s);
            copy = std::make_unique<btBoxShape>(box.getHalfExtentsWithMargin());
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(s);
            const float radius = c.getRadius(), height = 2 * c.getHalfHeight();
            if (c.getUpAxis() == 0) copy = std::make_unique<btCapsuleShapeX>(radius, height);
            else if (c.getUpAxis() == 2) copy = std::make_unique<btCapsuleShapeZ>(radius, height);
            else copy = std::make_unique<btCapsuleShape>(radius, height);
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            copy = std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(s).getRadius());
            break;
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCompoundShape&>(s);
            auto compound = std::make_unique<btCompoundShape>(true, c.getNumChildShapes());
            for (int i = 0; i < c.getNumChildShapes(); ++i)
                compound->addChildShape(c.getChildTransform(i), CopyShape(*c.getChildShape(i)));
            copy = std::move(compound);
            break;
        }
        default: throw std::runtime_error("bare copy: unsupported shape type " + std::to_string(s.getShapeType()));
        }
        copy->setMargin(s.getMargin());
        copy->setLocalScaling(s.getLocalScaling());
        Shapes.push_back(std::move(copy));
        return Shapes.back().get();
    }

    void CopyMaterial(const btCollisionObject& from, btCollisionObject& to) {
        to.setFriction(from.getFriction());
        to.setRollingFriction(from.getRollingFriction());
        to.setSpinningFriction(from.getSpinningFriction());
        to.setRestitution(from.getRestitution());
        to.setCollisionFlags(from.getCollisionFlags());
    }

    void CopyObject(const btCollisionObject& o, std::unordered_map<const btCollisionObject*, btRigidBody*>& map) {
        btCollisionShape* shape = CopyShape(*o.getCollisionShape());
        const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
        const int group = proxy ? proxy->m_collisionFilterGroup : 1, mask = proxy ? proxy->m_collisionFilterMask : -1;
        if (const btRigidBody* r = btRigidBody::upcast(&o)) {
            const float mass = r->getInvMass() > 0 ? 1 / r->getInvMass() : 0;
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, r->getLocalInertia());
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(r->getWorldTransform());
            body->setInterpolationWorldTransform(r->getWorldTransform());
            CopyMaterial(o, *body);
            body->setDamping(r->getLinearDamping(), r->getAngularDamping());
            body->setFlags(r->getFlags());
            body->setLinearFactor(r->getLinearFactor());
            body->setAngularFactor(r->getAngularFactor());
            body->setSleepingThresholds(r->getLinearSleepingThreshold(), r->getAngularSleepingThreshold());
            body->setCcdMotionThreshold(r->getCcdMotionThreshold());
            body->setCcdSweptSphereRadius(r->getCcdSweptSphereRadius());
            body->setLinearVelocity(r->getLinearVelocity());
            body->setAngularVelocity(r->getAngularVelocity());
            World.addRigidBody(body.get(), group, mask);
            body->setGravity(r->getGravity()); // after adding: the world would set its own
            body->forceActivationState(r->getActivationState());
            map[r] = body.get();
            Bodies.push_back(body.get());
            Objects.push_back(std::move(body));
        } else {
            auto copy = std::make_unique<btCollisionObject>();
            copy->setCollisionShape(shape);
            copy->setWorldTransform(o.getWorldTransform());
            CopyMaterial(o, *copy);
            copy->setActivationState(o.getActivationState());
            World.addCollisionObject(copy.get(), group, mask);
            Objects.push_back(std::move(copy));
        }
    }

    void CopyConstraint(const btTypedConstraint& c, const std::unordered_map<const btCollisionObject*, btRigidBody*>& map) {
        auto bodyOf = [&](const btRigidBody& b) -> btRigidBody& {
            auto it = map.find(&b);
            return it != map.end() ? *it->second : btTypedConstraint::getFixedBody();
        };
        btRigidBody& a = bodyOf(c.getRigidBodyA());
        btRigidBody& b = bodyOf(c.getRigidBodyB());
        std::unique_ptr<btTypedConstraint> copy;
        switch (c.getConstraintType()) {
        case D6_SPRING_2_CONSTRAINT_TYPE: {
            auto& d = const_cast<btGeneric6DofSpring2Constraint&>(static_cast<const btGeneric6DofSpring2Constraint&>(c));
            auto j = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, d.getFrameOffsetA(), d.getFrameOffsetB(),
                                                                       d.getRotationOrder());
            btTranslationalLimitMotor2* t = d.getTranslationalLimitMotor();
            for (int i = 0; i < 3; ++i) {
                j->setLimit(i, t->m_lowerLimit[i], t->m_upperLimit[i]);
                btRotationalLimitMotor2* r = d.getRotationalLimitMotor(i);
                j->setLimit(i + 3, r->m_loLimit, r->m_hiLimit);
            }
            for (int i = 0; i < 6; ++i) {
                const bool spring = i < 3 ? t->m_enableSpring[i] : d.getRotationalLimitMotor(i - 3)->m_enableSpring;
                if (!spring) continue;
                j->enableSpring(i, true);
                j->setStiffness(i, i < 3 ? t->m_springStiffness[i] : d.getRotationalLimitMotor(i - 3)->m_springStiffness);
                j->setDamping(i, i < 3 ? t->m_springDamping[i] : d.getRotationalLimitMotor(i - 3)->m_springDamping);
                j->setEquilibriumPoint(i, i < 3 ? t->m_equilibriumPoint[i] : d.getRotationalLimitMotor(i - 3)->m_equilibriumPoint);
            }
            copy = std::move(j);
            break;
        }
        case POINT2POINT_CONSTRAINT_TYPE: {
            const auto& p = static_cast<const btPoint2PointConstraint&>(c);
            copy = std::make_unique<btPoint2PointConstraint>(a, b, p.getPivotInA(), p.getPivotInB());
            break;
        }
        case HINGE_CONSTRAINT_TYPE: {
            auto& h = const_cast<btHingeConstraint&>(static_cast<const btHingeConstraint&>(c));
            auto j = std::make_unique<btHingeConstraint>(a, b, h.getAFrame(), h.getBFrame(), false);
            j->setLimit(h.getLowerLimit(), h.getUpperLimit());
            j->enableAngularMotor(h.getEnableAngularMotor(), h.getMotorTargetVelocity(), h.getMaxMotorImpulse());
            copy = std::move(j);
            break;
        }
        default: throw std::runtime_error("bare copy: unsupported joint type " + std::to_string(c.getConstraintType()));
        }
        copy->setBreakingImpulseThreshold(c.getBreakingImpulseThreshold());
        copy->setOverrideNumSolverIterations(c.getOverrideNumSolverIterations());
        // Added with "no collision between the linked bodies" when the source body lists the joint.
        bool linked = false;
        btRigidBody& sourceA = const_cast<btTypedConstraint&>(c).getRigidBodyA();
        for (int i = 0; i < sourceA.getNumConstraintRefs(); ++i)
            linked = linked || sourceA.getConstraintRef(i) == &c;
        World.addConstraint(copy.get(), linked);
        Joints.push_back(std::move(copy));
    }

    void Step() {
        World.stepSimulation(DT, 0, DT);
        for (std::size_t i = 0; i < Bodies.size(); ++i)
            if (Bodies[i]->isActive()) Poses[i] = Bodies[i]->getWorldTransform();
    }
};

// ---- runs ----------------------------------------------------------------------------------------

struct Run {
    double Seconds = 0;
    int Standing = 0; // living bodies whose hips are still high at the end
    int Bodies = 0;
    int Joints = 0;
    int SolverIterations = 0;
};

/// Hips above this at the end count as standing.
constexpr float STANDING_HIPS = 0.7f;

int CountStanding(const std::vector<Ragdoll::ActiveRagdoll*>& ragdolls) {
    int n = 0;
    for (auto* r : ragdolls) {
        if (!r->IsAlive() || r->Muscles.empty()) continue;
        auto* hips = r->Muscles[0].Body.Get();
        const float ground = r->TargetRoot ? r->TargetRoot->Position().y : 0;
        if (hips && hips->Position().y - ground > STANDING_HIPS) ++n;
    }
    return n;
}

Run TimeFull(const BodySource& source, const std::vector<Placement>& layout) {
    const auto ragdolls = source.Make(layout);
    Physics::PhysicsWorld::SyncTransforms();
    auto& world = Physics::Detail::World::Get().Dynamics();
    Run r;
    const auto start = Clock::now();
    for (int i = 0; i < STEPS; ++i) source.Frame();
    r.Seconds = SecondsSince(start);
    r.Standing = CountStanding(ragdolls);
    r.Bodies = world.getNumCollisionObjects();
    r.Joints = world.getNumConstraints();
    r.SolverIterations = world.getSolverInfo().m_numIterations;
    return r;
}

Run TimeBare(const BodySource& source, const std::vector<Placement>& layout) {
    const auto ragdolls = source.Make(layout);
    Physics::PhysicsWorld::SyncTransforms();
    // The ragdolls raise the solver iterations at their first step; the copy solves with what they ask.
    int iterations = Physics::PhysicsWorld::SolverIterations();
    for (auto* r : ragdolls) iterations = std::max(iterations, r->SolverIterations);
    Physics::PhysicsWorld::SetSolverIterations(iterations);
    BareWorld w(Physics::Detail::World::Get().Dynamics());
    Run r;
    r.Bodies = w.World.getNumCollisionObjects();
    r.Joints = w.World.getNumConstraints();
    r.SolverIterations = w.World.getSolverInfo().m_numIterations;
    const auto start = Clock::now();
    for (int i = 0; i < STEPS; ++i) w.Step();
    r.Seconds = SecondsSince(start);
    g_sink = g_sink + w.Poses[0].getOrigin().x();
    return r;
}

void Report(const char* name, const Run& full, const Run& bare, int living) {
    std::printf("  %-10s bare %8.1f ms (%d objects, %d joints, %d iterations)\n", name, bare.Seconds * 1e3, bare.Bodies,
                bare.Joints, bare.SolverIterations);
    std::printf("  %-10s full %8.1f ms (%d objects, %d joints, %d iterations)   ratio %.3f (goal <= 1.5)\n", "",
                full.Seconds * 1e3, full.Bodies, full.Joints, full.SolverIterations, full.Seconds / bare.Seconds);
    std::printf("  %-10s mean frame %.3f ms full, %.3f ms bare; %d of %d living bodies standing at the end\n", "",
                full.Seconds * 1e3 / STEPS, bare.Seconds * 1e3 / STEPS, full.Standing, living);
}

} // namespace

int main(int argc, char** argv) {
    bool builder = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--builder") == 0) builder = true;

    BodySource source;
    const char* kind = "HumanoidRagdollBuilder bodies";
    bool started = false;
    if (!builder) {
        started = StartGame();
        std::shared_ptr<Di::Container> sandbox = started ? SandboxContainer() : nullptr;
        auto factory = sandbox ? sandbox->Resolve<Core::Factory::IObjectFactory>() : nullptr;
        auto repository = sandbox ? sandbox->Resolve<Core::Entity::Repository::IEntityRepository>() : nullptr;
        if (factory && repository) {
            BodySource content = ContentSource(factory, repository);
            try {
                content.Make({{{0, 0, 0}, Math::Identity(), true}});
                source = content;
                kind = "\"pistolman\" bodies from content";
            } catch (const std::exception& e) {
                std::printf("(content bodies unavailable: %s; using the builder)\n", e.what());
            }
        } else {
            std::printf("(the game did not start from content; using the builder)\n");
        }
        if (!source && started) {
            Application::Shutdown();
            started = false;
        }
    }
    if (!source) source = BuilderSource();

    const auto twenty = MakeLayout(false);
    const auto forty = MakeLayout(true);
    std::printf("ragdoll bodies: %s, %d steps of %.2f s, best of %d rounds\n", kind, STEPS, DT, ROUNDS);
    Run full20{1e9}, bare20{1e9}, full40{1e9}, bare40{1e9};
    auto keep = [](Run& best, const Run& r) {
        if (r.Seconds < best.Seconds) best = r;
    };
    for (int round = 0; round < ROUNDS; ++round) {
        keep(bare20, TimeBare(source, twenty));
        keep(full20, TimeFull(source, twenty));
        keep(bare40, TimeBare(source, forty));
        keep(full40, TimeFull(source, forty));
    }
    Report("20 bodies", full20, bare20, LIVING);
    std::printf("             20-body frame %.3f ms (goal <= 4 ms)\n", full20.Seconds * 1e3 / STEPS);
    Report("40 bodies", full40, bare40, LIVING);
    if (started) Application::Shutdown();
    SceneManager::Reset();
    Physics::PhysicsWorld::Reset();
    return 0;
}
