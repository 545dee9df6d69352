// The body's inventory: items made by the item factory under the inventory, one entry per catalogue
// id, insertion by index, selection.
#include "game/Scripts/Db/FieldJson.h"
#include "Scripts/Core/Factory/InventoryItemsFactory.h"
#include "Scripts/Core/Inventory/BaseInventory.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using Core::Inventory::BaseInventory;
using Core::Inventory::Items::ItemContext;

namespace {

/// Makes plain items by key under the given parent, as the shipped factory copies templates.
struct PlainItemFactory final : Core::Factory::IInventoryItemsFactory {
    std::vector<std::string> Made;
    Item* Create(const std::string& invObjId, Transform* parent, Core::Entity::EntityContext* owner,
                 const std::string& itemId, bool savable) override {
        Made.push_back(invObjId);
        auto* go = GameObject::Create(invObjId);
        go->GetTransform().SetParent(parent);
        auto* item = go->AddComponent<ItemContext>();
        item->ItemId = itemId;
        item->Savable = savable;
        item->SetOwner(owner);
        return item;
    }
};

Db::InventoryObjectData Record(const std::string& id) {
    FieldJson::Reader reader;
    return reader.Record<Db::InventoryObjectData>(Json{{"Id", id}, {"InventoryObjectId", id + "_item"}});
}

class BaseInventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Reset();
        Di::ContainerBuilder builder;
        builder.RegisterInstance(factory).As<Core::Factory::IInventoryItemsFactory>();
        container = builder.Build();
        inventory = GameObject::Create("Body")->AddComponent<BaseInventory>();
        inventory->Initialize(nullptr, *container);
    }
    void TearDown() override {
        container->Dispose();
        SceneManager::Reset();
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& e : inventory->InventoryItems()) ids.push_back(e.InventoryObject.Id());
        return ids;
    }

    std::shared_ptr<PlainItemFactory> factory = std::make_shared<PlainItemFactory>();
    std::shared_ptr<Di::Container> container;
    BaseInventory* inventory = nullptr;
};

TEST_F(BaseInventoryTest, AnIndexPastTheListIsAContentErrorAndIsClampedIntoIt) {
    LogCapture log;
    inventory->InsertItem(Record("gravy_gun"), 1, 0);
    EXPECT_EQ(Ids(), std::vector<std::string>{"gravy_gun"}) << "index 1 of an empty list becomes 0";
    EXPECT_TRUE(log.Contains("gravy_gun", LogLevel::Error));
    EXPECT_TRUE(log.Contains("index 1", LogLevel::Error));
    log.Clear();
    inventory->AddItem(Record("pistol"), 0);
    inventory->InsertItem(Record("knife"), 1, 0);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"gravy_gun", "knife", "pistol"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "an index within the list is no error";
}

TEST_F(BaseInventoryTest, AddingAnIdAlreadyHeldRefillsItsEntryAndAddingNeverSelects) {
    inventory->AddItem(Record("grenade"), 2);
    inventory->InsertItem(Record("grenade"), 0, 3);
    ASSERT_EQ(inventory->InventoryItems().size(), 1u);
    EXPECT_EQ(factory->Made.size(), 1u);
    EXPECT_EQ(inventory->InventoryItems()[0].ItemContext->CurrentQuantity(), 5);
    EXPECT_EQ(inventory->SelectedItem(), nullptr);
    EXPECT_TRUE(inventory->TrySelectItem("grenade"));
    EXPECT_EQ(inventory->SelectedItem(), inventory->InventoryItems()[0].ItemContext.Get());
    EXPECT_FALSE(inventory->TrySelectItem("rocket"));
    EXPECT_NE(inventory->SelectedItem(), nullptr) << "a failed selection keeps the held item";
}

} // namespace
