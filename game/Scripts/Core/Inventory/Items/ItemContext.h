#pragma once
// The base of every item a body or head can hold: an entity made by the inventory-item factory under
// its holder's inventory, never put into the registry. Its action slots, models and quantity join it
// with the inventory and the item actions.
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/IOwnedEntity.h"

#include "engine/scene/Object.h"

#include <string>

namespace Core::Inventory::Items {

class ItemContext : public Entity::EntityContext, public Entity::IOwnedEntity {
public:
    /// The holder (a body or a head), set by the item factory.
    Entity::EntityContext* Owner() const override { return _owner.Get(); }
    void SetOwner(Entity::EntityContext* owner) override { _owner = owner; }

    static void Reflect(Engine::TypeBuilder<ItemContext>& b) {
        b.Base<Entity::EntityContext>().Field("RequireInject", &ItemContext::RequireInject);
    }

    /// The catalogue id of the item, set by the item factory.
    std::string ItemId;
    /// Designer-set: the item factory injects the item only when set.
    bool RequireInject = false;
    /// From the catalogue record: the item goes with the player into the next body.
    bool Savable = false;

private:
    Engine::Handle<Entity::EntityContext> _owner;
};

} // namespace Core::Inventory::Items
