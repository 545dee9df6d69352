// Life-cycle phases of scopes: creation order at build, frame scheduling, nesting, disposal.
#include "DiTestSupport.h"

#include "engine/core/Log.h"

namespace DiTest {
namespace {

using Tick1 = Recording<"Tick1", Di::ITickable>;
using Init1 = Recording<"Init1", Di::IInitializable, Di::IStartable>;
using Entry = Recording<"Entry", Di::IInitializable, Di::IPostInitializable, Di::IAsyncStartable>;
using Init2 = Recording<"Init2", Di::IInitializable, Di::IPostStartable>;
using Late = Recording<"Late", Di::ILateTickable, Di::IPostInitializable>;
using Lazy = Recording<"Lazy", Di::ITickable>;

using DiPhases = DiFixture;

// Members are created phase by phase, not in the order of registration: Tick1 is registered first
// but made last. Init1, Entry and Init2 are all constructed before the first Initialize call. Late
// follows when the post-initialise phase needs it, while Entry, which also belongs to that phase,
// already exists and is not made again.
TEST_F(DiPhases, BuildCreatesPhaseByPhaseAndDispatchSitsAtFirstEntryPoint) {
    const Lines dispatch = {"Ctor:Init1",          "Ctor:Entry",       "Ctor:Init2", "Initialize:Init1",
                            "Initialize:Entry",    "Initialize:Init2", "Ctor:Late",  "PostInitialize:Entry",
                            "PostInitialize:Late", "Ctor:Tick1"};
    struct Case {
        bool entryPoint;
        Lines build;
    };
    // The dispatch takes a place among the build callbacks, at the point where the first entry
    // point was registered, here between Before and After. It still covers Init2 and Late, which
    // are registered later. Without an entry point it runs after the last callback.
    Lines withEntryPoint = {"Callback:Before"};
    withEntryPoint.insert(withEntryPoint.end(), dispatch.begin(), dispatch.end());
    withEntryPoint.push_back("Callback:After");
    Lines withoutEntryPoint = {"Callback:Before", "Callback:After"};
    withoutEntryPoint.insert(withoutEntryPoint.end(), dispatch.begin(), dispatch.end());
    const Case cases[] = {{true, withEntryPoint}, {false, withoutEntryPoint}};

    for (auto& c : cases) {
        SCOPED_TRACE(c.entryPoint ? "with an entry point" : "without an entry point");
        // Hooks are global, so each case starts by emptying them; a leftover hook would add lines
        // to the recorded frames.
        PhaseHooks::Clear();
        auto& builder = RootBuilder();
        builder.RegisterBuildCallback([this](Di::IObjectResolver&) { Calls->Add("Callback:Before"); });
        builder.Register<Tick1>().AsImplementedInterfaces();
        builder.Register<Init1>().AsImplementedInterfaces();
        if (c.entryPoint) builder.RegisterEntryPoint<Entry>();
        else builder.Register<Entry>().AsImplementedInterfaces();
        builder.RegisterBuildCallback([this](Di::IObjectResolver&) { Calls->Add("Callback:After"); });
        builder.Register<Init2>().AsImplementedInterfaces();
        builder.Register<Late>().AsImplementedInterfaces();
        builder.Register<Lazy>(); // as itself only: not a phase member, never made unless resolved

        auto scope = builder.Build();
        EXPECT_EQ(Calls->Take(), c.build);
        RunFrame();
        EXPECT_EQ(Calls->Take(),
                  (Lines{"Start:Init1", "StartAsync:Entry", "PostStart:Init2", "Tick:Tick1", "LateTick:Late"}));
        // The start phases run once for a member, so from the second frame on just the ticks
        // remain.
        RunFrame();
        EXPECT_EQ(Calls->Take(), (Lines{"Tick:Tick1", "LateTick:Late"}));
    }
}

using AllTicks =
    Recording<"All", Di::IStartable, Di::IAsyncStartable, Di::IPostStartable, Di::IFixedTickable,
              Di::IPostFixedTickable, Di::ITickable, Di::IPostTickable, Di::ILateTickable, Di::IPostLateTickable>;

TEST_F(DiPhases, EachPhaseRunsAtItsFrameStepAroundTheComponentsCallbacks) {
    auto& builder = RootBuilder();
    builder.Register<AllTicks>().AsImplementedInterfaces();
    auto scope = builder.Build();
    // Throws away the constructor line, so that the next Take holds frame calls alone.
    Calls->Take();
    // Stand-ins for the engine's own work of each phase (order 0).
    for (auto phase : {FramePhase::DelayedStart, FramePhase::FixedUpdate, FramePhase::Update, FramePhase::LateUpdate})
        PhaseHooks::Add(phase, 0, [this, phase] { Calls->Add(std::string("Engine:") + ToString(phase)); });

    // The frame has two fixed steps, so the group of fixed tick, engine work and post-fixed tick
    // appears twice in full; the two steps are not merged phase by phase.
    RunFrame(2);
    const std::string delayedStart = std::string("Engine:") + ToString(FramePhase::DelayedStart);
    const std::string fixedUpdate = std::string("Engine:") + ToString(FramePhase::FixedUpdate);
    const std::string update = std::string("Engine:") + ToString(FramePhase::Update);
    const std::string lateUpdate = std::string("Engine:") + ToString(FramePhase::LateUpdate);
    EXPECT_EQ(Calls->Take(), (Lines{"Start:All", "StartAsync:All", "PostStart:All", delayedStart, //
                                    "FixedTick:All", fixedUpdate, "PostFixedTick:All",            //
                                    "FixedTick:All", fixedUpdate, "PostFixedTick:All",            //
                                    "Tick:All", update, "PostTick:All",                           //
                                    "LateTick:All", lateUpdate, "PostLateTick:All"}));
    // Without a fixed step the whole fixed group is missing. The engine's delayed-start line still
    // appears, because that hook is permanent, while the member's start calls are spent.
    RunFrame(0);
    EXPECT_EQ(Calls->Take(), (Lines{delayedStart, "Tick:All", update, "PostTick:All", "LateTick:All", lateUpdate,
                                    "PostLateTick:All"}));
}

using ProjectMember = Recording<"Project", Di::IStartable, Di::IAsyncStartable, Di::IPostStartable, Di::ITickable>;
using SceneMember = Recording<"Scene", Di::IStartable, Di::IAsyncStartable, Di::IPostStartable, Di::ITickable>;

// The scopes interleave within a phase: the parent's member and then the child's run Start, then
// both go on to StartAsync, and so forth. The parent does not run through all its phases before
// the child begins.
TEST_F(DiPhases, ChildScopeRunsOnlyItsOwnMembersAfterTheParents) {
    auto& builder = RootBuilder();
    builder.Register<ProjectMember>().AsImplementedInterfaces();
    auto project = builder.Build();
    auto scene =
        project->CreateScope([](Di::ContainerBuilder& b) { b.Register<SceneMember>().AsImplementedInterfaces(); });
    // Both members exist as soon as their scopes are built, before any frame has run.
    EXPECT_EQ(Calls->Take(), (Lines{"Ctor:Project", "Ctor:Scene"}));
    EXPECT_EQ(project->Depth(), 0);
    EXPECT_EQ(scene->Depth(), 1);

    RunFrame();
    EXPECT_EQ(Calls->Take(), (Lines{"Start:Project", "Start:Scene", "StartAsync:Project", "StartAsync:Scene",
                                    "PostStart:Project", "PostStart:Scene", "Tick:Project", "Tick:Scene"}));
    RunFrame();
    EXPECT_EQ(Calls->Take(), (Lines{"Tick:Project", "Tick:Scene"}));
    // The child's own registrations shadow the parent's.
    auto own = scene->ResolveAll<Di::ITickable>();
    // ResolveAll does not climb to the parent, so the project's tick member is not in the list. A
    // single Resolve also finds the child's own member before it would fall back.
    ASSERT_EQ(own.size(), 1u);
    EXPECT_NE(dynamic_cast<SceneMember*>(own[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<SceneMember*>(scene->Resolve<Di::ITickable>().get()), nullptr);
    EXPECT_NE(dynamic_cast<ProjectMember*>(project->Resolve<Di::ITickable>().get()), nullptr);
}

// The start calls of the new scene go ahead of all ticks in that frame, even those of the older
// project scope. The project's own starts ran in the earlier frame and are not repeated.
TEST_F(DiPhases, SceneBuiltLaterStartsInItsFirstFrameAndTicksAfterTheProject) {
    auto& builder = RootBuilder();
    builder.Register<ProjectMember>().AsImplementedInterfaces();
    auto project = builder.Build();
    RunFrame();
    Calls->Take();

    auto scene =
        project->CreateScope([](Di::ContainerBuilder& b) { b.Register<SceneMember>().AsImplementedInterfaces(); });
    RunFrame();
    EXPECT_EQ(Calls->Take(), (Lines{"Ctor:Scene", "Start:Scene", "StartAsync:Scene", "PostStart:Scene", "Tick:Project",
                                    "Tick:Scene"}));

    // Reloading the scene: a new child with new singletons, the project member goes on.
    scene->Dispose();
    // The old scene has been disposed by now, so its hooks are gone. Had they stayed, the next
    // frame would record Tick:Scene twice.
    scene = project->CreateScope([](Di::ContainerBuilder& b) { b.Register<SceneMember>().AsImplementedInterfaces(); });
    RunFrame();
    EXPECT_EQ(Calls->Take(), (Lines{"Ctor:Scene", "Start:Scene", "StartAsync:Scene", "PostStart:Scene", "Tick:Project",
                                    "Tick:Scene"}));
}

using MidFrameMember = Recording<"MidFrame", Di::IStartable, Di::ITickable, Di::IPostTickable>;

TEST_F(DiPhases, ScopeBuiltDuringAFrameStartsInTheNextFrameBeforeItsFirstTick) {
    auto project = RootBuilder().Build();
    std::shared_ptr<Di::Container> scene;
    // This hook runs in each frame, so the null check keeps it from building a second scope. It
    // captures locals by reference, which works because the frames run inside this function.
    PhaseHooks::Add(FramePhase::Update, 0, [&] {
        if (!scene)
            scene = project->CreateScope(
                [](Di::ContainerBuilder& b) { b.Register<MidFrameMember>().AsImplementedInterfaces(); });
    });
    RunFrame();
    // The post-tick step comes after Update in the same frame, and MidFrame takes part in it. It
    // is still not called, because its start has not run yet; all of its phases wait for the next
    // frame.
    EXPECT_EQ(Calls->Take(), Lines{"Ctor:MidFrame"});
    RunFrame();
    EXPECT_EQ(Calls->Take(), (Lines{"Start:MidFrame", "Tick:MidFrame", "PostTick:MidFrame"}));
}

// ---- disposal ----

using LazyDisposable = Recording<"LazyDisposable", Di::IDisposable>;
using TickDisposable = Recording<"TickDisposable", Di::ITickable, Di::IDisposable>;
using ProjectDisposable = Recording<"ProjectDisposable", Di::IInitializable, Di::IDisposable>;
using ExternalDisposable = Recording<"External", Di::IDisposable>;

/// An initialise member that needs a lazily made dependency, so creation order differs from registration order.
class DependentDisposable : public Recording<"Dependent", Di::IInitializable, Di::IDisposable> {
public:
    // The container has to create the dependency before it can call this constructor, which puts
    // LazyDisposable ahead of this object in creation order and so behind it in disposal order.
    DependentDisposable(std::shared_ptr<Recorder> recorder, std::shared_ptr<LazyDisposable> dependency)
        : Recording(std::move(recorder)), _dependency(std::move(dependency)) {}

private:
    std::shared_ptr<LazyDisposable> _dependency;
};

// Holds a project scope and a child scope of it, so that a test can dispose either one and look at
// the effect on the other.
class DiDisposal : public DiFixture {
protected:
    // Registration order in the scene is Lazy, Tick, Dependent, External, but creation order is
    // External, Lazy, Dependent, Tick. The external object is made by the caller while
    // configuring. Dependent comes next as an initialise member and pulls in Lazy, and Tick is
    // made last with its later phase.
    void BuildScopes() {
        auto& builder = RootBuilder();
        builder.Register<ProjectDisposable>().AsImplementedInterfaces();
        project = builder.Build();
        scene = project->CreateScope([this](Di::ContainerBuilder& b) {
            b.Register<LazyDisposable>();
            b.Register<TickDisposable>().AsImplementedInterfaces();
            b.Register<DependentDisposable>().AsImplementedInterfaces();
            b.RegisterInstance(std::make_shared<ExternalDisposable>(Calls)).AsImplementedInterfaces();
        });
    }

    std::shared_ptr<Di::Container> project;
    std::shared_ptr<Di::Container> scene;
};

TEST_F(DiDisposal, ChildDisposesOnlyItsOwnSingletonsInReverseCreationOrder) {
    BuildScopes();
    EXPECT_EQ(Calls->Take(),
              (Lines{"Ctor:ProjectDisposable", "Initialize:ProjectDisposable", "Ctor:External", "Ctor:LazyDisposable",
                     "Ctor:Dependent", "Initialize:Dependent", "Ctor:TickDisposable"}));
    RunFrame();
    EXPECT_EQ(Calls->Take(), (Lines{"Tick:TickDisposable"}));

    // The scene's member is the sole hook in this phase, so a count of 0 after the disposal means
    // that its hook is gone.
    ASSERT_EQ(PhaseHooks::Count(FramePhase::Tick), 1u);
    scene->Dispose();
    // This is the creation order backwards, so Dependent goes before the dependency it uses.
    // External is missing because the scope was handed that object and did not create it.
    EXPECT_EQ(Calls->Take(), (Lines{"Dispose:TickDisposable", "Dispose:Dependent", "Dispose:LazyDisposable"}));
    EXPECT_EQ(PhaseHooks::Count(FramePhase::Tick), 0u) << "the scope's hooks are removed";
    // A second Dispose does nothing: no member is disposed twice and no tick runs in the frame
    // that follows.
    scene->Dispose();
    RunFrame();
    EXPECT_EQ(Calls->Take(), Lines{});
    EXPECT_THROW(scene->Resolve<LazyDisposable>(), InvalidOperationException);
    EXPECT_FALSE(project->IsDisposed());
    // The parent keeps working after its child is gone and still hands out its own disposable.
    EXPECT_NE(project->Resolve<Di::IDisposable>(), nullptr);
}

TEST_F(DiDisposal, ParentDisposesItsChildrenFirst) {
    BuildScopes();
    Calls->Take();
    // The child's singletons may use the parent's, so the whole child is taken down before
    // ProjectDisposable goes.
    project->Dispose();
    EXPECT_TRUE(scene->IsDisposed());
    EXPECT_EQ(Calls->Take(), (Lines{"Dispose:TickDisposable", "Dispose:Dependent", "Dispose:LazyDisposable",
                                    "Dispose:ProjectDisposable"}));
    // Letting go of the containers after an explicit Dispose must not dispose their members again.
    scene.reset();
    project.reset();
    EXPECT_EQ(Calls->Take(), Lines{});
}

/// Keeps the token it was started with.
class TokenKeeper : public Di::Implements<Di::IAsyncStartable> {
public:
    // Stores the token so that the test can still query it after the call has returned and the
    // scope has ended.
    void StartAsync(CancellationToken cancellation) override { Token = cancellation; }
    CancellationToken Token;
};

TEST_F(DiDisposal, DisposingBeforeTheFirstFrameCancelsPendingStartsAndTheAsyncTokenEndsWithTheScope) {
    project = RootBuilder().Build();
    // The baseline is taken after the project is built, so the comparison below measures what the
    // early scope added and removed.
    const auto hooks = PhaseHooks::Count(FramePhase::DelayedStart);
    auto early =
        project->CreateScope([](Di::ContainerBuilder& b) { b.Register<SceneMember>().AsImplementedInterfaces(); });
    early->Dispose();
    EXPECT_EQ(PhaseHooks::Count(FramePhase::DelayedStart), hooks);
    RunFrame();
    // The constructor ran during the build; the start calls were waiting for the first frame and
    // went away with the scope.
    EXPECT_EQ(Calls->Take(), (Lines{"Ctor:Scene"}));

    // AsSelf is needed besides the interfaces, because the test resolves the keeper by its class.
    scene = project->CreateScope(
        [](Di::ContainerBuilder& b) { b.Register<TokenKeeper>().AsImplementedInterfaces().AsSelf(); });
    RunFrame();
    // Fetched before the disposal, since a disposed scope refuses to resolve. The shared pointer
    // keeps the keeper alive for the last check.
    auto keeper = scene->Resolve<TokenKeeper>();
    // Makes sure that the token is tied to something that can cancel it; without that, the
    // following check for no request would prove little.
    ASSERT_TRUE(keeper->Token.CanBeCanceled());
    EXPECT_FALSE(keeper->Token.IsCancellationRequested());
    scene->Dispose();
    EXPECT_TRUE(keeper->Token.IsCancellationRequested());
}

// ---- exception boundaries ----

/// Fails in every phase it takes part in.
class Failing : public Di::Implements<Di::IInitializable, Di::IStartable, Di::ITickable, Di::IDisposable> {
public:
    // A throw here comes while the scope is still being built, yet Build has to return a working
    // scope.
    void Initialize() override { throw std::runtime_error("init failed"); }
    void Start() override { throw std::runtime_error("start failed"); }
    void Tick() override { throw std::runtime_error("tick failed"); }
    void Dispose() override { throw std::runtime_error("dispose failed"); }
};

using AfterFailing = Recording<"After", Di::IInitializable, Di::IStartable, Di::ITickable, Di::IDisposable>;

// Exceptions are caught around each single call, so one that fails costs neither the rest of its
// phase nor the later phases. This holds for build callbacks, for frame phases and for disposal.
TEST_F(DiPhases, FailingMemberIsLoggedAndTheNextMemberStillRuns) {
    LogCapture log;
    auto& builder = RootBuilder();
    // Registered ahead of AfterFailing, so that Initialize, Start and Tick reach the failing
    // member first. If its exception ended the loop, the After lines would be missing.
    builder.Register<Failing>().AsImplementedInterfaces();
    builder.Register<AfterFailing>().AsImplementedInterfaces();
    // The throwing callback likewise precedes the recording one, whose line shows that the loop
    // went on.
    builder.RegisterBuildCallback([](Di::IObjectResolver&) { throw std::runtime_error("callback failed"); });
    builder.RegisterBuildCallback([this](Di::IObjectResolver&) { Calls->Add("Callback:Second"); });
    auto scope = builder.Build();
    RunFrame();
    RunFrame();
    scope->Dispose();

    // No entry point: the phase dispatch runs after the build callbacks.
    EXPECT_EQ(Calls->Take(), (Lines{"Callback:Second", "Ctor:After", "Initialize:After", "Start:After", "Tick:After",
                                    "Tick:After", "Dispose:After"}));
    // A log entry starts with the type name, followed by the phase method and the exception's
    // text.
    const std::string failing = Di::TypeName<Failing>();
    for (auto* text :
         {".Initialize: init failed", ".Start: start failed", ".Tick: tick failed", ".Dispose: dispose failed"})
        EXPECT_TRUE(log.Contains(failing + text, LogLevel::Exception)) << text;
    EXPECT_TRUE(log.Contains("callback failed", LogLevel::Exception));
    // Initialize, Start, Dispose and the callback give one entry each and Tick gives two, 6 in
    // all. A member that throws in a tick is thus called again in the next frame.
    EXPECT_EQ(log.Count(LogLevel::Exception), 6); // Tick failed in both frames
}

} // namespace
} // namespace DiTest
