#pragma once
// Despite its name, true when the target is out of sight range: the distance from the agent to the
// target's move point is above MaxSeenDistance (exactly at it is still in range). The answer is also
// written to LoseTarget. An empty target variable answers false and writes nothing.
#include "Scripts/Core/Entity/Ai/IAiTarget.h"

#include "engine/bt/Node.h"
#include "engine/bt/Parameter.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/scene/Transform.h"

#include <memory>

namespace Core::Entity::Ai::Conditions {

class AiTargetIsVisibleCondition : public Engine::Bt::ConditionTask {
public:
    Engine::Bt::BBParameter<std::shared_ptr<IAiTarget>> AiTarget;
    Engine::Bt::BBParameter<float> MaxSeenDistance;
    Engine::Bt::BBParameter<bool> LoseTarget;

    static void Describe(Engine::Bt::TaskBuilder<AiTargetIsVisibleCondition>& t) {
        t.Agent<Engine::Transform>("Transform")
            .Param("AiTarget", &AiTargetIsVisibleCondition::AiTarget)
            .Param("MaxSeenDistance", &AiTargetIsVisibleCondition::MaxSeenDistance)
            .Param("LoseTarget", &AiTargetIsVisibleCondition::LoseTarget);
    }

protected:
    bool OnCheck() override;
};

} // namespace Core::Entity::Ai::Conditions
