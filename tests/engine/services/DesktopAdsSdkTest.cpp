// The desktop ads SDK: its overlay, its real-time countdown and listener callbacks from its own thread.
#include "engine/async/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/DesktopAdsSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Engine;
using namespace Engine::Services;

namespace {

/// Records each rewarded-video callback, and whether it came on the test's own thread.
class RecordingListener final : public IRewardedVideoAdListener {
public:
    void OnRewardedVideoLoaded(bool) override { Add("loaded"); }
    void OnRewardedVideoFailedToLoad() override { Add("failedToLoad"); }
    void OnRewardedVideoShowFailed() override { Add("showFailed"); }
    void OnRewardedVideoShown() override { Add("shown"); }
    void OnRewardedVideoFinished(double, const std::string&) override { Add("finished"); }
    void OnRewardedVideoClosed(bool finished) override { Add(finished ? "closed(true)" : "closed(false)"); }
    void OnRewardedVideoExpired() override { Add("expired"); }
    void OnRewardedVideoClicked() override { Add("clicked"); }

    // Returns a copy made under the lock, so the test can compare it while the SDK's thread may
    // still add calls.
    std::vector<std::string> Calls() {
        std::lock_guard lock(_mutex);
        return _calls;
    }
    bool AnyOnThread(std::thread::id id) {
        std::lock_guard lock(_mutex);
        for (auto t : _threads)
            if (t == id) return true;
        return false;
    }

private:
    // Runs on whichever thread the SDK calls from. One lock covers both vectors, so a call and its
    // thread are stored together.
    void Add(const std::string& call) {
        std::lock_guard lock(_mutex);
        _calls.push_back(call);
        _threads.push_back(std::this_thread::get_id());
    }
    std::mutex _mutex;
    std::vector<std::string> _calls;
    std::vector<std::thread::id> _threads;
};

class DesktopAdsSdkTest : public EngineTest {
protected:
    DesktopAdsSdkTest() { Async::Scheduler::Install(); }

    std::unique_ptr<DesktopAdsSdk> Make(DesktopAdsSettings settings) {
        auto sdk = std::make_unique<DesktopAdsSdk>(settings);
        // The listener goes in before Initialize, so the load that Initialize starts is reported
        // to it.
        sdk->SetRewardedVideoCallbacks(&listener);
        sdk->Initialize("key", static_cast<int>(AdType::RewardedVideo), nullptr);
        return sdk;
    }
    static void RunSeconds(float seconds) {
        // Splits the time into frames of MAX_FRAME_STEP and rounds up to whole frames, so slightly
        // more than the asked time can pass.
        for (float t = 0; t < seconds; t += Time::MAX_FRAME_STEP) FrameLoop::RunFrame(Time::MAX_FRAME_STEP);
    }
    static std::vector<std::string> OverlayTexts(const DesktopAdsSdk& sdk) {
        std::vector<std::string> texts;
        // The root is reached through the close button's parent, so the button must exist when
        // this is called.
        GameObject& root = sdk.CloseButton()->GetTransform().Parent()->GetGameObject();
        for (auto* label : root.GetComponentsInChildren<UI::Label>()) texts.push_back(label->Text());
        return texts;
    }

    // Belongs to the fixture and so outlives the SDK, which is a local of each test and is given a
    // pointer to it.
    RecordingListener listener;
};

TEST_F(DesktopAdsSdkTest, AWatchedVideoCountsDownInRealTimeThenReportsFinishedAndClosedFromItsThread) {
    auto sdk = Make({3, true, true});
    ASSERT_TRUE(sdk->Show(AdType::RewardedVideo));
    EXPECT_FALSE(sdk->Show(AdType::RewardedVideo)) << "one ad at a time";
    ASSERT_NE(sdk->CloseButton(), nullptr);
    EXPECT_EQ(OverlayTexts(*sdk), (std::vector<std::string>{"Advertisement", "3", "X"}));

    Time::SetTimeScale(0); // the game is paused while the ad shows
    // About 1.5 of the 3 seconds are left afterwards, and the text rounds up to 2.
    RunSeconds(1.5f);
    EXPECT_EQ(sdk->CountdownText(), "2");
    // 3.5 seconds in total, past the end of the video.
    RunSeconds(2);
    EXPECT_FALSE(sdk->IsShowing());
    // The callbacks arrive from another thread, so the list is complete only after this wait.
    sdk->WaitForCallbacks();
    // The first loaded comes from Initialize, the last from the automatic caching after the show.
    EXPECT_EQ(listener.Calls(), (std::vector<std::string>{"loaded", "shown", "finished", "closed(true)", "loaded"}));
    EXPECT_FALSE(listener.AnyOnThread(std::this_thread::get_id())) << "callbacks come from the SDK's thread";
    EXPECT_TRUE(sdk->IsLoaded(AdType::RewardedVideo)) << "the next video is cached by itself";
    // The time scale is global, so it is put back for later tests.
    Time::SetTimeScale(1);
}

TEST_F(DesktopAdsSdkTest, TheCloseButtonEndsTheVideoUnfinished) {
    auto sdk = Make({5, true, false});
    ASSERT_TRUE(sdk->Show(AdType::RewardedVideo));
    RunSeconds(1);
    sdk->CloseButton()->GetComponent<UI::Button>()->OnClick().Invoke();
    // Runs past the full 5 seconds, so a countdown that went on after the close would report
    // finished here.
    RunSeconds(5);
    sdk->WaitForCallbacks();
    EXPECT_EQ(listener.Calls(), (std::vector<std::string>{"loaded", "shown", "closed(false)"}));
    EXPECT_FALSE(sdk->IsLoaded(AdType::RewardedVideo)) << "without auto-cache nothing is loaded after a show";
}

TEST_F(DesktopAdsSdkTest, WithoutFillNothingLoadsOrShows) {
    auto sdk = Make({5, false, true});
    EXPECT_FALSE(sdk->Show(AdType::RewardedVideo));
    sdk->Cache(AdType::RewardedVideo);
    sdk->WaitForCallbacks();
    // One failure from the load in Initialize and one from Cache; the refused Show reports
    // nothing.
    EXPECT_EQ(listener.Calls(), (std::vector<std::string>{"failedToLoad", "failedToLoad"}));
    EXPECT_FALSE(sdk->IsShowing());
    EXPECT_FALSE(sdk->Testing()) << "the testing switch is off until set";
}

} // namespace
