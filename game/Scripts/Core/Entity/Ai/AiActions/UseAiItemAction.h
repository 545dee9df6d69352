#pragma once
// Uses the selected AI item on the target and ticks it each frame. The use ends with success when the
// item ended it itself, or (for an item that does not end itself) once UseActionDuration has passed.
// Stopping ends the item's use and clears SelectedItem.
#include "Scripts/Core/Entity/Ai/AiItem/IAiItem.h"

#include "engine/bt/Node.h"
#include "engine/bt/Parameter.h"
#include "engine/bt/TaskRegistry.h"

#include <memory>

namespace Core::Entity::Ai::AiActions {

class UseAiItemAction : public Engine::Bt::ActionTask {
public:
    Engine::Bt::BBParameter<std::shared_ptr<AiItem::IAiItem>> SelectedItem;
    Engine::Bt::BBParameter<std::shared_ptr<IAiTarget>> AiTarget;

    static void Describe(Engine::Bt::TaskBuilder<UseAiItemAction>& t) {
        t.Param("SelectedItem", &UseAiItemAction::SelectedItem).Param("AiTarget", &UseAiItemAction::AiTarget);
    }

protected:
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop(bool interrupted) override;

private:
    std::shared_ptr<AiItem::IAiItem> _item;
};

} // namespace Core::Entity::Ai::AiActions
