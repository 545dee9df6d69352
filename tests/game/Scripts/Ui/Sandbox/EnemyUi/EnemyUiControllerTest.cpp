// The boss HUD over the shipped view template, driven by a scripted boss loop: the countdown text, the
// full bar of each new boss, the bar's 0.25 s fill after every hit (restarted from the present fill by
// a hit during a running fill), and the bar and countdown around a boss's death.
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/HealthSystem/DamageArgs.h"
#include "Scripts/Core/Services/BossSpawnService.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Ui/Sandbox/EnemyUi/EnemyUiController.h"
#include "Scripts/Ui/Sandbox/EnemyUi/EnemyUiView.h"

#include "engine/async/Scheduler.h"
#include "engine/content/ContentLoader.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

using namespace Engine;
using Core::Entity::Head::HeadContext;
using Ui::Sandbox::EnemyUi::EnemyUiController;
using Ui::Sandbox::EnemyUi::EnemyUiView;

namespace {

/// The boss loop as the HUD sees it: the test sets the countdown and announces the bosses.
struct ScriptedBossLoop final : Core::Services::IBossSpawnService {
    // Tests write this directly, and the controller sees it through the read-only
    // CurrentSpanTimer.
    Rx::ReactiveProperty<float> Countdown{0};
    // Executing this with a boss starts a fight for the HUD; executing it with null says that
    // there is none.
    Rx::ReactiveCommand<HeadContext*> Spawned;

    const Rx::IReadOnlyReactiveProperty<float>& CurrentSpanTimer() const override { return Countdown; }
    Rx::ReactiveCommand<HeadContext*>& BossSpawned() override { return Spawned; }
    void SetTimerTime(int seconds) override { Countdown.SetValue(static_cast<float>(seconds)); }
};

// The controller runs alone here, without the game around it. A test announces a boss through the
// loop, damages that boss's own health, steps the frames by hand and reads the bar and the label
// from the view. No outside step moves the bar unless a test sets it, so each fill seen comes from
// the controller's reaction to the loop, to a hit or to passing time.
class EnemyUiControllerTest : public EngineTest {
protected:
    // The order matters: the types are registered before the template with their components is
    // loaded, and the scheduler and the tweens are ready before the controller starts.
    void SetUp() override {
        Game::RegisterTypes();
        Async::Scheduler::Install();
        Tween::Tweens::Init();
        const char* dir = std::getenv("CONTENT_DIR");
        // An empty CONTENT_DIR counts as unset, and both fall back to the content folder of the
        // working directory.
        Content::ContentLoader::SetRoot(dir && *dir ? dir : "content");
        GameObject* viewTemplate = Content::ContentLoader::LoadTemplate("templates/ui/EnemyUiView");
        ASSERT_NE(viewTemplate, nullptr);
        GameObject* copy = SceneManager::Instantiate(*viewTemplate, nullptr);
        view = copy->GetComponent<EnemyUiView>();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->CountDownText(), nullptr);
        ASSERT_NE(view->HealthBar(), nullptr);
        // The view is a component of its game object, which the scene owns. The empty deleter lets
        // the controller hold a shared pointer without deleting the view a second time.
        controller = std::make_shared<EnemyUiController>(std::shared_ptr<EnemyUiView>(view, [](EnemyUiView*) {}), loop);
        controller->Start();
    }
    void TearDown() override {
        // TearDown also runs when an assertion stopped SetUp early, and the controller is still
        // null then.
        if (controller) controller->Dispose();
    }

    HeadContext* MakeBoss(const std::string& name) {
        auto* head = GameObject::Create(name)->AddComponent<HeadContext>();
        // No factory builds this boss, so the test makes the Created call itself, with a container
        // in which it registered nothing.
        head->Created(*resolver);
        return head;
    }
    static void Hit(HeadContext& boss, float damage) {
        Core::HealthSystem::DamageArgs args;
        args.Damage = damage;
        boss.Health().DoDamage(args);
    }
    /// Runs frames of 0.05 s for `seconds` of game time.
    static void Run(float seconds) {
        // Adding a half rounds to the nearest frame. 0.15 / 0.05 can come out just under 3 in
        // floats, and plain truncation would then lose a frame; 3.5 cuts to 3 as wanted.
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) FrameLoop::RunFrame(0.05f);
    }
    float Fill() const { return view->HealthBar()->FillAmount(); }
    bool CountdownShown() const { return view->CountDownText()->GetGameObject().ActiveSelf(); }
    std::string CountdownText() const { return view->CountDownText()->Text(); }

    std::shared_ptr<ScriptedBossLoop> loop = std::make_shared<ScriptedBossLoop>();
    std::shared_ptr<Di::Container> resolver = Di::ContainerBuilder().Build();
    EnemyUiView* view = nullptr;
    std::shared_ptr<EnemyUiController> controller;
};

TEST_F(EnemyUiControllerTest, TheCountdownShowsTwoDigitMinutesAndSeconds) {
    struct Case {
        float Seconds;
        const char* Text;
    };
    // 75 s is one minute and 15 s. The zero comes after it because the property starts at zero, so
    // setting zero first would change nothing.
    for (const Case& c : {Case{75, "01:15"}, Case{0, "00:00"}, Case{9, "00:09"}, Case{600, "10:00"}}) {
        loop->Countdown.SetValue(c.Seconds);
        EXPECT_EQ(CountdownText(), c.Text) << c.Seconds << " s";
    }
}

TEST_F(EnemyUiControllerTest, ANewBossStartsFullAndTheBarFollowsEachHitOverAQuarterSecond) {
    HeadContext* boss = MakeBoss("Boss");
    view->HealthBar()->SetFillAmount(0.3f); // left over from an earlier boss
    loop->Spawned.Execute(boss);
    EXPECT_FLOAT_EQ(Fill(), 1);
    EXPECT_FALSE(CountdownShown()) << "the bar replaces the countdown while the boss fights";

    // The expected fills rest on a full health of 100: 40 damage leaves 60, a fill of 0.6.
    Hit(*boss, 40);
    Run(0.1f);
    EXPECT_LT(Fill(), 1);
    EXPECT_GT(Fill(), 0.6f) << "the bar is still on its way";
    // Two frames have run and three more follow, which makes 5 x 0.05 = 0.25 s, the whole length
    // of the fill.
    Run(0.15f);
    EXPECT_NEAR(Fill(), 0.6f, 1e-4f) << "0.25 s after the hit the bar shows the health";
    // Twice the fill's length again, to show that the bar stays where it stopped.
    Run(0.5f);
    EXPECT_NEAR(Fill(), 0.6f, 1e-4f);

    // The countdown label keeps following the loop while it is hidden.
    loop->Countdown.SetValue(30);
    EXPECT_EQ(CountdownText(), "00:30");
    EXPECT_FALSE(CountdownShown());
}

TEST_F(EnemyUiControllerTest, AHitDuringARunningFillRestartsItFromThePresentFill) {
    HeadContext* boss = MakeBoss("Boss");
    loop->Spawned.Execute(boss);
    Hit(*boss, 40);
    Run(0.1f);
    const float midway = Fill();
    ASSERT_GT(midway, 0.6f);
    ASSERT_LT(midway, 1);
    // The two hits together take 80 of 100, so the new target is 0.2 while the bar is still above
    // 0.6.
    Hit(*boss, 40);
    EXPECT_FLOAT_EQ(Fill(), midway) << "the new fill starts where the bar is, without a jump";
    // The highest fill is kept over each frame, since a short climb could be over again by the
    // time of the last check.
    float highest = Fill();
    for (int i = 0; i < 3; ++i) { // the first fill would have ended after these 0.15 s
        Run(0.05f);
        highest = std::max(highest, Fill());
    }
    EXPECT_FLOAT_EQ(highest, midway) << "the bar never climbs back towards full";
    EXPECT_LT(Fill(), midway);
    EXPECT_GT(Fill(), 0.2f) << "the second fill runs its own 0.25 s";
    // The 0.15 s above and these 0.1 s make up the second fill's 0.25 s.
    Run(0.1f);
    EXPECT_NEAR(Fill(), 0.2f, 1e-4f);
}

TEST_F(EnemyUiControllerTest, ANewBossCancelsTheRunningFillAndIgnoresTheOldBoss) {
    HeadContext* first = MakeBoss("First");
    HeadContext* second = MakeBoss("Second");
    loop->Spawned.Execute(first);
    Hit(*first, 50);
    Run(0.1f);
    ASSERT_LT(Fill(), 1);
    loop->Spawned.Execute(second);
    EXPECT_FLOAT_EQ(Fill(), 1);
    // Longer than a whole fill, so the first boss's fill would have reached 0.5 by now if it were
    // still running.
    Run(0.3f);
    EXPECT_FLOAT_EQ(Fill(), 1) << "the first boss's fill no longer runs";
    Hit(*first, 20);
    Run(0.3f);
    EXPECT_FLOAT_EQ(Fill(), 1) << "the first boss's hits no longer move the bar";
    // 25 of the second boss's 100 leaves 0.75; a bar that mixed in the first boss's damage would
    // show less.
    Hit(*second, 25);
    Run(0.3f);
    EXPECT_NEAR(Fill(), 0.75f, 1e-4f);
}

TEST_F(EnemyUiControllerTest, ADeadBossKeepsItsLastFillUntilNoneIsAnnouncedWhichBringsTheCountdownBack) {
    HeadContext* boss = MakeBoss("Boss");
    loop->Spawned.Execute(boss);
    Hit(*boss, 70);
    Run(0.3f);
    // Only 30 health is left, so 50 kills with damage to spare.
    Hit(*boss, 50); // the killing blow
    ASSERT_TRUE(boss->Health().IsDeath());
    Run(1);
    const float last = Fill();
    // The check allows a fill below zero as well, because the blow takes more than the health that
    // was left.
    EXPECT_LE(last, 0.0f) << "the bar follows the killing blow";
    EXPECT_FALSE(CountdownShown());
    Run(5);
    EXPECT_FLOAT_EQ(Fill(), last) << "nothing resets the bar while the dead boss lies";
    EXPECT_FALSE(CountdownShown());

    // The time is set before the fight is declared over, so the label has its new text when it
    // comes back.
    loop->Countdown.SetValue(60);
    loop->Spawned.Execute(nullptr);
    EXPECT_TRUE(CountdownShown());
    EXPECT_EQ(CountdownText(), "01:00");
    EXPECT_FLOAT_EQ(Fill(), 1);
}

} // namespace
