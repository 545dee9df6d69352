// Physics benchmark (Google Benchmark): the engine's physics layer against bare Bullet calls on the same
// scene, in one process. The engine's world and a bare btDiscreteDynamicsWorld are built side by side
// from one layout; the bare one takes the engine's published solver settings (PhysicsWorld.h).
//
// Scene: a static ground, 500 boxes (1 m, 1 kg) in 100 touching stacks of five, and 20 chains of ten
// box links joined by point joints, the first link of each to the world, released horizontally so they
// swing for the whole run. 1000 steps of 0.02 s per iteration, three repetitions, the best kept.
//   engine_step   PhysicsWorld::Step: transform-to-body sync, the step, the guards (non-finite and
//                 runaway bodies, joint projection, push-out), the write-back of moved bodies, break
//                 checks, the contact diff. The bodies are game objects with Rigidbody, BoxCollider and
//                 PointJoint components.
//   engine_frame  FrameLoop::RunFrame with one physics step per frame (for information).
//   bare_step     btDiscreteDynamicsWorld::stepSimulation with the same solver settings, then the poses
//                 of the active bodies copied out (what any caller does to show them).
// Queries on the settled scenes, one per iteration, cycling through fixed random inputs:
//   sphere_cast   SphereCastNonAlloc (r 0.4, 15 m down from 12 m) against contactTest for the start
//                 overlaps plus convexSweepTest with an all-hits callback, each object kept once, sorted.
//   overlap       OverlapSphereNonAlloc (r 1.2) against contactTest keeping each object once, sorted by
//                 creation order.
//   ray_closest   Raycast against rayTest with ClosestRayResultCallback.
//   ray_all       RaycastNonAlloc (32 hits) against rayTest with AllHitsRayResultCallback, sorted by
//                 distance into a 32-hit buffer.
//   Rays run 40 m across the stacks from one side of the scene to the other, 0.3 to 4.7 m high, so an
//   all-hits ray meets several boxes. Bare rays use the flags the engine's rays use (RAY_FLAGS).
// Ray-test choice: bare_ray_subsimplex and bare_ray_gjk time Bullet's two convex ray tests (its
// default sub-simplex cast and the GJK cast) on the same rays, and the precision pass compares each
// one's nearest distance with the exact ray-box distance. The result is written in Queries.h.
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PointJoint.h"
#include "engine/physics/Queries.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Physics;

namespace {

constexpr int STEPS = 1000;
constexpr float DT = 0.02f;
constexpr int REPETITIONS = 3;
constexpr int QUERIES = 20000;
constexpr int BUFFER = 32;
constexpr int CHAINS = 20;
constexpr int LINKS = 10;
constexpr float RAY_LENGTH = 40;
const Vector3 LINK_SIZE{0.5f, 0.15f, 0.15f};
// Bullet multiplies frictions; the engine averages them (default material 0.6 on both sides gives 0.6).
const float FRICTION = std::sqrt(0.6f);
/// The ray-test flags Queries.cpp gives Bullet (see Queries.h for the choice).
constexpr unsigned RAY_FLAGS = btTriangleRaycastCallback::kF_FilterBackfaces;
constexpr unsigned GJK_FLAGS = RAY_FLAGS | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
constexpr unsigned SUBSIMPLEX_FLAGS = RAY_FLAGS | btTriangleRaycastCallback::kF_UseSubSimplexConvexCastRaytest;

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

struct Ray {
    Vector3 Origin;
    Vector3 Direction; // unit
};

struct QuerySet {
    std::vector<Vector3> CastOrigins;
    std::vector<Vector3> OverlapCenters;
    std::vector<Ray> Rays;
};

QuerySet MakeQueries() {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> across(-10, 10), height(0.5f, 4.5f), rayHeight(0.3f, 4.7f);
    QuerySet q;
    for (int i = 0; i < QUERIES; ++i) {
        q.CastOrigins.push_back({across(rng), 12, across(rng)});
        q.OverlapCenters.push_back({across(rng), height(rng), across(rng)});
        const Vector3 from(across(rng), rayHeight(rng), -20), to(across(rng), rayHeight(rng), 20);
        q.Rays.push_back({from, glm::normalize(to - from)});
    }
    return q;
}

const Layout& TheLayout() {
    static const Layout layout = MakeLayout();
    return layout;
}

const QuerySet& TheQueries() {
    static const QuerySet queries = MakeQueries();
    return queries;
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

// ---- bare Bullet --------------------------------------------------------------------------------

/// The engine's solver settings as PhysicsWorld.h publishes them.
btContactSolverInfo EngineSolverSettings() {
    btContactSolverInfo s;
    s.m_numIterations = PhysicsWorld::DEFAULT_SOLVER_ITERATIONS;
    s.m_erp = PhysicsWorld::JOINT_ERROR_REDUCTION;
    s.m_erp2 = PhysicsWorld::CONTACT_ERROR_REDUCTION;
    s.m_solverMode |= SOLVER_RANDMIZE_ORDER;
    return s;
}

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

    explicit BareWorld(const Layout& layout) {
        World.getSolverInfo() = EngineSolverSettings();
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
                        *body, *previous, pivot,
                        previous->getWorldTransform().inverse() * (body->getWorldTransform() * pivot)));
                else Joints.push_back(std::make_unique<btPoint2PointConstraint>(*body, pivot));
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
        body->setDamping(0,
                         1.0f - std::pow(1.0f / (1.0f + 0.05f * DT), 1.0f / DT)); // the engine's default angular drag
        body->setSleepingThresholds(PhysicsWorld::SLEEP_LINEAR, PhysicsWorld::SLEEP_ANGULAR);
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

// ---- stepping -----------------------------------------------------------------------------------

void EngineSteps(benchmark::State& state, bool wholeFrames) {
    for (auto _ : state) {
        state.PauseTiming();
        BuildEngineScene(TheLayout());
        state.ResumeTiming();
        for (int i = 0; i < STEPS; ++i) {
            if (wholeFrames) FrameLoop::RunFrame(DT);
            else PhysicsWorld::Step(DT);
        }
    }
}

void BareSteps(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        SceneManager::Reset();
        PhysicsWorld::Reset(); // Bullet's own material callbacks while the bare world steps
        auto w = std::make_unique<BareWorld>(TheLayout());
        state.ResumeTiming();
        for (int i = 0; i < STEPS; ++i) w->Step();
        benchmark::DoNotOptimize(w->Poses[0]);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

// ---- the settled scenes the queries run on --------------------------------------------------------

std::unique_ptr<BareWorld> g_bare;

/// Both scenes after 1000 steps (made once, by the first query benchmark).
BareWorld& Settled() {
    if (!g_bare) {
        BuildEngineScene(TheLayout());
        for (int i = 0; i < STEPS; ++i) PhysicsWorld::Step(DT);
        g_bare = std::make_unique<BareWorld>(TheLayout());
        for (int i = 0; i < STEPS; ++i) g_bare->Step();
    }
    return *g_bare;
}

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

void BareOverlap(btCollisionWorld& world, const btVector3& center, float radius, std::vector<BareHit>& hits) {
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
    BareContacts cb;
    cb.Hits = &hits;
    cb.Self = &probe;
    world.contactTest(&probe, cb);
}

btVector3 Bt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }

/// Nearest first into a caller's buffer, as the engine writes its hits.
std::size_t Finish(std::vector<BareHit>& hits, std::vector<BareHit>& out, bool byDistance) {
    if (byDistance)
        std::sort(hits.begin(), hits.end(), [](const BareHit& a, const BareHit& b) { return a.Distance < b.Distance; });
    else
        std::sort(hits.begin(), hits.end(), [](const BareHit& a, const BareHit& b) {
            return a.Object->getUserIndex() < b.Object->getUserIndex();
        });
    const std::size_t n = std::min(hits.size(), out.size());
    std::copy_n(hits.begin(), n, out.begin());
    return n;
}

void EngineSphereCast(benchmark::State& state) {
    Settled();
    const auto& q = TheQueries().CastOrigins;
    std::vector<RaycastHit> hits(BUFFER);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(SphereCastNonAlloc(q[i++ % q.size()], 0.4f, {0, -1, 0}, hits, 15));
}

void BareSphereCast(benchmark::State& state) {
    btCollisionWorld& world = Settled().World;
    const auto& q = TheQueries().CastOrigins;
    std::vector<BareHit> hits, out(BUFFER);
    hits.reserve(64);
    btSphereShape sphere(0.4f);
    std::size_t i = 0;
    for (auto _ : state) {
        const btVector3 from = Bt(q[i++ % q.size()]);
        hits.clear();
        BareOverlap(world, from, 0.4f, hits);
        for (auto& h : hits) h.Distance = 0;
        BareSweep cb;
        cb.Hits = &hits;
        cb.Length = 15;
        world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), from - btVector3(0, 15, 0)), cb, 0);
        benchmark::DoNotOptimize(Finish(hits, out, true));
    }
}

void EngineOverlap(benchmark::State& state) {
    Settled();
    const auto& q = TheQueries().OverlapCenters;
    std::vector<Engine::Collider*> found(BUFFER);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(OverlapSphereNonAlloc(q[i++ % q.size()], 1.2f, found));
}

void BareOverlapSphere(benchmark::State& state) {
    btCollisionWorld& world = Settled().World;
    const auto& q = TheQueries().OverlapCenters;
    std::vector<BareHit> hits, out(BUFFER);
    hits.reserve(64);
    std::size_t i = 0;
    for (auto _ : state) {
        hits.clear();
        BareOverlap(world, Bt(q[i++ % q.size()]), 1.2f, hits);
        benchmark::DoNotOptimize(Finish(hits, out, false));
    }
}

void EngineRayClosest(benchmark::State& state) {
    Settled();
    const auto& rays = TheQueries().Rays;
    RaycastHit hit;
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& r = rays[i++ % rays.size()];
        benchmark::DoNotOptimize(Raycast(r.Origin, r.Direction, hit, RAY_LENGTH));
    }
}

/// The bare nearest hit distance, or -1.
float BareClosest(btCollisionWorld& world, const Ray& r, unsigned flags) {
    const btVector3 from = Bt(r.Origin), to = Bt(r.Origin + r.Direction * RAY_LENGTH);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    cb.m_flags = flags;
    world.rayTest(from, to, cb);
    return cb.hasHit() ? cb.m_closestHitFraction * RAY_LENGTH : -1.0f;
}

void BareRayClosest(benchmark::State& state, unsigned flags) {
    btCollisionWorld& world = Settled().World;
    const auto& rays = TheQueries().Rays;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(BareClosest(world, rays[i++ % rays.size()], flags));
}

void EngineRayAll(benchmark::State& state) {
    Settled();
    const auto& rays = TheQueries().Rays;
    std::vector<RaycastHit> hits(BUFFER);
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& r = rays[i++ % rays.size()];
        benchmark::DoNotOptimize(RaycastNonAlloc(r.Origin, r.Direction, hits, RAY_LENGTH));
    }
}

void BareRayAll(benchmark::State& state) {
    btCollisionWorld& world = Settled().World;
    const auto& rays = TheQueries().Rays;
    std::vector<BareHit> hits, out(BUFFER);
    hits.reserve(64);
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& r = rays[i++ % rays.size()];
        const btVector3 from = Bt(r.Origin), to = Bt(r.Origin + r.Direction * RAY_LENGTH);
        btCollisionWorld::AllHitsRayResultCallback cb(from, to);
        cb.m_flags = RAY_FLAGS;
        world.rayTest(from, to, cb);
        hits.clear();
        for (int k = 0; k < cb.m_collisionObjects.size(); ++k)
            hits.push_back({cb.m_collisionObjects[k], cb.m_hitFractions[k] * RAY_LENGTH});
        benchmark::DoNotOptimize(Finish(hits, out, true));
    }
}

// ---- precision of the two convex ray tests --------------------------------------------------------

/// The exact distance along the ray to the box (half extents `half`, pose `pose`), or -1.
float ExactBoxDistance(const Ray& r, const btTransform& pose, const btVector3& half) {
    const btTransform inverse = pose.inverse();
    const btVector3 o = inverse * Bt(r.Origin);
    const btVector3 d = inverse.getBasis() * Bt(r.Direction);
    float enter = 0, leave = RAY_LENGTH;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(d[k]) < 1e-9f) {
            if (std::abs(o[k]) > half[k]) return -1;
            continue;
        }
        float t0 = (-half[k] - o[k]) / d[k], t1 = (half[k] - o[k]) / d[k];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return -1;
    }
    return enter;
}

struct Precision {
    double MedianError = 0, MaxError = 0;
    int Disagreements = 0; // hit against miss
    int Far = 0;           // nearest hits more than 1 cm from the exact distance
};

Precision Measure(BareWorld& w, unsigned flags) {
    Precision p;
    std::vector<double> errors;
    const auto& rays = TheQueries().Rays;
    for (std::size_t i = 0; i < 2000; ++i) {
        const Ray& r = rays[i];
        float exact = ExactBoxDistance(r, w.Ground.getWorldTransform(), w.GroundShape.getHalfExtentsWithMargin());
        for (const auto& b : w.Bodies) {
            const auto& box = static_cast<const btBoxShape&>(*b->getCollisionShape());
            const float d = ExactBoxDistance(r, b->getWorldTransform(), box.getHalfExtentsWithMargin());
            if (d >= 0 && (exact < 0 || d < exact)) exact = d;
        }
        const float found = BareClosest(w.World, r, flags);
        if ((exact < 0) != (found < 0)) {
            ++p.Disagreements;
            continue;
        }
        if (exact < 0) continue;
        const double error = std::abs(found - exact);
        errors.push_back(error);
        p.MaxError = std::max(p.MaxError, error);
        if (error > 0.01) ++p.Far;
    }
    if (!errors.empty()) {
        std::nth_element(errors.begin(), errors.begin() + static_cast<std::ptrdiff_t>(errors.size() / 2), errors.end());
        p.MedianError = errors[errors.size() / 2];
    }
    return p;
}

// ---- results ------------------------------------------------------------------------------------

/// Prints as the console reporter does and keeps each benchmark's best time per iteration.
class BestTimes final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& r : reports) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            const std::string name = r.run_name.function_name;
            const double t = r.GetAdjustedRealTime();
            auto it = _best.find(name);
            if (it == _best.end() || t < it->second) _best[name] = t;
        }
        ConsoleReporter::ReportRuns(reports);
    }
    double Of(const std::string& name) const {
        auto it = _best.find(name);
        return it == _best.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> _best;
};

void PrintRatio(const char* name, double value, double goal) {
    std::printf("RATIO %s %.3f goal <= %.2f\n", name, value, goal);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto steps = [](benchmark::internal::Benchmark* b) {
        b->Iterations(1)->Repetitions(REPETITIONS)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    auto queries = [](benchmark::internal::Benchmark* b) {
        b->Repetitions(REPETITIONS)->Unit(benchmark::kNanosecond)->UseRealTime();
    };
    steps(benchmark::RegisterBenchmark("bare_step", BareSteps));
    steps(benchmark::RegisterBenchmark("engine_step", [](benchmark::State& s) { EngineSteps(s, false); }));
    steps(benchmark::RegisterBenchmark("engine_frame", [](benchmark::State& s) { EngineSteps(s, true); }));
    queries(benchmark::RegisterBenchmark("bare_sphere_cast", BareSphereCast));
    queries(benchmark::RegisterBenchmark("engine_sphere_cast", EngineSphereCast));
    queries(benchmark::RegisterBenchmark("bare_overlap", BareOverlapSphere));
    queries(benchmark::RegisterBenchmark("engine_overlap", EngineOverlap));
    queries(
        benchmark::RegisterBenchmark("bare_ray_closest", [](benchmark::State& s) { BareRayClosest(s, RAY_FLAGS); }));
    queries(benchmark::RegisterBenchmark("engine_ray_closest", EngineRayClosest));
    queries(benchmark::RegisterBenchmark("bare_ray_all", BareRayAll));
    queries(benchmark::RegisterBenchmark("engine_ray_all", EngineRayAll));
    queries(benchmark::RegisterBenchmark("bare_ray_subsimplex",
                                         [](benchmark::State& s) { BareRayClosest(s, SUBSIMPLEX_FLAGS); }));
    queries(benchmark::RegisterBenchmark("bare_ray_gjk", [](benchmark::State& s) { BareRayClosest(s, GJK_FLAGS); }));
    BestTimes times;
    benchmark::RunSpecifiedBenchmarks(&times);

    std::printf("physics: %zu boxes, %d chains of %d links, %d steps of %.2f s; best of %d repetitions\n",
                TheLayout().Boxes.size(), CHAINS, LINKS, STEPS, DT, REPETITIONS);
    if (times.Of("bare_ray_subsimplex") > 0 && times.Of("bare_ray_gjk") > 0) {
        BareWorld& w = Settled();
        const Precision sub = Measure(w, SUBSIMPLEX_FLAGS), gjk = Measure(w, GJK_FLAGS);
        std::printf("ray test sub-simplex: %.0f ns, distance error median %.2e m max %.2e m, %d of 2000 off by > 1 cm, "
                    "%d hit/miss disagreements\n",
                    times.Of("bare_ray_subsimplex"), sub.MedianError, sub.MaxError, sub.Far, sub.Disagreements);
        std::printf("ray test GJK:         %.0f ns, distance error median %.2e m max %.2e m, %d of 2000 off by > 1 cm, "
                    "%d hit/miss disagreements\n",
                    times.Of("bare_ray_gjk"), gjk.MedianError, gjk.MaxError, gjk.Far, gjk.Disagreements);
    }
    if (times.Of("bare_step") > 0)
        std::printf("engine frame / bare step %.3f (whole frame, for information)\n",
                    times.Of("engine_frame") / times.Of("bare_step"));
    auto ratio = [&](const char* name, const char* engine, const char* bare, double goal) {
        if (times.Of(engine) > 0 && times.Of(bare) > 0) PrintRatio(name, times.Of(engine) / times.Of(bare), goal);
    };
    ratio("physics_step", "engine_step", "bare_step", 1.10);
    ratio("physics_sphere_cast", "engine_sphere_cast", "bare_sphere_cast", 1.25);
    ratio("physics_overlap_sphere", "engine_overlap", "bare_overlap", 1.25);
    ratio("physics_ray_closest", "engine_ray_closest", "bare_ray_closest", 1.25);
    ratio("physics_ray_all", "engine_ray_all", "bare_ray_all", 1.25);
    g_bare.reset();
    SceneManager::Reset();
    PhysicsWorld::Reset();
    benchmark::Shutdown();
    return 0;
}
