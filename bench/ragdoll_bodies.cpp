// Ragdoll bodies benchmark (Google Benchmark): the whole frame of humanoid bodies against Bullet's own
// internal steps of the very same world, timed by Bullet's tick callbacks (PhysicsWorld::
// InternalStepSeconds), in one run; each figure is the best of two repetitions.
//
// Scenes, 1000 frames of 0.02 s (one physics step each):
//   20 bodies  twenty living bodies standing in a grid, balancing.
//   40 bodies  the same twenty plus twenty dead ones in four piles of five (dead from the start).
// Each body is an active ragdoll with its animator, an aim rig, pins and muscles, balance and
// procedural legs. A frame: animators, rig evaluation, ragdoll target capture, pins and muscles,
// balance, legs, the engine's physics layer and step, and the rest of the frame.
//   frame         the whole frame, with the ragdolls' impact guards on (continuous limbs, projected
//                 joints, push-out; ActiveRagdoll::GuardImpacts) as the game runs them.
//   bullet step   the part of it spent inside btDiscreteDynamicsWorld's internal steps.
//   unguarded     the 20-body frame with GuardImpacts off, for the cost of the guards.
// The bodies: by default "pistolman" from content, made by the game's object factory in the sandbox
// level (its own entities removed first; the dead ones die the game's way, their health forced to 0),
// one frame being Application::Frame. With --builder, or when the content bodies cannot be made: the
// engine's HumanoidRagdollBuilder on a ground box, with a looping idle and an aim rig added in code, one
// frame being FrameLoop::RunFrame. The living bodies are checked to be still standing at the end.
// Goals: frame / bullet step <= 1.4 (20 bodies), guards' cost <= 1.10, a 20-body frame within 4 ms on
// one core. Nothing asserts them.
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Projectile/ProjectileEntity.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Installer/InstallerScope.h"
#include "bench/support/GameSandbox.h"

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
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

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <map>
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
            const Quaternion rot =
                Math::AngleAxis(static_cast<float>(k) * 90.0f + 10.0f * static_cast<float>(p), Math::Up) *
                Math::AngleAxis(-90, Math::Right);
            const Vector3 feet =
                centre + Vector3(0, 0.2f + 0.38f * static_cast<float>(k), 0) - rot * Vector3(0, 0.9f, 0);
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
Ragdoll::ActiveRagdoll* BuildBuilderBody(const Placement& p,
                                         const std::shared_ptr<Anim::AnimatorController>& controller) {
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

BodySource ContentSource(std::shared_ptr<Core::Factory::IObjectFactory> factory,
                         std::shared_ptr<Core::Entity::Repository::IEntityRepository> repository) {
    BodySource source;
    source.Frame = [] { Application::Frame(DT); };
    source.Make = [factory, repository](const std::vector<Placement>& layout) {
        Bench::ClearLevel(*repository); // the level's own bodies and props would otherwise be counted
        Application::Frame(DT);
        std::vector<Ragdoll::ActiveRagdoll*> out;
        for (const Placement& p : layout) {
            Core::Entity::EntityContext* body = factory->CreateObject(BODY_KEY, p.Position, p.Rotation);
            auto* ragdoll = body ? body->GetGameObject().GetComponentInChildren<Ragdoll::ActiveRagdoll>() : nullptr;
            if (!ragdoll) throw std::runtime_error(std::string("\"") + BODY_KEY + "\" has no active ragdoll");
            // The game's own death: health gone, ragdoll dead, weights tweened to limp.
            if (auto* character = dynamic_cast<Core::Entity::Characters::CharacterContext*>(body);
                character && !p.Alive)
                character->Health().ForceDeath();
            else if (!p.Alive) ragdoll->Kill();
            out.push_back(ragdoll);
        }
        return out;
    };
    return source;
}

// ---- runs ----------------------------------------------------------------------------------------

struct Run {
    double Seconds = 1e9;     // the frames
    double BulletSeconds = 0; // inside Bullet's internal steps
    int Standing = 0;         // living bodies whose hips are still high at the end
    int Living = 0;
    int Bodies = 0;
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

BodySource g_source;
std::map<std::string, Run> g_best;

void Frames(benchmark::State& state, const std::string& name, bool withDead, bool guarded) {
    const auto layout = MakeLayout(withDead);
    for (auto _ : state) {
        state.PauseTiming();
        const auto ragdolls = g_source.Make(layout);
        for (auto* r : ragdolls) r->GuardImpacts = guarded;
        Physics::PhysicsWorld::SyncTransforms();
        Physics::PhysicsWorld::ResetStepTiming();
        state.ResumeTiming();
        const auto start = Clock::now();
        for (int i = 0; i < STEPS; ++i) g_source.Frame();
        Run r;
        r.Seconds = SecondsSince(start);
        r.BulletSeconds = Physics::PhysicsWorld::InternalStepSeconds();
        state.PauseTiming();
        r.Standing = CountStanding(ragdolls);
        r.Living = LIVING;
        r.Bodies = Physics::PhysicsWorld::BodyCount();
        r.SolverIterations = Physics::PhysicsWorld::SolverIterations();
        if (r.Seconds < g_best[name].Seconds) g_best[name] = r;
        state.counters["bullet_ms"] = r.BulletSeconds * 1e3;
        state.ResumeTiming();
    }
}

void Report(const char* name, const Run& r) {
    std::printf(
        "%-22s frame %.3f ms, bullet step %.3f ms (%d bodies, %d iterations); %d of %d living bodies standing\n", name,
        r.Seconds * 1e3 / STEPS, r.BulletSeconds * 1e3 / STEPS, r.Bodies, r.SolverIterations, r.Standing, r.Living);
}

} // namespace

int main(int argc, char** argv) {
    bool builder = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--builder") == 0) builder = true;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i)
        if (std::strcmp(argv[i], "--builder") != 0) args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());

    const char* kind = "HumanoidRagdollBuilder bodies";
    bool started = false;
    if (!builder) {
        started = Bench::StartSandbox();
        std::shared_ptr<Di::Container> sandbox = started ? Bench::SandboxContainer() : nullptr;
        auto factory = sandbox ? sandbox->Resolve<Core::Factory::IObjectFactory>() : nullptr;
        auto repository = sandbox ? sandbox->Resolve<Core::Entity::Repository::IEntityRepository>() : nullptr;
        if (factory && repository) {
            BodySource content = ContentSource(factory, repository);
            try {
                content.Make({{{0, 0, 0}, Math::Identity(), true}});
                g_source = content;
                kind = "\"pistolman\" bodies from content";
            } catch (const std::exception& e) {
                std::printf("(content bodies unavailable: %s; using the builder)\n", e.what());
            }
        } else {
            std::printf("(the game did not start from content; using the builder)\n");
        }
        if (!g_source && started) {
            Application::Shutdown();
            started = false;
        }
    }
    if (!g_source) g_source = BuilderSource();

    auto frames = [](const char* name, bool withDead, bool guarded) {
        benchmark::RegisterBenchmark(name, [=](benchmark::State& s) { Frames(s, name, withDead, guarded); })
            ->Iterations(1)
            ->Repetitions(ROUNDS)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    frames("frames_20", false, true);
    frames("frames_20_unguarded", false, false);
    frames("frames_40", true, true);
    benchmark::RunSpecifiedBenchmarks();

    std::printf("ragdoll bodies: %s, %d frames of %.2f s, best of %d repetitions\n", kind, STEPS, DT, ROUNDS);
    const Run& twenty = g_best["frames_20"];
    const Run& unguarded = g_best["frames_20_unguarded"];
    const Run& forty = g_best["frames_40"];
    Report("20 bodies", twenty);
    Report("20 bodies, unguarded", unguarded);
    Report("40 bodies", forty);
    std::printf("20-body frame %.3f ms (goal <= 4 ms)\n", twenty.Seconds * 1e3 / STEPS);
    if (twenty.BulletSeconds > 0)
        std::printf("RATIO ragdoll_20_frame_vs_bullet_step %.3f goal <= 1.40\n", twenty.Seconds / twenty.BulletSeconds);
    if (forty.BulletSeconds > 0)
        std::printf("RATIO ragdoll_40_frame_vs_bullet_step %.3f goal <= 1.50\n", forty.Seconds / forty.BulletSeconds);
    if (unguarded.Seconds > 0 && unguarded.Seconds < 1e9)
        std::printf("RATIO ragdoll_20_impact_guards_cost %.3f goal <= 1.10\n", twenty.Seconds / unguarded.Seconds);
    if (started) Application::Shutdown();
    SceneManager::Reset();
    Physics::PhysicsWorld::Reset();
    benchmark::Shutdown();
    return 0;
}
