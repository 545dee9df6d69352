#pragma once
// Clears the target variable, except (DontClearTarget) a target of exactly TargetFaction. Always
// fails, also when it cleared, so a selector moves on to its next branch.
#include "Scripts/Core/Entity/Ai/Faction.h"
#include "Scripts/Core/Entity/Ai/IAiTarget.h"

#include "engine/bt/Node.h"
#include "engine/bt/Parameter.h"
#include "engine/bt/TaskRegistry.h"

#include <memory>

namespace Core::Entity::Ai::AiActions {

class AiClearTargetAction : public Engine::Bt::ActionTask {
public:
    Engine::Bt::BBParameter<std::shared_ptr<IAiTarget>> AiTarget;
    Faction TargetFaction = Faction::None;
    bool DontClearTarget = false;

    static void Describe(Engine::Bt::TaskBuilder<AiClearTargetAction>& t) {
        t.Param("AiTarget", &AiClearTargetAction::AiTarget)
            .Param("TargetFaction", &AiClearTargetAction::TargetFaction)
            .Param("DontClearTarget", &AiClearTargetAction::DontClearTarget);
    }

protected:
    void OnExecute() override {
        const auto target = AiTarget.value();
        const bool keep = DontClearTarget && target && target->Faction() == TargetFaction;
        if (!keep) AiTarget.setValue(nullptr);
        EndAction(false);
    }
};

} // namespace Core::Entity::Ai::AiActions
