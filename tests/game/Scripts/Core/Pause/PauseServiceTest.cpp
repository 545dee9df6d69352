/*
 * Drives the pause service against the engine's global time scale and audio listener, and checks
 * those two values, the calls that observers received, or both. The two fixture observers append
 * to one shared log, so a test can compare the order of calls across observers as well as their
 * content. The time scale and the listener are static and outlive any service, so teardown resets
 * them before the next test starts.
 */
#include "Scripts/Core/Pause/PauseService.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using Core::Pause::IPauseObserver;
using Core::Pause::PauseArgs;
using Core::Pause::PauseService;
using Core::Pause::Subscription;

namespace {

struct Call {
    std::string observer;
    bool isPaused;
    bool isAdv;
    bool isBackground;
    // Lets EXPECT_EQ compare whole logs, entry by entry and in order.
    bool operator==(const Call&) const = default;
};

/// Appends each notification it gets to a shared log, under its name.
class LoggingObserver : public IPauseObserver {
public:
    LoggingObserver(std::string name, std::vector<Call>& calls) : _name(std::move(name)), _calls(calls) {}
    void OnPause(bool isPaused, PauseArgs args) override {
        // Reads both reasons with value(), so a notification has to carry both, even when the
        // SetPause call behind it named one or none.
        _calls.push_back({_name, isPaused, args.IsAdv.value(), args.IsBackground.value()});
        // Runs once the call is in the log, so the entry is there even if the callback disposes a
        // subscription.
        if (OnCall) OnCall();
    }
    std::function<void()> OnCall;

private:
    std::string _name;
    std::vector<Call>& _calls;
};

class PauseServiceTest : public EngineTest {
protected:
    void TearDown() override {
        Time::Reset(nullptr);
        Audio::AudioSystem::SetListenerPaused(false);
    }

    /// Whether game time and the listener both show the state `paused`.
    static bool EngineShowsPaused(bool paused) {
        // Exact float comparison is enough here, because 0 and 1 are written as they stand and not
        // computed.
        return Time::TimeScale() == (paused ? 0.0f : 1.0f) && Audio::AudioSystem::IsListenerPaused() == paused;
    }

    // Declared before the observers, which keep a reference to it: members are built in this order
    // and destroyed in reverse.
    std::vector<Call> _calls;
    LoggingObserver _a{"a", _calls};
    LoggingObserver _b{"b", _calls};
};

} // namespace

TEST_F(PauseServiceTest, EachReasonHoldsThePauseUntilItIsCleared) {
    PauseService pause;
    auto sub = pause.Subscribe(_a);
    struct Step {
        PauseArgs args;
        bool paused;
        bool adv;
        bool background;
    };
    // The steps share one service, so each row builds on the reasons left by the rows before it.
    // Paused is the OR of both reasons: after row three both are set, so clearing the ad in row
    // four still leaves the game paused.
    const Step steps[] = {
        {{.IsAdv = true}, true, true, false},
        {{.IsBackground = false}, true, true, false}, // the ad still holds it
        {{.IsBackground = true}, true, true, true},
        {{.IsAdv = false}, true, false, true}, // now the background holds it
        {{.IsBackground = false}, false, false, false},
    };
    for (const auto& s : steps) {
        pause.SetPause(s.args);
        EXPECT_EQ(pause.IsPaused(), s.paused);
        EXPECT_TRUE(EngineShowsPaused(s.paused));
        // Fatal, because back() on an empty vector is undefined.
        ASSERT_FALSE(_calls.empty());
        EXPECT_EQ(_calls.back(), (Call{"a", s.paused, s.adv, s.background}));
    }
    // One call per step, including those where a reason changes but the paused state does not.
    EXPECT_EQ(_calls.size(), std::size(steps));
}

TEST_F(PauseServiceTest, EmptyArgsReapplyTheStateAndNotify) {
    PauseService pause;
    auto sub = pause.Subscribe(_a);
    pause.SetPause({.IsBackground = true});
    // Both outputs are changed behind the service's back, so 0 and true can return only if the
    // empty call writes them again.
    Time::SetTimeScale(0.5f);
    Audio::AudioSystem::SetListenerPaused(false);
    pause.SetPause({});
    EXPECT_TRUE(EngineShowsPaused(true)) << "the time scale and listener written elsewhere are overwritten";

    pause.SetPause({.IsBackground = false});
    // The unpaused state is reapplied as a scale of 1, so a 2 set elsewhere does not survive.
    Time::SetTimeScale(2);
    pause.SetPause({});
    EXPECT_TRUE(EngineShowsPaused(false));
    EXPECT_EQ(_calls, (std::vector<Call>{{"a", true, false, true},
                                         {"a", true, false, true},
                                         {"a", false, false, false},
                                         {"a", false, false, false}}));
}

TEST_F(PauseServiceTest, SubscribingTwiceIsRefused) {
    PauseService pause;
    auto first = pause.Subscribe(_a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pause.Subscribe(_a), nullptr);

    // Starts out non-null, so the check below shows that a refusal clears the pointer and does not
    // merely leave it alone.
    std::shared_ptr<Subscription> out = first;
    EXPECT_FALSE(pause.TrySubscribe(_a, out));
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(pause.TrySubscribe(_b, out));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(&out->Subscriber(), &_b);

    pause.SetPause({});
    EXPECT_EQ(_calls.size(), 2u) << "each observer is told once";
}

TEST_F(PauseServiceTest, ObserversAreToldInSubscriptionOrderUntilTheyDispose) {
    PauseService pause;
    auto subA = pause.Subscribe(_a);
    auto subB = pause.Subscribe(_b);
    pause.SetPause({.IsAdv = true});
    subA->Dispose();
    // The second Dispose must have no effect.
    subA->Dispose();
    pause.SetPause({.IsAdv = false});
    auto again = pause.Subscribe(_a);
    ASSERT_NE(again, nullptr) << "a disposed observer may subscribe again";
    pause.SetPause({});
    // After the first pair of calls only b is left. When a subscribes again it goes to the end, so
    // the last round tells b before a.
    EXPECT_EQ(_calls, (std::vector<Call>{{"a", true, true, false},
                                         {"b", true, true, false},
                                         {"b", false, false, false},
                                         {"b", false, false, false},
                                         {"a", false, false, false}}));
}

TEST_F(PauseServiceTest, ObserverMayUnsubscribeAnotherWhileBeingTold) {
    PauseService pause;
    auto subA = pause.Subscribe(_a);
    auto subB = pause.Subscribe(_b);
    // a comes first in the order, so b is disposed before its turn and must be skipped in the same
    // round.
    _a.OnCall = [&] { subB->Dispose(); };
    pause.SetPause({});
    EXPECT_EQ(_calls, (std::vector<Call>{{"a", false, false, false}}));
}

TEST_F(PauseServiceTest, DisposePhaseEndsEveryOpenSubscription) {
    auto pause = std::make_unique<PauseService>();
    auto subA = pause->Subscribe(_a);
    auto subB = pause->Subscribe(_b);
    // Closed early, so the service's own Dispose meets one closed and one open subscription.
    subB->Dispose();
    pause->Dispose();
    pause->SetPause({.IsAdv = true});
    EXPECT_TRUE(_calls.empty());
    EXPECT_NE(pause->Subscribe(_a), nullptr) << "the observer is no longer listed";

    pause.reset();
    subA->Dispose(); // after the service is gone: nothing to do
}

TEST_F(PauseServiceTest, NewSwitchStartsTheEngineUnpaused) {
    {
        PauseService ended;
        ended.SetPause({.IsBackground = true});
        ASSERT_TRUE(EngineShowsPaused(true));
    }
    EXPECT_TRUE(EngineShowsPaused(true)) << "the last value written stays after the scope";
    // Nothing calls SetPause on this one, so its construction alone has to undo the pause left
    // behind.
    PauseService next;
    EXPECT_FALSE(next.IsPaused());
    EXPECT_TRUE(EngineShowsPaused(false));
    // With a leftover scale of 0 the delta would be 0, not the frame's 0.05.
    Time::BeginFrame(0.05f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
}
