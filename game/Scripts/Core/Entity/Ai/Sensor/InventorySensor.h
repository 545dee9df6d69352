#pragma once
// Keeps a head's blackboard list of AI items in step with its inventory: each weapon that one of the
// valid-item assets accepts gets one AI item while it is in the inventory, and the head's built-in
// abilities are loaded once at the start.
#include "Scripts/Core/Entity/Ai/AiItem/IAiItem.h"

#include "engine/bt/Blackboard.h"
#include "engine/di/IObjectResolver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Asset;
}
namespace Core::Entity {
class EntityContext;
}
namespace Core::Inventory {
class IInventory;
}
namespace Core::Inventory::Items {
class ItemContext;
}
namespace Core::Entity::Characters::Adapters {
class IEntityAdapter;
}
namespace Core::Entity::Ai::AiItem::Data {
class AiItemContextedData;
class GenericAiItemData;
} // namespace Core::Entity::Ai::AiItem::Data

namespace Core::Entity::Ai::Sensor {

class AbstractInventorySensor : public Engine::Component {
public:
    /// Stores the inventory, then OnInit.
    void SetInv(Inventory::IInventory* inventory);
    /// OnItemAdded for each item already held, in list order, then follows the inventory's additions
    /// and removals for the sensor's lifetime.
    void ObserveInventory();
    Inventory::IInventory* Inventory() const { return _inventory; }

    static void Reflect(Engine::TypeBuilder<AbstractInventorySensor>& b) {}

protected:
    AbstractInventorySensor() = default;
    AbstractInventorySensor(const AbstractInventorySensor& other) : Engine::Component(other) {}

    virtual void OnInit() {}
    virtual void OnItemRemoved(Inventory::Items::ItemContext* item) = 0;
    virtual void OnItemAdded(Inventory::Items::ItemContext* item) = 0;

private:
    Inventory::IInventory* _inventory = nullptr;
};

class BlackboardAiInventorySensor final : public AbstractInventorySensor {
public:
    BlackboardAiInventorySensor() = default;
    /// Copies the designer fields; the list, adapter and resolver belong to one instance.
    BlackboardAiInventorySensor(const BlackboardAiInventorySensor& other);

    /// The controller whose entity owns the AI items.
    void SetAdapter(Characters::Adapters::IEntityAdapter* adapter) { _entityAdapter = adapter; }
    /// The first AI item of the list made from `itemData` is disabled for good.
    void DisableItem(const Engine::Asset* itemData);
    /// The blackboard list; null before OnInit found or made it.
    AiItem::AiItemList Items() const;
    /// Takes the container's resolver, used to inject the built-in AI items.
    void Inject(Engine::Di::IObjectResolver& resolver) override;

    static void Reflect(Engine::TypeBuilder<BlackboardAiInventorySensor>& b);

    Engine::Handle<Engine::Bt::Blackboard> _bb;
    /// A blackboard variable of type "AiItemList" (designer-set).
    std::string _parameterName;
    /// Tried in order; the first that accepts an inventory item makes its AI item (designer-set).
    std::vector<std::shared_ptr<AiItem::Data::AiItemContextedData>> _validItems;
    /// Built-in AI items made at OnInit (designer-set).
    std::vector<std::shared_ptr<AiItem::Data::GenericAiItemData>> _preloadedItems;

protected:
    /// Finds (or stores) the list, then adds the built-in AI items.
    void OnInit() override;
    void OnItemAdded(Inventory::Items::ItemContext* item) override;
    /// Moves the list's last item into the removed one's place.
    void OnItemRemoved(Inventory::Items::ItemContext* item) override;
    /// Disposes every AI item of the list.
    void OnDisable() override;

private:
    EntityContext* OwnerEntity() const;

    Engine::Bt::Variable* _aiItemsVariable = nullptr;
    Characters::Adapters::IEntityAdapter* _entityAdapter = nullptr;
    std::shared_ptr<Engine::Di::IObjectResolver> _resolver;
};

} // namespace Core::Entity::Ai::Sensor
