// Scene dispatch benchmark, on Google Benchmark: what a frame costs beyond the work it dispatches.
//
// Settled props: 1000 crates made by the game's object factory from content (the "crate" template:
// rigid body, box collider, entity context, interaction and damage components, a rendered child) laid
// out on the sandbox level, its own entities removed, then run until every crate sleeps. One timed
// iteration is one Application::Frame of 0.02 s, which takes exactly one physics step. The physics step
// is timed from outside, by two hooks bracketing the physics world's own hook in FramePhase::PhysicsStep
// (orders from the frame schedule). RATIO: frame time / physics step time over the same frames.
// With --builder, or when the game cannot start from content: engine-made crates of the same shape on a
// ground box, one frame being FrameLoop::RunFrame.
//
// Hierarchy: 3000 objects as one chain (each the child of the previous) and 3000 roots, each object with
// one component whose Update reads its world position. Both sets live in one scene, made in turns, and
// take turns: one is active while the other is not (switched outside the timing), so the two are timed
// in alternating frames under the same machine load, and each frame skips the other set's inactive
// components alike.
// RATIO: per-object cost of the chain's median frame / that of the roots. The goal is 1.0: the figure is noise
// around it, so a value a few percent above 1 is within what one run can tell apart.
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Projectile/ProjectileEntity.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Installer/InstallerScope.h"
#include "bench/support/GameSandbox.h"

#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

using Clock = std::chrono::steady_clock;

constexpr float DT = 0.02f;
constexpr int PROPS = 1000;
constexpr int PROP_FRAMES = 1000;
constexpr int MAX_SETTLE_FRAMES = 2000;
constexpr int HIERARCHY_OBJECTS = 3000;
constexpr int HIERARCHY_FRAMES = 2000;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

bool g_builder = false;

// ---- settled props ------------------------------------------------------------------------------

struct PropsResult {
    double Frames = 0, Steps = 0;
    int Sleeping = 0, Props = 0;
    std::string Kind;
};
PropsResult g_props;

/// Stand-ins for the crate's game components: no per-frame callbacks, like theirs.
class PropContext : public Component {};
class PropInteraction : public Component {};
class PropDamage : public Component {
public:
    int Hits = 0;
    void OnCollisionEnter(const Collision&) override { ++Hits; }
};

std::vector<Vector3> PropLayout() {
    // A 32 x 32 grid, 1.6 m apart, centred on the level's ground, on the ground.
    std::vector<Vector3> out;
    for (int i = 0; i < PROPS; ++i) {
        const int x = i % 32, z = i / 32;
        out.push_back({1.6f * static_cast<float>(x) - 24.8f, 0.52f, 1.6f * static_cast<float>(z) - 24.8f});
    }
    return out;
}

/// The crates from content, or an empty list when the game cannot make them.
std::vector<Physics::Rigidbody*> ContentProps() {
    if (!Bench::StartSandbox()) return {};
    auto sandbox = Bench::SandboxContainer();
    auto factory = sandbox ? sandbox->Resolve<Core::Factory::IObjectFactory>() : nullptr;
    auto repository = sandbox ? sandbox->Resolve<Core::Entity::Repository::IEntityRepository>() : nullptr;
    if (!factory || !repository) return {};
    Bench::ClearLevel(*repository);
    Application::Frame(DT);
    std::vector<Physics::Rigidbody*> bodies;
    for (const Vector3& p : PropLayout()) {
        Core::Entity::EntityContext* crate = factory->CreateObject("crate", p);
        auto* body = crate ? crate->GetComponent<Physics::Rigidbody>() : nullptr;
        if (!body) return {};
        bodies.push_back(body);
    }
    return bodies;
}

std::vector<Physics::Rigidbody*> BuilderProps() {
    Physics::RegisterTypes();
    SceneManager::Reset();
    Physics::PhysicsWorld::Reset();
    PhaseHooks::Clear();
    Time::Reset(std::make_shared<ManualClock>());
    FrameLoop::ResetAccumulator();
    GameObject* ground = GameObject::Create("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<Physics::BoxCollider>()->SetSize({60, 1, 60});
    std::vector<Physics::Rigidbody*> bodies;
    for (const Vector3& p : PropLayout()) {
        GameObject* crate = GameObject::Create("Crate");
        crate->GetTransform().SetPosition(p);
        crate->AddComponent<PropContext>();
        auto* body = crate->AddComponent<Physics::Rigidbody>();
        body->SetMass(20);
        crate->AddComponent<Physics::BoxCollider>();
        crate->AddComponent<PropInteraction>();
        crate->AddComponent<PropDamage>();
        GameObject* visual = GameObject::Create("Body");
        visual->GetTransform().SetParent(&crate->GetTransform(), false);
        visual->AddComponent<Render::MeshRenderer>();
        bodies.push_back(body);
    }
    return bodies;
}

int SleepingCount(const std::vector<Physics::Rigidbody*>& bodies) {
    int n = 0;
    for (auto* b : bodies)
        if (b->IsSleeping()) ++n;
    return n;
}

void SettledProps(benchmark::State& state) {
    std::vector<Physics::Rigidbody*> bodies;
    std::function<void()> frame;
    bool started = false;
    if (!g_builder) {
        bodies = ContentProps();
        started = true;
        if (!bodies.empty()) {
            frame = [] { Application::Frame(DT); };
            g_props.Kind = "\"crate\" from content in the sandbox level";
        } else {
            std::printf("(the game could not make its crates from content; using engine-made ones)\n");
            Application::Shutdown();
            started = false;
        }
    }
    if (bodies.empty()) {
        bodies = BuilderProps();
        frame = [] { FrameLoop::RunFrame(DT); };
        g_props.Kind = "engine-made crates on a ground box";
    }
    for (int i = 0; i < MAX_SETTLE_FRAMES && SleepingCount(bodies) < static_cast<int>(bodies.size()); ++i) frame();

    // Brackets the physics world's hook: after the phase opens, and right after the simulation.
    Clock::time_point stepStart;
    Clock::duration steps{};
    const int simulation = Schedule::Order(FramePhase::PhysicsStep, Runner::PhysicsSimulation);
    const int before = PhaseHooks::Add(FramePhase::PhysicsStep, simulation - 1, [&] { stepStart = Clock::now(); });
    const int after =
        PhaseHooks::Add(FramePhase::PhysicsStep, simulation + 1, [&] { steps += Clock::now() - stepStart; });

    Clock::duration frames{};
    for (auto _ : state) {
        const auto start = Clock::now();
        frame();
        frames += Clock::now() - start;
    }
    PhaseHooks::Remove(before);
    PhaseHooks::Remove(after);
    g_props.Frames = Seconds(frames);
    g_props.Steps = Seconds(steps);
    g_props.Sleeping = SleepingCount(bodies);
    g_props.Props = static_cast<int>(bodies.size());
    state.counters["physics_step_us"] =
        benchmark::Counter(g_props.Steps * 1e6 / static_cast<double>(state.iterations()));
    state.counters["sleeping"] = g_props.Sleeping;
    if (started) Application::Shutdown();
    SceneManager::Reset();
    Physics::PhysicsWorld::Reset();
    PhaseHooks::Clear();
}

// ---- hierarchy ----------------------------------------------------------------------------------

/// What a game component typically does each frame: read its pose.
class PoseReader : public Component {
public:
    float Sum = 0;
    void Update() override { Sum += GetTransform().Position().y; }
};

struct HierarchyResult {
    double Deep = 0, Flat = 0; // seconds per object in the median frame
};

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}
HierarchyResult g_hierarchy;

void Hierarchy(benchmark::State& state) {
    SceneManager::Reset();
    PhaseHooks::Clear();
    Time::Reset(std::make_shared<ManualClock>());
    FrameLoop::ResetAccumulator();
    // Made in turns, so both sets are spread over memory alike.
    std::vector<GameObject*> chain, roots;
    for (int i = 0; i < HIERARCHY_OBJECTS; ++i) {
        GameObject* link = GameObject::Create("Link");
        if (!chain.empty()) link->GetTransform().SetParent(&chain.back()->GetTransform(), false);
        link->GetTransform().SetLocalPosition({0, 0.01f, 0});
        link->AddComponent<PoseReader>();
        chain.push_back(link);
        GameObject* root = GameObject::Create("Root");
        root->GetTransform().SetLocalPosition({0, 0.01f * static_cast<float>(i), 0});
        root->AddComponent<PoseReader>();
        roots.push_back(root);
    }
    auto useChain = [&](bool chainActive) {
        chain.front()->SetActive(chainActive);
        for (auto* r : roots) r->SetActive(!chainActive);
    };
    auto timedFrame = [] {
        const auto start = Clock::now();
        FrameLoop::RunFrame(DT);
        return Clock::now() - start;
    };
    for (bool chainActive : {true, false}) { // every component started, every cache warm
        useChain(chainActive);
        FrameLoop::RunFrame(DT);
    }

    // Each iteration times one frame of each set, the first of the two alternating. The median frame of
    // each set counts: on a shared machine a frame now and then loses the core, and the median ignores it.
    std::vector<double> deep, flat;
    bool chainFirst = true;
    for (auto _ : state) {
        for (bool chainActive : {chainFirst, !chainFirst}) {
            state.PauseTiming();
            useChain(chainActive);
            state.ResumeTiming();
            (chainActive ? deep : flat).push_back(Seconds(timedFrame()));
        }
        chainFirst = !chainFirst;
    }
    g_hierarchy.Deep = Median(deep) / HIERARCHY_OBJECTS;
    g_hierarchy.Flat = Median(flat) / HIERARCHY_OBJECTS;
    state.counters["deep_ns_per_object"] = g_hierarchy.Deep * 1e9;
    state.counters["flat_ns_per_object"] = g_hierarchy.Flat * 1e9;
    SceneManager::Reset();
}

} // namespace

BENCHMARK(Hierarchy)->Iterations(HIERARCHY_FRAMES)->Unit(benchmark::kMillisecond);
BENCHMARK(SettledProps)->Iterations(PROP_FRAMES)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--builder") == 0) g_builder = true;
        else args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("settled props: %s, %d of %d asleep; frame %.3f ms, physics step %.3f ms\n", g_props.Kind.c_str(),
                g_props.Sleeping, g_props.Props, g_props.Frames * 1e3 / PROP_FRAMES, g_props.Steps * 1e3 / PROP_FRAMES);
    std::printf("hierarchy: %d objects, median frame per object %.1f ns in a chain, %.1f ns as roots\n",
                HIERARCHY_OBJECTS, g_hierarchy.Deep * 1e9, g_hierarchy.Flat * 1e9);
    if (g_props.Steps > 0)
        std::printf("RATIO settled_props_frame_vs_physics_step %.3f goal <= 1.3\n", g_props.Frames / g_props.Steps);
    if (g_hierarchy.Flat > 0)
        std::printf("RATIO deep_hierarchy_vs_flat_per_object %.3f goal <= 1.0\n", g_hierarchy.Deep / g_hierarchy.Flat);
    return 0;
}
