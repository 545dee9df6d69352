// The shipped game's wiring of analytics and the review prompt: an event sent through the project
// scope's service lands as a JSON line in the data directory, the SDK object outlives the launch scene,
// and the play scene carries the review prompt, not yet asked.
#include "game/PlayerGameFixture.h"

#include "Scripts/Analytic/AnalyticService.h"
#include "Scripts/Installer/InstallerScope.h"
#include "Scripts/Sandbox/Initializers/IAPReview.h"

#include "engine/scene/Scene.h"
#include "engine/services/AnalyticsSdkObject.h"
#include "engine/services/DesktopStoreReview.h"
#include "engine/ui/Button.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Checks analytics and the review prompt in the running game instead of with hand-built services.
// Tests reach project-wide services through Project(), which searches the live scopes for the root
// one, and scene services through the fixture's Sandbox(). Results are read where they end up: in
// the analytics file, in the stored key or in the dialog that is open. Time passes only when a
// test runs frames itself, as the play helper does.
class OutsideServicesInGameTest : public PlayerGameFixture {
protected:
    // Returns null when no live scope is the project root. The first test asserts on that before
    // using the container, while the others use the result directly.
    static std::shared_ptr<Engine::Di::Container> Project() {
        for (auto* scope : Engine::SceneManager::FindObjectsOfType<Installer::InstallerScope>())
            if (scope->IsProjectRoot()) return scope->GetContainer();
        return nullptr;
    }
    static std::string AnalyticsFile() {
        // The file is a sibling of the key-value store, so a fixture that redirects the store's
        // path moves this one too.
        return (std::filesystem::path(Engine::Store::KeyValueStore::DefaultPath()).parent_path() / "analytics.jsonl")
            .string();
    }
};

TEST_F(OutsideServicesInGameTest, AnEventOfTheGameBecomesALineOfTheAnalyticsFile) {
    auto project = Project();
    ASSERT_NE(project, nullptr);
    EXPECT_NE(Engine::SceneManager::FindObjectOfType<Engine::Services::AnalyticsSdkObject>(), nullptr)
        << "the SDK object survived the load of the play scene";
    auto analytics = project->Resolve<Analytic::IAnalyticService>();
    analytics->SendEvent("TicketUsage:Pistol");
    analytics->SendEvent("Reward:TicketWatched");

    // Read while the service is still alive and with no frame in between, so each event must have
    // reached the disk by the time SendEvent returns.
    std::ifstream in(AnalyticsFile());
    std::vector<nlohmann::json> records;
    // A line that is not valid JSON makes parse throw, which fails the test.
    for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
    // Exactly two records means that start-up sent no events of its own and that nothing was left
    // from an earlier run.
    ASSERT_EQ(records.size(), 2u) << AnalyticsFile();
    EXPECT_EQ(records[0]["kind"], "design");
    EXPECT_EQ(records[0]["event"], "TicketUsage:Pistol");
    EXPECT_EQ(records[1]["event"], "Reward:TicketWatched");
}

TEST_F(OutsideServicesInGameTest, ThePlaySceneCarriesTheReviewPromptAsItsFirstAsyncStart) {
    auto startables = Sandbox()->ResolveAll<Engine::Di::IAsyncStartable>();
    ASSERT_FALSE(startables.empty());
    // The cast gives null for any other type, so this fails if another async startable is
    // registered ahead of the review prompt.
    EXPECT_NE(std::dynamic_pointer_cast<Sandbox::Initializers::IAPReview>(startables.front()), nullptr);
    auto keystash = Project()->Resolve<Core::Keystash::IKeystashManager>();
    EXPECT_FALSE(keystash->GetValue<bool>(Sandbox::Initializers::IAPReview::IAP_REVIEW_KEY, false))
        << "not asked in the first frames";
}

TEST_F(OutsideServicesInGameTest, TheReviewDialogComesOnceAfterTwoMinutesOfPlayAndIsRemembered) {
    using Engine::Services::DesktopStoreReview;
    auto keystash = Project()->Resolve<Core::Keystash::IKeystashManager>();
    auto play = [](double seconds) {
        // Steps of 0.1 s, with the count rounded to the nearest whole frame: 110 s gives 1100
        // frames and 0.2 s gives 2.
        for (int i = 0, n = static_cast<int>(seconds * 10 + 0.5); i < n; ++i) Engine::Application::Frame(0.1f);
    };
    play(110);
    EXPECT_EQ(DesktopStoreReview::OpenDialog(), nullptr) << "not before two minutes";
    // Brings the total to 120.5 s, half a second past the limit, which leaves room for rounding in
    // the summed frame times.
    play(10.5);
    Engine::GameObject* dialog = DesktopStoreReview::OpenDialog();
    ASSERT_NE(dialog, nullptr) << "the review dialog shows after two minutes of play";
    // The key is already set while the dialog is still open, so a player who quits without
    // answering is not asked again.
    EXPECT_TRUE(keystash->GetValue<bool>(Sandbox::Initializers::IAPReview::IAP_REVIEW_KEY, false));

    Engine::UI::Button* later = nullptr;
    for (auto* button : dialog->GetComponentsInChildren<Engine::UI::Button>())
        if (button->GetGameObject().Name() == "Later") later = button;
    ASSERT_NE(later, nullptr);
    later->OnClick().Invoke();
    // Two frames pass before the check, so the dialog need not be gone within the click itself.
    play(0.2);
    EXPECT_EQ(DesktopStoreReview::OpenDialog(), nullptr) << "the answer closes it";
    // Longer than the two-minute wait, so a timer that had started over would have opened a second
    // dialog by now.
    play(130);
    EXPECT_EQ(DesktopStoreReview::OpenDialog(), nullptr) << "asked once";
    EXPECT_FALSE(testLog.Contains("Open store page")) << "a dialog that closed well opens no store page";
}

} // namespace
