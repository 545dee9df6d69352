/*
 * Mirrors an inventory into a list of AI items that is shared through a blackboard variable.
 * SetInv prepares the list and adds the built-in items; ObserveInventory then replays the items
 * already held and subscribes to changes. Inject and SetAdapter belong before SetInv, because
 * OnInit uses the resolver and the owner entity, and SetInv belongs before ObserveInventory, which
 * does nothing without an inventory.
 */
#include "Scripts/Core/Entity/Ai/Sensor/InventorySensor.h"

#include "Scripts/Core/Entity/Ai/AiItem/AbstractAiItem.h"
#include "Scripts/Core/Entity/Ai/AiItem/AiItemContextDecorator.h"
#include "Scripts/Core/Entity/Ai/AiItem/Data/AiItemContextedData.h"
#include "Scripts/Core/Entity/Ai/AiItem/Data/GenericAiItemData.h"
#include "Scripts/Core/Entity/Characters/Adapters/BaseLifeEntityAdapter.h"
#include "Scripts/Core/Inventory/IInventory.h"

#include "engine/core/Log.h"
#include "engine/rx/AddTo.h"
#include "engine/scene/FieldTraits.h"

namespace Core::Entity::Ai::Sensor {

using Inventory::ItemInvPair;
using Inventory::Items::ItemContext;

void AbstractInventorySensor::SetInv(Inventory::IInventory* inventory) {
    _inventory = inventory;
    // Each call appends the built-in items again, so this is meant to run once per sensor.
    OnInit();
}

void AbstractInventorySensor::ObserveInventory() {
    if (!_inventory) return;
    const auto& items = _inventory->InventoryItems();
    for (const ItemInvPair& entry : items) OnItemAdded(entry.ItemContext.Get());
    // Both subscriptions capture this sensor and are tied to its destroy token, so they end with
    // it.
    Engine::Rx::AddTo(items.ObserveAdd().Subscribe([this](const Engine::Rx::CollectionAddEvent<ItemInvPair>& e) {
        OnItemAdded(e.Value.ItemContext.Get());
    }),
                      DestroyToken());
    Engine::Rx::AddTo(items.ObserveRemove().Subscribe([this](const Engine::Rx::CollectionRemoveEvent<ItemInvPair>& e) {
        OnItemRemoved(e.Value.ItemContext.Get());
    }),
                      DestroyToken());
}

BlackboardAiInventorySensor::BlackboardAiInventorySensor(const BlackboardAiInventorySensor& other)
    : AbstractInventorySensor(other), _bb(other._bb), _parameterName(other._parameterName),
      _validItems(other._validItems), _preloadedItems(other._preloadedItems) {}

void BlackboardAiInventorySensor::Inject(Engine::Di::IObjectResolver& resolver) {
    // Resolving the resolver itself gives a shared pointer that can be kept after this call,
    // unlike the reference passed in.
    _resolver = resolver.TryResolve<Engine::Di::IObjectResolver>();
}

EntityContext* BlackboardAiInventorySensor::OwnerEntity() const {
    return _entityAdapter ? _entityAdapter->Entity() : nullptr;
}

// The returned pointer shares the blackboard's vector, so changes made through it show there
// without another Set.
AiItem::AiItemList BlackboardAiInventorySensor::Items() const {
    return _aiItemsVariable ? _aiItemsVariable->Get<AiItem::AiItemList>() : nullptr;
}

void BlackboardAiInventorySensor::OnInit() {
    if (Engine::Bt::Blackboard* blackboard = _bb.Get()) _aiItemsVariable = blackboard->GetVariable(_parameterName);
    if (!_aiItemsVariable) {
        Engine::Log::Error("Inventory sensor: no blackboard variable " + _parameterName, Name());
        return;
    }
    AiItem::AiItemList list = Items();
    // A list already on the blackboard is reused with its contents.
    if (!list) {
        list = std::make_shared<std::vector<std::shared_ptr<AiItem::IAiItem>>>();
        _aiItemsVariable->Set(list);
    }
    for (const auto& data : _preloadedItems) {
        if (!data) continue;
        std::shared_ptr<AiItem::AbstractAiItem> item = data->CreateAiItem(OwnerEntity());
        if (!item) continue;
        // Injected before it joins the list, so readers do not meet a built-in item without its
        // dependencies.
        if (_resolver) item->Inject(*_resolver);
        list->push_back(item);
    }
}

void BlackboardAiInventorySensor::OnItemAdded(ItemContext* item) {
    AiItem::AiItemList list = Items();
    if (!item || !list) return;
    for (const auto& data : _validItems) {
        if (!data || !data->IsApplicable(item)) continue;
        // The first accepting asset decides: if it makes nothing, later ones are not tried.
        if (auto made = data->CreateAiItem(item, OwnerEntity())) list->push_back(made);
        return;
    }
}

void BlackboardAiInventorySensor::OnItemRemoved(ItemContext* item) {
    AiItem::AiItemList list = Items();
    if (!item || !list) return;
    const std::uint32_t uid = item->Uid();
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Matched by uid, since the list holds AI items and not the inventory's contexts. Removing
        // B from [A, B, C, D] leaves [A, D, C], so indices into the list do not survive a removal.
        if (!(*list)[i] || (*list)[i]->ItemUid() != uid) continue;
        (*list)[i] = std::move(list->back());
        list->pop_back();
        return;
    }
}

void BlackboardAiInventorySensor::OnDisable() {
    if (AiItem::AiItemList list = Items())
        for (const auto& item : *list)
            if (item) item->Dispose();
}

void BlackboardAiInventorySensor::DisableItem(const Engine::Asset* itemData) {
    AiItem::AiItemList list = Items();
    if (!list || !itemData) return;
    for (const auto& item : *list) {
        if (!item) continue;
        // Both sides are compared as Asset pointers, because the item exposes its data under
        // another type. Data that is no Asset casts to null and cannot match, as `itemData` is
        // non-null here.
        if (dynamic_cast<const Engine::Asset*>(item->AiItemData().get()) != itemData) continue;
        item->Disable();
        return;
    }
}

void BlackboardAiInventorySensor::Reflect(Engine::TypeBuilder<BlackboardAiInventorySensor>& b) {
    b.Base<AbstractInventorySensor>()
        .Field("_bb", &BlackboardAiInventorySensor::_bb)
        .Field("_parameterName", &BlackboardAiInventorySensor::_parameterName)
        .Field("_validItems", &BlackboardAiInventorySensor::_validItems)
        .Field("_preloadedItems", &BlackboardAiInventorySensor::_preloadedItems);
}

} // namespace Core::Entity::Ai::Sensor
