/*
 * Checks how the adapter strategy picks a factory, either from the runtime class and fields of a
 * database record or from a controller class given as template argument. Each test calls Build on
 * the shared world first, then passes records or keys to the strategy. Results are read from the
 * returned controller, the collected repository events, the entity registry, the log and counts of
 * objects by name.
 */
#include "game/Scripts/Core/Factory/WorldFixture.h"
#include "game/Scripts/Db/FieldJson.h"

#include "Scripts/Db/CharacterObjectData.h"
#include "Scripts/Db/InventoryObjectData.h"
#include "Scripts/Db/ItemObject.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace {

using namespace WorldFixture;
using Core::Factory::IAdapterStrategyFactory;

class AdapterStrategyFactoryTest : public WorldTest {
protected:
    // Resolves the strategy anew on each call and dereferences it at once, so Build has to come
    // first.
    IAdapterStrategyFactory& Strategy() { return *Get<IAdapterStrategyFactory>(); }
    FieldJson::Reader reader;
};

TEST_F(AdapterStrategyFactoryTest, CharacterRecordsGoToTheAiFactoryOfTheirType) {
    Build();
    // The factory key is the AiAdapterId ("body", "head"), not the record's Id, and AiType selects
    // which AI factory receives that key.
    const auto character = reader.Record<Db::CharacterObjectData>(
        {{"Id", "brute"}, {"PlayerId", "player_brute"}, {"AiAdapterId", "body"}, {"AiType", "Character"}});
    const auto monster =
        reader.Record<Db::CharacterObjectData>({{"Id", "maw"}, {"AiAdapterId", "head"}, {"AiType", "Head"}});

    Strategy().CreateObject(&character, Vector3(1, 0, 0), Math::Euler(0, 90, 0));
    Strategy().CreateObject(&monster, Vector3(-1, 0, 0), Math::Euler(0, 90, 0));

    // Fatal on a wrong size, since the next lines index the list. Events arrive in creation order:
    // character first, head second.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].EntityType, std::type_index(typeid(CharacterContext)));
    EXPECT_EQ(events[1].EntityType, std::type_index(typeid(HeadContext)));
    EXPECT_EQ(CountObjectsNamed("AiController(Clone)"), 1);
    EXPECT_EQ(CountObjectsNamed("HeadController(Clone)"), 1);
}

TEST_F(AdapterStrategyFactoryTest, AnItemObjectIsMadeByItsFactoryIdAtTheHitPoint) {
    Build();
    const auto crateRecord =
        reader.Record<Db::ItemObject>({{"Id", "crate_item"}, {"Name", "Crate"}, {"FactoryId", "crate"}});
    const Quaternion look = Math::Euler(0, 30, 0);
    Strategy().CreateObject(&crateRecord, Vector3(7, 0, 7), look);
    auto entities = Repository().EntityContexts().ToVector();
    ASSERT_FALSE(entities.empty());
    // The newest entity is taken from the end of the registry, which works as long as new entities
    // are appended. The assertion above keeps back() from being called on an empty list.
    EntityContext* made = entities.back();
    // rfind with start 0 is a prefix test: it returns 0 when the name begins with "Crate(Clone)"
    // and allows a suffix after it.
    EXPECT_EQ(made->GetGameObject().Name().rfind("Crate(Clone)", 0), 0u);
    EXPECT_NEAR(Math::Distance(made->GetTransform().Position(), Vector3(7, 0, 7)), 0, 1e-5);
    EXPECT_NEAR(Math::Angle(made->GetTransform().Rotation(), look), 0, 1e-2);
}

TEST_F(AdapterStrategyFactoryTest, AnyOtherRecordOrNoneCreatesNothing) {
    Build();
    // The baseline is not zero, because Build already registers the prewarmed projectiles; the
    // test compares against it instead of a fixed number.
    const auto entities = Repository().EntityContexts().Count();
    const auto inventoryRecord =
        reader.Record<Db::InventoryObjectData>({{"Id", "knife"}, {"InventoryObjectId", "knife"}, {"Savable", true}});
    const Db::ObjectData plain;
    LogCapture log;
    Strategy().CreateObject(&inventoryRecord, Vector3(0), Math::Identity());
    Strategy().CreateObject(&plain, Vector3(0), Math::Identity());
    Strategy().CreateObject(nullptr, Vector3(0), Math::Identity());
    EXPECT_EQ(Repository().EntityContexts().Count(), entities);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AdapterStrategyFactoryTest, TypedCreationFindsTheFactoryOfTheControllerClass) {
    Build();
    auto* character = Strategy().CreateAiAdapter<AiCharacterAdapter>("body", Vector3(0), Math::Identity());
    ASSERT_NE(character, nullptr);
    EXPECT_NE(character->CurrentContext(), nullptr);
    EXPECT_NE(Strategy().CreateAiAdapter<AiHeadAdapter>("head", Vector3(0), Math::Identity()), nullptr);
    EXPECT_EQ(Strategy().CreateAiAdapter<AiHeadAdapter>("ghost", Vector3(0), Math::Identity()), nullptr)
        << "nothing when the factory made nothing";
    // Two failures are kept apart: an unknown key such as "ghost" gives null, while a controller
    // class without an AI factory throws even though "body" is a valid key.
    EXPECT_THROW(Strategy().CreateAiAdapter<PlayerCharacterAdapter>("body", Vector3(0), Math::Identity()),
                 InvalidOperationException);
}

TEST_F(AdapterStrategyFactoryTest, AnAiTypeNoFactoryServesIsLogged) {
    Build();
    // The cast yields an enum value that no factory serves. The key "body" is valid, so the single
    // error can be put down to the type.
    const Db::CharacterObjectData odd("body", static_cast<Db::AiType>(7));
    LogCapture log;
    EXPECT_EQ(Strategy().CreateAiAdapter(odd, Vector3(0), Math::Identity()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(events.empty());
}

} // namespace
