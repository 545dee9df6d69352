/*
 * Runs the item choice as one immediate step: the base checks the list, lets the subclass choose,
 * and writes the outputs only after a usable pick. On failure the earlier selection and distance
 * therefore stay on the blackboard.
 */
#include "Scripts/Core/Entity/Ai/AiActions/AbstractSelectItemAction.h"

#include "engine/core/Random.h"

#include <limits>
#include <utility>

namespace Core::Entity::Ai::AiActions {

using AiItem::IAiItem;

void AbstractSelectItemAction::OnExecute() {
    const AiItem::AiItemList list = AiItems.value();
    if (!list || list->empty()) {
        EndAction(false);
        return;
    }
    std::shared_ptr<IAiItem> item;
    // A selector may report success and still hand back a null entry of the list, so both are
    // checked before the item is used.
    if (!Select(*list, item) || !item) {
        EndAction(false);
        return;
    }
    SelectedAiItem.setValue(item);
    ItemDistance.setValue(item->UseRange());
    EndAction(true);
}

bool FirstSelectItemAction::Select(std::vector<std::shared_ptr<IAiItem>>& items, std::shared_ptr<IAiItem>& item) {
    item = items.front();
    return true;
}

bool PrioritySelectItemAction::Select(std::vector<std::shared_ptr<IAiItem>>& items, std::shared_ptr<IAiItem>& item) {
    // The unsigned size() - 1 would wrap on an empty list; OnExecute has already turned those
    // away.
    for (std::size_t i = items.size() - 1; i > 0; --i)
        std::swap(items[i], items[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(i) + 1))]);
    const auto target = SelectedTarget.value();
    item = items.front();
    float best = -std::numeric_limits<float>::infinity();
    for (const auto& candidate : items) {
        if (!candidate) continue;
        const float priority = candidate->GetPriority(target);
        // The strict comparison keeps the first of equals: priorities 2, 5, 5 pick the second
        // item.
        if (priority > best) {
            best = priority;
            item = candidate;
        }
    }
    return true;
}

} // namespace Core::Entity::Ai::AiActions
