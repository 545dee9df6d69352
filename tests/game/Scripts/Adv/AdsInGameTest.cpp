// Ads in the running game: a rewarded ad asked for through the project's ad service shows the desktop
// overlay, pauses the game while frames go on, and pays (or not) when it ends.
#include "game/PlayerGameFixture.h"

#include "Scripts/Adv/SimpleAdvService.h"
#include "Scripts/Core/Pause/PauseService.h"
#include "Scripts/Installer/InstallerScope.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/services/DesktopAdsSdk.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Drives ads through the running game: a test asks for a rewarded ad through the ad service, or
// has the spawn service create a player body, then steps frames and checks the overlay, the pause
// and the payout count. The ad service and the SDK come from the project root's container, the
// pause service from the play scene's. The SDK calls back from its own thread, so an ad's outcome
// is checked only after DeliverCallbacks has waited for that thread and run one more frame.
class AdsInGameTest : public PlayerGameFixture {
protected:
    void SetUp() override {
        // A fatal assertion only leaves the function it stands in, so the base SetUp is wrapped to
        // stop here too; the lookups below need the session it starts.
        ASSERT_NO_FATAL_FAILURE(PlayerGameFixture::SetUp());
        auto project = Project();
        ASSERT_NE(project, nullptr);
        ads = project->Resolve<Adv::IAdvService>();
        // The cast gives null when the container holds another implementation, and the assertion
        // then ends SetUp before a test can use the pointer.
        sdk = std::dynamic_pointer_cast<Engine::Services::DesktopAdsSdk>(project->Resolve<Engine::Services::IAdsSdk>());
        ASSERT_NE(sdk, nullptr) << "the shipped content uses the desktop SDK, not the test mode";
        pause = Sandbox()->Resolve<Core::Pause::IPauseService>();
    }

    static std::shared_ptr<Engine::Di::Container> Project() {
        for (auto* scope : Engine::SceneManager::FindObjectsOfType<Installer::InstallerScope>())
            if (scope->IsProjectRoot()) return scope->GetContainer();
        return nullptr;
    }
    static bool OverlayShows() {
        // The overlay is recognised by this exact label text, so changing the wording makes it
        // count as hidden.
        for (auto* label : Engine::SceneManager::FindObjectsOfType<Engine::UI::Label>())
            if (label->Text() == "Advertisement") return true;
        return false;
    }
    bool GamePaused() const {
        // All three must hold, so a false result proves only that one of them was released; the
        // watched-ad test therefore checks the time scale separately.
        return pause->IsPaused() && Engine::Time::TimeScale() == 0.0f && Engine::Audio::AudioSystem::IsListenerPaused();
    }
    /// Lets the SDK's thread make its callbacks, then runs the frame that hands them to the game.
    void DeliverCallbacks() {
        sdk->WaitForCallbacks();
        RunFrames(1);
    }
    static int AnalyticsLines(const std::string& event) {
        auto path =
            std::filesystem::path(Engine::Store::KeyValueStore::DefaultPath()).parent_path() / "analytics.jsonl";
        std::ifstream in(path);
        int count = 0;
        // The quotes around the event keep a longer name that merely contains it from counting. A
        // file that cannot be opened yields no lines and so a count of 0.
        for (std::string line; std::getline(in, line);) count += line.find("\"" + event + "\"") != std::string::npos;
        return count;
    }

    std::shared_ptr<Adv::IAdvService> ads;
    std::shared_ptr<Engine::Services::DesktopAdsSdk> sdk;
    std::shared_ptr<Core::Pause::IPauseService> pause;
    int rewards = 0;
};

TEST_F(AdsInGameTest, AWatchedAdPausesTheGameWhileFramesRunAndPaysOnceWhenItEnds) {
    ads->RewardRequest([this] { ++rewards; }, "TicketWatched");
    ASSERT_TRUE(OverlayShows());
    EXPECT_TRUE(GamePaused());
    EXPECT_EQ(AnalyticsLines("Reward:TicketWatched"), 1) << "the reward event goes out as the ad starts";

    // Taken before the frames run, so the exact comparison below shows that not even one frame
    // advanced game time.
    const double gameTime = Engine::Time::GameTime();
    const std::string countdown = sdk->CountdownText();
    RunFrames(60);
    EXPECT_EQ(Engine::Time::GameTime(), gameTime) << "game time stands still during the ad";
    EXPECT_NE(sdk->CountdownText(), countdown) << "the overlay counts down on the running frames";
    EXPECT_EQ(rewards, 0);

    // With the 60 frames above this makes 360, enough for the ad to run out by itself.
    RunFrames(5 * 60);
    DeliverCallbacks();
    EXPECT_FALSE(OverlayShows());
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(GamePaused());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    // These frames also give a second payout time to arrive, which the last check would catch.
    RunFrames(60);
    EXPECT_GT(Engine::Time::GameTime(), gameTime) << "the game runs on";
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsInGameTest, ClosingTheAdEarlyResumesTheGameWithoutAReward) {
    ads->RewardRequest([this] { ++rewards; }, "TicketWatched");
    RunFrames(30);
    ASSERT_NE(sdk->CloseButton(), nullptr);
    sdk->CloseButton()->GetComponent<Engine::UI::Button>()->OnClick().Invoke();
    DeliverCallbacks();
    EXPECT_FALSE(OverlayShows());
    EXPECT_FALSE(GamePaused());
    // 360 frames are as many as the watched ad above got, so a countdown still running after the
    // close would end here and pay.
    RunFrames(6 * 60);
    DeliverCallbacks();
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsInGameTest, ChoosingACharacterShowsAnInterstitialOnlyOnceTheSpacingHasPassed) {
    spawnService->CreatePlayerContext("brawler");
    RunFrames(2);
    EXPECT_FALSE(OverlayShows()) << "a body chosen in the first 120 s brings no interstitial";

    // Two minutes of real time in the longest frames the loop takes.
    for (int i = 0; i < 1210; ++i) Engine::Application::Frame(Engine::Time::MAX_FRAME_STEP);
    spawnService->CreatePlayerContext("rifleman");
    RunFrames(1);
    ASSERT_TRUE(OverlayShows());
    EXPECT_TRUE(GamePaused());

    sdk->CloseButton()->GetComponent<Engine::UI::Button>()->OnClick().Invoke();
    DeliverCallbacks();
    EXPECT_FALSE(GamePaused()) << "the interstitial's end resumes the game";
    // No time has been run beyond a few frames since the last request, so this body must go
    // without an ad.
    spawnService->CreatePlayerContext("brawler");
    RunFrames(1);
    EXPECT_FALSE(OverlayShows()) << "the request restarted the spacing";
}

} // namespace
