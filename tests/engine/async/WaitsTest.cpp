/*
 * Checks in which frame and phase each kind of wait resumes, and what cancellation and failure do
 * to it. Coroutine helpers await a wait and note the frame count and current phase on resuming,
 * while the test drives the manual frame loop and compares the notes with a table. Frame numbers
 * count from 1 for the first RunFrame after setup. A wait begun between frames and one begun
 * inside a running phase can resume at different times, so tests choose their starting point with
 * care.
 */
#include "engine/async/ManualFrames.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Async;
using TestFrames::RunFrame;
using TestFrames::RunFrames;

namespace {

// Where and when a wait resumed. Comparing whole vectors of these also checks the order of
// resumption within a phase.
struct Resumption {
    std::int64_t frame;
    FramePhase phase;
    std::string name;
    bool operator==(const Resumption&) const = default;
};

// Records the frame and phase in which `wait` resumed its awaiter.
Task<void> Record(Task<void> wait, std::vector<Resumption>* log, std::string name) {
    // The lines after the await run inside the phase that completed the wait, which is why
    // CurrentPhase() gives the right answer there.
    co_await wait;
    log->push_back({Time::FrameCount(), TestFrames::CurrentPhase(), name});
}

// Records whether the wait was canceled and when.
Task<void> ObserveCancel(Task<void> wait, bool* canceled) {
    try {
        co_await wait;
    } catch (const OperationCanceledException&) {
        *canceled = true;
    }
}

Task<void> WaitEveryFrame(int frames, CancellationToken token, int* done) {
    for (int i = 0; i < frames; ++i) {
        // From the second round on, this wait begins while the previous one is being resumed, so
        // it must land in the following frame, not the current one.
        co_await NextFrame(token);
        ++*done;
    }
}

Task<void> YieldRepeatedly(int times, std::vector<std::int64_t>* frames) {
    for (int i = 0; i < times; ++i) {
        // Later yields begin inside Update itself. If they resumed in the same run, one frame
        // number would be recorded twice.
        co_await Yield(FramePhase::Update);
        frames->push_back(Time::FrameCount());
    }
}

Task<void> FailAfterNextFrame() {
    co_await NextFrame();
    throw std::runtime_error("continuation failed");
}

// Calls `start` once, from inside the Update phase of the next frame.
void InNextUpdate(std::function<void()> start) {
    // The hook stays registered after its first run, so a flag is needed. It is shared so that
    // copies of the lambda see the same value.
    auto done = std::make_shared<bool>(false);
    PhaseHooks::Add(FramePhase::Update, 0, [start, done] {
        if (!*done) start();
        *done = true;
    });
}

} // namespace

using AsyncWaits = TestFrames::FrameLoopTest;

TEST_F(AsyncWaits, DelayCompletesInTheFrameItsTimeSumReachesTheDelay) {
    struct Case {
        const char* name;
        float frameTime;
        float timeScale;
        double delay;
        TimeKind kind;
        std::optional<int> framesAfterStart; // none: never within the test
    };
    // At 0.1 s a frame, a delay of 0.25 is passed by the third sum, 0.3. At half speed each frame
    // adds 0.05, so 0.3 takes 6 frames. Fifty float steps of 0.02 may not add up to exactly 1.0,
    // hence the row about tolerance.
    const Case cases[] = {
        {"exact sum", 0.1f, 1, 0.3, TimeKind::Game, 3},
        {"between frames", 0.1f, 1, 0.25, TimeKind::Game, 3},
        {"zero delay waits for the next frame", 0.1f, 1, 0.0, TimeKind::Game, 1},
        {"float sums within tolerance", 0.02f, 1, 1.0, TimeKind::Game, 50},
        {"half speed doubles game delays", 0.1f, 0.5f, 0.3, TimeKind::Game, 6},
        {"real time ignores the time scale", 0.1f, 0.5f, 0.3, TimeKind::Real, 3},
        {"time scale 0 stops game delays", 0.1f, 0, 0.1, TimeKind::Game, std::nullopt},
        {"time scale 0 leaves real delays", 0.1f, 0, 0.1, TimeKind::Real, 1},
    };
    for (const auto& c : cases) {
        // Each case gets its own setup and teardown. The test framework also calls the pair around
        // the whole test, so both must bear being called twice in a row.
        SetUp();
        Time::SetTimeScale(c.timeScale);
        RunFrame(c.frameTime);
        const auto start = Time::FrameCount();
        std::vector<Resumption> log;
        auto task = Record(Delay(c.delay, {}, c.kind), &log, "delay");
        // 60 frames leave room beyond the longest expected wait of 50, and for the stopped clock
        // they bound the test.
        for (int i = 0; i < 60 && log.empty(); ++i) RunFrame(c.frameTime);
        if (c.framesAfterStart) {
            ASSERT_EQ(log.size(), 1u) << c.name;
            EXPECT_EQ(log[0].frame - start, *c.framesAfterStart) << c.name;
            EXPECT_EQ(log[0].phase, FramePhase::Update) << c.name;
        } else {
            EXPECT_TRUE(log.empty()) << c.name;
        }
        TearDown();
    }
}

TEST_F(AsyncWaits, EachWaitResumesInItsPhaseAndFrame) {
    RunFrame(0.1f);
    std::vector<Resumption> log;
    std::vector<Task<void>> tasks;
    // Frame 1 has run, so the waits begin in the Update of frame 2, and the three frames below are
    // 2, 3 and 4.
    InNextUpdate([&] {
        tasks.push_back(Record(Yield(FramePhase::EndOfFrame), &log, "yield end of frame"));
        tasks.push_back(Record(Yield(FramePhase::Update), &log, "yield update"));
        tasks.push_back(Record(NextFrame(), &log, "next frame"));
        tasks.push_back(Record(WaitForEndOfPhysicsStep(), &log, "end of physics step"));
        tasks.push_back(Record(WaitForEndOfFrame(), &log, "end of frame"));
        tasks.push_back(Record(DelayFrame(2), &log, "two frames"));
        tasks.push_back(Record(Delay(0, {}, TimeKind::Game, FramePhase::LateUpdate), &log, "zero delay late"));
    });
    RunFrames(3, 0.1f);
    // Listed in order of resumption. EndOfFrame is still ahead in frame 2, so those waits finish
    // there, while a yield to the phase already running waits for frame 3. The zero delay skips
    // the LateUpdate of frame 2, as a delay never ends in its starting frame. Physics steps run
    // before Update, so that wait leads frame 3, and DelayFrame(2) gives 2 + 2 = 4.
    const std::vector<Resumption> expected = {
        {2, FramePhase::EndOfFrame, "yield end of frame"},
        {2, FramePhase::EndOfFrame, "end of frame"},
        {3, FramePhase::EndOfPhysicsStep, "end of physics step"},
        {3, FramePhase::Update, "yield update"},
        {3, FramePhase::Update, "next frame"},
        {3, FramePhase::LateUpdate, "zero delay late"},
        {4, FramePhase::Update, "two frames"},
    };
    EXPECT_EQ(log, expected);
}

TEST_F(AsyncWaits, PhysicsPhaseWaitsCountFrameTimeAndNeedAStepToResume) {
    RunFrame(0.1f);
    std::vector<Resumption> log;
    auto delay = Record(Delay(0.2, {}, TimeKind::Game, FramePhase::EndOfPhysicsStep), &log, "delay");
    auto step = Record(WaitForEndOfPhysicsStep(), &log, "step");
    // Frames 2 and 3 bring the sum to 0.2, but without a physics step the phase does not run and
    // nothing can resume.
    RunFrame(0.1f, 0);
    RunFrame(0.1f, 0);
    EXPECT_TRUE(log.empty());
    // Two steps run in frame 4, yet each wait resumes just once.
    RunFrame(0.1f, 2);
    const std::vector<Resumption> expected = {{4, FramePhase::EndOfPhysicsStep, "delay"},
                                              {4, FramePhase::EndOfPhysicsStep, "step"}};
    EXPECT_EQ(log, expected);
}

TEST_F(AsyncWaits, WaitUntilChecksAtOnceThenAtEachRunOfItsPhase) {
    int value = 0;
    // The predicate is true already, so the task is complete before any frame runs.
    auto ready = WaitUntil([&] { return value >= 0; });
    EXPECT_TRUE(ready.IsCompletedSuccessfully());

    std::vector<Resumption> log;
    auto later = Record(WaitUntil([&] { return value == 2; }, FramePhase::PostLate), &log, "until");
    // `value` is still 0 in frame 1, so the wait goes on; the change to 2 is noticed in PostLate
    // of frame 2.
    RunFrame(0.1f);
    value = 2;
    RunFrame(0.1f);
    EXPECT_EQ(log, (std::vector<Resumption>{{2, FramePhase::PostLate, "until"}}));

    // The check made at once sees 2 and returns false. The throw comes from the check in the next
    // frame and has to end up in the task, not in RunFrame.
    auto failing = WaitUntil([&]() -> bool {
        if (value == 3) throw std::runtime_error("predicate failed");
        return false;
    });
    value = 3;
    RunFrame(0.1f);
    EXPECT_TRUE(failing.IsFaulted());
}

TEST_F(AsyncWaits, CancelingResumesAtOnceWithOperationCanceled) {
    struct Case {
        const char* name;
        std::function<Task<void>(CancellationToken)> start;
    };
    const Case cases[] = {
        {"yield", [](CancellationToken t) { return Yield(FramePhase::Update, t); }},
        {"next frame", [](CancellationToken t) { return NextFrame(t); }},
        {"delay frame", [](CancellationToken t) { return DelayFrame(5, t); }},
        {"delay", [](CancellationToken t) { return Delay(10, t); }},
        {"real delay", [](CancellationToken t) { return Delay(10, t, TimeKind::Real); }},
        {"wait until", [](CancellationToken t) { return WaitUntil([] { return false; }, FramePhase::Update, t); }},
        {"end of frame", [](CancellationToken t) { return WaitForEndOfFrame(t); }},
    };
    for (const auto& c : cases) {
        CancellationSource source;
        bool canceled = false;
        auto wait = c.start(source.Token());
        auto observer = ObserveCancel(wait, &canceled);
        EXPECT_EQ(source.Token().RegistrationCount(), 1u) << c.name;
        // No frame runs in this loop, so the observer must be resumed by the Cancel call itself.
        source.Cancel();
        EXPECT_TRUE(canceled) << c.name;
        EXPECT_TRUE(wait.IsCanceled()) << c.name;
        // The scheduler must drop the canceled wait at once rather than keep it until its time
        // would have come.
        EXPECT_EQ(Scheduler::PendingCount(), 0u) << c.name;

        // A token canceled already fails the wait without suspending.
        EXPECT_TRUE(c.start(source.Token()).IsCanceled()) << c.name;
    }
}

TEST_F(AsyncWaits, CompletedWaitsLeaveNoRegistrationOnTheToken) {
    CancellationSource owner;
    int done = 0;
    auto loop = WaitEveryFrame(20, owner.Token(), &done);
    for (int i = 0; i < 20; ++i) {
        RunFrame(0.1f);
        // One wait is active at a time. If finished waits kept their registrations, the count
        // would climb with each frame on a token that lives long.
        EXPECT_LE(owner.Token().RegistrationCount(), 1u);
    }
    EXPECT_EQ(done, 20);
    EXPECT_TRUE(loop.IsCompletedSuccessfully());
    EXPECT_EQ(owner.Token().RegistrationCount(), 0u);
}

TEST_F(AsyncWaits, FailingContinuationDoesNotStopOtherWaitsOfThePhase) {
    LogCapture log;
    // Started before the other wait, so both are due in the same phase run. Forget sends the
    // failure to the log, where it is checked below.
    FailAfterNextFrame().Forget();
    std::vector<Resumption> resumed;
    auto other = Record(NextFrame(), &resumed, "other");
    RunFrame(0.1f);
    EXPECT_EQ(resumed.size(), 1u);
    EXPECT_TRUE(log.Contains("continuation failed", LogLevel::Exception));
}

TEST_F(AsyncWaits, InstallingAgainKeepsOneRunOfEachPhasePerFrame) {
    // SetUp has installed the scheduler already. If each call added its own hooks, a phase would
    // run several times a frame and the yields could finish in fewer than three frames.
    Scheduler::Install();
    Scheduler::Install();
    std::vector<std::int64_t> frames;
    auto task = YieldRepeatedly(3, &frames);
    RunFrames(3, 0.1f);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(AsyncWaits, UninstallCancelsPendingWaits) {
    bool canceled = false;
    // This delay has no token, so only the scheduler can cancel it.
    auto observer = ObserveCancel(Delay(5), &canceled);
    Scheduler::Uninstall();
    EXPECT_TRUE(canceled);
    EXPECT_EQ(Scheduler::PendingCount(), 0u);
}
