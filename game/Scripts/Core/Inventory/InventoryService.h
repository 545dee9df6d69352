#pragma once
// Follows the player's current body: republishes its inventory and selection to the screens, carries
// the savable consumables with a count into the next body, and selects the same slot again one frame
// after a body change (the physics tool when the new inventory is shorter, the first entry when the
// body has no physics tool).
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"
#include "Scripts/Core/Inventory/IInventory.h"
#include "Scripts/Db/InventoryObjectData.h"

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/msg/MessageBroker.h"
#include "engine/rx/IDisposable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Object.h"

#include <memory>
#include <optional>
#include <vector>

namespace Core::Inventory {

class IInventoryService {
public:
    virtual ~IInventoryService() = default;
    /// Fires with the inventory of each newly bound body.
    virtual const Engine::Rx::IObservable<IInventory*>& InventoryChanged() const = 0;
    /// The player's body named by the last body-change message; null when none (or once it is gone).
    virtual Entity::Characters::CharacterContext* CurrentContext() const = 0;
    /// The item the current inventory selected last.
    virtual const Engine::Rx::IReadOnlyReactiveProperty<Items::ItemContext*>& SelectedItem() const = 0;
    /// The current body's inventory; null before the first body (or once it is gone).
    virtual IInventory* CurrentPlayerInventory() const = 0;
    virtual void SelectItem(Items::ItemContext* item) = 0;
    virtual void UnselectItem() = 0;
    /// Adds `data` (quantity 0) to the current inventory, when there is one.
    virtual void TryAddItem(const Db::InventoryObjectData& data) = 0;
};

class InventoryService final
    : public Engine::Di::Implements<IInventoryService, Engine::Di::IStartable, Engine::Di::IDisposable> {
public:
    /// A consumable carried into the next body.
    struct SavableItem {
        int CurQuantity = 0;
        Db::InventoryObjectData Data;
    };

    explicit InventoryService(
        std::shared_ptr<Engine::Msg::ISubscriber<InputSystem::PlayerContextChangedMessage>> contextSub);

    /// Subscribes to the player's body changes.
    void Start() override;
    /// Ends the streams, the subscriptions and a pending reselection.
    void Dispose() override;

    const Engine::Rx::IObservable<IInventory*>& InventoryChanged() const override { return *_inventoryChanged; }
    Entity::Characters::CharacterContext* CurrentContext() const override;
    const Engine::Rx::IReadOnlyReactiveProperty<Items::ItemContext*>& SelectedItem() const override {
        return *_selectedItem;
    }
    IInventory* CurrentPlayerInventory() const override;
    void SelectItem(Items::ItemContext* item) override;
    /// The current inventory's UnSelect, then SelectedItem none.
    void UnselectItem() override;
    void TryAddItem(const Db::InventoryObjectData& data) override;
    /// The current inventory's RemoveItem of the item's id.
    void RemoveItem(Items::ItemContext& item);

    /// The consumables remembered from the last body that went; empty before any body went.
    const std::vector<SavableItem>& ToSave() const { return _toSave; }

private:
    void Handler(const InputSystem::PlayerContextChangedMessage& message);
    void OnItemSelected(Items::ItemContext* item);
    /// Next frame: the entry at `index`, else the physics tool, else the first entry.
    Engine::Async::Task<void> DelaySelect(int index);
    /// The first entry of the current inventory holding the body's physics tool; null when none.
    Items::ItemContext* FindPhysicsTool() const;

    std::shared_ptr<Engine::Msg::ISubscriber<InputSystem::PlayerContextChangedMessage>> _contextSub;
    std::shared_ptr<Engine::Rx::ReactiveCommand<IInventory*>> _inventoryChanged =
        std::make_shared<Engine::Rx::ReactiveCommand<IInventory*>>();
    std::shared_ptr<Engine::Rx::ReactiveProperty<Items::ItemContext*>> _selectedItem =
        std::make_shared<Engine::Rx::ReactiveProperty<Items::ItemContext*>>(nullptr);
    /// The inventory component of the current body (a handle: the body may go without a message).
    Engine::Handle<Engine::Component> _currentPlayerInventory;
    Engine::Msg::Subscription _messageSubscription;
    Engine::Rx::DisposablePtr _selectionSubscription;
    int _lastSelectedItemIndex = -1;
    std::vector<SavableItem> _toSave;
    Engine::Handle<Entity::Characters::CharacterContext> _currentContext;
    Engine::CancellationSource _lifetime;
};

} // namespace Core::Inventory
