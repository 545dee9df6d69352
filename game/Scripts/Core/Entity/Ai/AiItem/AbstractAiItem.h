#pragma once
// The base of every AI item: its uid, the use flag and target, and the priority that makes the tree
// choose it: ConstPriority minus how far the target stands from the item's range, minus the cooldown
// still to run, plus a random share in [0, 1] that breaks ties.
#include "Scripts/Core/Entity/Ai/AiItem/IAiItem.h"
#include "Scripts/Core/Entity/Ai/AiItem/Data/AiItemData.h"

#include "engine/scene/Object.h"

namespace Core::Entity {
class EntityContext;
}

namespace Core::Entity::Ai::AiItem {

class AbstractAiItem : public IAiItem {
public:
    /// The score of a disabled item.
    static constexpr float DISABLED_PRIORITY = -99999;

    AbstractAiItem(std::shared_ptr<Data::IAiItemData> data, EntityContext* owner);

    std::uint32_t ItemUid() const override { return _itemUid; }
    bool InUse() const override { return _inUse; }
    float UseRange() const override { return _aiItemData ? _aiItemData->AttackRange() : 0; }
    float UseActionDuration() const override { return _aiItemData ? _aiItemData->UseItemDuration() : 0; }
    const std::shared_ptr<Data::IAiItemData>& AiItemData() const override { return _aiItemData; }
    /// Remembers the target, marks the use running, then OnUse.
    void Use(const std::shared_ptr<IAiTarget>& target) override;
    void Tick(float deltaTime) override {}
    /// DISABLED_PRIORITY once disabled; otherwise see the top of this file.
    float GetPriority(const std::shared_ptr<IAiTarget>& target) override;
    bool IsValidItem(const std::shared_ptr<IAiTarget>& target) override { return true; }
    void OnAnimEvent(const std::string& args) override {}
    /// Stamps the end time, clears the use flag, then OnEnd.
    void EndUse(bool success) override;
    void Disable() override { _disabled = true; }
    void Dispose() override {}

    /// Assigns the uid; the factories of AI items call it once before handing the item out.
    virtual void Created();
    /// Takes the services the item needs from the owner's scope; the base takes none.
    virtual void Inject(Engine::Di::IObjectResolver& resolver) {}

    /// The entity that uses the item; null once it is gone.
    EntityContext* Owner() const { return _owner.Get(); }
    const std::shared_ptr<IAiTarget>& AiTarget() const { return _aiTarget; }
    bool Disabled() const { return _disabled; }
    /// Cooldown seconds still to run now (also during the first Cooldown seconds of the game clock).
    float CurrentCooldown() const;

protected:
    /// A fresh uid from the object factory; a decorator takes its inventory item's.
    virtual void SetUid();
    virtual void OnUse(const std::shared_ptr<IAiTarget>& target) = 0;
    virtual void OnEnd(bool success) = 0;
    /// |UseRange - distance from the owner to the target's MovePoint|.
    virtual float GetDistancePriority(const std::shared_ptr<IAiTarget>& target);
    /// Distance from the owner's main position to the target's MovePoint.
    float DistanceTo(const IAiTarget& target) const;

    double _usedInTime = 0;
    Engine::Handle<EntityContext> _owner;
    std::uint32_t _itemUid = 0;
    bool _inUse = false;
    std::shared_ptr<IAiTarget> _aiTarget;
    std::shared_ptr<Data::IAiItemData> _aiItemData;
    bool _disabled = false;
};

} // namespace Core::Entity::Ai::AiItem
