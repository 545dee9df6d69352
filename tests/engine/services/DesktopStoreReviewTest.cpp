// The desktop review stand-in: the flow's token rules, the in-game dialog and its two answers, and the
// store page opened through an argument vector only when the settings turn it on.
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/services/DesktopStoreReview.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTypes.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

using namespace Engine::Services;

namespace {

// Holds one captured call of the opener. The program and the argument vector are kept apart so a
// test can check that the address was passed as a single argument.
struct Spawned {
    std::string Program;
    std::vector<std::string> Arguments;
};

// Replaces the process start with a recorder, so no real opener runs. Tests drive the review
// object and then read the recorded calls, the captured log or the open dialog.
class DesktopStoreReviewTest : public EngineTest {
protected:
    DesktopStoreReviewTest() { Engine::UI::RegisterTypes(); }

    DesktopStoreReview Review(bool open, std::string address = "https://store.example.org/app?id=") {
        // The callback captures this fixture, so the returned review must not outlive the test. It
        // reads spawnResult when it is called, so a test may set the result before or after it
        // builds the review.
        return DesktopStoreReview({std::move(address), open, "xdg-open"},
                                  [this](const std::string& program, const std::vector<std::string>& arguments) {
                                      spawned.push_back({program, arguments});
                                      return spawnResult;
                                  });
    }
    // Answers the open dialog as a player would. It returns void because ASSERT macros need that,
    // and a failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    static void Press(const char* button) {
        Engine::GameObject* dialog = DesktopStoreReview::OpenDialog();
        ASSERT_NE(dialog, nullptr) << "the dialog is open";
        Engine::GameObject* target = nullptr;
        // Searches all objects rather than the dialog's children. Name and Button component must
        // both match, which skips other objects that share the name; with several matches the last
        // one wins.
        for (Engine::GameObject* go : Engine::SceneManager::AllObjects())
            if (go->Name() == button && go->GetComponent<Engine::UI::Button>()) target = go;
        ASSERT_NE(target, nullptr) << button;
        target->GetComponent<Engine::UI::Button>()->OnClick().Invoke();
        // Callers check right after the press that the dialog is gone, so the end-of-frame work
        // has to run here.
        Engine::SceneManager::EndOfFrame();
    }

    std::vector<Spawned> spawned;
    // What the recorder returns: 0 for a started program, otherwise an errno value such as ENOENT.
    int spawnResult = 0;
};

struct StorePageCase {
    const char* Name;
    bool Open;
    const char* Address;
    const char* AppId;
    /// The address given to the opener (or logged); empty when nothing may be opened.
    const char* Expected;
    // Separate from Open, because an enabled review may still refuse an address: Open true with
    // Spawns false is the refused case.
    bool Spawns;
};

class StorePageTest : public DesktopStoreReviewTest, public ::testing::WithParamInterface<StorePageCase> {};

TEST_P(StorePageTest, TheOpenerGetsTheEncodedAddressAsOneArgument) {
    const auto& c = GetParam();
    Review(c.Open, c.Address).OpenStorePage(c.AppId);
    if (c.Spawns) {
        ASSERT_EQ(spawned.size(), 1u);
        EXPECT_EQ(spawned[0].Program, "xdg-open");
        // The vector follows the argv convention: its first element repeats the program name, and
        // the whole address is the second.
        EXPECT_EQ(spawned[0].Arguments, (std::vector<std::string>{"xdg-open", c.Expected}))
            << "an argument vector, never a shell command line";
    } else {
        EXPECT_TRUE(spawned.empty());
    }
    if (!c.Open) {
        // With opening turned off, the log carries the same encoded address that the opener would
        // have received.
        EXPECT_TRUE(testLog.Contains(std::string("Open store page: ") + c.Expected, Engine::LogLevel::Info));
    }
    if (c.Open && !c.Spawns) {
        EXPECT_TRUE(testLog.Contains("has no scheme", Engine::LogLevel::Error));
    }
}

// Only the app id is encoded; the configured address is used as it stands. In the third case the
// space becomes %20, ';' %3B, '&' %26, '=' %3D, '$' %24 and the parentheses %28 and %29, while '-'
// and '~' stay. Without this, "&x=1" would read as a second query parameter.
INSTANTIATE_TEST_SUITE_P(
    Cases, StorePageTest,
    ::testing::Values(StorePageCase{"OffByDefaultOnlyLogs", false, "https://store.example.org/app?id=", "org.game",
                                    "https://store.example.org/app?id=org.game", false},
                      StorePageCase{"OnStartsTheOpener", true, "https://store.example.org/app?id=", "org.game",
                                    "https://store.example.org/app?id=org.game", true},
                      StorePageCase{"ShellAndQueryCharactersAreEncoded", true,
                                    "https://s.example/?id=", "a b;rm -rf ~&x=1$(id)",
                                    "https://s.example/?id=a%20b%3Brm%20-rf%20~%26x%3D1%24%28id%29", true},
                      StorePageCase{"AnAddressThatCouldBeAnOptionIsRefused", true, "--help ", "org.game", "", false},
                      StorePageCase{"AnAddressWithoutSchemeIsRefused", true, "/etc/", "passwd", "", false}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(DesktopStoreReviewTest, AnOpenerThatCannotStartIsLoggedNotThrown) {
    spawnResult = ENOENT;
    auto review = Review(true);
    EXPECT_NO_THROW(review.OpenStorePage("org.game"));
    EXPECT_TRUE(testLog.Contains("Cannot start xdg-open", Engine::LogLevel::Error));
}

TEST_F(DesktopStoreReviewTest, ALaunchedFlowShowsTheDialogUntilAnAnswerEndsItWithoutError) {
    for (const char* answer : {"Rate", "Later"}) {
        auto client = Review(false).CreateReviewClient();
        auto request = client->RequestReviewFlow();
        ASSERT_TRUE(request->IsDone());
        ASSERT_FALSE(request->IsError());
        auto launch = client->LaunchReviewFlow(request->Token);
        EXPECT_FALSE(launch->IsDone()) << "the flow lasts while the dialog is open";
        ASSERT_NO_FATAL_FAILURE(Press(answer));
        EXPECT_TRUE(launch->IsDone()) << answer;
        EXPECT_FALSE(launch->IsError()) << answer;
        EXPECT_EQ(DesktopStoreReview::OpenDialog(), nullptr) << "the dialog closed on " << answer;
    }
}

TEST_F(DesktopStoreReviewTest, ADialogDestroyedWithItsSceneEndsTheFlow) {
    auto client = Review(false).CreateReviewClient();
    auto launch = client->LaunchReviewFlow(client->RequestReviewFlow()->Token);
    ASSERT_NE(DesktopStoreReview::OpenDialog(), nullptr);
    // Destroying the dialog directly bypasses both buttons, so the flow has to notice the
    // destruction itself or the launch would never finish.
    Engine::SceneManager::DestroyImmediate(DesktopStoreReview::OpenDialog());
    EXPECT_TRUE(launch->IsDone());
    EXPECT_FALSE(launch->IsError());
}

TEST_F(DesktopStoreReviewTest, OnlyAGrantedUnusedTokenLaunchesAFlow) {
    auto client = Review(false).CreateReviewClient();
    EXPECT_TRUE(client->LaunchReviewFlow(ReviewToken{})->IsError()) << "no token";
    ReviewToken granted = client->RequestReviewFlow()->Token;
    // One token has been granted so far, so the next number belongs to no grant. The refusal must
    // also leave the granted token usable for the launch below.
    EXPECT_TRUE(client->LaunchReviewFlow(ReviewToken{granted.Id + 1})->IsError()) << "a token never granted";
    auto first = client->LaunchReviewFlow(granted);
    EXPECT_FALSE(first->IsDone());
    EXPECT_TRUE(client->LaunchReviewFlow(granted)->IsError()) << "a token is used once";
    EXPECT_EQ(DesktopStoreReview::OpenDialog() != nullptr, true) << "only the good launch shows a dialog";
}

} // namespace
