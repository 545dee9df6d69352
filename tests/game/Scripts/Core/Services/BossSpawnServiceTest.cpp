// The boss loop: which boss comes next, the countdown under pause and the cheat, the fight, the death
// with the stored progress, and the loop's bad inputs (an empty list, an unknown boss, a bad store).
#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/HealthSystem/DamageArgs.h"
#include "Scripts/Core/Keystash/Impl/InMemoryKeystashManager.h"
#include "Scripts/Core/Services/BossSpawnService.h"
#include "Scripts/GameTypes.h"

#include "engine/async/Scheduler.h"
#include "engine/bt/Blackboard.h"
#include "engine/core/Time.h"
#include "engine/rx/MainThreadDispatcher.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using Core::Entity::Head::AiHeadAdapter;
using Core::Entity::Head::HeadContext;
using Core::Services::BossSpawnService;
using Core::Services::BossLoop::BossSpawnData;

namespace {

/// Makes a head with its controller for every key it knows; the others make nothing. The controller
/// carries a blackboard declaring `BlackboardVariable` (none when empty), as a boss template does.
struct HeadMaker final : Core::Factory::IAdapterStrategyFactory {
    // Keys that can be made. Any other key gives a null adapter, which the loop has to treat as an
    // unknown boss.
    std::vector<std::string> Known{"hungry_head", "spider_head"};
    // Keys of the heads really made, in order; a refused key leaves no trace here.
    std::vector<std::string> Made;
    std::string BlackboardVariable = BossSpawnService::IN_BOSS_ROOM;
    std::shared_ptr<Di::Container> Resolver = Di::ContainerBuilder().Build();

    Core::Entity::Characters::Adapters::IEntityAdapter* CreateAiAdapter(const Db::IAiSpawnData&, const Vector3&,
                                                                        const Quaternion&) override {
        return nullptr;
    }
    void CreateObject(const Db::ObjectData*, const Vector3&, const Quaternion&) override {}

protected:
    // The requested type is ignored and an AiHeadAdapter is made in each case.
    Core::Entity::Characters::Adapters::IEntityAdapter* CreateAiAdapterOfType(const std::type_info&,
                                                                              const std::string& key,
                                                                              const Vector3& position,
                                                                              const Quaternion&) override {
        if (std::find(Known.begin(), Known.end(), key) == Known.end()) return nullptr;
        Made.push_back(key);
        auto* headObject = GameObject::Create(key);
        // The position comes from the service, which lets a test check that the boss is placed at
        // the room's spawn point.
        headObject->GetTransform().SetPosition(position);
        auto* head = headObject->AddComponent<HeadContext>();
        head->Created(*Resolver);
        // The controller is an object of its own, and the blackboard goes on it and not on the
        // head. That is where InBossRoom looks for it.
        auto* adapterObject = GameObject::Create(key + " adapter");
        if (!BlackboardVariable.empty())
            adapterObject->AddComponent<Bt::Blackboard>()->Declare(BlackboardVariable, "bool");
        auto* adapter = adapterObject->AddComponent<AiHeadAdapter>();
        adapter->Init();
        // Ties the head to its controller. BossHead gets the head back through the controller's
        // CurrentContext.
        adapter->SetEntityContext(head);
        return adapter;
    }
};

// A pause the test flips by hand. It accepts no subscribers and ignores SetPause, so the service
// can learn of the pause only by asking IsPaused.
struct SwitchPause final : Core::Pause::IPauseService {
    bool Paused = false;
    bool IsPaused() const override { return Paused; }
    bool TrySubscribe(Core::Pause::IPauseObserver&, std::shared_ptr<Core::Pause::Subscription>& s) override {
        s = nullptr;
        return false;
    }
    std::shared_ptr<Core::Pause::Subscription> Subscribe(Core::Pause::IPauseObserver&) override { return nullptr; }
    void SetPause(Core::Pause::PauseArgs) override {}
};

// Notes who asked for a sound and refuses to play it. The empty handle leaves the doors no sound
// to wait for, so they move at once.
struct DoorSounds final : Core::Services::IAudioService {
    std::vector<std::string> Sources;
    bool TryPlayQueueSound(const std::shared_ptr<Audio::AudioClip>&, const std::string& source, float,
                           Audio::SoundHandle& handle) override {
        handle = {};
        Sources.push_back(source);
        return false;
    }
    Audio::SoundHandle PlayNonQueue(const std::shared_ptr<Audio::AudioClip>&) override { return {}; }
};

struct TestLoopData final : Core::Services::BossLoop::IBossLoopData {
    std::vector<BossSpawnData> Entries;
    const std::vector<BossSpawnData>& SpawnData() const override { return Entries; }
};

class BossSpawnServiceTest : public EngineTest {
protected:
    void SetUp() override {
        Game::RegisterTypes();
        Async::Scheduler::Install();
        Rx::MainThreadDispatcher::Initialize();
        Tween::Tweens::Init();
        auto* room = GameObject::Create("BossRoom");
        room->GetTransform().SetPosition({0, 0, 26});
        auto* left = GameObject::Create("LeftDoor");
        left->GetTransform().SetLocalPosition({-2.5f, 0, 0});
        auto* right = GameObject::Create("RightDoor");
        right->GetTransform().SetLocalPosition({2.5f, 0, 0});
        roomProvider->BossSpawnPoint = &room->GetTransform();
        roomProvider->BossLeftDoor = &left->GetTransform();
        roomProvider->BossRightDoor = &right->GetTransform();
        // The open and closed places are X positions: the left door goes between -2.5 and -7.5,
        // the right one mirrors it. Both doors start closed.
        roomProvider->LOpenOffsetX = -7.5f;
        roomProvider->ROpenOffsetX = 7.5f;
        roomProvider->LCloseOffsetX = -2.5f;
        roomProvider->RCloseOffsetX = 2.5f;
        // Each entry is a head key and its countdown in seconds. The first boss therefore starts
        // its fight on the third tick, which is why many tests run three seconds.
        data->Entries = {{"hungry_head", 2}, {"spider_head", 3}, {"hungry_head", 0}};
    }
    void TearDown() override {
        // Tests that dispose of the service themselves also reset the pointer, so it may be empty
        // here.
        if (service) service->Dispose();
    }

    // The list and the stored index must be set before this call, since the first boss is prepared
    // during Start.
    void StartLoop() {
        service = std::make_shared<BossSpawnService>(
            factory, roomProvider, pause, data, keystash,
            std::make_shared<Installer::InstallerCancellationToken>(scene.Token()), sounds);
        // Subscribing before Start makes sure that no announcement is missed.
        spawnedSub = service->BossSpawned().Subscribe([this](HeadContext* boss) { announced.push_back(boss); });
        service->Start();
    }
    /// One second of game time in frames of the largest step: one countdown tick.
    static void Second() {
        for (int i = 0; i < 10; ++i) FrameLoop::RunFrame(Time::MAX_FRAME_STEP);
    }
    static void Seconds(int n) {
        for (int i = 0; i < n; ++i) Second();
    }
    // Null while no boss is prepared. After a death it still gives the dead boss until the next
    // one is made.
    HeadContext* BossHead() const { return service->Boss() ? service->Boss()->CurrentContext() : nullptr; }
    // Needs a prepared boss, as the head is used without a check. The damage is far above what a
    // boss is expected to survive.
    void KillBoss() {
        Core::HealthSystem::DamageArgs kill;
        kill.Damage = 100000;
        BossHead()->Health().DoDamage(kill);
    }
    float LeftDoorX() const { return roomProvider->BossLeftDoor->LocalPosition().x; }
    // Needs a prepared boss. The result is null both without a blackboard and when the blackboard
    // does not declare the variable.
    Bt::Variable* InBossRoom() const {
        auto* blackboard = service->Boss()->GetGameObject().GetComponent<Bt::Blackboard>();
        return blackboard ? blackboard->GetVariable(BossSpawnService::IN_BOSS_ROOM) : nullptr;
    }

    std::shared_ptr<HeadMaker> factory = std::make_shared<HeadMaker>();
    std::shared_ptr<Core::Services::BossLoop::BossRoomProvider> roomProvider =
        std::make_shared<Core::Services::BossLoop::BossRoomProvider>();
    std::shared_ptr<SwitchPause> pause = std::make_shared<SwitchPause>();
    std::shared_ptr<TestLoopData> data = std::make_shared<TestLoopData>();
    std::shared_ptr<Core::Keystash::IKeystashManager> keystash =
        std::make_shared<Core::Keystash::Impl::InMemoryKeystashManager>();
    std::shared_ptr<DoorSounds> sounds = std::make_shared<DoorSounds>();
    CancellationSource scene;
    std::shared_ptr<BossSpawnService> service;
    Rx::DisposablePtr spawnedSub;
    // Everything BossSpawned sent, in order. A null entry means that the loop let go of its last
    // boss.
    std::vector<HeadContext*> announced;
};

struct StoredIndexCase {
    const char* Name;
    int Stored;
    const char* FirstBoss;
    // The service's index after the first boss is prepared. It already points one past that boss.
    int NextIndex;
};

class BossStoredIndexTest : public BossSpawnServiceTest, public ::testing::WithParamInterface<StoredIndexCase> {};

TEST_P(BossStoredIndexTest, TheStoredIndexNamesTheFirstBossPrepared) {
    // Stored before the loop starts, because that is when it is read. With three entries, index 1
    // gives the second boss and moves on to 2, while 7 and -4 both fall back to entry 0 and move
    // on to 1.
    keystash->SetValue<int>(BossSpawnService::LAST_KILLED_BOSS_KEY, GetParam().Stored);
    StartLoop();
    ASSERT_EQ(factory->Made.size(), 1u);
    EXPECT_EQ(factory->Made[0], GetParam().FirstBoss);
    EXPECT_EQ(service->CurrentBossIndex(), GetParam().NextIndex);
    EXPECT_EQ(BossHead()->MainTransform()->Position(), roomProvider->BossSpawnPoint->Position())
        << "the boss waits at the room's spawn point";
}

INSTANTIATE_TEST_SUITE_P(Indexes, BossStoredIndexTest,
                         ::testing::Values(StoredIndexCase{"Second", 1, "spider_head", 2},
                                           // The list shrank below the stored index.
                                           StoredIndexCase{"BeyondTheList", 7, "hungry_head", 1},
                                           StoredIndexCase{"Negative", -4, "hungry_head", 1}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

// The countdown of 2 goes to 1 and then to 0, and only the third tick finds it at 0 and starts the
// fight.
TEST_F(BossSpawnServiceTest, TheFightStartsOnTheTickAfterTheCountdownReachesZeroAndOpensTheDoors) {
    StartLoop();
    EXPECT_EQ(service->CurrentSpanTimer().Value(), 2);
    Seconds(2);
    EXPECT_EQ(service->CurrentSpanTimer().Value(), 0);
    EXPECT_TRUE(announced.empty()) << "the tick that brings it to 0 does not start the fight";
    Second();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], BossHead());
    EXPECT_FALSE(service->CountdownRunning());
    EXPECT_EQ(sounds->Sources, std::vector<std::string>{"DoorOpening"});
    Seconds(1); // a door sound without a clip opens the doors at once
    EXPECT_FLOAT_EQ(LeftDoorX(), -7.5f);
    EXPECT_FLOAT_EQ(roomProvider->BossRightDoor->LocalPosition().x, 7.5f);
}

TEST_F(BossSpawnServiceTest, ThePreparedBossIsInItsRoomUntilItsFightStarts) {
    StartLoop();
    ASSERT_NE(InBossRoom(), nullptr);
    EXPECT_TRUE(InBossRoom()->Get<bool>()) << "the prepared boss waits in the room";
    // Two ticks bring the countdown to 0, the last moment before the fight.
    Seconds(2);
    EXPECT_TRUE(InBossRoom()->Get<bool>()) << "still waiting while the countdown runs";
    Second();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_FALSE(InBossRoom()->Get<bool>()) << "the fight lets it out";
    KillBoss();
    // Six seconds is the wait between a boss's death and the preparation of the next one.
    Seconds(6);
    ASSERT_EQ(factory->Made.size(), 2u);
    EXPECT_TRUE(InBossRoom()->Get<bool>()) << "the next boss waits in the room again";
}

TEST_F(BossSpawnServiceTest, ABlackboardWithoutTheRoomVariableIsLoggedByNameAndTheBossStillFights) {
    struct Case {
        const char* Variable;
        bool Logged;
    };
    // A controller without a blackboard runs no tree: nothing to tell, nothing to report.
    for (const Case& c : {Case{"binded", true}, Case{"", false}}) {
        SCOPED_TRACE(std::string("blackboard variable: ") + c.Variable);
        // The maker reads this when it builds the boss, so it has to be set before StartLoop.
        factory->BlackboardVariable = c.Variable;
        testLog.Clear();
        StartLoop();
        EXPECT_EQ(testLog.Contains(BossSpawnService::IN_BOSS_ROOM, LogLevel::Error), c.Logged);
        Seconds(3);
        EXPECT_EQ(announced.size(), 1u) << "the fight starts all the same";
        // Both cases share one fixture, so the first loop is ended and its announcements are
        // cleared. No boss dies, so the stored index is untouched and the second case begins with
        // the same boss.
        service->Dispose();
        service.reset();
        announced.clear();
    }
}

TEST_F(BossSpawnServiceTest, PausingFreezesTheCountdown) {
    StartLoop();
    Second();
    ASSERT_EQ(service->CurrentSpanTimer().Value(), 1);
    pause->Paused = true;
    // Five seconds would be more than enough to finish the countdown, which has one second left.
    Seconds(5);
    EXPECT_EQ(service->CurrentSpanTimer().Value(), 1);
    EXPECT_TRUE(announced.empty());
    pause->Paused = false;
    // One tick takes the remaining 1 to 0 and the next starts the fight. A countdown restarted at
    // 2 would need three.
    Seconds(2);
    EXPECT_EQ(announced.size(), 1u) << "the countdown goes on where it stopped";
}

TEST_F(BossSpawnServiceTest, SettingTheTimerToTenStartsTheFightElevenTicksLater) {
    StartLoop();
    Second();
    // Replaces the 1 second left with 10. Ten ticks bring it to 0 and the eleventh starts the
    // fight.
    service->SetTimerTime(10);
    Seconds(10);
    EXPECT_TRUE(announced.empty());
    Second();
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(BossSpawnServiceTest, ABossDeathStoresTheNextIndexAtOnceAndPreparesTheNextBossSixSecondsLater) {
    StartLoop();
    Seconds(3);
    ASSERT_EQ(announced.size(), 1u);
    HeadContext* first = BossHead();
    KillBoss();
    // Entry 0 has just died, so 1 is stored right at its death and not when the next boss is
    // prepared.
    EXPECT_EQ(keystash->GetValue<int>(BossSpawnService::LAST_KILLED_BOSS_KEY, -1), 1)
        << "a restart within the 6 s prepares the following boss";
    Seconds(1);
    EXPECT_FLOAT_EQ(LeftDoorX(), -2.5f) << "the doors closed";
    // With the second above this makes five since the death, still one short of the wait.
    Seconds(4);
    EXPECT_EQ(factory->Made.size(), 1u);
    EXPECT_EQ(BossHead(), first) << "the dead boss stays the loop's until the next is prepared";
    Seconds(1);
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[1], nullptr) << "none is announced before the next boss";
    EXPECT_EQ(factory->Made, (std::vector<std::string>{"hungry_head", "spider_head"}));
    // The countdown now comes from the second entry, whose time is 3.
    EXPECT_EQ(service->CurrentSpanTimer().Value(), 3);
    EXPECT_TRUE(service->CountdownRunning());
}

TEST_F(BossSpawnServiceTest, ABossKilledBeforeItsFightEndsItsCountdown) {
    StartLoop();
    // The boss dies while its countdown of 2 is still running.
    KillBoss();
    EXPECT_FALSE(service->CountdownRunning());
    // Longer than the three ticks the fight would have needed, so a countdown left running would
    // show as an announcement.
    Seconds(5);
    EXPECT_TRUE(announced.empty()) << "no fight starts for a dead boss";
    Seconds(1);
    // The only entry is the null sent when the loop moves on to the next boss.
    EXPECT_EQ(announced, std::vector<HeadContext*>{nullptr});
    EXPECT_EQ(factory->Made.size(), 2u);
}

TEST_F(BossSpawnServiceTest, TheLoopAfterTheLastEntryStartsAgainAtTheFirst) {
    data->Entries = {{"spider_head", 0}, {"hungry_head", 0}};
    // Begins at the last of the two entries, so that the very next boss has to wrap around.
    keystash->SetValue<int>(BossSpawnService::LAST_KILLED_BOSS_KEY, 1);
    StartLoop();
    // A countdown of 0 starts the fight on the first tick.
    Second();
    KillBoss();
    // The stored index is not wrapped: 1 + 1 = 2 lies past the end of the list, and the wrap to 0
    // happens when the next boss is chosen.
    EXPECT_EQ(keystash->GetValue<int>(BossSpawnService::LAST_KILLED_BOSS_KEY, -1), 2);
    Seconds(6);
    EXPECT_EQ(factory->Made, (std::vector<std::string>{"hungry_head", "spider_head"}));
    EXPECT_EQ(service->CurrentBossIndex(), 1);
}

TEST_F(BossSpawnServiceTest, AnUnknownBossIsLoggedAndSkipped) {
    data->Entries = {{"no_such_head", 5}, {"spider_head", 4}};
    // The factory gives null for the first entry, so the loop goes on to the second within the
    // same start and takes its countdown of 4.
    StartLoop();
    EXPECT_EQ(factory->Made, std::vector<std::string>{"spider_head"});
    EXPECT_EQ(service->CurrentSpanTimer().Value(), 4);
    EXPECT_TRUE(testLog.Contains("no_such_head"));
}

// With no boss that can be made, the search through the list must end by itself and not go round
// forever.
TEST_F(BossSpawnServiceTest, AnEmptyListOrOnlyUnknownBossesLeaveTheLoopStopped) {
    for (auto entries : {std::vector<BossSpawnData>{}, std::vector<BossSpawnData>{{"no_such_head", 1}}}) {
        data->Entries = entries;
        testLog.Clear();
        StartLoop();
        EXPECT_EQ(service->Boss(), nullptr);
        EXPECT_FALSE(service->CountdownRunning());
        EXPECT_FALSE(testLog.Entries().empty()) << "the stopped loop is logged";
        // Three ticks would be enough for the one-second entry to start a fight.
        Seconds(3);
        EXPECT_TRUE(announced.empty());
        service->Dispose();
        service.reset();
    }
}

TEST_F(BossSpawnServiceTest, UnloadingTheSceneCancelsTheNextBoss) {
    StartLoop();
    KillBoss();
    // The token is cancelled during the six-second wait after the death.
    scene.Cancel();
    Seconds(7);
    // Not even the null that normally precedes the next boss is sent, so the cancelled wait does
    // nothing at its end.
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(factory->Made.size(), 1u);
}

} // namespace
