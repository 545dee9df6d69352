/*
 * Turns button presses into item selection through two subscriptions made in Initialize. One
 * stores the latest announced inventory in _currentInv; the other goes through the alive test in
 * OnSwitchPressed to Switch. Until an inventory has been announced, Switch does nothing.
 */
#include "Scripts/Core/Services/SwitchItemService.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/HealthSystem/Health.h"
#include "Scripts/Utils/Constants/InputConsts.h"

#include "engine/rx/AddTo.h"

namespace Core::Services {

SwitchItemService::SwitchItemService(std::shared_ptr<Inventory::IInventoryService> inventoryService,
                                     std::shared_ptr<Input::IInputService> inputService)
    : _inventoryService(std::move(inventoryService)), _inputService(std::move(inputService)) {}

void SwitchItemService::Initialize() {
    Engine::Rx::AddTo(_inventoryService->InventoryChanged().Subscribe(
                          [this](Inventory::IInventory* inventory) { _currentInv = inventory; }),
                      _compositeDisposable);
    Engine::Rx::AddTo(_inputService->ObserveGetButtonDown(Utils::Constants::InputConsts::SWITCH_WEAPON).Subscribe([this] {
        OnSwitchPressed();
    }),
                      _compositeDisposable);
}

// Both subscriptions capture this, so they must end before the service is destroyed.
void SwitchItemService::Dispose() { _compositeDisposable.Dispose(); }

void SwitchItemService::OnSwitchPressed() {
    Entity::Characters::CharacterContext* body = _inventoryService->CurrentContext();
    // Switch itself does not test for a live body; a direct call skips this condition.
    if (!body || body->Health().IsDeath()) return;
    Switch();
}

void SwitchItemService::Switch() {
    // The announced inventory is kept as a plain pointer; the service's handle says whether its body is still there.
    if (_inventoryService->CurrentPlayerInventory() != _currentInv) _currentInv = nullptr;
    // Once cleared, the pointer stays null until the next InventoryChanged notice.
    if (!_currentInv) return;
    const auto& entries = _currentInv->InventoryItems();
    const int count = entries.Count();
    if (count == 0) return;
    Inventory::Items::ItemContext* selected = _currentInv->SelectedItem();
    int next = 0;
    if (selected) {
        for (int i = 0; i < count; ++i)
            if (entries[i].Id() == selected->ItemId) {
                // With 3 entries and the last one held, (2 + 1) % 3 gives 0; a single entry is
                // selected again.
                next = (i + 1) % count;
                break;
            }
    }
    _inventoryService->SelectItem(entries[next].ItemContext.Get());
}

} // namespace Core::Services
