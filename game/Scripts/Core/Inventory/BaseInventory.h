#pragma once
// The inventory of a body or head: an ordered list of held items, at most one entry per catalogue id,
// with at most one selected item (the one the holder holds and uses). Items are made by the
// inventory-item factory under InventoryTransform; adding an id already present refills its entry.
// Adding never selects.
#include "Scripts/Core/Inventory/Items/ItemContext.h"
#include "Scripts/Db/InventoryObjectData.h"
#include "Scripts/Db/ObjectDataSo.h"

#include "engine/di/IObjectResolver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace Core::Factory {
class IInventoryItemsFactory;
}

namespace Core::Inventory {

/// One entry: the held item and its catalogue record.
struct ItemInvPair {
    Engine::Handle<Items::ItemContext> ItemContext;
    Db::InventoryObjectData InventoryObject;
};

class BaseInventory : public Engine::Component {
public:
    BaseInventory() = default;
    /// Copies the designer fields; entries, selection and owner belong to one instance.
    BaseInventory(const BaseInventory& other)
        : Engine::Component(other), InventoryTransform(other.InventoryTransform), DefaultItems(other.DefaultItems) {}

    /// Called by the holder's creation hook: keeps the owner, takes the item factory, adds DefaultItems.
    void Initialize(Entity::EntityContext* owner, Engine::Di::IObjectResolver& resolver);

    /// The held item; null when none (or once it is destroyed).
    Items::ItemContext* SelectedItem() const { return _selectedItem.Get(); }
    const std::vector<ItemInvPair>& InventoryItems() const { return _items; }
    /// Deselects the held item, then selects `newItem` (null selects nothing).
    void SelectItem(Items::ItemContext* newItem);
    /// Selects the item of catalogue id `itemId`; false when no entry has it.
    bool TrySelectItem(const std::string& itemId);
    /// Deselects the held item, if any.
    void UnSelect();
    /// Appends a new entry of `data` with `quantity`, or refills the entry already holding its id.
    void AddItem(const Db::InventoryObjectData& data, int quantity);
    /// As AddItem, but a new entry goes at `index`. An index outside 0..count is a content error:
    /// it is logged with the holder's and the item's names and clamped into the list.
    void InsertItem(const Db::InventoryObjectData& data, int index, int quantity);

    /// Parent of the items' objects (designer-set; the inventory's own object when unset).
    Engine::Handle<Engine::Transform> InventoryTransform;
    /// Items every holder starts with.
    std::vector<std::shared_ptr<Db::InventoryObjectDataSo>> DefaultItems;

    static void Reflect(Engine::TypeBuilder<BaseInventory>& b);

private:
    /// The entry of `itemId`; null when none.
    ItemInvPair* Find(const std::string& itemId);
    /// Makes the item of `data` through the factory, told its inventory and refilled; null when the factory has none.
    Items::ItemContext* CreateItem(const Db::InventoryObjectData& data, int quantity);

    Engine::Handle<Entity::EntityContext> _owner;
    std::shared_ptr<Factory::IInventoryItemsFactory> _invItemsFactory;
    std::vector<ItemInvPair> _items;
    Engine::Handle<Items::ItemContext> _selectedItem;
};

} // namespace Core::Inventory
