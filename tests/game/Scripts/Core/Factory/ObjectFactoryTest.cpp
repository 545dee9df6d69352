/*
 * Checks how world objects are made from factory keys: where a copy lands in the scene, in which
 * order it is injected, announced and numbered, and what an unknown or repeated key does. The
 * tests go through Build() and then CreateObject(), and read the result back from the scene and
 * the repository. The uid counter belongs to the process and not to a scope, so apart from the
 * first test they compare uids with each other or with a lower bound. Changes to the factory table
 * have to come before Build().
 */
#include "game/Scripts/Core/Factory/WorldFixture.h"

#include "engine/core/Log.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace WorldFixture;
using Core::Factory::ObjectFactory;

using ObjectFactoryUidDeathTest = EngineTest;

TEST_F(ObjectFactoryUidDeathTest, TheFirstUidOfTheProcessIsTwoAndTheNextThree) {
    // "threadsafe" runs the statement in a freshly started process, whose counter has not been drawn from.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child process, so its verdict travels in the exit code: draws of 2
    // and then 3 give 0, any other pair gives 1. Separate locals fix the order of the two draws.
    EXPECT_EXIT(
        {
            const auto first = ObjectFactory::GetNextUid();
            const auto second = ObjectFactory::GetNextUid();
            std::exit(first == 2 && second == 3 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The flag is global to the process, so the earlier style is put back for later death tests.
    GTEST_FLAG_SET(death_test_style, style);
}

class ObjectFactoryTest : public WorldTest {};

TEST_F(ObjectFactoryTest, CopyHangsUnderTheHolderAtTheWorldPoseNamedWithItsUid) {
    Build();
    const Vector3 position(3, 1, -2);
    const Quaternion rotation = Math::Euler(0, 90, 0);
    EntityContext* made = Objects().CreateObject("crate", position, rotation);
    ASSERT_NE(made, nullptr);
    GameObject& copy = made->GetGameObject();
    // The uid is appended to the clone's name: uid 7 gives "Crate(Clone)7".
    EXPECT_EQ(copy.Name(), "Crate(Clone)" + std::to_string(made->Uid()));
    ASSERT_NE(copy.GetTransform().Parent(), nullptr);
    EXPECT_EQ(copy.GetTransform().Parent()->GetGameObject().Name(), "--- Object Holder ---");
    EXPECT_EQ(copy.GetTransform().Parent()->Parent(), nullptr);
    EXPECT_NEAR(Math::Distance(copy.GetTransform().Position(), position), 0, 1e-5);
    EXPECT_NEAR(Math::Angle(copy.GetTransform().Rotation(), rotation), 0, 1e-3);
    EXPECT_EQ(copy.Layer(), 11);
    // The one child is the copy of the "Lid" that the fixture hangs under the crate template.
    EXPECT_EQ(copy.GetTransform().ChildCount(), 1) << "the whole template tree is copied";
    EXPECT_TRUE(Repository().EntityContexts().Contains(made));
    EXPECT_TRUE(events.empty()) << "the set of all entities publishes nothing";
}

TEST_F(ObjectFactoryTest, InjectsThenRunsCreatedBeforeTheUidIsAssigned) {
    Build();
    auto* made = dynamic_cast<ProbeEntity*>(Objects().CreateObject("probe"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Steps, (std::vector<std::string>{"inject", "created"}));
    // The probe starts this field at 99, so reading 0 shows both that OnCreated() ran and that no
    // uid had been given yet.
    EXPECT_EQ(made->UidInOnCreated, 0u);
    EXPECT_GE(made->Uid(), 2u);
    EXPECT_NE(made->AudioService(), nullptr) << "the copy's entity is injected from the scope";
    EXPECT_TRUE(probe->Steps.empty()) << "the template is left alone";
    EXPECT_EQ(probe->Uid(), 0u);
}

TEST_F(ObjectFactoryTest, OverloadsWithoutPoseUseTheOriginAndIdentity) {
    Build();
    EntityContext* atOrigin = Objects().CreateObject("crate");
    EntityContext* atPoint = Objects().CreateObject("crate", Vector3(1, 2, 3));
    EXPECT_NEAR(Math::Magnitude(atOrigin->GetTransform().Position()), 0, 1e-6);
    EXPECT_NEAR(Math::Distance(atPoint->GetTransform().Position(), Vector3(1, 2, 3)), 0, 1e-5);
    EXPECT_NEAR(Math::Angle(atPoint->GetTransform().Rotation(), Math::Identity()), 0, 1e-3);
}

TEST_F(ObjectFactoryTest, UidsFollowOneCounterThatHeldItemsDrawFromToo) {
    Build();
    EntityContext* first = Objects().CreateObject("crate");
    EntityContext* second = Objects().CreateObject("crate");
    auto* item = Get<Core::Factory::IInventoryItemsFactory>()->Create("knife", nullptr, first, "knife", false);
    EntityContext* third = Objects().CreateObject("crate");
    ASSERT_TRUE(first && second && item && third);
    // If first has uid 10, second gets 11, the held item 12 and third 13.
    EXPECT_EQ(second->Uid(), first->Uid() + 1);
    EXPECT_EQ(item->Uid(), second->Uid() + 1);
    EXPECT_EQ(third->Uid(), item->Uid() + 1) << "entity uids are not consecutive around a held item";
}

TEST_F(ObjectFactoryTest, UidsContinueAcrossASceneReload) {
    Build();
    const auto before = Objects().CreateObject("crate")->Uid();
    // The play scene ends: its scope goes, then every object with it.
    subscription.Dispose();
    container->Dispose();
    container.reset();
    SceneManager::Reset();
    PhaseHooks::Clear();
    // SetUp() runs again to refill the same data tables with new templates; type registration
    // returns at once because its flag is already set.
    SetUp();
    Build();
    // The new scope's first entities are the prewarmed projectiles.
    std::uint32_t smallest = UINT32_MAX;
    for (EntityContext* e : Repository().EntityContexts()) smallest = std::min(smallest, e->Uid());
    // With 40 as the last uid of the old scope, the new one starts at 41. An empty repository
    // would leave smallest at UINT32_MAX and fail here.
    EXPECT_EQ(smallest, before + 1);
    EXPECT_EQ(CountObjectsNamed("--- Object Holder ---"), 1) << "the new scope has its own holder";
}

TEST_F(ObjectFactoryTest, AnUnknownKeyLogsAndMakesNothing) {
    Build();
    LogCapture log;
    // Counted after Build(), because prewarmed entities are already in the repository by then.
    const auto entities = Repository().EntityContexts().Count();
    EXPECT_EQ(Objects().CreateObject("nope"), nullptr);
    EXPECT_TRUE(log.Contains("Factory dosen't contais nope object!", LogLevel::Error));
    EXPECT_EQ(Repository().EntityContexts().Count(), entities);
}

TEST_F(ObjectFactoryTest, ADuplicateKeyLogsAndTheFirstEntryWins) {
    factoryData->Entries.push_back({"crate", probe, EntityType::Object});
    // The capture has to exist before Build(), since the duplicate is reported while the table is
    // loaded.
    LogCapture log;
    Build();
    EXPECT_TRUE(log.Contains("Factory already contains crate!", LogLevel::Error));
    EntityContext* made = Objects().CreateObject("crate");
    ASSERT_NE(made, nullptr);
    // The later row uses the probe template, so a copy that is no ProbeEntity must come from the
    // first row.
    EXPECT_EQ(dynamic_cast<ProbeEntity*>(made), nullptr);
    EXPECT_EQ(made->GetGameObject().Name().rfind("Crate(Clone)", 0), 0u);
}

TEST_F(ObjectFactoryTest, EveryEntryIsTakenWhateverItsType) {
    Build();
    for (const char* key : {"crate", "body", "head", "grenade", "knife"}) {
        SCOPED_TRACE(key);
        EXPECT_NE(Objects().CreateObject(key), nullptr);
    }
}

} // namespace
