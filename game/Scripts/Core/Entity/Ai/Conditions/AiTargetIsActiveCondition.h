#pragma once
// True while the target variable holds a target that may still be pursued.
#include "Scripts/Core/Entity/Ai/IAiTarget.h"

#include "engine/bt/Node.h"
#include "engine/bt/Parameter.h"
#include "engine/bt/TaskRegistry.h"

#include <memory>

namespace Core::Entity::Ai::Conditions {

class AiTargetIsActiveCondition : public Engine::Bt::ConditionTask {
public:
    Engine::Bt::BBParameter<std::shared_ptr<IAiTarget>> AiTarget;

    static void Describe(Engine::Bt::TaskBuilder<AiTargetIsActiveCondition>& t) {
        t.Param("AiTarget", &AiTargetIsActiveCondition::AiTarget);
    }

protected:
    bool OnCheck() override {
        const auto target = AiTarget.value();
        return target && target->IsActive();
    }
};

} // namespace Core::Entity::Ai::Conditions
