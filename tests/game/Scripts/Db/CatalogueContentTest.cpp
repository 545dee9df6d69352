// The shipped catalogue and factory tables agree: every key a record names is served.
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Factory/AiFactoryData.h"
#include "Scripts/Core/Factory/FactoryData.h"
#include "Scripts/Core/Factory/PlayerFactoryData.h"
#include "Scripts/Db/ObjectsData.h"
#include "Scripts/GameTypes.h"

#include "engine/content/ContentLoader.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

namespace {

using Core::Factory::EntityType;

class CatalogueContentTest : public EngineTest {
protected:
    void SetUp() override {
        Game::RegisterTypes();
        const char* dir = std::getenv("CONTENT_DIR");
        Engine::Content::ContentLoader::SetRoot(dir ? dir : "content");
        catalogue = Engine::Content::ContentLoader::LoadAsset<Db::ObjectsData>("data/catalogue/ObjectsData");
        factory = Engine::Content::ContentLoader::LoadAsset<Core::Factory::FactoryData>("data/factory/FactoryData");
        ai = Engine::Content::ContentLoader::LoadAsset<Core::Factory::AiFactoryData>("data/factory/AiFactoryData");
        player = Engine::Content::ContentLoader::LoadAsset<Core::Factory::PlayerFactoryData>(
            "data/factory/PlayerFactoryData");
        ASSERT_TRUE(catalogue && factory && ai && player);
        for (const auto& entry : factory->Objects()) {
            ASSERT_TRUE(entry.Object) << entry.Key;
            entries.emplace(entry.Key, entry);
        }
    }

    std::shared_ptr<Db::ObjectsData> catalogue;
    std::shared_ptr<Core::Factory::FactoryData> factory;
    std::shared_ptr<Core::Factory::AiFactoryData> ai;
    std::shared_ptr<Core::Factory::PlayerFactoryData> player;
    std::map<std::string, Core::Factory::FactoryEntityData> entries;
};

TEST_F(CatalogueContentTest, EveryCharacterRecordNamesAPlayerBodyAndAnAiOfItsType) {
    std::set<std::string> ids;
    for (const auto& so : catalogue->CharactersData()) {
        const auto& record = so->Model;
        SCOPED_TRACE(record.Id());
        ids.insert(record.Id());
        if (record.AiType() == Db::AiType::Head) {
            EXPECT_TRUE(record.PlayerId().empty()) << "a head has no player body";
        } else {
            ASSERT_TRUE(entries.contains(record.PlayerId()));
            EXPECT_EQ(entries.at(record.PlayerId()).Type, EntityType::Character);
            EXPECT_NE(
                dynamic_cast<Core::Entity::Characters::CharacterContext*>(entries.at(record.PlayerId()).Object.Get()),
                nullptr);
        }
        bool served = false;
        if (record.AiType() == Db::AiType::Character)
            for (const auto& c : ai->Characters())
                served = served || (c.CharacterId == record.AiAdapterId() && c.AiAdapter);
        else
            for (const auto& h : ai->Heads()) served = served || (h.CharacterId == record.AiAdapterId() && h.AiAdapter);
        EXPECT_TRUE(served) << "AI key " << record.AiAdapterId();
    }
    EXPECT_TRUE(ids.contains("pistolman")) << "the default character";
    for (const char* head : {"hungry_head", "spider_head", "jet_head"})
        EXPECT_TRUE(ids.contains(head)) << "the spawn menu lists every head kind: " << head;
    EXPECT_GE(ids.size(), 3u);
}

TEST_F(CatalogueContentTest, EveryAiKeyNamesABodyOfTheRightClass) {
    for (const auto& c : ai->Characters()) {
        SCOPED_TRACE(c.CharacterId);
        ASSERT_TRUE(entries.contains(c.CharacterId));
        EXPECT_NE(dynamic_cast<Core::Entity::Characters::CharacterContext*>(entries.at(c.CharacterId).Object.Get()),
                  nullptr);
    }
    for (const auto& h : ai->Heads()) {
        SCOPED_TRACE(h.CharacterId);
        ASSERT_TRUE(entries.contains(h.CharacterId));
        EXPECT_NE(dynamic_cast<Core::Entity::Head::HeadContext*>(entries.at(h.CharacterId).Object.Get()), nullptr);
    }
    EXPECT_NE(player->Adapter(), nullptr);
}

TEST_F(CatalogueContentTest, EveryObjectRecordNamesAFactoryKeyAndTheDefaultIsListed) {
    bool defaultListed = false;
    for (const auto& so : catalogue->ItemsData()) {
        SCOPED_TRACE(so->Model.Id());
        EXPECT_TRUE(entries.contains(so->Model.FactoryId()));
        defaultListed = defaultListed || so == catalogue->DefaultSelected();
    }
    EXPECT_TRUE(defaultListed);
}

} // namespace
