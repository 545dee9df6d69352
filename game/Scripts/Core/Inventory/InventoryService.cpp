/*
 * Reacts to body-change messages: Handler binds the inventory of a new body, or stores what should
 * outlive a body that goes. While bound, each selection the inventory raises comes back through
 * OnItemSelected, which republishes the item and remembers its slot. That slot and the _toSave
 * list are the only things carried from one body to the next. The remaining calls forward to
 * whichever inventory is current and skip it when there is none.
 */
#include "Scripts/Core/Inventory/InventoryService.h"

#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Inventory/BaseInventory.h"

#include "engine/async/Waits.h"

namespace Core::Inventory {

using Entity::Characters::CharacterContext;
using Items::ItemContext;

InventoryService::InventoryService(
    std::shared_ptr<Engine::Msg::ISubscriber<InputSystem::PlayerContextChangedMessage>> contextSub)
    : _contextSub(std::move(contextSub)) {}

void InventoryService::Start() {
    _messageSubscription =
        _contextSub->Subscribe([this](const InputSystem::PlayerContextChangedMessage& m) { Handler(m); });
}

void InventoryService::Dispose() {
    // Cancelling first ends a DelaySelect still waiting for its frame, so it does not go on to
    // select an item.
    _lifetime.Cancel();
    _inventoryChanged->Dispose();
    _selectedItem->Dispose();
    _messageSubscription.Dispose();
    if (_selectionSubscription) _selectionSubscription->Dispose();
    _selectionSubscription.reset();
}

CharacterContext* InventoryService::CurrentContext() const { return _currentContext.Get(); }

IInventory* InventoryService::CurrentPlayerInventory() const {
    // The handle is typed as a plain component, hence the cast; once the component is gone, Get
    // gives null and so does the cast.
    return dynamic_cast<BaseInventory*>(_currentPlayerInventory.Get());
}

void InventoryService::Handler(const InputSystem::PlayerContextChangedMessage& message) {
    _currentContext = message.CharacterContext;
    if (message.Created) {
        BaseInventory* inventory = message.CharacterContext ? message.CharacterContext->Inventory.Get() : nullptr;
        _currentPlayerInventory = inventory;
        if (!inventory) return;
        // The old subscription goes before the new one is made, so selections in the previous
        // inventory no longer overwrite the remembered slot.
        if (_selectionSubscription) _selectionSubscription->Dispose();
        _selectionSubscription = inventory->OnItemSelected().Subscribe([this](ItemContext* item) { OnItemSelected(item); });
        // Carried items are added before InventoryChanged fires, so its subscribers already find
        // them in the list. An entry saved with 3 left comes back as AddItem(data, 3).
        for (const SavableItem& saved : _toSave) inventory->AddItem(saved.Data, saved.CurQuantity);
        _inventoryChanged->Execute(inventory);
        // The slot is copied into the coroutine here, so selections made during the wait do not
        // change which slot it asks for.
        Engine::Async::Forget(DelaySelect(_lastSelectedItemIndex));
        return;
    }
    IInventory* inventory = CurrentPlayerInventory();
    if (!inventory) return;
    if (_selectionSubscription) _selectionSubscription->Dispose();
    _selectionSubscription.reset();
    _toSave.clear();
    for (const ItemInvPair& entry : inventory->InventoryItems()) {
        const ItemContext* item = entry.ItemContext.Get();
        // An entry is kept only when its record is savable and its item counts a quantity above 0;
        // a used-up consumable with 0 left is not carried over.
        if (!item || !entry.InventoryObject.Savable() || !item->HasQuantity || item->CurrentQuantity() <= 0) continue;
        _toSave.push_back({item->CurrentQuantity(), entry.InventoryObject});
    }
}

void InventoryService::OnItemSelected(ItemContext* item) {
    _selectedItem->SetValue(item);
    // Reset before the search, so a null item or one missing from the list leaves -1, which
    // DelaySelect reads as no slot to restore.
    _lastSelectedItemIndex = -1;
    IInventory* inventory = CurrentPlayerInventory();
    if (!inventory || !item) return;
    int index = 0;
    for (const ItemInvPair& entry : inventory->InventoryItems()) {
        const ItemContext* held = entry.ItemContext.Get();
        // Matches by id rather than by object, so the slot is that of the first entry with this
        // id: with ids a, b, c, selecting b stores 1.
        if (held && held->ItemId == item->ItemId) {
            _lastSelectedItemIndex = index;
            return;
        }
        ++index;
    }
}

Engine::Async::Task<void> InventoryService::DelaySelect(int index) {
    co_await Engine::Async::NextFrame(_lifetime.Token());
    // Looked up after the wait, since the body may have changed or gone during that frame.
    IInventory* inventory = CurrentPlayerInventory();
    if (!inventory) co_return;
    // With 3 entries and a remembered index of 4, TrySelectItem returns false and control falls
    // through to the physics tool; -1 skips the attempt.
    if (index >= 0 && inventory->TrySelectItem(index)) co_return;
    if (ItemContext* tool = FindPhysicsTool()) inventory->SelectItem(tool);
    // A body without the physics tool (a controller given no GravyGun record) holds its first item
    // instead of nothing.
    else if (inventory->InventoryItems().Count() > 0) inventory->TrySelectItem(0);
}

ItemContext* InventoryService::FindPhysicsTool() const {
    IInventory* inventory = CurrentPlayerInventory();
    CharacterContext* body = _currentContext.Get();
    auto* player = body ? dynamic_cast<Entity::Characters::Adapters::PlayerCharacterAdapter*>(body->CurrentAdapter.Get())
                        : nullptr;
    // A body whose adapter is not a player adapter also ends here, leaving DelaySelect to use the
    // first entry.
    if (!inventory || !player || !player->GravyGun) return nullptr;
    // The physics tool is the entry every player body receives at binding, under the controller's
    // GravyGun record.
    for (const ItemInvPair& entry : inventory->InventoryItems())
        if (entry.Id() == player->GravyGun->Model.Id()) return entry.ItemContext.Get();
    return nullptr;
}

void InventoryService::SelectItem(ItemContext* item) {
    if (IInventory* inventory = CurrentPlayerInventory()) inventory->SelectItem(item);
}

void InventoryService::UnselectItem() {
    if (IInventory* inventory = CurrentPlayerInventory()) inventory->UnSelect();
    // Set even when there is no inventory, so the screens do not keep showing an item.
    _selectedItem->SetValue(nullptr);
}

void InventoryService::TryAddItem(const Db::InventoryObjectData& data) {
    if (IInventory* inventory = CurrentPlayerInventory()) inventory->AddItem(data, 0);
}

void InventoryService::RemoveItem(ItemContext& item) {
    if (IInventory* inventory = CurrentPlayerInventory()) inventory->RemoveItem(item.ItemId);
}

} // namespace Core::Inventory
