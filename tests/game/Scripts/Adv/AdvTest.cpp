// The ad provider on a scripted SDK with the real ad pause, and the interstitial spacing in real time.
#include "Scripts/Adv/AdvPauseService.h"
#include "Scripts/Adv/CharacterSelectInterstitial.h"
#include "Scripts/Adv/MockAdvProvider.h"
#include "Scripts/Adv/VondraProvider.h"
#include "Scripts/Analytic/AnalyticService.h"
#include "game/Scripts/Analytic/RecordingAnalyticAdapter.h"
#include "Scripts/Core/Pause/PauseService.h"

#include "engine/async/MainThread.h"
#include "engine/async/Scheduler.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "support/EngineTest.h"
#include "support/ScriptedAdsSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace Engine;
using Support::ScriptedAdsSdk;

namespace {

// Tests ad handling in three layers: the provider on an SDK whose callbacks the tests emit by
// hand, the test-mode provider, and the spacing of interstitials against a service that only
// counts requests. A provider publishes a show message, AdvPauseService stops the game on it, and
// the ad's end publishes the hide message that lets the game run again. The fixtures share one set
// of brokers and one pause service, and count both messages so that each show can be matched with
// its hide. Callbacks emitted on a worker thread take effect only when a frame runs.
class TestVondraSettings final : public Adv::IVondraSettings {
public:
    const std::string& ApiKeyAndroid() const override { return _key; }
    const std::string& ApiKeyIos() const override { return _none; }
    int AdIntValue() const override { return 5; }
    Services::AdsLogLevel LogLevel() const override { return Services::AdsLogLevel::None; }
    bool IsTestMode() const override { return false; }

private:
    // A member and not a literal in the getter, because the getter returns a reference that must
    // outlive the call. The value reappears in the SDK's journal, where the start test looks for
    // it.
    std::string _key = "test-key";
    std::string _none;
};

/// The project's ad brokers, the sandbox's pause switch and ad pause, and the analytics fan-out, with
/// counters of the ad messages.
class AdFixture : public EngineTest {
protected:
    AdFixture() {
        Async::Scheduler::Install();
        _showSubscription = showAd->Subscribe([this](const Adv::MessageShowAd&) { ++shows; });
        _hideSubscription = hideAd->Subscribe([this](const Adv::MessageHideAd&) { ++hides; });
        advPause.Start();
    }
    // The services are disposed before their brokers go. The listener's pause flag is static state
    // that would outlast this fixture, so it is cleared by hand for the next test.
    ~AdFixture() override {
        advPause.Dispose();
        pause->Dispose();
        Audio::AudioSystem::SetListenerPaused(false);
    }

    bool GamePaused() const {
        return pause->IsPaused() && Time::TimeScale() == 0.0f && Audio::AudioSystem::IsListenerPaused();
    }
    // This is not the negation of GamePaused: when only part of the pause has been released, both
    // return false. Tests that expect a full resume must use this one.
    bool GameRunning() const {
        return !pause->IsPaused() && Time::TimeScale() == 1.0f && !Audio::AudioSystem::IsListenerPaused();
    }

    std::shared_ptr<Msg::MessageBroker<Adv::MessageShowAd>> showAd =
        std::make_shared<Msg::MessageBroker<Adv::MessageShowAd>>();
    std::shared_ptr<Msg::MessageBroker<Adv::MessageHideAd>> hideAd =
        std::make_shared<Msg::MessageBroker<Adv::MessageHideAd>>();
    std::shared_ptr<Msg::MessageBroker<WirraUi::MessageOpenWindow>> openWindow =
        std::make_shared<Msg::MessageBroker<WirraUi::MessageOpenWindow>>();
    std::shared_ptr<Core::Pause::PauseService> pause = std::make_shared<Core::Pause::PauseService>();
    // Built from the three members above, so it must stay declared below them; members are
    // initialised in declaration order.
    Adv::AdvPauseService advPause{pause, showAd, hideAd};
    std::shared_ptr<Analytic::RecordingAnalyticAdapter> analytics =
        std::make_shared<Analytic::RecordingAnalyticAdapter>();
    int shows = 0;
    int hides = 0;

private:
    // Declared after the counters and brokers, so the subscriptions are destroyed before the
    // things their handlers write to.
    Msg::Subscription _showSubscription;
    Msg::Subscription _hideSubscription;
};

class VondraProviderTest : public AdFixture {
protected:
    // The base constructor has already started the ad pause, so the provider never publishes a
    // show message without a listener.
    VondraProviderTest() { provider.Start(); }

    /// Asks for a rewarded ad that counts its payouts in `rewards`.
    bool AskReward() {
        // Returns the provider's answer, which is false when the SDK has no ad or refuses to show
        // it. The tag comes out in the analytics as "Reward:TicketWatched".
        return provider.ShowReward([this] { ++rewards; }, "TicketWatched");
    }

    // Must stay above the provider, which copies this pointer while it is being initialised.
    std::shared_ptr<ScriptedAdsSdk> sdk = std::make_shared<ScriptedAdsSdk>();
    Adv::VondraProvider provider{std::make_shared<Analytic::AnalyticService>(
                                     std::vector<std::shared_ptr<Analytic::IAnalyticAdapter>>{analytics}),
                                 std::make_shared<TestVondraSettings>(),
                                 hideAd,
                                 openWindow,
                                 showAd,
                                 sdk};
    int rewards = 0;
};

// ClosedFinished and ClosedEarly are the same SDK callback with its flag true or false; the flag
// tells whether the ad was watched to the end.
enum class Callback { Finished, ClosedFinished, ClosedEarly, ShowFailed };

// The name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
struct SequenceCase {
    const char* name;
    std::vector<Callback> callbacks;
    int rewards;
};

class RewardedCallbackSequence : public VondraProviderTest, public ::testing::WithParamInterface<SequenceCase> {};

// No frame is run between the callbacks and the checks, so callbacks emitted on the main thread
// must act within the emitting call. For ClosedThenFinished, the close with true and the finish
// after it together give one reward and one hide.
TEST_P(RewardedCallbackSequence, PaysOnlyAWatchedAdOnceAndAlwaysEndsThePause) {
    ASSERT_TRUE(AskReward());
    EXPECT_TRUE(GamePaused()) << "the ad pauses the game as it starts";
    EXPECT_EQ(analytics->Events, std::vector<std::string>{"Reward:TicketWatched"}) << "sent when the ad starts";
    for (Callback c : GetParam().callbacks) {
        switch (c) {
        case Callback::Finished: sdk->EmitFinished(); break;
        case Callback::ClosedFinished: sdk->EmitClosed(true); break;
        case Callback::ClosedEarly: sdk->EmitClosed(false); break;
        case Callback::ShowFailed: sdk->EmitShowFailed(); break;
        }
    }
    EXPECT_EQ(rewards, GetParam().rewards);
    EXPECT_TRUE(GameRunning());
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 1) << "one end of the pause for one ad";
}

// The order of callbacks decides the payout: a finish after a close flagged true still belongs to
// a watched ad and the pair pays 1, while a finish after an early close or a failed show comes too
// late and pays 0.
INSTANTIATE_TEST_SUITE_P(
    Sequences, RewardedCallbackSequence,
    ::testing::Values(SequenceCase{"FinishedThenClosed", {Callback::Finished, Callback::ClosedFinished}, 1},
                      SequenceCase{"ClosedThenFinished", {Callback::ClosedFinished, Callback::Finished}, 1},
                      SequenceCase{"ClosedEarlyOnly", {Callback::ClosedEarly}, 0},
                      SequenceCase{"ClosedEarlyThenLateFinished", {Callback::ClosedEarly, Callback::Finished}, 0},
                      SequenceCase{"ShowFailedOnly", {Callback::ShowFailed}, 0},
                      SequenceCase{"ShowFailedThenFinished", {Callback::ShowFailed, Callback::Finished}, 0},
                      SequenceCase{
                          "DuplicateFinished", {Callback::Finished, Callback::Finished, Callback::ClosedFinished}, 1}),
    [](const ::testing::TestParamInfo<SequenceCase>& param) { return std::string(param.param.name); });

TEST_F(VondraProviderTest, StartsTheSdkWithTheSettings) {
    // Compares the whole journal, so any further journalled SDK call during Start would fail here
    // too.
    EXPECT_EQ(sdk->Journal, std::vector<std::string>{"Initialize test-key 5"});
    EXPECT_EQ(sdk->Rewarded, &provider);
    EXPECT_FALSE(sdk->Testing) << "the testing switch stays off unless the settings turn it on";
}

TEST_F(VondraProviderTest, ARefusedRewardShowsNothingAndKeepsNoCallbackForALaterFinished) {
    // Without an ad to show, the provider refuses before the show message goes out, hence no shows
    // and no analytics event below.
    sdk->Fill = false;
    EXPECT_FALSE(AskReward());
    EXPECT_EQ(sdk->Journal.back(), "Cache 4") << "asks for a video since the SDK does not cache by itself";
    EXPECT_TRUE(GameRunning());
    EXPECT_EQ(shows, 0);
    EXPECT_TRUE(analytics->Events.empty());

    sdk->EmitFinished();
    EXPECT_EQ(rewards, 0) << "a stray finished pays nothing for an ad that never showed";
}

TEST_F(VondraProviderTest, AShowTheSdkRefusesReleasesThePauseAndDropsTheReward) {
    // Unlike a missing ad, this refusal comes after the show message, so the count of 1 show must
    // be balanced by 1 hide.
    sdk->ShowSucceeds = false;
    EXPECT_FALSE(AskReward());
    sdk->EmitFinished();
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(GameRunning());
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 1);
}

TEST_F(VondraProviderTest, AnInterstitialShowFailureReleasesThePause) {
    int completed = 0;
    ASSERT_TRUE(provider.ShowInterstitial([&] { ++completed; }));
    EXPECT_TRUE(GamePaused());
    sdk->EmitInterstitialShowFailed();
    EXPECT_TRUE(GameRunning());
    // The completion callback runs on failure as well, so a caller waiting for the ad to end is
    // not left hanging.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(hides, 1);

    // A second ad proves that the failure left the provider ready; both counters go from 1 to 2,
    // so the first callback is not run again.
    ASSERT_TRUE(provider.ShowInterstitial([&] { ++completed; }));
    sdk->EmitInterstitialClosed();
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(GameRunning());
    EXPECT_EQ(hides, 2);
}

TEST_F(VondraProviderTest, CallbacksFromAWorkerThreadReachTheGameOnTheMainThread) {
    // A default-constructed id belongs to no thread, so the comparison below cannot pass unless
    // the reward ran.
    std::thread::id rewardThread;
    ASSERT_TRUE(provider.ShowReward(
        [&] {
            rewardThread = std::this_thread::get_id();
            ++rewards;
        },
        "TicketWatched"));
    sdk->EmitFinished(ScriptedAdsSdk::On::Worker);
    sdk->EmitClosed(true, ScriptedAdsSdk::On::Worker);
    EXPECT_EQ(rewards, 0) << "nothing of the game runs on the SDK's thread";
    EXPECT_TRUE(GamePaused());

    // One frame delivers both queued callbacks, and the finish and the close still make one reward
    // and one hide.
    FrameLoop::RunFrame(1.0f / 60);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(rewardThread, std::this_thread::get_id());
    EXPECT_TRUE(GameRunning());
    EXPECT_EQ(hides, 1);
}

TEST_F(AdFixture, TestModeGrantsAtOncePausingAndResumingWithinTheCallWithoutAnalytics) {
    auto ready = std::make_shared<Msg::MessageBroker<Adv::MessageShowAdReady>>();
    Adv::MockAdvProvider mock(ready, hideAd, openWindow, showAd);
    mock.Initialize();
    bool pausedDuringAd = false;
    // The pause has to be sampled from inside the call, because the game already runs again when
    // ShowReward returns.
    auto watch = showAd->Subscribe([&](const Adv::MessageShowAd&) { pausedDuringAd = pause->IsPaused(); });
    // The pause service subscribed first, so by this handler the pause is already set.
    int rewards = 0;
    EXPECT_TRUE(mock.ShowReward([&] { ++rewards; }, "TicketWatched"));
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(pausedDuringAd);
    EXPECT_TRUE(GameRunning());
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(analytics->Events.empty());
    mock.Dispose();
}

/// Counts interstitial requests.
class CountingAdvService final : public Adv::IAdvService {
public:
    void RewardRequest(std::function<void()>, const std::string&) override {}
    // The completion callback is dropped, so the spacing under test never hears that an ad ended
    // and has to work from the request alone.
    void InterstitialRequest(std::function<void()>) override { ++Interstitials; }
    int Interstitials = 0;
};

class CharacterSelectInterstitialTest : public AdFixture {
protected:
    // The fixture's spacing starts here, so the seconds run by a test count from this point.
    CharacterSelectInterstitialTest() { spacing.Initialize(); }
    ~CharacterSelectInterstitialTest() override { spacing.Dispose(); }

    // The context is null; the messages differ only in whether a body was created or went away.
    void BodyCreated(bool created = true) { bodies->Publish({created, nullptr}); }
    /// Runs `count` seconds of real time in frames of the longest step a frame may take.
    static void Seconds(int count) {
        // Adding 0.5 before the cast rounds to the nearest frame. A quotient of 1179.9999 gives
        // 1180 frames, where plain truncation would lose one.
        const int frames = static_cast<int>(count / Time::MAX_FRAME_STEP + 0.5f);
        for (int i = 0; i < frames; ++i) FrameLoop::RunFrame(Time::MAX_FRAME_STEP);
    }

    std::shared_ptr<Msg::MessageBroker<Core::InputSystem::PlayerContextChangedMessage>> bodies =
        std::make_shared<Msg::MessageBroker<Core::InputSystem::PlayerContextChangedMessage>>();
    std::shared_ptr<CountingAdvService> ads = std::make_shared<CountingAdvService>();
    Adv::CharacterSelectInterstitial spacing{bodies, ads};
};

TEST_F(CharacterSelectInterstitialTest, AsksAtMostOncePer120SecondsOfRealTimeAlsoWhilePaused) {
    BodyCreated();
    EXPECT_EQ(ads->Interstitials, 0) << "the first body of a scope brings no interstitial";

    showAd->Publish({}); // the game stands still; the spacing counts real time
    ASSERT_TRUE(GamePaused());
    Seconds(118);
    BodyCreated();
    EXPECT_EQ(ads->Interstitials, 0) << "118 s after the scope began";
    // 118 + 3 = 121 s, just past the limit of 120. The margins on both sides absorb the rounding
    // of summed frame steps.
    Seconds(3);
    BodyCreated(false);
    EXPECT_EQ(ads->Interstitials, 0) << "a body that goes asks for nothing";
    // Sent right after the body that went, so it also shows that such a message does not restart
    // the spacing.
    BodyCreated();
    EXPECT_EQ(ads->Interstitials, 1);
    BodyCreated();
    EXPECT_EQ(ads->Interstitials, 1) << "the request restarts the spacing";

    Seconds(118);
    BodyCreated();
    EXPECT_EQ(ads->Interstitials, 1);
    Seconds(3);
    // 121 s after the last request but only 3 s after the body that was turned down. If a body
    // without an interstitial restarted the spacing, the count would stay at 1.
    BodyCreated();
    EXPECT_EQ(ads->Interstitials, 2);
    // Ends the pause begun above, so the static time scale is back at 1 for the next test.
    hideAd->Publish({});
}

} // namespace
