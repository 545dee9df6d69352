#include "Scripts/Core/Inventory/BaseInventory.h"

#include "engine/scene/FieldTraits.h"

#include "Scripts/Core/Factory/InventoryItemsFactory.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Core::Inventory {

void BaseInventory::Initialize(Entity::EntityContext* owner, Engine::Di::IObjectResolver& resolver) {
    _owner = owner;
    _invItemsFactory = resolver.TryResolve<Factory::IInventoryItemsFactory>();
    for (const auto& asset : DefaultItems)
        if (asset) AddItem(asset->Model, 0);
}

void BaseInventory::SelectItem(Items::ItemContext* newItem) {
    UnSelect();
    _selectedItem = newItem;
    if (newItem) newItem->OnSelect();
}

bool BaseInventory::TrySelectItem(const std::string& itemId) {
    ItemInvPair* entry = Find(itemId);
    if (!entry || !entry->ItemContext) return false;
    SelectItem(entry->ItemContext.Get());
    return true;
}

void BaseInventory::UnSelect() {
    Items::ItemContext* selected = _selectedItem.Get();
    _selectedItem.Reset();
    if (selected) selected->OnDeselect();
}

void BaseInventory::AddItem(const Db::InventoryObjectData& data, int quantity) {
    InsertItem(data, static_cast<int>(_items.size()), quantity);
}

void BaseInventory::InsertItem(const Db::InventoryObjectData& data, int index, int quantity) {
    if (ItemInvPair* entry = Find(data.Id())) {
        if (auto* item = entry->ItemContext.Get()) item->Refill(quantity);
        return;
    }
    const int count = static_cast<int>(_items.size());
    if (index < 0 || index > count) {
        const std::string holder = _owner ? _owner->GetGameObject().Name() : GetGameObject().Name();
        Engine::Log::Error("Inventory of " + holder + " has " + std::to_string(count) + " items: \"" + data.Id() +
                           "\" cannot go at index " + std::to_string(index) + " and goes at " +
                           std::to_string(std::clamp(index, 0, count)) + " (content error: default items)");
        index = std::clamp(index, 0, count);
    }
    Items::ItemContext* item = CreateItem(data, quantity);
    if (!item) return;
    _items.insert(_items.begin() + index, ItemInvPair{item, data});
}

ItemInvPair* BaseInventory::Find(const std::string& itemId) {
    auto it = std::find_if(_items.begin(), _items.end(),
                           [&](const ItemInvPair& e) { return e.InventoryObject.Id() == itemId; });
    return it == _items.end() ? nullptr : &*it;
}

Items::ItemContext* BaseInventory::CreateItem(const Db::InventoryObjectData& data, int quantity) {
    if (!_invItemsFactory) {
        Engine::Log::Error("Inventory of " + GetGameObject().Name() + " has no item factory for \"" + data.Id() + "\"");
        return nullptr;
    }
    Engine::Transform* parent = InventoryTransform ? InventoryTransform.Get() : &GetTransform();
    Items::ItemContext* item =
        _invItemsFactory->Create(data.InventoryObjectId(), parent, _owner.Get(), data.Id(), data.Savable());
    if (!item) return nullptr;
    item->ItemInit(*this);
    item->Refill(quantity);
    return item;
}

void BaseInventory::Reflect(Engine::TypeBuilder<BaseInventory>& b) {
    b.Field("InventoryTransform", &BaseInventory::InventoryTransform)
        .Field("DefaultItems", &BaseInventory::DefaultItems);
}

} // namespace Core::Inventory
