// The engine context: slots made on first use, dropped in teardown order, and nothing a context made
// survives it: objects, hooks, the Bullet world, settings, waits, tweens, the random source.
#include "engine/async/Scheduler.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Errors.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Engine;

// One log shared by the probe types below. It lives outside any context because destructors write
// to it during teardown, and the tests read it once the context is gone. Tests that use it clear
// it first.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// A slot type that logs both steps of its removal, Teardown and then the destructor. The rank is a
// template argument so that types can share or differ in rank. The name is filled in after Get,
// since the context creates the slot without arguments.
template <int RANK>
struct Probe {
    static constexpr int TEARDOWN_RANK = RANK;
    std::string name;
    void Teardown() { Events().push_back("teardown " + name); }
    ~Probe() { Events().push_back("drop " + name); }
};
// FacilityA and FacilityB differ in nothing but type. Slots are kept per type, so they get one
// each, and their equal rank leaves creation order to decide which goes first.
struct FacilityA : Probe<TeardownRank::Facility> {};
struct FacilityB : Probe<TeardownRank::Facility> {};
struct Registry : Probe<TeardownRank::Registry> {};
struct Scene : Probe<TeardownRank::Objects> {};
/// A late facility that another's teardown reaches for the first time.
struct Late {
    // This type has neither a rank nor a Teardown method, so a slot type can do without both.
    ~Late() { Events().push_back("drop late"); }
};
// The derived destructor body runs before the base one, so Late is created before "drop reaches"
// is logged. This relies on the context still being the current one while its slots are dropped.
struct ReachesLate : Probe<TeardownRank::Facility> {
    ~ReachesLate() { EngineContext::Current().Get<Late>(); }
};

using EngineContextTest = EngineTest;

TEST_F(EngineContextTest, SlotsAreMadeOnceAndDroppedObjectsFirstRegistryLastOtherwiseNewestFirst) {
    Events().clear();
    {
        EngineContext context;
        EXPECT_EQ(&EngineContext::Current(), &context) << "a new context becomes current";
        context.Get<Registry>().name = "registry";
        context.Get<FacilityA>().name = "a";
        context.Get<Scene>().name = "scene";
        context.Get<FacilityB>().name = "b";
        EXPECT_EQ(&context.Get<FacilityA>(), &context.Get<FacilityA>());
        // Four types were requested, and the repeated Get calls above add no slot.
        EXPECT_EQ(context.SlotCount(), 4u);
        EXPECT_EQ(context.Find<Late>(), nullptr) << "Find makes nothing";
    }
    // Slots were made in the order registry, a, scene, b. Newest first alone would start with b,
    // but the Objects rank moves scene ahead of it; b and a then go in reverse order of creation,
    // and registry ends the list.
    const std::vector<std::string> expected = {"teardown scene", "drop scene", "teardown b",        "drop b",
                                               "teardown a",     "drop a",     "teardown registry", "drop registry"};
    EXPECT_EQ(Events(), expected);
}

TEST_F(EngineContextTest, ASlotFirstReachedDuringTeardownIsDroppedToo) {
    Events().clear();
    {
        EngineContext context;
        context.Get<ReachesLate>().name = "reaches";
    }
    // Late was made while teardown was already under way, so a teardown that walked a fixed list
    // of slots taken at the start would miss it.
    const std::vector<std::string> expected = {"teardown reaches", "drop reaches", "drop late"};
    EXPECT_EQ(Events(), expected);
}

TEST_F(EngineContextTest, ContextsNestAndGiveTheOuterOneBack) {
    EngineContext& outer = EngineContext::Current();
    Time::SetTimeScale(0.25f);
    {
        EngineContext inner;
        EXPECT_EQ(Time::TimeScale(), 1.0f) << "the inner context has time of its own";
        // A value unlike both the default 1 and the outer 0.25, so a leak in either direction
        // would be noticed.
        Time::SetTimeScale(3);
    }
    EXPECT_EQ(&EngineContext::Current(), &outer);
    EXPECT_EQ(Time::TimeScale(), 0.25f) << "the outer context's time survives the inner one";
}

// The flag is held by reference across the suspension, so the caller's variable must outlive the
// context that ends the wait. Catching the exception here lets the coroutine finish normally once
// it has recorded the cancellation.
Async::Task<void> WaitLong(bool& canceled) {
    try {
        co_await Async::Delay(100);
    } catch (const OperationCanceledException&) {
        canceled = true;
    }
}

/// A settled world with a body on a floor, raised solver iterations, a wait, a tween and a hook.
void BuildBusyWorld(bool& canceled) {
    Physics::RegisterTypes();
    Time::Reset(std::make_shared<ManualClock>());
    Async::Scheduler::Install();
    // The floor has a collider but no Rigidbody, and it still counts as a body, which is why the
    // test expects two.
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<Physics::BoxCollider>()->SetSize({10, 1, 10});
    GameObject* box = GameObject::Create("Box");
    box->GetTransform().SetPosition({0, 3, 0});
    box->AddComponent<Physics::BoxCollider>();
    box->AddComponent<Physics::Rigidbody>();
    // This value, the time scale and the seed are moved away from their defaults so that the test
    // can see whether a later context inherits them.
    Physics::PhysicsWorld::SetSolverIterations(40);
    Time::SetTimeScale(0.5f);
    Random::Seed(99);
    PhaseHooks::Add(
        FramePhase::Update, 0, [] {}, "test hook");
    float value = 0;
    Tween::Tweens::To([] { return 0.0f; }, [&value](float v) { value = v; }, 1, 100);
    // Nobody awaits this task. The delay of 100 is far longer than the frames run below, so it is
    // still pending when the context is dropped.
    WaitLong(canceled).Forget();
    // At half time scale, 31 frames of 1/60 second advance scaled time by 31/120, about 0.258
    // seconds.
    for (int i = 0; i < 31; ++i) FrameLoop::RunFrame(1.0f / 60); // leaves a part step in the accumulator
}

TEST_F(EngineContextTest, DroppingAContextLeavesNothingBehind) {
    // Taken before any inner context exists, so the fixture's own objects and context are part of
    // the baseline and cancel out.
    const EngineLeakCounts before = EngineLeakCounts::Now();
    // Declared outside the context's block because the coroutine writes to it while the context is
    // being destroyed.
    bool canceled = false;
    std::vector<int> freshDraws;
    {
        EngineContext fresh;
        // Records the sequence an untouched context produces, for comparison with the one drawn
        // after the busy context, which reseeds its source.
        for (int i = 0; i < 5; ++i) freshDraws.push_back(Random::Range(0, 1000000));
    }
    {
        EngineContext busy;
        BuildBusyWorld(canceled);
        // These checks prove that the busy context really holds state. Without them, the zeros
        // expected further down could pass because nothing had been set up.
        ASSERT_EQ(Physics::PhysicsWorld::BodyCount(), 2);
        ASSERT_GT(Physics::PhysicsWorld::StepCount(), 0u);
        ASSERT_GT(FrameLoop::PhysicsAccumulator(), 0.0);
        ASSERT_GT(Async::Scheduler::PendingCount(), 0u);
        ASSERT_GT(Tween::Tweens::ActiveCount(), 0u);
        EXPECT_NE(EngineLeakCounts::Now(), before);
    }
    EXPECT_EQ(EngineLeakCounts::Now(), before) << "objects, hooks, Bullet worlds or contexts outlived the context";
    EXPECT_TRUE(canceled) << "a wait pending at teardown is canceled, so its coroutine unwinds";

    // Made after the busy context has ended, so any value below that is not at its default was
    // carried over from it.
    EngineContext next;
    EXPECT_EQ(Object::LiveCount(), 0u);
    EXPECT_EQ(PhaseHooks::Count(), 0u);
    EXPECT_EQ(Physics::PhysicsWorld::BodyCount(), 0);
    EXPECT_EQ(Physics::PhysicsWorld::StepCount(), 0u);
    EXPECT_EQ(Physics::PhysicsWorld::SolverIterations(), Physics::PhysicsWorld::DEFAULT_SOLVER_ITERATIONS)
        << "a raised solver iteration count must not reach the next context";
    EXPECT_EQ(FrameLoop::PhysicsAccumulator(), 0.0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Async::Scheduler::PendingCount(), 0u);
    EXPECT_EQ(Tween::Tweens::ActiveCount(), 0u);
    std::vector<int> draws;
    for (int i = 0; i < 5; ++i) draws.push_back(Random::Range(0, 1000000));
    // Equal draws show that the seed of 99 set in the busy context had no effect on this one.
    EXPECT_EQ(draws, freshDraws) << "the random source starts over with every context";
}

} // namespace
