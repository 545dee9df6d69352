#pragma once
// The AI parts that a head controller and the jet bomb drive: the behaviour tree's blackboard and
// runner, the inventory sensor and target selector, the flying movement and the navigation agent.
//
// Each part is reached through one small interface, found on the controller's (or the bomb's) object,
// so the head code names only what it calls. A part that is missing is simply not driven: a head
// without flying movement never flies, a head without a sensor uses no items.
#include "engine/core/Math.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class Asset;
namespace Di {
class IObjectResolver;
}
} // namespace Engine

namespace Core::AnimationRigging {
class IRigProvider;
}

namespace Core::Inventory {
class BaseInventory;
}

namespace Core::Entity::Ai {
class IAiTarget;
}

namespace Core::Entity::Head {

class AiHeadAdapter;

/// Writes and reads the variables of a behaviour tree's blackboard by name.
class IAiBlackboardLink {
public:
    virtual ~IAiBlackboardLink() = default;
    virtual void SetFloat(std::string_view name, float value) = 0;
    virtual void SetBool(std::string_view name, bool value) = 0;
    virtual void SetRigProvider(std::string_view name, AnimationRigging::IRigProvider* rigs) = 0;
    virtual void SetAiTarget(std::string_view name, std::shared_ptr<Ai::IAiTarget> target) = 0;
    /// The target held by `name`; null when it holds none.
    virtual std::shared_ptr<Ai::IAiTarget> GetAiTarget(std::string_view name) const = 0;
};

/// The head's thinking: the target selector, the inventory sensor and the tree's runner.
class IAiBrainLink {
public:
    virtual ~IAiBrainLink() = default;
    /// Makes `adapter` the inventory sensor's adapter.
    virtual void SetSensorAdapter(AiHeadAdapter& adapter) = 0;
    /// Injects the inventory sensor.
    virtual void InjectSensor(Engine::Di::IObjectResolver& resolver) = 0;
    /// Hands the sensor the head's inventory, loads its preloaded AI items and observes the inventory.
    virtual void ObserveInventory(Inventory::BaseInventory* inventory) = 0;
    /// The AI item made from `itemData` loses every priority contest from now on.
    virtual void DisableItem(const Engine::Asset* itemData) = 0;
    /// Favours `target` by `priority` in the selector's next recalculation.
    virtual void AddTargetPriority(std::shared_ptr<Ai::IAiTarget> target, float priority) = 0;
    /// Stops the behaviour tree; its running tasks end (an item in use stops being used).
    virtual void StopTree() = 0;
};

/// The optional flying movement of a head.
class IAiMovementLink {
public:
    virtual ~IAiMovementLink() = default;
    virtual void Created(Engine::Di::IObjectResolver& resolver) = 0;
    virtual void Disable() = 0;
    /// Follows `points` in order, in place of any searched path.
    virtual void SetPathManually(const std::vector<Engine::Vector3>& points) = 0;
};

/// The navigation-mesh agent of a walking head or a jet bomb.
class INavAgentLink {
public:
    virtual ~INavAgentLink() = default;
    /// Adds (on) or removes (off) the agent from the crowd.
    virtual void SetAgentEnabled(bool enabled) = 0;
    virtual bool IsAgentEnabled() const = 0;
    /// The nearest point of the navigation mesh within `maxDistance` of `position` (all areas).
    virtual bool SamplePosition(const Engine::Vector3& position, float maxDistance, Engine::Vector3& hit) const = 0;
};

} // namespace Core::Entity::Head
