#pragma once
// What a head attacks with: a built-in ability or a wrapper over a weapon of its inventory. The
// behaviour tree picks one by priority, uses it on its target and ticks it until the use ends.
#include "Scripts/Core/Entity/Ai/IAiTarget.h"

#include "engine/rx/IDisposable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Di {
class IObjectResolver;
}

namespace Core::Entity::Ai::AiItem {

namespace Data {
class IAiItemData;
}

class IAiItem : public Engine::Rx::IDisposable {
public:
    virtual std::uint32_t ItemUid() const = 0;
    /// A use runs (from Use to EndUse).
    virtual bool InUse() const = 0;
    /// The distance it is best used from.
    virtual float UseRange() const = 0;
    /// Seconds the tree lets one use run, unless the item ends its uses itself.
    virtual float UseActionDuration() const = 0;
    virtual const std::shared_ptr<Data::IAiItemData>& AiItemData() const = 0;
    virtual void Use(const std::shared_ptr<IAiTarget>& target) = 0;
    virtual void Tick(float deltaTime) = 0;
    /// How much the tree wants to use it on `target` now; the highest wins.
    virtual float GetPriority(const std::shared_ptr<IAiTarget>& target) = 0;
    virtual bool IsValidItem(const std::shared_ptr<IAiTarget>& target) = 0;
    virtual void OnAnimEvent(const std::string& args) = 0;
    virtual void EndUse(bool success) = 0;
    /// Makes it lose every choice for good.
    virtual void Disable() = 0;
};

/// The shared list of a head's AI items in its blackboard (the inventory sensor changes it, the tree reads it).
using AiItemList = std::shared_ptr<std::vector<std::shared_ptr<IAiItem>>>;

} // namespace Core::Entity::Ai::AiItem
