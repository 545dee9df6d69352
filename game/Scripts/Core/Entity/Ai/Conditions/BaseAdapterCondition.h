#pragma once
// Base of conditions whose agent is the controller of a T (a LifeEntity) on the tree's owner.
#include "Scripts/Core/Entity/Characters/Adapters/BaseLifeEntityAdapter.h"

#include "engine/bt/Node.h"
#include "engine/bt/TaskRegistry.h"

namespace Core::Entity::Ai::Conditions {

template <class T>
class BaseAdapterCondition : public Engine::Bt::ConditionTask {
public:
    using Adapter = Characters::Adapters::BaseLifeEntityAdapter<T>;

protected:
    template <class D>
    static void DescribeAgent(Engine::Bt::TaskBuilder<D>& t, const char* agentName) {
        t.template Agent<Adapter>(agentName);
    }
    Adapter* Controller() const { return agent<Adapter>(); }
};

} // namespace Core::Entity::Ai::Conditions
