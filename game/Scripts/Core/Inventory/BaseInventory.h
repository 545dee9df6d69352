#pragma once
// The inventory of a body or head: an ordered list of held items, at most one entry per catalogue id,
// with at most one selected item (the one the holder holds, shows and uses). Items are made by the
// inventory-item factory under InventoryTransform; adding an id already present refills its entry.
// Adding never selects. Late every frame the selected item updates its models and grips; on every
// camera view change it re-equips them.
#include "Scripts/Core/Inventory/IInventory.h"
#include "Scripts/Core/Inventory/Items/ItemContext.h"
#include "Scripts/Core/Inventory/Origins/BaseOriginProvider.h"
#include "Scripts/Db/InventoryObjectData.h"
#include "Scripts/Db/ObjectDataSo.h"

#include "engine/di/IObjectResolver.h"
#include "engine/rx/IDisposable.h"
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

namespace Core::CameraSystem {
class ICameraService;
}

namespace Core::Entity::Repository {
class IEntityRepository;
}

namespace Core::Inventory {

class BaseInventory : public Engine::Component, public IInventory {
public:
    BaseInventory();
    /// Copies the designer fields; entries, selection and owner belong to one instance.
    BaseInventory(const BaseInventory& other);
    ~BaseInventory() override;

    /// Called by the holder's creation hook: keeps the owner, injects OriginProvider, takes the camera
    /// service, the registry and the item factory, adds DefaultItems (quantity 0) and follows the
    /// camera's view for the object's life.
    void Initialize(Entity::EntityContext* owner, Engine::Di::IObjectResolver& resolver);

    const Engine::Rx::ReactiveCollection<ItemInvPair>& InventoryItems() const override { return *_items; }
    Items::ItemContext* SelectedItem() const override { return _selectedItem.Get(); }
    Engine::Rx::Subject<Items::ItemContext*>& OnItemSelected() override { return *_onItemSelected; }
    /// Stops the held item's first-person animation (first-person view) and deselects it, selects
    /// `newItem` and raises OnItemSelected, then tells the new item OnSelect and, for a body, plays its
    /// running or idling pose.
    void SelectItem(Items::ItemContext* newItem) override;
    bool TrySelectItem(const std::string& itemId) override;
    bool TrySelectItem(int itemIndex) override;
    void UnSelect() override;
    void AddItem(const Db::InventoryObjectData& data, int quantity) override;
    void RemoveItem(const std::string& itemId) override;
    /// As AddItem, but a new entry goes at `index`. An index outside 0..count is a content error:
    /// it is logged with the holder's and the item's names and clamped into the list.
    void InsertItem(const Db::InventoryObjectData& data, int index, int quantity);
    /// The holder; null before Initialize (or once it is gone).
    Entity::EntityContext* Owner() const { return _owner.Get(); }

    /// Parent of the items' objects (designer-set; the inventory's own object when unset).
    Engine::Handle<Engine::Transform> InventoryTransform;
    /// Items every holder starts with.
    std::vector<std::shared_ptr<Db::InventoryObjectDataSo>> DefaultItems;
    /// Where the holder's weapons shoot from (designer-set).
    Engine::Handle<Origins::BaseOriginProvider> OriginProvider;

    static void Reflect(Engine::TypeBuilder<BaseInventory>& b);

protected:
    /// The selected item's InventoryUpdate.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    /// The camera view changed: the selected item re-equips.
    void OnChangeView(bool thirdPerson);
    /// The first entry of `itemId`; -1 when none.
    int IndexOf(const std::string& itemId) const;
    /// Makes the item of `data` through the factory, told its inventory and refilled; null when the factory has none.
    Items::ItemContext* CreateItem(const Db::InventoryObjectData& data, int quantity);
    /// Whether the camera shows the first-person view.
    bool IsFirstPerson() const;
    /// The first-person animation of `item` stops (first-person view only).
    void StopFirstPersonAnimation(Items::ItemContext& item) const;

    Engine::Handle<Entity::EntityContext> _owner;
    std::unique_ptr<Engine::Rx::ReactiveCollection<ItemInvPair>> _items;
    std::unique_ptr<Engine::Rx::Subject<Items::ItemContext*>> _onItemSelected;
    Engine::Handle<Items::ItemContext> _selectedItem;
    std::shared_ptr<CameraSystem::ICameraService> _cameraService;
    std::shared_ptr<Entity::Repository::IEntityRepository> _entityRepository;
    std::shared_ptr<Factory::IInventoryItemsFactory> _invItemsFactory;
    Engine::Rx::DisposablePtr _viewSubscription;
};

} // namespace Core::Inventory
