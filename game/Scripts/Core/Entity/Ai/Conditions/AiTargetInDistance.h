#pragma once
// Compares the distance from the agent to the target's move point with Distance() by checkType. An
// empty target variable answers false.
#include "Scripts/Core/Entity/Ai/IAiTarget.h"

#include "engine/bt/Node.h"
#include "engine/bt/Parameter.h"
#include "engine/bt/StandardNodes.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/scene/Transform.h"

#include <memory>

namespace Core::Entity::Ai::Conditions {

class AiTargetInDistance : public Engine::Bt::ConditionTask {
public:
    Engine::Bt::BBParameter<std::shared_ptr<IAiTarget>> AiTarget;
    Engine::Bt::CompareMethod checkType = Engine::Bt::CompareMethod::LessThan;
    /// Tolerance of EqualTo.
    float floatingPoint = 0.05f;

    /// The distance compared against.
    virtual float Distance() const = 0;

protected:
    template <class T>
    static void DescribeBase(Engine::Bt::TaskBuilder<T>& t) {
        // Explicit parameter types: the members belong to this base, not to T.
        t.template Agent<Engine::Transform>("Transform")
            .template Param<std::shared_ptr<IAiTarget>>("AiTarget", &T::AiTarget)
            .template Param<Engine::Bt::CompareMethod>("checkType", &T::checkType)
            .template Param<float>("floatingPoint", &T::floatingPoint);
    }
    bool OnCheck() override;
};

} // namespace Core::Entity::Ai::Conditions
