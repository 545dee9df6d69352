// A scripted session of the shipped game, headless, fed by the timeline tests/game/scripts/
// boss_loop_session.json through --script: the first boss of the loop waits in the boss room, its
// countdown is cut to 10 s as the cheat panel does, the fight starts, the test kills the boss, and the
// timeline restarts the game well within the 6 s before the next boss. The restarted level must prepare
// the loop's next entry, as the persistent store remembered it at the boss's death.
#include "game/ScriptedSessionFixture.h"

#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"
#include "Scripts/Core/Entity/Head/HungryHeadContext.h"
#include "Scripts/Core/Entity/Head/SpiderHeadContext.h"
#include "Scripts/Core/HealthSystem/DamageArgs.h"
#include "Scripts/Core/Keystash/IKeystashManager.h"
#include "Scripts/Core/Services/BossProvider.h"
#include "Scripts/Core/Services/BossSpawnService.h"

#include "engine/bt/Blackboard.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

using namespace Engine;
using Core::Entity::Head::HeadContext;
using Core::Services::BossSpawnService;

namespace {

constexpr float FRAME = 1.0f / 30.0f;
constexpr int CHEAT_FRAME = 30;
/// The fight starts 11 ticks after the cheat, about frame 360; the boss dies a second after.
constexpr int KILL_FRAME = 420;
/// The timeline's restart.
constexpr int RESTART_FRAME = 450;
constexpr int SESSION_FRAMES = 540;

class BossLoopSessionTest : public ScriptedSessionFixture {
protected:
    void SetUp() override { StartSession("boss_loop_session.json", 5); }

    static std::shared_ptr<BossSpawnService> Loop() { return Sandbox()->Resolve<BossSpawnService>(); }
    static HeadContext* PreparedBoss() {
        auto* adapter = Loop()->Boss();
        return adapter ? adapter->CurrentContext() : nullptr;
    }
    /// "InBossRoom" on the prepared boss's controller blackboard.
    static bool InBossRoom() {
        auto* adapter = Loop()->Boss();
        auto* blackboard = adapter ? adapter->GetGameObject().GetComponent<Bt::Blackboard>() : nullptr;
        EXPECT_NE(blackboard, nullptr) << "the boss's controller carries a blackboard";
        return blackboard && blackboard->GetValue<bool>(BossSpawnService::IN_BOSS_ROOM);
    }
    static int StoredNextBoss() {
        return Sandbox()->Resolve<Core::Keystash::IKeystashManager>()->GetValue<int>(
            BossSpawnService::LAST_KILLED_BOSS_KEY, -1);
    }
};

TEST_F(BossLoopSessionTest, ABossKilledInItsFightIsFollowedAfterARestartByTheNextEntryOfTheLoop) {
    std::shared_ptr<Di::Container> firstLevel;
    Handle<HeadContext> firstBoss;
    bool fought = false;
    for (int frame = 1; frame <= SESSION_FRAMES; ++frame) {
        Application::Frame(FRAME);
        auto level = Sandbox();
        if (!level) continue;
        if (frame == CHEAT_FRAME) {
            firstLevel = level;
            HeadContext* boss = PreparedBoss();
            ASSERT_NE(boss, nullptr) << "the first boss waits in the room";
            EXPECT_NE(dynamic_cast<Core::Entity::Head::HungryHeadContext*>(boss), nullptr)
                << "a fresh store starts the loop at its first entry, the hungry head";
            EXPECT_EQ(level->Resolve<Core::Services::IBossProvider>()->CurrentContext(), nullptr)
                << "no boss fights yet";
            EXPECT_TRUE(InBossRoom()) << "the waiting boss is kept in its room";
            firstBoss = boss;
            Loop()->SetTimerTime(10);
        }
        if (frame > CHEAT_FRAME && frame < KILL_FRAME && firstBoss)
            fought |= level->Resolve<Core::Services::IBossProvider>()->CurrentContext() == firstBoss.Get();
        if (frame == KILL_FRAME) {
            ASSERT_EQ(level, firstLevel) << "the restart comes after the kill";
            ASSERT_TRUE(fought) << "the countdown ran out and the fight started";
            EXPECT_FALSE(InBossRoom()) << "the fight lets the boss out";
            ASSERT_TRUE(firstBoss);
            Core::HealthSystem::DamageArgs kill;
            kill.Damage = 1e6f;
            firstBoss->Health().DoDamage(kill);
            ASSERT_TRUE(firstBoss->Health().IsDeath());
            EXPECT_EQ(StoredNextBoss(), 1) << "the death stores the next entry at once";
        }
    }
    auto level = Sandbox();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level, firstLevel) << "the timeline restarted the game";
    EXPECT_EQ(StoredNextBoss(), 1);
    HeadContext* next = PreparedBoss();
    ASSERT_NE(next, nullptr) << "the restarted level prepares a boss";
    EXPECT_NE(dynamic_cast<Core::Entity::Head::SpiderHeadContext*>(next), nullptr)
        << "the next entry of the loop, the spider head, not the first again";
    EXPECT_EQ(Loop()->CurrentBossIndex(), 2);
    EXPECT_TRUE(InBossRoom());
    EXPECT_EQ(level->Resolve<Core::Services::IBossProvider>()->CurrentContext(), nullptr)
        << "the spider waits for its own countdown";
}

} // namespace
