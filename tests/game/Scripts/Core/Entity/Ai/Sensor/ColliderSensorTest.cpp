// The scanning sensors: the scan loop's timing and single loop, the overlap's buffer and filters, and
// which entities the target observer hands to the selector.
#include "game/Scripts/Core/Entity/Head/HeadFixture.h"

#include "Scripts/Core/Entity/Ai/Sensor/ColliderSensor.h"
#include "Scripts/Core/Entity/Ai/TargetFinder/ByDistanceTargetAiSelector.h"

#include "engine/bt/Blackboard.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <set>

namespace {

using namespace HeadFixture;
using Core::Entity::Ai::Faction;
using Core::Entity::Ai::Sensor::BlackboardAiTargetObserver;
using Core::Entity::Ai::Sensor::ColliderDetection;
using Core::Entity::Ai::Sensor::IColliderDetectionHandler;
using Core::Entity::Ai::Sensor::OverlapDetection;
using Core::Entity::Ai::TargetFinder::ByDistanceTargetAiSelector;

/// Always draws the low or the high end of the asked range, and records the ranges asked for.
class EndsRandom final : public Engine::IRandomSource {
public:
    // The flag is fixed for the life of the source; a test that needs the other end installs a new
    // one.
    explicit EndsRandom(bool high) : _high(high) {}
    // Integer draws take the low end whatever the flag says and are not recorded, so Asked holds
    // float ranges only.
    int Range(int min, int) override { return min; }
    float Range(float min, float max) override {
        // The bounds are stored as they arrive, which lets a test see whether the caller had
        // already put them in order.
        Asked.emplace_back(min, max);
        return _high ? max : min;
    }
    std::vector<std::pair<float, float>> Asked;

private:
    bool _high;
};

/// A sensor that sees nothing and counts its scans.
class CountingDetection final : public ColliderDetection {
public:
    int Scans = 0;

protected:
    // The comma operator counts the scan and then returns 0, the number of colliders found.
    int Detect(std::span<Engine::Collider*>) override { return ++Scans, 0; }
};

/// Records every scan it is told of.
struct RecordingHandler final : IColliderDetectionHandler {
    void OnBufferUpdate(std::span<Engine::Collider* const> colliders, int size) override {
        Sizes.push_back(size);
        // Copies just the filled part of the buffer. The count is capped at the span's length, so
        // a size larger than the buffer cannot push the copy past its end; with 4 slots and a size
        // of 1, one pointer is kept.
        Seen.assign(colliders.begin(), colliders.begin() + std::min<std::ptrdiff_t>(size, colliders.size()));
    }
    std::vector<int> Sizes;
    std::vector<Engine::Collider*> Seen;
};

class ColliderSensorTest : public HeadTest {
protected:
    void TearDown() override {
        // The random source is global, so it is reset before the base teardown; otherwise later
        // tests would go on drawing from this test's fixed ends.
        Engine::Random::SetSource(nullptr);
        HeadTest::TearDown();
    }
    // The source is shared with the generator, so the caller can read Asked while the sensors are
    // still drawing from it.
    std::shared_ptr<EndsRandom> DrawEnds(bool high) {
        auto source = std::make_shared<EndsRandom>(high);
        Engine::Random::SetSource(source);
        return source;
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame, so a quotient that comes out
    // just under an integer does not lose a frame.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / STEP + 0.5f), STEP); }
    // The period is set before Scanning is called, because the loop draws its first wait from it.
    static CountingDetection* Counting(Engine::Vector2 period) {
        auto* sensor = GameObject::Create("Sensor")->AddComponent<CountingDetection>();
        sensor->_scanPeriod = period;
        return sensor;
    }
    // The object is left where it was created and its loop is not started, so these sensors scan
    // when a test calls Scan.
    OverlapDetection* Overlap(float radius, int layer = Physics::ALL_LAYERS, bool triggers = false) {
        auto* sensor = GameObject::Create("Overlap")->AddComponent<OverlapDetection>();
        sensor->_radius = radius;
        sensor->_layer = layer;
        sensor->_triggerInteraction = triggers;
        return sensor;
    }
};

TEST_F(ColliderSensorTest, ScansFollowRandomWaitsDrawnInThePeriodTheFirstOnlyAfterTheFirstWait) {
    struct Case {
        bool high;
        Engine::Vector2 period;
        int scansIn1_3s;
    };
    // With 0.2 to 0.6 the low end scans at 0.2, 0.4 and so on to 1.2, six times in 1.3 s; the high
    // end scans at 0.6 and 1.2, twice. The third case gives the bounds in reverse: if they were
    // passed on unsorted, the high end would return 0.2 and the count would be six instead of two.
    for (const Case& c : {Case{false, {0.2f, 0.6f}, 6}, Case{true, {0.2f, 0.6f}, 2}, Case{true, {0.6f, 0.2f}, 2}}) {
        SCOPED_TRACE(::testing::Message() << "high " << c.high << " period " << c.period.x << ".." << c.period.y);
        auto source = DrawEnds(c.high);
        CountingDetection* sensor = Counting(c.period);
        sensor->Scanning();
        EXPECT_TRUE(sensor->IsScanning());
        // 0.1 s is shorter than the smallest wait of 0.2 s, so any scan counted here would have
        // come straight from the start call.
        Seconds(0.1f);
        EXPECT_EQ(sensor->Scans, 0) << "no scan before the first wait has run out";
        Seconds(1.2f);
        EXPECT_EQ(sensor->Scans, c.scansIn1_3s);
        ASSERT_FALSE(source->Asked.empty());
        EXPECT_EQ(source->Asked.front(), std::make_pair(0.2f, 0.6f)) << "the wait is drawn in the period";
        // The sensor goes before the next case starts, or its loop would also draw from the next
        // source and could supply the first range recorded there.
        SceneManager::Destroy(&sensor->GetGameObject());
        Frames(1, STEP);
    }
}

TEST_F(ColliderSensorTest, ASecondStartKeepsOneLoopAndAStopEndsItUntilStartedAgain) {
    DrawEnds(false);
    CountingDetection* sensor = Counting({0.2f, 0.2f});
    sensor->Scanning();
    sensor->Scanning();
    // One loop waiting 0.2 s scans at 0.2 to 1.2, six times; a second loop beside it would double
    // that to twelve.
    Seconds(1.3f);
    EXPECT_EQ(sensor->Scans, 6) << "two starts, one loop";

    // The stop comes at 1.3 s, in the middle of the wait that runs from 1.2 to 1.4 s. That wait
    // may still end in one scan, hence the bound of seven, and the next full second must add
    // nothing.
    sensor->StopScan();
    Seconds(1.0f);
    EXPECT_FALSE(sensor->IsScanning());
    const int stoppedAt = sensor->Scans;
    EXPECT_LE(stoppedAt, 7) << "at most the scan of the wait already running";
    Seconds(1.0f);
    EXPECT_EQ(sensor->Scans, stoppedAt);

    sensor->Scanning();
    // The restarted loop begins with a wait again, so half a second holds the scans at 0.2 and 0.4
    // s.
    Seconds(0.5f);
    EXPECT_EQ(sensor->Scans, stoppedAt + 2) << "a stopped sensor scans again once started";
}

TEST_F(ColliderSensorTest, TheOverlapSeesAtMostFourCollidersOfItsLayersAndTriggersOnlyWhenAsked) {
    // Six boxes stand at x = 0 to 2.5, all within the radius of 5 used below and two more than the
    // buffer can hold. The box at x = 20 is out of reach, and the trigger is alone on its layer so
    // that it can be counted by itself.
    for (int i = 0; i < 6; ++i) Wall({static_cast<float>(i) * 0.5f, 0, 0}, Vector3(0.2f), "Objects");
    Wall({20, 0, 0}, Vector3(0.2f), "Objects");
    GameObject* trigger = Wall({0, 0, 1}, Vector3(0.2f), "Environment");
    trigger->GetComponent<Physics::BoxCollider>()->SetIsTrigger(true);
    Frames(1, STEP);

    struct Case {
        const char* name;
        int layer;
        bool triggers;
        int seen;
    };
    // The sensor's layer field is a bit mask, so a layer index has to be shifted into its bit
    // first.
    const int objects = 1 << Layer("Objects");
    const int environment = 1 << Layer("Environment");
    for (const Case& c :
         {Case{"all layers, six boxes in range", Physics::ALL_LAYERS, false, 4},
          Case{"environment only, trigger ignored", environment, false, 0},
          Case{"environment only, trigger counted", environment, true, 1}, Case{"objects only", objects, false, 4}}) {
        SCOPED_TRACE(c.name);
        OverlapDetection* sensor = Overlap(5, c.layer, c.triggers);
        RecordingHandler handler;
        sensor->AddListener(&handler);
        sensor->Scan();
        EXPECT_EQ(sensor->BufferSize(), c.seen);
        EXPECT_EQ(sensor->Buffer().size(), 4u) << "the buffer keeps its capacity";
        ASSERT_EQ(handler.Sizes, std::vector<int>{c.seen});
        // A set drops repeats, so an equal size proves that no collider fills two slots.
        std::set<Engine::Collider*> distinct(handler.Seen.begin(), handler.Seen.end());
        EXPECT_EQ(distinct.size(), static_cast<std::size_t>(c.seen));
        for (Engine::Collider* collider : handler.Seen) {
            ASSERT_NE(collider, nullptr);
            EXPECT_LT(collider->GetTransform().Position().x, 10) << "the far box is out of the radius";
        }
        // The handler is a local of this pass while the sensor object stays in the scene, so the
        // registration has to end before the handler goes out of scope.
        sensor->RemoveListener(&handler);
        sensor->Scan();
        EXPECT_EQ(handler.Sizes.size(), 1u) << "a removed handler is told nothing";
    }
}

TEST_F(ColliderSensorTest, AnEmptyScanClearsTheLastOnesBuffer) {
    GameObject* box = Wall({0, 0, 0}, Vector3(0.2f), "Objects");
    Frames(1, STEP);
    OverlapDetection* sensor = Overlap(2);
    sensor->Scan();
    ASSERT_EQ(sensor->BufferSize(), 1);
    SceneManager::Destroy(box);
    Frames(1, STEP);
    sensor->Scan();
    EXPECT_EQ(sensor->BufferSize(), 0);
    // The unused slots must be null as well as the count zero, or the buffer would still point at
    // the destroyed box's collider.
    for (Engine::Collider* collider : sensor->Buffer()) EXPECT_EQ(collider, nullptr);
}

/// A head sensor as a head template carries it: overlap, selector, blackboard and observer on one object.
class TargetObserverTest : public ColliderSensorTest {
protected:
    void SetUp() override {
        ColliderSensorTest::SetUp();
        // The type name has to be known before Declare uses it for the variable.
        Bt::RegisterVariableType<std::shared_ptr<IAiTarget>>("IAiTarget");
        GameObject* ai = GameObject::Create("Ai");
        // The object stays inactive while its components are added and wired, so none of them
        // becomes active with its references still unset.
        ai->SetActive(false);
        blackboard = ai->AddComponent<Bt::Blackboard>();
        blackboard->Declare("AiTarget", "IAiTarget");
        selector = ai->AddComponent<ByDistanceTargetAiSelector>();
        selector->_parameterName = "AiTarget";
        selector->_blackboard = blackboard;
        sensor = ai->AddComponent<OverlapDetection>();
        sensor->_radius = 30;
        sensor->_scanPeriod = {0.2f, 0.2f};
        observer = ai->AddComponent<BlackboardAiTargetObserver>();
        // Data runs one way: the overlap reports its buffer to the observer, the observer hands
        // accepted entities to the selector, and the selector writes the variable. Observer and
        // selector therefore have to share the same blackboard and parameter name.
        observer->_colliderDetection = sensor;
        observer->_parameterName = "AiTarget";
        observer->_blackboard = blackboard;
        observer->_aiTargetSelector = selector;
        observer->TargetFaction = Faction::Heads;
        ai->SetActive(true);
    }
    // Returns the uids in the order in which the selector's own collection yields them.
    std::vector<std::uint32_t> Candidates() const {
        std::vector<std::uint32_t> uids;
        for (const auto& [uid, control] : selector->Targets()) uids.push_back(uid);
        return uids;
    }

    Bt::Blackboard* blackboard = nullptr;
    ByDistanceTargetAiSelector* selector = nullptr;
    OverlapDetection* sensor = nullptr;
    BlackboardAiTargetObserver* observer = nullptr;
};

TEST_F(TargetObserverTest, LiveHeadsSeenThroughTheirControllersBodyBecomeCandidatesOnTheScanLoop) {
    // With the sensor's radius of 30, the heads 5 units away are in reach and the one at 60 is
    // not. Killing the second leaves 501 as the one valid candidate, so range and life are tested
    // in a single scan.
    MadeHead near = MakeHead("templates/heads/HungryHead", {5, 0, 0}, 501);
    MadeHead dead = MakeHead("templates/heads/HungryHead", {-5, 0, 0}, 502);
    MadeHead far = MakeHead("templates/heads/HungryHead", {60, 0, 0}, 503);
    ASSERT_TRUE(near.Head && dead.Head && far.Head);
    ASSERT_EQ(near.Head->Faction & Faction::Heads, Faction::Heads) << "the shipped head is of the hunted faction";
    dead.Head->Health().ForceDeath();
    Frames(1, STEP);
    EXPECT_TRUE(sensor->IsScanning()) << "the observer starts its sensor's loop at its first frame";
    EXPECT_TRUE(Candidates().empty());
    // The wait is fixed at 0.2 s, so the first scan falls inside these 0.3 s.
    Seconds(0.3f);
    EXPECT_EQ(Candidates(), std::vector<std::uint32_t>{501}) << "only the live head within the radius";
    Seconds(0.5f);
    EXPECT_NE(blackboard->GetValue<std::shared_ptr<IAiTarget>>("AiTarget"), nullptr)
        << "the selector, not the observer, writes the variable";
}

TEST_F(TargetObserverTest, AHeldTargetEvenInactiveBlocksNewCandidatesUntilTheTreeClearsIt) {
    MadeHead head = MakeHead("templates/heads/HungryHead", {5, 0, 0}, 501);
    ASSERT_TRUE(head.Head);
    auto held = std::make_shared<ScriptedTarget>();
    held->Active = false;
    blackboard->SetValue<std::shared_ptr<IAiTarget>>("AiTarget", held);
    Frames(1, STEP);
    sensor->Scan();
    EXPECT_TRUE(Candidates().empty()) << "an inactive target still counts as held";
    // Clearing the variable is what lets candidates in again; the same head at the same place is
    // accepted by the very next scan.
    blackboard->GetVariable("AiTarget")->Clear();
    sensor->Scan();
    EXPECT_EQ(Candidates(), std::vector<std::uint32_t>{501});
}

TEST_F(TargetObserverTest, OtherFactionsAndADisabledObserverAddNothing) {
    MadeHead head = MakeHead("templates/heads/HungryHead", {5, 0, 0}, 501);
    ASSERT_TRUE(head.Head);
    Frames(1, STEP);
    // The faction is changed on the running observer, so it has to be read at each scan and not
    // remembered from the start.
    observer->TargetFaction = Faction::Shooter;
    sensor->Scan();
    EXPECT_TRUE(Candidates().empty()) << "a head is not of the shooters' faction";
    observer->TargetFaction = Faction::Heads;
    observer->SetEnabled(false);
    sensor->Scan();
    EXPECT_TRUE(Candidates().empty()) << "a disabled observer is not told";
    // The last scan proves that the head was acceptable all along, so the two empty results came
    // from the faction and from the disabled state.
    observer->SetEnabled(true);
    sensor->Scan();
    EXPECT_EQ(Candidates(), std::vector<std::uint32_t>{501});
}

} // namespace
