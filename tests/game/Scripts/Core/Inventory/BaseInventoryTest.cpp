// The body's inventory: items made by the item factory under the inventory, one entry per catalogue
// id, insertion by index, selection by id and index, and removal of consumed items.
#include "game/Scripts/Db/FieldJson.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/InventoryItemsFactory.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "support/EngineTest.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/msg/MessageBroker.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using Core::Inventory::BaseInventory;
using Core::Inventory::Items::ItemContext;

namespace {

/// An item holding up to 10 that writes down its selection calls.
class CountedItem final : public ItemContext {
public:
    // The cap of 10 is what makes the refill test's clamp visible: 5 held plus 50 more ends at 10,
    // not 55.
    CountedItem() { _maxQuantity = 10; }
    void OnSelect() override { Calls->push_back("select " + ItemId); }
    void OnDeselect() override { Calls->push_back("deselect " + ItemId); }
    // Borrowed pointer to the factory's log. Both selection hooks dereference it unchecked, so it
    // has to be set before an item can be selected.
    std::vector<std::string>* Calls = nullptr;
};

/// Makes counted items by key under the given parent, as the shipped factory copies templates.
struct CountedItemFactory final : Core::Factory::IInventoryItemsFactory {
    // One entry per created item, holding the object id such as "pistol_item" and not the
    // catalogue id, so its size counts creations.
    std::vector<std::string> Made;
    // Shared by the items this factory makes, so the order of calls across different items is kept
    // as well.
    std::vector<std::string> Calls;
    Item* Create(const std::string& invObjId, Transform* parent, Core::Entity::EntityContext* owner,
                 const std::string& itemId, bool savable) override {
        Made.push_back(invObjId);
        auto* go = GameObject::Create(invObjId);
        go->GetTransform().SetParent(parent);
        auto* item = go->AddComponent<CountedItem>();
        item->ItemId = itemId;
        item->Savable = savable;
        item->Calls = &Calls;
        item->SetOwner(owner);
        return item;
    }
};

// The two ids differ: "pistol" gives the catalogue id "pistol" and the object id "pistol_item".
// Code that confused them would show up in Ids() or in the selection log.
Db::InventoryObjectData Record(const std::string& id) {
    FieldJson::Reader reader;
    return reader.Record<Db::InventoryObjectData>(Json{{"Id", id}, {"InventoryObjectId", id + "_item"}});
}

class BaseInventoryTest : public EngineTest {
protected:
    BaseInventoryTest() {
        Di::ContainerBuilder builder;
        // The factory member is already constructed here, because default member initializers run
        // before the constructor body. The container shares this instance, so the tests can read
        // its lists.
        builder.RegisterInstance(factory).As<Core::Factory::IInventoryItemsFactory>();
        builder.Register<Msg::MessageBroker<Core::Entity::Repository::RepositoryEvent>>().AsImplementedInterfaces();
        builder.Register<Core::Entity::Repository::EntityRepository>().AsImplementedInterfaces();
        container = builder.Build();
        inventory = GameObject::Create("Body")->AddComponent<BaseInventory>();
        // There is no owning entity. These tests exercise only the list and the selection, so null
        // is passed as the owner.
        inventory->Initialize(nullptr, *container);
    }
    ~BaseInventoryTest() override {
        // The container is disposed while the scene objects still exist, and the scene goes next.
        // Both happen before the factory member is destroyed, so the items' log pointers stay
        // valid during teardown.
        container->Dispose();
        SceneManager::Reset();
    }
    // Returns the ids in list order, so comparing the result checks positions as well as
    // membership.
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& e : inventory->InventoryItems()) ids.push_back(e.Id());
        return ids;
    }
    // The index is not checked, so callers must know that the entry exists.
    ItemContext* Item(int index) const { return inventory->InventoryItems()[index].ItemContext.Get(); }
    std::string Selected() const { return inventory->SelectedItem() ? inventory->SelectedItem()->ItemId : "none"; }
    void Hold(std::initializer_list<const char*> ids) {
        for (const char* id : ids) inventory->AddItem(Record(id), 1);
        // Drops whatever was logged while filling, so a test sees only the calls it causes itself.
        // Made is left as it is.
        factory->Calls.clear();
    }

    std::shared_ptr<CountedItemFactory> factory = std::make_shared<CountedItemFactory>();
    std::shared_ptr<Di::Container> container;
    BaseInventory* inventory = nullptr;
};

TEST_F(BaseInventoryTest, AnIndexPastTheListIsAContentErrorAndIsClampedIntoIt) {
    // The arguments after the record are the index and then the quantity.
    inventory->InsertItem(Record("gravy_gun"), 1, 0);
    EXPECT_EQ(Ids(), std::vector<std::string>{"gravy_gun"}) << "index 1 of an empty list becomes 0";
    EXPECT_TRUE(testLog.Contains("gravy_gun", LogLevel::Error));
    EXPECT_TRUE(testLog.Contains("index 1", LogLevel::Error));
    // Forgets the error from the clamped insert, otherwise the count of zero below could not hold.
    testLog.Clear();
    inventory->AddItem(Record("pistol"), 0);
    // The list is gravy_gun, pistol at this point, so index 1 is inside it and pistol moves to 2.
    inventory->InsertItem(Record("knife"), 1, 0);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"gravy_gun", "knife", "pistol"}));
    EXPECT_EQ(testLog.Count(LogLevel::Error), 0) << "an index within the list is no error";
}

TEST_F(BaseInventoryTest, AddingAnIdAlreadyHeldRefillsItsEntryUpToTheCapAndNeverSelects) {
    inventory->AddItem(Record("grenade"), 2);
    // The index has no effect for an id already held; only the quantity counts, giving 2 + 3 = 5
    // in the existing entry.
    inventory->InsertItem(Record("grenade"), 0, 3);
    ASSERT_EQ(inventory->InventoryItems().Count(), 1);
    EXPECT_EQ(factory->Made.size(), 1u) << "a refill creates nothing";
    EXPECT_EQ(Item(0)->CurrentQuantity(), 5);
    inventory->AddItem(Record("grenade"), 50);
    EXPECT_EQ(Item(0)->CurrentQuantity(), 10) << "capped at the item's maximum";
    EXPECT_EQ(inventory->SelectedItem(), nullptr);
}

TEST_F(BaseInventoryTest, SelectionByIdAndIndexDeselectsTheHeldItemFirst) {
    Hold({"pistol", "bat", "grenade"});
    // Nothing is held yet, so this logs a select without a deselect before it.
    EXPECT_TRUE(inventory->TrySelectItem("bat"));
    EXPECT_TRUE(inventory->TrySelectItem(2));
    EXPECT_EQ(factory->Calls, (std::vector<std::string>{"select bat", "deselect bat", "select grenade"}));
    factory->Calls.clear();
    // With three entries the valid indexes are 0 to 2, so this tries one below, the first one past
    // the end and one far beyond.
    for (int index : {-1, 3, 99}) EXPECT_FALSE(inventory->TrySelectItem(index)) << index;
    EXPECT_FALSE(inventory->TrySelectItem("rocket"));
    EXPECT_TRUE(factory->Calls.empty()) << "a failed selection changes nothing";
    EXPECT_EQ(Selected(), "grenade");
    // There is no shortcut for an item that is already selected: both hooks run again, in the same
    // order as for a change.
    inventory->SelectItem(inventory->SelectedItem());
    EXPECT_EQ(factory->Calls, (std::vector<std::string>{"deselect grenade", "select grenade"}))
        << "selecting the held item deselects and selects it again";
}

TEST_F(BaseInventoryTest, OnItemSelectedTellsEachNewSelection) {
    Hold({"pistol", "bat"});
    std::vector<ItemContext*> told;
    auto subscription = inventory->OnItemSelected().Subscribe([&](ItemContext* item) { told.push_back(item); });
    inventory->TrySelectItem(1);
    inventory->TrySelectItem(0);
    EXPECT_EQ(told, (std::vector<ItemContext*>{Item(1), Item(0)}));
    // The callback captures a local vector by reference, so it is detached before that vector goes
    // out of scope.
    subscription->Dispose();
}

// One removal: what is selected beforehand, which id is removed, and the order and selection
// expected afterwards.
struct RemovalCase {
    const char* Name;
    const char* Selected;
    const char* Removed;
    std::vector<std::string> Left;
    const char* SelectedAfter;
};

class InventoryRemoval : public BaseInventoryTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(InventoryRemoval, RemovingAnEntryDestroysItsItemAndSelectsTheLastEntryLeft) {
    Hold({"pistol", "grenade", "bat"});
    // Testing the first character detects an empty name, for which no selection is made.
    if (*GetParam().Selected) inventory->TrySelectItem(std::string(GetParam().Selected));
    // The handle is taken before the removal, since the entry can't be looked up afterwards. For
    // an id that isn't held it stays null and the destruction check is skipped.
    Engine::Handle<ItemContext> removed;
    for (const auto& e : inventory->InventoryItems())
        if (e.Id() == GetParam().Removed) removed = e.ItemContext;
    inventory->RemoveItem(GetParam().Removed);
    EXPECT_EQ(Ids(), GetParam().Left);
    EXPECT_EQ(Selected(), GetParam().SelectedAfter);
    if (removed) {
        // Destruction takes effect at the end of the frame, so the handle can only be expected to
        // go null after this call.
        SceneManager::EndOfFrame();
        EXPECT_FALSE(removed) << "the removed item's object is destroyed";
    }
}

// The selection moves to the last entry left even if another item was selected: with pistol
// selected, removing grenade leaves pistol and bat and selects bat. An absent id must not trigger
// that move.
INSTANTIATE_TEST_SUITE_P(
    Cases, InventoryRemoval,
    ::testing::Values(RemovalCase{"SelectedConsumable", "grenade", "grenade", {"pistol", "bat"}, "bat"},
                      RemovalCase{"UnselectedEntryStillMovesTheSelection", "pistol", "grenade", {"pistol", "bat"}, "bat"},
                      RemovalCase{"NothingSelected", "", "pistol", {"grenade", "bat"}, "bat"},
                      RemovalCase{"AbsentIdChangesNothing", "pistol", "rocket", {"pistol", "grenade", "bat"}, "pistol"}),
    [](const ::testing::TestParamInfo<RemovalCase>& paramInfo) { return paramInfo.param.Name; });

TEST_F(BaseInventoryTest, RemovingTheSelectedItemDeselectsItBeforeItGoes) {
    Hold({"pistol", "grenade"});
    inventory->TrySelectItem("grenade");
    factory->Calls.clear();
    inventory->RemoveItem("grenade");
    // The deselect has to come first, while the removed item can still receive it. Pistol is then
    // the last entry left and is selected.
    EXPECT_EQ(factory->Calls, (std::vector<std::string>{"deselect grenade", "select pistol"}));
    inventory->RemoveItem("pistol");
    EXPECT_EQ(inventory->SelectedItem(), nullptr) << "an emptied inventory holds nothing";
}

} // namespace
