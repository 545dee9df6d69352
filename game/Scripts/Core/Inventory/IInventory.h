#pragma once
// What screens and services see of an inventory: its ordered entries, the selected item and the
// operations that change them.
#include "Scripts/Core/Inventory/Items/ItemContext.h"
#include "Scripts/Db/InventoryObjectData.h"

#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Object.h"

#include <string>

namespace Core::Inventory {

/// One entry: the held item and its catalogue record. Its id is the record's Id.
struct ItemInvPair {
    Engine::Handle<Items::ItemContext> ItemContext;
    Db::InventoryObjectData InventoryObject;

    const std::string& Id() const { return InventoryObject.Id(); }
    bool operator==(const ItemInvPair& other) const { return ItemContext == other.ItemContext; }
};

class IInventory {
public:
    virtual ~IInventory() = default;
    /// The entries in order, with add, remove and insert events.
    virtual const Engine::Rx::ReactiveCollection<ItemInvPair>& InventoryItems() const = 0;
    /// The held item; null when none (or once it is destroyed).
    virtual Items::ItemContext* SelectedItem() const = 0;
    /// Raised with each newly selected item.
    virtual Engine::Rx::Subject<Items::ItemContext*>& OnItemSelected() = 0;
    /// Deselects the held item, then selects `newItem`; selecting the held item deselects and reselects it.
    virtual void SelectItem(Items::ItemContext* newItem) = 0;
    /// Selects the first entry of catalogue id `itemId`; false when there is none.
    virtual bool TrySelectItem(const std::string& itemId) = 0;
    /// Selects the entry at `itemIndex`; false (and nothing changes) for an index outside the list.
    virtual bool TrySelectItem(int itemIndex) = 0;
    /// Deselects the held item (the first-person animation is not stopped).
    virtual void UnSelect() = 0;
    /// Appends a new entry of `data` with `quantity`, or refills the entry already holding its id.
    virtual void AddItem(const Db::InventoryObjectData& data, int quantity) = 0;
    /// Removes the first entry of `itemId` and destroys its item, then selects the last entry left.
    virtual void RemoveItem(const std::string& itemId) = 0;
};

} // namespace Core::Inventory
