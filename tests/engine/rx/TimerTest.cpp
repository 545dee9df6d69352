/*
 * Drives timers and intervals through a frame loop that the tests step by hand, so the frame on
 * which a value arrives is exact. Record subscribes and stores each value with the current frame
 * number, and its completion callback notes the frame too. The tests compare these with the frames
 * worked out from the delay and the frame length.
 */
#include "engine/async/ManualFrames.h"
#include "engine/rx/AddTo.h"
#include "engine/rx/MainThreadDispatcher.h"
#include "engine/rx/Observable.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;
using namespace Engine::Rx;
using TestFrames::RunFrame;
using TestFrames::RunFrames;

namespace {

struct Fired {
    std::int64_t frame;
    std::int64_t value;
    bool operator==(const Fired&) const = default;
};

class RxTimers : public TestFrames::FrameLoopTest {
protected:
    void SetUp() override {
        FrameLoopTest::SetUp();
        MainThreadDispatcher::Initialize();
        MainThreadDispatcher::Initialize();
    }

    DisposablePtr Record(const IObservable<std::int64_t>& timer) {
        return timer.Subscribe(
            [this](std::int64_t v) {
                fired.push_back({Time::FrameCount(), v});
            },
            [this] { completedAt = Time::FrameCount(); });
    }

    std::vector<Fired> fired;
    std::int64_t completedAt = -1;
};

} // namespace

// One frame passes before subscribing, so the delay counts from frame 1: 0.1 at frame 2, 0.2 at
// frame 3 and 0.3 at frame 4, the first at or past 0.25.
TEST_F(RxTimers, TimerFiresOnceByTheDelayRuleThenCompletes) {
    RunFrame(0.1f);
    auto s = Record(Observable::Timer(0.25));
    RunFrames(5, 0.1f);
    EXPECT_EQ(fired, (std::vector<Fired>{{4, 0}}));
    EXPECT_EQ(completedAt, 4);
}

TEST_F(RxTimers, GameTimersStopAtTimeScaleZeroWhileRealTimersRun) {
    Time::SetTimeScale(0);
    auto game = Record(Observable::Timer(0.1, TimeKind::Game));
    auto real = Observable::Timer(0.1, TimeKind::Real).Subscribe([this](std::int64_t) {
        fired.push_back({Time::FrameCount(), -1});
    });
    RunFrames(3, 0.1f);
    EXPECT_EQ(fired, (std::vector<Fired>{{1, -1}}));
    Time::SetTimeScale(1);
    // The three paused frames added nothing to the game timer, so it needs this whole 0.1 frame
    // and fires on frame 4.
    RunFrame(0.1f);
    EXPECT_EQ(fired.back(), (Fired{4, 0}));
}

TEST_F(RxTimers, IntervalCountsEachPeriodFromItsLastTickUntilDisposed) {
    auto s = Record(Observable::Interval(0.2));
    RunFrames(6, 0.1f);
    EXPECT_EQ(fired, (std::vector<Fired>{{2, 0}, {4, 1}, {6, 2}}));
    s->Dispose();
    RunFrames(4, 0.1f);
    EXPECT_EQ(fired.size(), 3u);
    EXPECT_EQ(Async::Scheduler::PendingCount(), 0u);

    // A period shorter than the frame fires once per frame.
    auto fast = Record(Observable::Interval(0.01));
    RunFrames(3, 0.1f);
    // Three ticks from before plus one for each of the three frames; missed periods are not made
    // up.
    EXPECT_EQ(fired.size(), 6u);
}

TEST_F(RxTimers, TimerBoundToATokenStopsWhenItCancels) {
    CancellationSource owner;
    AddTo(Record(Observable::Interval(0.1)), owner.Token());
    RunFrames(2, 0.1f);
    owner.Cancel();
    RunFrames(2, 0.1f);
    EXPECT_EQ(fired.size(), 2u);
}
