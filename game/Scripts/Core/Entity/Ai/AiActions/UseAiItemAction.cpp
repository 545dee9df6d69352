/*
 * The item is copied into _item at start, so the use, its ticks and its end reach the same object
 * even if SelectedItem changes meanwhile.
 */
#include "Scripts/Core/Entity/Ai/AiActions/UseAiItemAction.h"

#include "Scripts/Core/Entity/Ai/AiItem/Data/AiItemData.h"

namespace Core::Entity::Ai::AiActions {

void UseAiItemAction::OnExecute() {
    _item = SelectedItem.value();
    if (!_item) {
        EndAction(false);
        return;
    }
    _item->Use(AiTarget.value());
}

void UseAiItemAction::OnUpdate() {
    if (!_item) return;
    const auto& data = _item->AiItemData();
    // An item without data counts as not ending itself; its duration still comes from the item.
    const bool timeUp = (!data || !data->SelfEnd()) && elapsedTime() >= _item->UseActionDuration();
    if (timeUp || !_item->InUse()) {
        EndAction(true);
        return;
    }
    _item->Tick(DeltaTime());
}

void UseAiItemAction::OnStop(bool interrupted) {
    if (!_item) return;
    _item->EndUse(interrupted);
    _item.reset();
    SelectedItem.setValue(nullptr);
}

} // namespace Core::Entity::Ai::AiActions
