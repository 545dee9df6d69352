#pragma once
// The base of every item a body or head can hold: an entity made by the inventory-item factory under
// its holder's inventory, never put into the registry. The player's controller routes its action
// buttons here; a concrete item answers them through its action slots (the base answers nothing).
#include "Scripts/Core/Actions/ActionKey.h"
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/IOwnedEntity.h"

#include "engine/scene/Object.h"

#include <string>

namespace Core::Inventory {
class BaseInventory;
}

namespace Core::Inventory::Items {

class ItemContext : public Entity::EntityContext, public Entity::IOwnedEntity {
public:
    /// The holder (a body or a head), set by the item factory.
    Entity::EntityContext* Owner() const override { return _owner.Get(); }
    void SetOwner(Entity::EntityContext* owner) override { _owner = owner; }

    /// Told once by the inventory that made the item.
    virtual void ItemInit(BaseInventory& inventory) { _inventory = &inventory; }
    /// Adds `quantity` to the item's count.
    virtual void Refill(int quantity) { _currentQuantity += quantity; }
    int CurrentQuantity() const { return _currentQuantity; }
    /// The item became the one its holder holds.
    virtual void OnSelect() {}
    /// The item stopped being held.
    virtual void OnDeselect() {}
    /// The action button `key` went down.
    virtual void InputDown(Actions::ActionKey key) {}
    /// The action button `key` went up.
    virtual void InputUp(Actions::ActionKey key) {}
    /// The held state of `key` changed.
    virtual void OnInput(Actions::ActionKey key, bool held) {}
    /// The holder's animator bool `id` was switched on, so the item can follow the pose.
    virtual void PlayAnim(int id) {}

    static void Reflect(Engine::TypeBuilder<ItemContext>& b);

    /// The catalogue id of the item, set by the item factory.
    std::string ItemId;
    /// Designer-set: the item factory injects the item only when set.
    bool RequireInject = false;
    /// From the catalogue record: the item goes with the player into the next body.
    bool Savable = false;

protected:
    BaseInventory* Inventory() const { return _inventory; }

private:
    Engine::Handle<Entity::EntityContext> _owner;
    BaseInventory* _inventory = nullptr;
    int _currentQuantity = 0;
};

} // namespace Core::Inventory::Items
