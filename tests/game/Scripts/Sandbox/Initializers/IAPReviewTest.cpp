// The one-time review prompt: nothing once asked, two minutes of game time before the request (paused
// time does not count), the flag written as the request starts and not when the scope ends first, and the
// review routine's outcomes: a failed flow request shows nothing, a failed launch opens the store page.
#include "Scripts/Core/Keystash/Impl/InMemoryKeystashManager.h"
#include "Scripts/Sandbox/Initializers/IAPReview.h"

#include "engine/async/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Sandbox::Initializers;
using Engine::Services::ReviewFlowRequest;
using Engine::Services::ReviewOperation;
using Engine::Services::ReviewToken;

namespace {

/// A review service whose answers the test gives: each call's operation stays pending until answered.
class ScriptedStoreReview final : public Engine::Services::IStoreReview,
                                  public Engine::Services::IReviewClient,
                                  public std::enable_shared_from_this<ScriptedStoreReview> {
public:
    int ClientsMade = 0;
    // Operations are kept in call order behind shared pointers, so a test can grant or fail number
    // 0 long after the routine that is waiting on it received it.
    std::vector<std::shared_ptr<ReviewFlowRequest>> Requests;
    std::vector<ReviewToken> LaunchedWith;
    std::vector<std::shared_ptr<ReviewOperation>> Launches;
    std::vector<std::string> OpenedPages;

    std::shared_ptr<Engine::Services::IReviewClient> CreateReviewClient() override {
        ++ClientsMade;
        // Works only while a shared_ptr owns the object, which the fixture's make_shared provides.
        // On a stack instance shared_from_this would throw std::bad_weak_ptr.
        return shared_from_this();
    }
    void OpenStorePage(const std::string& appId) override { OpenedPages.push_back(appId); }
    std::shared_ptr<ReviewFlowRequest> RequestReviewFlow() override {
        Requests.push_back(std::make_shared<ReviewFlowRequest>());
        return Requests.back();
    }
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewToken& token) override {
        LaunchedWith.push_back(token);
        Launches.push_back(std::make_shared<ReviewOperation>());
        return Launches.back();
    }
};

// Fixed settings for the prompt. The play lengths in the tests are built around the 120 s delay:
// 119.8 s stays below it and 120.2 s passes it.
struct TestReviewSettings final : Settings::IStoreReviewSettings {
    double ReviewDelaySeconds() const override { return 120.0; }
    const std::string& AppId() const override { return _appId; }
    const std::string& StorePageAddress() const override { return _address; }
    bool OpenStorePage() const override { return false; }
    const std::string& UrlOpener() const override { return _opener; }

private:
    std::string _appId = "org.game.test";
    std::string _address = "https://store.example.org/?id=";
    std::string _opener = "xdg-open";
};

class IAPReviewTest : public EngineTest {
protected:
    static constexpr float STEP = 0.1f;

    IAPReviewTest() { Engine::Async::Scheduler::Install(); }
    // This body runs before the members are destroyed, so a routine still waiting is cancelled
    // while the store, settings and keystash it was given still exist.
    ~IAPReviewTest() override { scope.Cancel(); }

    /// A sandbox scope's prompt, started as the async-start phase would.
    std::shared_ptr<IAPReview> StartScope() {
        // The old source must be cancelled before it is replaced, because afterwards nothing here
        // could reach the token that the earlier prompt holds.
        scope.Cancel();
        scope = Engine::CancellationSource();
        auto review = std::make_shared<IAPReview>(keystash, settings, store);
        review->StartAsync(scope.Token());
        return review;
    }
    static void Play(double seconds) {
        // Adding 0.5 rounds to the nearest frame count. STEP as a float is slightly above 0.1, so
        // 0.4 / STEP comes out just below 4 and a plain cast would run 3 frames instead of 4.
        for (int i = 0, n = static_cast<int>(seconds / STEP + 0.5); i < n; ++i) Engine::FrameLoop::RunFrame(STEP);
    }
    // The false default makes a key that was not written read as not asked yet.
    bool Asked() { return keystash->GetValue<bool>(IAPReview::IAP_REVIEW_KEY, false); }

    std::shared_ptr<Core::Keystash::IKeystashManager> keystash =
        std::make_shared<Core::Keystash::Impl::InMemoryKeystashManager>();
    std::shared_ptr<TestReviewSettings> settings = std::make_shared<TestReviewSettings>();
    std::shared_ptr<ScriptedStoreReview> store = std::make_shared<ScriptedStoreReview>();
    Engine::CancellationSource scope;
};

TEST_F(IAPReviewTest, OnceAskedNothingHappensAtAll) {
    // The flag has to be in the keystash before the scope starts. The 3000 frames that follow run
    // far past the 120 s delay, so a wait started in spite of the flag would show up as a client
    // made.
    keystash->SetValue(IAPReview::IAP_REVIEW_KEY, true);
    auto review = StartScope();
    Play(300);
    EXPECT_EQ(store->ClientsMade, 0);
    EXPECT_TRUE(store->Requests.empty());
    EXPECT_TRUE(store->OpenedPages.empty());
}

TEST_F(IAPReviewTest, TheRequestStartsAfterTwoMinutesOfPlayAndTheFlagIsWrittenAtOnce) {
    auto review = StartScope();
    // 1198 frames bring the clock to about 119.8 s, and the next 4 take it to about 120.2 s. The
    // margin on both sides keeps the test independent of how the float steps add up around 120.
    Play(119.8);
    EXPECT_TRUE(store->Requests.empty());
    EXPECT_FALSE(Asked());
    Play(0.4);
    ASSERT_EQ(store->Requests.size(), 1u);
    // No answer is given to the request in this test, so the flag cannot depend on the outcome of
    // the review.
    EXPECT_TRUE(Asked()) << "written while the request is still pending, so no later scene asks again";
    Play(300);
    EXPECT_EQ(store->Requests.size(), 1u) << "asked once";
}

TEST_F(IAPReviewTest, ARestartBeforeTwoMinutesRestartsTheWaitAndLeavesTheFlagFalse) {
    auto first = StartScope();
    Play(100);
    // The first prompt object stays alive in its variable, so the cancelled token has to end its
    // wait. Had it gone on, it would have reached 120 s during the next Play(100), which brings
    // the total to 200 s.
    auto second = StartScope(); // the old scope ends, a new one starts
    EXPECT_FALSE(Asked());
    Play(100);
    EXPECT_TRUE(store->Requests.empty()) << "the new scope waits its own two minutes";
    EXPECT_FALSE(Asked());
    // The second scope now stands at 100 + 20.2 = 120.2 s of its own, just past the delay.
    Play(20.2);
    EXPECT_EQ(store->Requests.size(), 1u);
    EXPECT_TRUE(Asked());
}

TEST_F(IAPReviewTest, AMinuteOfPauseDelaysTheRequestByAMinute) {
    auto review = StartScope();
    Play(60);
    Engine::Time::SetTimeScale(0);
    // Frames keep running at time scale 0, so 600 of them pass without moving the wait. After the
    // next stretch 179.8 s of frames have run, but only 60 + 59.8 = 119.8 s count.
    Play(60);
    Engine::Time::SetTimeScale(1);
    Play(59.8);
    EXPECT_TRUE(store->Requests.empty()) << "paused time does not count";
    Play(0.4);
    EXPECT_EQ(store->Requests.size(), 1u);
}

struct OutcomeCase {
    const char* Name;
    /// The flow request's error; empty grants it.
    const char* RequestError;
    /// The launch's error; empty ends it well. Unused when the request fails.
    const char* LaunchError;
    bool Launches;
    bool OpensStorePage;
};

// Adds the outcome table to the prompt fixture, so the cases share its scripted store, scope and
// frame stepping.
class ReviewOutcomeTest : public IAPReviewTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(ReviewOutcomeTest, OnlyAFailedLaunchOpensTheStorePage) {
    const auto& c = GetParam();
    auto review = std::make_shared<AndroidInAppReview>(store, "org.game.test");
    auto task = review->RequestInAppReview(scope.Token());
    // No frame has run yet, so the request must be made inside the call itself. The assertion also
    // guards the index 0 used below.
    ASSERT_EQ(store->Requests.size(), 1u);
    Play(0.3);
    // Looks at the first character: an empty string starts with the terminator, which counts as no
    // error and grants the request.
    if (*c.RequestError) store->Requests[0]->Fail(c.RequestError);
    else store->Requests[0]->Grant(ReviewToken{42});
    EXPECT_TRUE(store->Launches.empty()) << "the answer is read at the next frame's poll";
    Play(0.1);
    ASSERT_EQ(store->Launches.size(), c.Launches ? 1u : 0u);
    if (c.Launches) {
        EXPECT_EQ(store->LaunchedWith[0], ReviewToken{42}) << "the flow is launched with the granted token";
        if (*c.LaunchError) store->Launches[0]->Fail(c.LaunchError);
        else store->Launches[0]->Complete();
        Play(0.1);
    }
    // A failed request has to finish the task in the same frame that reads the failure, whereas a
    // launched flow gets one more frame to read its own result.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(store->OpenedPages,
              c.OpensStorePage ? std::vector<std::string>{"org.game.test"} : std::vector<std::string>{});
}

// The last argument names each instance after its case. GoogleTest requires these names to be
// unique and free of spaces, so a new case needs a Name of that kind.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ReviewOutcomeTest,
    ::testing::Values(OutcomeCase{"Shown", "", "", true, false},
                      OutcomeCase{"RequestFailedShowsNothing", "no review quota", "", false, false},
                      OutcomeCase{"LaunchFailedOpensTheStorePage", "", "dialog failed", true, true}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(IAPReviewTest, AScopeEndingDuringTheReviewStopsItWithoutOpeningAnything) {
    auto review = std::make_shared<AndroidInAppReview>(store, "org.game.test");
    auto task = review->RequestInAppReview(scope.Token());
    scope.Cancel();
    // The answer arrives after the cancel and before the next frame, so the routine finds an ended
    // scope and a failed request together. It must still complete, or the task would stay pending.
    store->Requests[0]->Fail("late");
    Play(0.2);
    EXPECT_TRUE(store->Launches.empty());
    EXPECT_TRUE(store->OpenedPages.empty());
    EXPECT_TRUE(task.IsCompleted());
}

} // namespace
