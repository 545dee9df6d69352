#include "game/Scripts/Db/FieldJson.h"

#include "Scripts/Core/Services/ItemStorage.h"
#include "Scripts/Db/ObjectsData.h"
#include "Scripts/GameTypes.h"

#include "engine/core/Log.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Core::Services::ItemStorage;

class ItemStorageTest : public EngineTest {
protected:
    void SetUp() override { Game::RegisterTypes(); }

    /// A record asset of type So at `path` holding `model`.
    template <class So>
    void AddRecord(const std::string& path, const Engine::Json& model) {
        auto so = std::make_shared<So>();
        reader.Apply(*so, {{"Model", model}});
        reader.AddAsset(path, so);
    }
    std::shared_ptr<Db::ObjectsData> Catalogue(const Engine::Json& fields) {
        auto data = std::make_shared<Db::ObjectsData>();
        reader.Apply(*data, fields);
        return data;
    }
    /// The ids of a table in its order.
    template <class Table>
    static std::vector<std::string> Ids(const Table& table) {
        std::vector<std::string> out;
        for (const auto& [id, record] : table) out.push_back(id);
        return out;
    }

    FieldJson::Reader reader;
};

TEST_F(ItemStorageTest, IndexesCharactersThenObjectsThenItemsInCatalogueOrder) {
    AddRecord<Db::CharacterDataSo>("c/rifleman",
                                   {{"Id", "rifleman"}, {"PlayerId", "rifleman"}, {"AiAdapterId", "ai_rifleman"}});
    AddRecord<Db::CharacterDataSo>("c/pistolman", {{"Id", "pistolman"}, {"PlayerId", "pistolman"}});
    AddRecord<Db::ItemObjectDataSo>("i/crate", {{"Id", "crate"}, {"FactoryId", "crate"}});
    AddRecord<Db::InventoryObjectDataSo>("v/knife",
                                         {{"Id", "knife"}, {"InventoryObjectId", "knife"}, {"Savable", true}});
    ItemStorage storage(Catalogue({{"DefaultSelected", "i/crate"},
                                   {"CharacterDataSo", {"c/rifleman", "c/pistolman"}},
                                   {"ItemsObjectDataSo", {"i/crate"}},
                                   {"InventoryObjectData", {"v/knife"}}}));
    storage.Initialize();

    EXPECT_EQ(Ids(storage.Characters()), (std::vector<std::string>{"rifleman", "pistolman"}));
    EXPECT_EQ(Ids(storage.All()), (std::vector<std::string>{"rifleman", "pistolman", "crate", "knife"}));
    const Db::CharacterObjectData* rifleman = storage.Characters().Find("rifleman");
    ASSERT_NE(rifleman, nullptr);
    EXPECT_EQ(storage.All().Find("rifleman"), rifleman) << "a character is the same record in both tables";
    EXPECT_EQ(rifleman->AiAdapterId(), "ai_rifleman");
    auto* knife = dynamic_cast<const Db::InventoryObjectData*>(storage.All().Find("knife"));
    ASSERT_NE(knife, nullptr);
    EXPECT_TRUE(knife->Savable());
    EXPECT_EQ(storage.Characters().Find("crate"), nullptr) << "objects are no characters";
}

TEST_F(ItemStorageTest, AnIdTheCatalogueLacksIsAbsentFromBothTables) {
    AddRecord<Db::CharacterDataSo>("c/pistolman", {{"Id", "pistolman"}});
    ItemStorage storage(Catalogue({{"CharacterDataSo", {"c/pistolman"}}}));
    storage.Initialize();
    EXPECT_FALSE(storage.All().Contains("swordsman"));
    EXPECT_EQ(storage.All().Find("swordsman"), nullptr);
    EXPECT_EQ(storage.Characters().Find("swordsman"), nullptr);
}

TEST_F(ItemStorageTest, ADuplicateIdIsLoggedAndTheFirstRecordKept) {
    AddRecord<Db::ItemObjectDataSo>("i/crate", {{"Id", "crate"}, {"FactoryId", "crate"}});
    AddRecord<Db::ItemObjectDataSo>("i/crate2", {{"Id", "crate"}, {"FactoryId", "big_crate"}});
    ItemStorage storage(Catalogue({{"ItemsObjectDataSo", {"i/crate", "i/crate2"}}}));
    Engine::LogCapture log;
    storage.Initialize();
    EXPECT_TRUE(log.Contains("crate", Engine::LogLevel::Error));
    ASSERT_EQ(storage.All().Count(), 1u);
    EXPECT_EQ(static_cast<const Db::ItemObject*>(storage.All().Find("crate"))->FactoryId(), "crate");
}

} // namespace
