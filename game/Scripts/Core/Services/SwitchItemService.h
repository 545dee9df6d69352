#pragma once
// Weapon cycling: each press of "SwitchWeapon", while the player's body is alive, selects the entry
// after the held item (wrapping to the first; the first when nothing is held or the held item's id is in
// no entry).
#include "Scripts/Core/Inventory/InventoryService.h"
#include "Scripts/Core/Services/Input/TactylInputService.h"

#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/rx/CompositeDisposable.h"

#include <memory>

namespace Core::Services {

class SwitchItemService final : public Engine::Di::Implements<Engine::Di::IInitializable, Engine::Di::IDisposable> {
public:
    SwitchItemService(std::shared_ptr<Inventory::IInventoryService> inventoryService,
                      std::shared_ptr<Input::IInputService> inputService);

    /// Follows the player's inventory and the "SwitchWeapon" presses.
    void Initialize() override;
    void Dispose() override;
    /// Selects the next entry of the current inventory.
    void Switch();

private:
    void OnSwitchPressed();

    std::shared_ptr<Inventory::IInventoryService> _inventoryService;
    std::shared_ptr<Input::IInputService> _inputService;
    Engine::Rx::CompositeDisposable _compositeDisposable;
    Inventory::IInventory* _currentInv = nullptr;
};

} // namespace Core::Services
