// The inventory sensor: the AI items it keeps in the blackboard list as weapons come and go, the
// built-in items it loads, and disabling and disposal.
#include "Scripts/Core/Entity/Ai/Sensor/InventorySensor.h"

#include "Scripts/Core/Entity/Ai/AiItem/AbstractAiItem.h"
#include "Scripts/Core/Entity/Ai/AiItem/Data/AiItemContextedData.h"
#include "Scripts/Core/Entity/Ai/AiItem/Data/GenericAiItemData.h"
#include "Scripts/Core/Entity/Characters/Adapters/BaseLifeEntityAdapter.h"
#include "Scripts/Core/Inventory/IInventory.h"
#include "Scripts/Core/Inventory/Items/Weapon/SimpleProjectileWeaponContext.h"
#include "Scripts/Core/Inventory/Items/Weapon/SpawnLifeEntityWeaponContext.h"
#include "Scripts/Core/Inventory/Items/Weapon/ThrowableWeaponContext.h"

#include "engine/bt/Blackboard.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace {

using namespace Engine;
using Core::Entity::Ai::AiItem::AbstractAiItem;
using Core::Entity::Ai::AiItem::AiItemList;
using Core::Entity::Ai::Sensor::BlackboardAiInventorySensor;
using Core::Inventory::ItemInvPair;
using Core::Inventory::Items::ItemContext;
namespace Data = Core::Entity::Ai::AiItem::Data;
namespace Weapon = Core::Inventory::Items::Weapon;

/// An inventory that only holds its list of entries.
class ListInventory final : public Core::Inventory::IInventory {
public:
    // Hands out the collection itself and not a copy, so a test that adds to or removes from Items
    // reaches whoever observes it.
    const Rx::ReactiveCollection<ItemInvPair>& InventoryItems() const override { return Items; }
    // Selection and the add and remove calls do nothing here; the tests change Items directly.
    ItemContext* SelectedItem() const override { return nullptr; }
    Rx::Subject<ItemContext*>& OnItemSelected() override { return _selected; }
    void SelectItem(ItemContext*) override {}
    bool TrySelectItem(const std::string&) override { return false; }
    bool TrySelectItem(int) override { return false; }
    void UnSelect() override {}
    void AddItem(const Db::InventoryObjectData&, int) override {}
    void RemoveItem(const std::string&) override {}

    Rx::ReactiveCollection<ItemInvPair> Items;

private:
    Rx::Subject<ItemContext*> _selected;
};

/// A built-in item that records its injection and disposal.
class RecordingItem final : public AbstractAiItem {
public:
    using AbstractAiItem::AbstractAiItem;
    // Counted and not merely flagged, so a second injection or disposal of the same item would
    // show up in the tests.
    void Inject(Di::IObjectResolver&) override { ++Injections; }
    void Dispose() override { ++Disposals; }
    int Injections = 0;
    int Disposals = 0;

protected:
    void OnUse(const std::shared_ptr<Core::Entity::Ai::IAiTarget>&) override {}
    void OnEnd(bool) override {}
};

class RecordingItemData final : public Data::GenericAiItemData {
public:
    // The asset must itself be owned by a shared pointer, since shared_from_this needs an owner to
    // share with; the tests make it with make_shared.
    std::shared_ptr<AbstractAiItem> CreateAiItem(Core::Entity::EntityContext* owner) override {
        // The casts step through the asset's types until the pointer has the interface type the
        // item expects. Each result shares ownership with the original, so the item keeps its
        // asset alive.
        auto made = std::make_shared<RecordingItem>(
            std::static_pointer_cast<Data::IAiItemData>(std::static_pointer_cast<Data::AiItemDataAsset>(
                std::static_pointer_cast<Data::GenericAiItemData>(shared_from_this()))),
            owner);
        made->Created();
        // Records the owner even when it is null, so the length of Owners is also the number of
        // items made from this asset.
        Owners.push_back(owner);
        return made;
    }
    std::vector<Core::Entity::EntityContext*> Owners;
};

/// A controller that drives nothing yet.
class FixedAdapter final : public Core::Entity::Characters::Adapters::IEntityAdapter {
public:
    // A null entity is what reaches the built-in items as their owner, and a test below relies on
    // that.
    Core::Entity::LifeEntity* Entity() const override { return nullptr; }
};

class InventorySensorTest : public EngineTest {
protected:
    InventorySensorTest() {
        Bt::RegisterVariableType<AiItemList>("AiItemList");
        Di::ContainerBuilder builder;
        container = builder.Build();
        GameObject* ai = GameObject::Create("Ai");
        // The sensor's fields are filled while the object is inactive, so it does not become
        // active with an empty asset list or without its blackboard.
        ai->SetActive(false);
        blackboard = ai->AddComponent<Bt::Blackboard>();
        blackboard->Declare("AiItems", "AiItemList");
        sensor = ai->AddComponent<BlackboardAiInventorySensor>();
        sensor->_bb = blackboard;
        sensor->_parameterName = "AiItems";
        // This asset accepts a weapon with the id \"rifle\" and refuses others. It stands before
        // anyFirearm in the list because the first asset that accepts wins; in the other order the
        // rifle would go to the general one.
        firearms->UniqueWeapon = true;
        firearms->ItemId = "rifle";
        sensor->_validItems = {firearms, anyFirearm, throwables, spawners};
        ai->SetActive(true);
        sensor->SetAdapter(&adapter);
        // Injection comes last, when the adapter is already set. Each test then chooses its own
        // inventory and built-in items before it calls SetInv.
        container->Inject(*sensor);
    }
    ~InventorySensorTest() override { container->Dispose(); }

    // Makes an item of the wanted context type on its own object. The type and the id decide which
    // asset accepts it, and the uid is how the tests recognise the AI item made for it.
    template <class T>
    T* Item(const std::string& itemId, std::uint32_t uid) {
        auto* item = GameObject::Create(itemId)->AddComponent<T>();
        item->ItemId = itemId;
        item->SetUid(uid);
        return item;
    }
    static ItemInvPair Entry(ItemContext* item) {
        ItemInvPair entry;
        entry.ItemContext = item;
        return entry;
    }
    // Returns a shared pointer to the list the blackboard holds, so a caller sees later changes
    // made in place. It is null until a list has been stored, and Uids and DataOf may be called
    // only after that.
    AiItemList List() const { return blackboard->GetValue<AiItemList>("AiItems"); }
    std::vector<std::uint32_t> Uids() const {
        std::vector<std::uint32_t> uids;
        for (const auto& item : *List()) uids.push_back(item->ItemUid());
        return uids;
    }
    const Asset* DataOf(std::size_t index) const {
        // The item returns its data through an interface, so a cross-cast to Asset is needed to
        // compare it with the assets of the fixture. It yields null when the data is not an asset.
        return dynamic_cast<const Asset*>((*List())[index]->AiItemData().get());
    }

    std::shared_ptr<Di::Container> container;
    Bt::Blackboard* blackboard = nullptr;
    BlackboardAiInventorySensor* sensor = nullptr;
    FixedAdapter adapter;
    ListInventory inventory;
    std::shared_ptr<Data::ProjectileWeaponAiItemContextedData> firearms =
        std::make_shared<Data::ProjectileWeaponAiItemContextedData>();
    std::shared_ptr<Data::ProjectileWeaponAiItemContextedData> anyFirearm =
        std::make_shared<Data::ProjectileWeaponAiItemContextedData>();
    std::shared_ptr<Data::ThrowableWeaponAiItemContextedData> throwables =
        std::make_shared<Data::ThrowableWeaponAiItemContextedData>();
    std::shared_ptr<Data::SpawnAiItemContextData> spawners = std::make_shared<Data::SpawnAiItemContextData>();
};

TEST_F(InventorySensorTest, EachHeldWeaponGetsOneAiItemOfTheFirstAssetThatAcceptsIt) {
    inventory.Items.Add(Entry(Item<Weapon::SimpleProjectileWeaponContext>("rifle", 10)));
    inventory.Items.Add(Entry(Item<ItemContext>("apple", 11)));
    // SetInv stores the list but leaves the two held items alone; ObserveInventory then goes
    // through what is already there and also follows later additions.
    sensor->SetInv(&inventory);
    ASSERT_NE(List(), nullptr) << "a list is stored when the variable holds none";
    EXPECT_TRUE(List()->empty()) << "items already held wait for ObserveInventory";
    sensor->ObserveInventory();
    EXPECT_EQ(Uids(), std::vector<std::uint32_t>{10}) << "no asset accepts the apple";
    EXPECT_EQ(DataOf(0), firearms.get());

    // These three arrive after observing began, so the sensor has to pick them up from the
    // collection's events. The pistol passes over the first asset, which wants the id \"rifle\",
    // and lands on the second.
    inventory.Items.Add(Entry(Item<Weapon::SimpleProjectileWeaponContext>("pistol", 12)));
    inventory.Items.Add(Entry(Item<Weapon::ThrowableWeaponContext>("grenade", 13)));
    inventory.Items.Add(Entry(Item<Weapon::SpawnLifeEntityWeaponContext>("bombs", 14)));
    EXPECT_EQ(Uids(), (std::vector<std::uint32_t>{10, 12, 13, 14})) << "one AI item each, uid of its item";
    EXPECT_EQ(DataOf(1), anyFirearm.get()) << "the unique-weapon asset refuses another id";
    EXPECT_EQ(DataOf(2), throwables.get());
    EXPECT_EQ(DataOf(3), spawners.get());
}

TEST_F(InventorySensorTest, ARemovalMovesTheLastItemIntoItsPlaceAndAnItemWithoutAiItemChangesNothing) {
    std::vector<ItemContext*> held{Item<Weapon::SimpleProjectileWeaponContext>("a", 20),
                                   Item<Weapon::SimpleProjectileWeaponContext>("b", 21), Item<ItemContext>("apple", 22),
                                   Item<Weapon::SimpleProjectileWeaponContext>("c", 23)};
    for (ItemContext* item : held) inventory.Items.Add(Entry(item));
    sensor->SetInv(&inventory);
    sensor->ObserveInventory();
    ASSERT_EQ(Uids(), (std::vector<std::uint32_t>{20, 21, 23}));
    const AiItemList before = List();
    // The apple never had an AI item, so its removal must leave the list alone. The entry passed
    // in is built anew around the same item, so the collection has to find it by equality.
    inventory.Items.Remove(Entry(held[2]));
    EXPECT_EQ(Uids(), (std::vector<std::uint32_t>{20, 21, 23}));
    // The item with uid 20 sits at index 0 of 20, 21, 23. The last one, 23, takes its place and
    // the list shrinks by one, giving 23, 21; code that walks this list cannot rely on the order
    // of pickup.
    inventory.Items.Remove(Entry(held[0]));
    EXPECT_EQ(Uids(), (std::vector<std::uint32_t>{23, 21})) << "the last fills the gap";
    // Compares the pointers and not the contents: whoever already holds the list must see the
    // removal without reading the variable again.
    EXPECT_EQ(List(), before) << "the tree's list is changed in place";
}

TEST_F(InventorySensorTest, BuiltInItemsAreMadeForTheOwnerInjectedAndAddedToAListAlreadyThere) {
    auto tongue = std::make_shared<RecordingItemData>();
    auto other = std::make_shared<RecordingItemData>();
    // Built-in items do not depend on the inventory, which stays empty here; SetInv alone creates
    // them, in the order of this list.
    sensor->_preloadedItems = {tongue, other};
    auto existing = std::make_shared<std::vector<std::shared_ptr<Core::Entity::Ai::AiItem::IAiItem>>>();
    blackboard->SetValue("AiItems", existing);
    sensor->SetInv(&inventory);
    ASSERT_EQ(List(), existing) << "a list already there is kept";
    ASSERT_EQ(existing->size(), 2u);
    EXPECT_EQ(DataOf(0), tongue.get());
    EXPECT_EQ(DataOf(1), other.get());
    for (const auto& item : *existing) EXPECT_EQ(static_cast<RecordingItem&>(*item).Injections, 1);
    // One null entry says two things: the asset was asked for exactly one item, and the owner
    // passed was the adapter's entity, which is null in this fixture.
    EXPECT_EQ(tongue->Owners, std::vector<Core::Entity::EntityContext*>{nullptr});
}

TEST_F(InventorySensorTest, DisablingAnAssetsItemHitsOnlyTheFirstAndDisablingTheSensorDisposesAll) {
    auto tongue = std::make_shared<RecordingItemData>();
    // The same asset is listed twice and yields two separate items with equal data, which is what
    // makes the stop at the first match visible.
    sensor->_preloadedItems = {tongue, tongue};
    sensor->SetInv(&inventory);
    ASSERT_EQ(List()->size(), 2u);
    sensor->DisableItem(tongue.get());
    auto& first = static_cast<RecordingItem&>(*(*List())[0]);
    auto& second = static_cast<RecordingItem&>(*(*List())[1]);
    EXPECT_TRUE(first.Disabled());
    EXPECT_FALSE(second.Disabled()) << "the walk stops at the first match";
    // A disabled item reports its fixed priority even when it is asked without a target.
    EXPECT_EQ(first.GetPriority(nullptr), AbstractAiItem::DISABLED_PRIORITY);
    sensor->DisableItem(firearms.get());
    EXPECT_FALSE(second.Disabled()) << "an asset with no item disables nothing";

    sensor->SetEnabled(false);
    // The first item was already disabled, yet it is disposed just like the second, and each of
    // them exactly once.
    EXPECT_EQ(first.Disposals, 1);
    EXPECT_EQ(second.Disposals, 1);
}

} // namespace
