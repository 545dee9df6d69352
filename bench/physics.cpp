// Physics benchmark: the engine's physics layer against bare Bullet calls on the same scene, in one
// process, plain steady_clock timing; each figure is the best of a few rounds.
//
// Scene: a static ground, 500 boxes (1 m, 1 kg) in 100 touching stacks of five, and 20 chains of ten
// box links joined by point joints, the first link of each to the world, released horizontally so they
// swing for the whole run. 1000 steps of 0.02 s.
//   engine step   PhysicsWorld::Step: transform-to-body sync, the step, body-to-transform write-back of
//                 moved bodies, break checks, the contact diff. The bodies are game objects with
//                 Rigidbody, BoxCollider and PointJoint components.
//   engine frame  FrameLoop::RunFrame with one physics step per frame: the above plus the rest of the
//                 frame schedule over the scene's components (for information).
//   bare          btDiscreteDynamicsWorld::stepSimulation with the engine's solver settings, then the
//                 poses of the active bodies copied out (what any caller does to show them).
// Queries, on the settled scene, 20000 each from fixed random positions:
//   SphereCastNonAlloc (r 0.4, 15 m down from 12 m) against the bare calls that give the same answer:
//   contactTest for the start overlaps plus convexSweepTest with an all-hits callback, each hit kept
//   once per object and sorted by distance. (The bare sweep alone is printed too.)
//   OverlapSphereNonAlloc (r 1.2) against contactTest with a callback that keeps each object once,
//   sorted by creation order.
// Goals: step overhead <= 1.10, queries <= 1.25. Nothing asserts them.
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PointJoint.h"
#include "engine/physics/Queries.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/World.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using namespace Engine;
using namespace Engine::Physics;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int STEPS = 1000;
constexpr float DT = 0.02f;
constexpr int ROUNDS = 3;
constexpr int QUERIES = 20000;
constexpr int BUFFER = 32;
constexpr int CHAINS = 20;
constexpr int LINKS = 10;
const Vector3 LINK_SIZE{0.5f, 0.15f, 0.15f};
// Bullet multiplies frictions; the engine averages them (default material 0.6 on both sides gives 0.6).
const float FRICTION = std::sqrt(0.6f);

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

volatile double g_sink = 0;

/// Where the scene's bodies start; both builds read it.
struct Layout {
    std::vector<Vector3> Boxes;
    std::vector<Vector3> ChainAnchors; // the world point each chain hangs from
};

Layout MakeLayout() {
    Layout l;
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z)
            for (int level = 0; level < 5; ++level)
                l.Boxes.push_back({2.0f * static_cast<float>(x) - 9, 0.5f + static_cast<float>(level),
                                   2.0f * static_cast<float>(z) - 9});
    for (int c = 0; c < CHAINS; ++c) l.ChainAnchors.push_back({-40.0f + 4.0f * static_cast<float>(c), 15, 30});
    return l;
}

Vector3 LinkCenter(const Vector3& anchor, int link) {
    return anchor + Vector3(LINK_SIZE.x * (static_cast<float>(link) + 0.5f), 0, 0);
}

struct Queries {
    std::vector<Vector3> CastOrigins;
    std::vector<Vector3> OverlapCenters;
};

Queries MakeQueries() {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> across(-10, 10), height(0.5f, 4.5f);
    Queries q;
    for (int i = 0; i < QUERIES; ++i) {
        q.CastOrigins.push_back({across(rng), 12, across(rng)});
        q.OverlapCenters.push_back({across(rng), height(rng), across(rng)});
    }
    return q;
}

// ---- the engine's side --------------------------------------------------------------------------

void BuildEngineScene(const Layout& layout) {
    SceneManager::Reset();
    PhysicsWorld::Reset();
    PhaseHooks::Clear();
    Time::Reset(std::make_shared<ManualClock>());
    FrameLoop::ResetAccumulator();
    GameObject* ground = GameObject::Create("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    for (const Vector3& p : layout.Boxes) {
        GameObject* box = GameObject::Create("Box");
        box->GetTransform().SetPosition(p);
        box->AddComponent<BoxCollider>();
        box->AddComponent<Rigidbody>();
    }
    for (const Vector3& anchor : layout.ChainAnchors) {
        Rigidbody* previous = nullptr;
        for (int i = 0; i < LINKS; ++i) {
            GameObject* link = GameObject::Create("Link");
            link->GetTransform().SetPosition(LinkCenter(anchor, i));
            link->AddComponent<BoxCollider>()->SetSize(LINK_SIZE);
            Rigidbody* body = link->AddComponent<Rigidbody>();
            auto* joint = link->AddComponent<PointJoint>();
            joint->SetAnchor({-0.5f * LINK_SIZE.x, 0, 0});
            joint->SetConnectedBody(previous);
            previous = body;
        }
    }
    PhysicsWorld::SyncTransforms(); // builds every body before the clock starts
}

double TimeEngine(const Layout& layout, bool wholeFrames) {
    BuildEngineScene(layout);
    const auto start = Clock::now();
    for (int i = 0; i < STEPS; ++i) {
        if (wholeFrames) FrameLoop::RunFrame(DT);
        else PhysicsWorld::Step(DT);
    }
    return SecondsSince(start);
}

// ---- bare Bullet --------------------------------------------------------------------------------

struct BareWorld {
    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    btDiscreteDynamicsWorld World{&Dispatcher, &Broadphase, &Solver, &Configuration};
    btBoxShape GroundShape{btVector3(100, 0.5f, 100)};
    btBoxShape BoxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape LinkShape{btVector3(0.5f * LINK_SIZE.x, 0.5f * LINK_SIZE.y, 0.5f * LINK_SIZE.z)};
    btCollisionObject Ground;
    std::vector<std::unique_ptr<btRigidBody>> Bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> Joints;
    std::vector<btTransform> Poses;

    BareWorld(const Layout& layout, const btContactSolverInfo& solver) {
        World.getSolverInfo() = solver;
        World.setForceUpdateAllAabbs(false);
        World.setGravity(btVector3(0, -9.81f, 0));
        LinkShape.setMargin(std::min(0.04f, 0.25f * 0.5f * LINK_SIZE.y));
        Ground.setCollisionShape(&GroundShape);
        Ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        Ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        Ground.setActivationState(ISLAND_SLEEPING);
        Ground.setFriction(FRICTION);
        World.addCollisionObject(&Ground);
        for (const Vector3& p : layout.Boxes) AddBody(BoxShape, p);
        for (const Vector3& anchor : layout.ChainAnchors) {
            btRigidBody* previous = nullptr;
            for (int i = 0; i < LINKS; ++i) {
                const Vector3 c = LinkCenter(anchor, i);
                btRigidBody* body = AddBody(LinkShape, c);
                const btVector3 pivot(-0.5f * LINK_SIZE.x, 0, 0);
                if (previous)
                    Joints.push_back(std::make_unique<btPoint2PointConstraint>(
                        *body, *previous, pivot, previous->getWorldTransform().inverse() * (body->getWorldTransform() * pivot)));
                else
                    Joints.push_back(std::make_unique<btPoint2PointConstraint>(*body, pivot));
                World.addConstraint(Joints.back().get(), true);
                previous = body;
            }
        }
        Poses.resize(Bodies.size());
    }
    ~BareWorld() {
        for (auto& j : Joints) World.removeConstraint(j.get());
        for (auto& b : Bodies) World.removeRigidBody(b.get());
        World.removeCollisionObject(&Ground);
    }
    btRigidBody* AddBody(btBoxShape& shape, const Vector3& p) {
        btVector3 inertia;
        shape.calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &shape, inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        body->setInterpolationWorldTransform(body->getWorldTransform());
        body->setFriction(FRICTION);
        body->setDamping(0, 1.0f - std::pow(1.0f / (1.0f + 0.05f * DT), 1.0f / DT)); // the engine's default angular drag
        body->setSleepingThresholds(Physics::Detail::World::SLEEP_LINEAR, Physics::Detail::World::SLEEP_ANGULAR);
        body->setUserIndex(static_cast<int>(Bodies.size()));
        World.addRigidBody(body.get());
        Bodies.push_back(std::move(body));
        return Bodies.back().get();
    }
    void Step() {
        World.stepSimulation(DT, 0, DT);
        for (std::size_t i = 0; i < Bodies.size(); ++i)
            if (Bodies[i]->isActive()) Poses[i] = Bodies[i]->getWorldTransform();
    }
};

/// The engine world's solver settings, so the bare world solves the same way.
btContactSolverInfo EngineSolverSettings(const Layout& layout) {
    BuildEngineScene(layout);
    return Physics::Detail::World::Get().Dynamics().getSolverInfo();
}

double TimeBare(const Layout& layout, const btContactSolverInfo& solver) {
    SceneManager::Reset();
    PhysicsWorld::Reset(); // Bullet's own material callbacks while the bare world steps
    BareWorld w(layout, solver);
    const auto start = Clock::now();
    for (int i = 0; i < STEPS; ++i) w.Step();
    g_sink = g_sink + w.Poses[0].getOrigin().x();
    return SecondsSince(start);
}

// ---- queries ------------------------------------------------------------------------------------

struct BareHit {
    const btCollisionObject* Object;
    float Distance;
};

void KeepNearest(std::vector<BareHit>& hits, const btCollisionObject* o, float distance) {
    for (auto& h : hits)
        if (h.Object == o) {
            h.Distance = std::min(h.Distance, distance);
            return;
        }
    hits.push_back({o, distance});
}

struct BareSweep final : btCollisionWorld::ConvexResultCallback {
    std::vector<BareHit>* Hits = nullptr;
    float Length = 0;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        KeepNearest(*Hits, r.m_hitCollisionObject, r.m_hitFraction * Length);
        return m_closestHitFraction;
    }
};

struct BareContacts final : btCollisionWorld::ContactResultCallback {
    std::vector<BareHit>* Hits = nullptr;
    const btCollisionObject* Self = nullptr;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        KeepNearest(*Hits, w0->getCollisionObject() == Self ? w1->getCollisionObject() : w0->getCollisionObject(),
                    cp.getDistance());
        return 0;
    }
};

int BareOverlap(btCollisionWorld& world, const btVector3& center, float radius, std::vector<BareHit>& hits) {
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
    BareContacts cb;
    cb.Hits = &hits;
    cb.Self = &probe;
    world.contactTest(&probe, cb);
    return static_cast<int>(hits.size());
}

struct QueryTimes {
    double Cast = 0, Overlap = 0, SweepOnly = 0;
    long CastHits = 0, OverlapHits = 0;
};

QueryTimes EngineQueries(const Queries& q) {
    QueryTimes t;
    std::vector<RaycastHit> hits(BUFFER);
    std::vector<Engine::Collider*> found(BUFFER);
    auto start = Clock::now();
    for (const Vector3& o : q.CastOrigins) t.CastHits += SphereCastNonAlloc(o, 0.4f, {0, -1, 0}, hits, 15);
    t.Cast = SecondsSince(start);
    start = Clock::now();
    for (const Vector3& c : q.OverlapCenters) t.OverlapHits += OverlapSphereNonAlloc(c, 1.2f, found);
    t.Overlap = SecondsSince(start);
    return t;
}

QueryTimes BareQueries(btCollisionWorld& world, const Queries& q) {
    QueryTimes t;
    std::vector<BareHit> hits;
    hits.reserve(64);
    std::vector<BareHit> out(BUFFER);
    auto byDistance = [](const BareHit& a, const BareHit& b) { return a.Distance < b.Distance; };
    auto byCreation = [](const BareHit& a, const BareHit& b) {
        return a.Object->getUserIndex() < b.Object->getUserIndex();
    };
    btSphereShape sphere(0.4f);
    auto sweep = [&](const Vector3& o) {
        BareSweep cb;
        cb.Hits = &hits;
        cb.Length = 15;
        const btVector3 from(o.x, o.y, o.z);
        world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), from - btVector3(0, 15, 0)), cb, 0);
    };
    auto finish = [&](auto order) {
        std::sort(hits.begin(), hits.end(), order);
        const std::size_t n = std::min(hits.size(), out.size());
        std::copy_n(hits.begin(), n, out.begin());
        return static_cast<long>(n);
    };
    auto start = Clock::now();
    for (const Vector3& o : q.CastOrigins) {
        hits.clear();
        BareOverlap(world, btVector3(o.x, o.y, o.z), 0.4f, hits);
        for (auto& h : hits) h.Distance = 0;
        sweep(o);
        t.CastHits += finish(byDistance);
    }
    t.Cast = SecondsSince(start);
    start = Clock::now();
    for (const Vector3& o : q.CastOrigins) {
        hits.clear();
        sweep(o);
        finish(byDistance);
    }
    t.SweepOnly = SecondsSince(start);
    start = Clock::now();
    for (const Vector3& c : q.OverlapCenters) {
        hits.clear();
        BareOverlap(world, btVector3(c.x, c.y, c.z), 1.2f, hits);
        t.OverlapHits += finish(byCreation);
    }
    t.Overlap = SecondsSince(start);
    g_sink = g_sink + out[0].Distance;
    return t;
}

} // namespace

int main() {
    const Layout layout = MakeLayout();
    const Queries queries = MakeQueries();
    const btContactSolverInfo solver = EngineSolverSettings(layout);
    std::printf("physics: %zu boxes, %d chains of %d links, %d steps of %.2f s, best of %d rounds\n",
                layout.Boxes.size(), CHAINS, LINKS, STEPS, DT, ROUNDS);

    double engineStep = 1e9, engineFrame = 1e9, bare = 1e9;
    for (int round = 0; round < ROUNDS; ++round) {
        bare = std::min(bare, TimeBare(layout, solver));
        engineStep = std::min(engineStep, TimeEngine(layout, false));
        engineFrame = std::min(engineFrame, TimeEngine(layout, true));
    }
    std::printf("  bare Bullet step           %8.1f ms\n", bare * 1e3);
    std::printf("  engine PhysicsWorld::Step  %8.1f ms   ratio %.3f (goal <= 1.10)\n", engineStep * 1e3, engineStep / bare);
    std::printf("  engine FrameLoop frame     %8.1f ms   ratio %.3f (whole frame, for information)\n",
                engineFrame * 1e3, engineFrame / bare);

    // Queries on the settled scenes.
    TimeEngine(layout, false);
    BareWorld w(layout, solver);
    for (int i = 0; i < STEPS; ++i) w.Step();
    QueryTimes engine{1e9, 1e9, 0, 0, 0}, plain{1e9, 1e9, 1e9, 0, 0};
    for (int round = 0; round < ROUNDS; ++round) {
        const QueryTimes b = BareQueries(w.World, queries);
        const QueryTimes e = EngineQueries(queries);
        plain = {std::min(plain.Cast, b.Cast), std::min(plain.Overlap, b.Overlap), std::min(plain.SweepOnly, b.SweepOnly),
                 b.CastHits, b.OverlapHits};
        engine = {std::min(engine.Cast, e.Cast), std::min(engine.Overlap, e.Overlap), 0, e.CastHits, e.OverlapHits};
    }
    std::printf("  SphereCastNonAlloc x%d     engine %7.1f ms  bare %7.1f ms  ratio %.3f (goal <= 1.25)  hits %ld / %ld\n",
                QUERIES, engine.Cast * 1e3, plain.Cast * 1e3, engine.Cast / plain.Cast, engine.CastHits, plain.CastHits);
    std::printf("    (bare sweep without the start overlap %7.1f ms)\n", plain.SweepOnly * 1e3);
    std::printf("  OverlapSphereNonAlloc x%d  engine %7.1f ms  bare %7.1f ms  ratio %.3f (goal <= 1.25)  hits %ld / %ld\n",
                QUERIES, engine.Overlap * 1e3, plain.Overlap * 1e3, engine.Overlap / plain.Overlap, engine.OverlapHits,
                plain.OverlapHits);
    SceneManager::Reset();
    PhysicsWorld::Reset();
    return 0;
}
