#pragma once
// Picks an AI item of the blackboard list for the target: the pick goes to SelectedAiItem and its use
// range to ItemDistance, and the action succeeds; a missing or empty list, or no pick, fails.
#include "Scripts/Core/Entity/Ai/AiItem/IAiItem.h"

#include "engine/bt/Node.h"
#include "engine/bt/Parameter.h"
#include "engine/bt/TaskRegistry.h"

#include <memory>
#include <vector>

namespace Core::Entity::Ai::AiActions {

class AbstractSelectItemAction : public Engine::Bt::ActionTask {
public:
    Engine::Bt::BBParameter<AiItem::AiItemList> AiItems;
    Engine::Bt::BBParameter<std::shared_ptr<AiItem::IAiItem>> SelectedAiItem;
    Engine::Bt::BBParameter<std::shared_ptr<IAiTarget>> SelectedTarget;
    Engine::Bt::BBParameter<float> ItemDistance;

protected:
    template <class T>
    static void DescribeBase(Engine::Bt::TaskBuilder<T>& t) {
        // Explicit parameter types: the members belong to this base, not to T.
        t.template Param<AiItem::AiItemList>("AiItems", &T::AiItems)
            .template Param<std::shared_ptr<AiItem::IAiItem>>("SelectedAiItem", &T::SelectedAiItem)
            .template Param<std::shared_ptr<IAiTarget>>("SelectedTarget", &T::SelectedTarget)
            .template Param<float>("ItemDistance", &T::ItemDistance);
    }
    /// Chooses from the non-empty `items`; false when nothing is chosen.
    virtual bool Select(std::vector<std::shared_ptr<AiItem::IAiItem>>& items,
                        std::shared_ptr<AiItem::IAiItem>& item) = 0;
    void OnExecute() override;
};

/// The first item of the list.
class FirstSelectItemAction : public AbstractSelectItemAction {
public:
    static void Describe(Engine::Bt::TaskBuilder<FirstSelectItemAction>& t) { DescribeBase(t); }

protected:
    bool Select(std::vector<std::shared_ptr<AiItem::IAiItem>>& items, std::shared_ptr<AiItem::IAiItem>& item) override;
};

/// Shuffles the shared list in place (every reader sees the new order), then takes the item of highest
/// priority for the target; ties go to the earlier item of the shuffled order.
class PrioritySelectItemAction : public AbstractSelectItemAction {
public:
    static void Describe(Engine::Bt::TaskBuilder<PrioritySelectItemAction>& t) { DescribeBase(t); }

protected:
    bool Select(std::vector<std::shared_ptr<AiItem::IAiItem>>& items, std::shared_ptr<AiItem::IAiItem>& item) override;
};

} // namespace Core::Entity::Ai::AiActions
