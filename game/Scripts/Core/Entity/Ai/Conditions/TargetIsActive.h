#pragma once
// Whether an entity may still be pursued: a living entity while it is not dead, any other entity while
// its object exists; no entity answers false.
#include "Scripts/Core/Entity/EntityContext.h"

#include "engine/bt/Node.h"
#include "engine/bt/Parameter.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/scene/Object.h"

namespace Core::Entity::Ai::Conditions {

class TargetIsActive : public Engine::Bt::ConditionTask {
public:
    Engine::Bt::BBParameter<Engine::Handle<EntityContext>> EntityTarget;

    static void Describe(Engine::Bt::TaskBuilder<TargetIsActive>& t) {
        t.Param("EntityTarget", &TargetIsActive::EntityTarget);
    }

protected:
    bool OnCheck() override;
};

} // namespace Core::Entity::Ai::Conditions
