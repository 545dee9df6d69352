#pragma once
// Whether the agent sees the target's look-at point: within maxDistance and viewAngle degrees of its
// forward (both skipped within awarnessDistance, so a near target is seen from behind), and never
// through anything on envMask (a line cast from agent + offset to target + offset).
#include "Scripts/Core/Entity/Ai/IAiTarget.h"

#include "engine/bt/Node.h"
#include "engine/bt/Parameter.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/physics/Queries.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>

namespace Core::Entity::Ai::Conditions {

class CanSeeAiTarget : public Engine::Bt::ConditionTask {
public:
    Engine::Bt::BBParameter<std::shared_ptr<IAiTarget>> target;
    Engine::Bt::BBParameter<float> maxDistance{50.0f};
    Engine::Bt::BBParameter<int> envMask{Engine::Physics::ALL_LAYERS};
    Engine::Bt::BBParameter<float> awarnessDistance{0.0f};
    Engine::Bt::BBParameter<float> viewAngle{70.0f};
    Engine::Vector3 offset{0};

    std::string info() const override { return "Can See " + target.text(); }

    static void Describe(Engine::Bt::TaskBuilder<CanSeeAiTarget>& t) {
        t.Agent<Engine::Transform>("Transform")
            .Param("target", &CanSeeAiTarget::target)
            .Param("maxDistance", &CanSeeAiTarget::maxDistance)
            .Param("envMask", &CanSeeAiTarget::envMask)
            .Param("awarnessDistance", &CanSeeAiTarget::awarnessDistance)
            .Param("viewAngle", &CanSeeAiTarget::viewAngle)
            .Param("offset", &CanSeeAiTarget::offset);
    }

protected:
    bool OnCheck() override;
};

} // namespace Core::Entity::Ai::Conditions
