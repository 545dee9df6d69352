/*
 * Drives spawn points by hand in a small world and checks what they create, where, in what order
 * and what becomes of the point afterwards. A point is built asleep, gets its designer fields from
 * JSON and is then woken, after which Create hands it the strategy factory that makes the entity.
 * The results are read back from the shared repository, sorted by uid so that creation order
 * shows. The random source is replaced before Create where the removal delay matters, since the
 * delay is drawn during that call.
 */
#include "game/Scripts/Core/Factory/WorldFixture.h"
#include "game/Scripts/Db/FieldJson.h"

#include "Plugins/WirraUi/WindowMessages.h"
#include "Scripts/Common/SpawnPoint/AiSpawnPoint.h"
#include "Scripts/Common/SpawnPoint/ObjectSpawnPoint.h"
#include "Scripts/Sandbox/Initializers/SandboxInitializer.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"

#include <algorithm>

namespace {

using namespace WorldFixture;
using Common::SpawnPoint::AiSpawnPoint;
using Common::SpawnPoint::ObjectSpawnPoint;
using Common::SpawnPoint::SpawnPoint;

/// Answers every float draw with its upper bound and remembers the ranges asked for.
class UpperBoundRandom final : public IRandomSource {
public:
    int Range(int min, int) override { return min; }
    float Range(float min, float max) override {
        // Recording the range lets a test check both the limits and the number of draws, which the
        // returned value alone would not show.
        asked.emplace_back(min, max);
        return max;
    }
    std::vector<std::pair<float, float>> asked;
};

class SpawnPointTest : public WorldTest {
protected:
    /// A scene object at a pose with a spawn point whose designer fields come from `fields`; it wakes
    /// only when `active`.
    template <class T>
    T* MakePoint(const std::string& name, const Vector3& position, float yaw, const Json& fields, bool active = true) {
        GameObject* go = GameObject::Create(name);
        // The object is put to sleep before the component is added, so the point cannot wake with
        // empty fields. Its record is made on waking, from whatever the fields hold then, so the
        // fields must be applied before the object is activated again.
        go->SetActive(false);
        go->GetTransform().SetPositionAndRotation(position, Math::Euler(0, yaw, 0));
        T* point = go->AddComponent<T>();
        reader.Apply(*point, fields);
        go->SetActive(active);
        return point;
    }
    ObjectSpawnPoint* CratePoint(const std::string& name, const Vector3& position, float yaw = 0) {
        return MakePoint<ObjectSpawnPoint>(
            name, position, yaw, {{"_objectData", {{"Id", "crate"}, {"Name", "Crate"}, {"FactoryId", "crate"}}}});
    }
    Core::Factory::IAdapterStrategyFactory& Strategy() { return *Get<Core::Factory::IAdapterStrategyFactory>(); }
    /// The entities made so far, each with its uid, oldest first.
    std::vector<EntityContext*> MadeByUid() {
        auto made = Repository().EntityContexts().ToVector();
        // Probe projectiles are in the repository too, though no spawn point made them, so they
        // are dropped before anything is counted.
        std::erase_if(made, [](EntityContext* e) { return dynamic_cast<ProbeProjectile*>(e) != nullptr; });
        // Uids grow with each entity made, so sorting by them gives the creation order whatever
        // order the repository keeps.
        std::sort(made.begin(), made.end(), [](auto* a, auto* b) { return a->Uid() < b->Uid(); });
        return made;
    }

    FieldJson::Reader reader;
};

TEST_F(SpawnPointTest, AnInactiveAiPointCreatesNothingAndAnActiveOneExactlyOneControllerWithItsBody) {
    Build();
    auto* sleeping = MakePoint<AiSpawnPoint>("Sleeping", Vector3(9, 0, 9), 0,
                                             {{"AiAdapterId", "body"}, {"AiType", "Character"}}, false);
    // This point gives AiType as the number 0 where the sleeping one gives the name Character; the
    // single body found below shows that 0 selects a character as well.
    auto* awake = MakePoint<AiSpawnPoint>("Awake", Vector3(2, 0, 3), 90, {{"AiAdapterId", "body"}, {"AiType", 0}});
    auto* monster =
        MakePoint<AiSpawnPoint>("Monster", Vector3(-2, 0, 3), 0, {{"AiAdapterId", "head"}, {"AiType", "Head"}});
    EXPECT_EQ(awake->ObjectData.AiAdapterId(), "body") << "the record is made when the point wakes";

    // Create is called directly on the sleeping point, so it is the point itself that must
    // decline, not a caller that skips it.
    sleeping->Create(Strategy());
    EXPECT_EQ(CountObjectsNamed("AiController"), 0);
    EXPECT_TRUE(events.empty());

    awake->Create(Strategy());
    monster->Create(Strategy());
    auto bodies = Repository().GetGenericEntities<CharacterContext>().ToVector();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(CountObjectsNamed("AiController(Clone)"), 1);
    AiCharacterAdapter* controller = static_cast<AiCharacterAdapter*>(bodies[0]->Adapter());
    ASSERT_NE(controller, nullptr);
    // The body's controller must stand at the point's position and carry its yaw of 90 degrees.
    // The tolerances absorb rounding in the transform and quaternion arithmetic.
    EXPECT_NEAR(Math::Distance(controller->GetTransform().Position(), Vector3(2, 0, 3)), 0, 1e-4);
    EXPECT_NEAR(Math::Angle(controller->GetTransform().Rotation(), Math::Euler(0, 90, 0)), 0, 1e-2);
    EXPECT_EQ(Repository().GetGenericEntities<HeadContext>().Count(), 1u) << "a head point goes to the head factory";
    EXPECT_TRUE(awake->GetGameObject().ActiveSelf()) << "an AI point stays in the scene";
}

TEST_F(SpawnPointTest, AnObjectPointCreatesAtItsPoseAndIsGoneWithinASecond) {
    Build();
    auto random = std::make_shared<UpperBoundRandom>();
    // Must be installed before Create, which draws the removal delay. With the upper bound
    // returned the delay is exactly 1 s, so the frame of removal is known.
    Random::SetSource(random);
    ObjectSpawnPoint* point = CratePoint("CratePoint", Vector3(4, 0.5f, -1), 45);
    // A handle can still be asked whether its object is alive after the object is destroyed; the
    // raw pointer could not be used for that.
    Handle<GameObject> pointObject = &point->GetGameObject();
    point->Create(Strategy());

    auto made = MadeByUid();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(Math::Distance(made[0]->GetTransform().Position(), Vector3(4, 0.5f, -1)), 0, 1e-4);
    EXPECT_NEAR(Math::Angle(made[0]->GetTransform().Rotation(), Math::Euler(0, 45, 0)), 0, 1e-2);
    // One draw means the delay is chosen once, at creation, and not again in later frames.
    ASSERT_EQ(random->asked.size(), 1u);
    EXPECT_FLOAT_EQ(random->asked[0].first, 0.01f);
    EXPECT_FLOAT_EQ(random->asked[0].second, 1.0f);

    // Drawn at the longest delay: still there just before 1 s of game time, gone at 1 s.
    const float step = 0.0625f;
    // Fifteen steps of 0.0625 s make 0.9375 s, and the sixteenth makes 1.0 s. The step is a power
    // of two, so the sum is exact and rounding cannot move the removal to a neighbouring frame.
    for (int i = 0; i < 15; ++i) FrameLoop::RunFrame(step);
    EXPECT_TRUE(pointObject.IsAlive());
    FrameLoop::RunFrame(step);
    EXPECT_FALSE(pointObject.IsAlive());
    EXPECT_EQ(MadeByUid().size(), 1u) << "what it made stays";
}

TEST_F(SpawnPointTest, CreationFollowsTheInitializersListNotTheSceneHierarchy) {
    Build();
    ObjectSpawnPoint* first = CratePoint("First", Vector3(1, 0, 0));
    ObjectSpawnPoint* second = CratePoint("Second", Vector3(2, 0, 0));
    ObjectSpawnPoint* third = CratePoint("Third", Vector3(3, 0, 0));
    auto publisher = std::make_shared<Msg::MessageBroker<WirraUi::MessageOpenWindow>>();
    // The list order differs on purpose from the order in which the points were made. Their x
    // positions are 1, 2 and 3, so following the list gives 3, 1, 2, while following the scene
    // would give 1, 2, 3.
    Sandbox::Initializers::SandboxInitializer initializer(publisher, Get<Core::Factory::IAdapterStrategyFactory>(),
                                                          {third, first, second});
    initializer.CreateObjects();

    auto made = MadeByUid();
    ASSERT_EQ(made.size(), 3u);
    std::vector<float> xs;
    for (auto* e : made) xs.push_back(e->GetTransform().Position().x);
    EXPECT_EQ(xs, (std::vector<float>{3, 1, 2}));
}

TEST_F(SpawnPointTest, APointWhoseKeyTheFactoriesLackCreatesNothingAndTheFactoryLogs) {
    Build();
    auto* ghost = MakePoint<AiSpawnPoint>("Ghost", Vector3(0), 0, {{"AiAdapterId", "ghost"}, {"AiType", "Character"}});
    auto* nothing =
        MakePoint<ObjectSpawnPoint>("Nothing", Vector3(0), 0, {{"_objectData", {{"Id", "x"}, {"FactoryId", "x"}}}});
    LogCapture log;
    ghost->Create(Strategy());
    nothing->Create(Strategy());
    // The texts are compared letter for letter with what the factories log, so their spelling here
    // has to change together with theirs.
    EXPECT_TRUE(log.Contains("Ai factory dosen't contains ghost", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Factory dosen't contais x object!", LogLevel::Error));
    EXPECT_TRUE(MadeByUid().empty());
}

} // namespace
