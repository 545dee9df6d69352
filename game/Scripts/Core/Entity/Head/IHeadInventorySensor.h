#pragma once
// What a head controller asks of its inventory sensor: the sensor turns the head's weapons (and its
// preloaded abilities) into AI items on the tree's blackboard. Found on the controller's object.
namespace Engine {
class Asset;
namespace Di {
class IObjectResolver;
}
} // namespace Engine

namespace Core::Inventory {
class BaseInventory;
}

namespace Core::Entity::Head {

class AiHeadAdapter;

class IHeadInventorySensor {
public:
    virtual ~IHeadInventorySensor() = default;
    /// Makes `adapter` the owner the sensor's AI items act for.
    virtual void SetAdapter(AiHeadAdapter& adapter) = 0;
    /// Takes the services the AI items need.
    virtual void InjectSensor(Engine::Di::IObjectResolver& resolver) = 0;
    /// Stores the head's inventory and loads the preloaded AI items.
    virtual void SetInv(Inventory::BaseInventory* inventory) = 0;
    /// One AI item per applicable item already held, then follows the inventory's changes.
    virtual void ObserveInventory() = 0;
    /// The AI item made from `itemData` loses every priority contest from now on.
    virtual void DisableItem(const Engine::Asset* itemData) = 0;
};

} // namespace Core::Entity::Head
