#pragma once
// Remembers where the target stands: LastSeen = its move point (zero for an inactive or missing
// target). Always succeeds.
#include "Scripts/Core/Entity/Ai/IAiTarget.h"

#include "engine/bt/Node.h"
#include "engine/bt/Parameter.h"
#include "engine/bt/TaskRegistry.h"

#include <memory>

namespace Core::Entity::Ai::AiActions {

class SaveLastSeenPoint : public Engine::Bt::ActionTask {
public:
    Engine::Bt::BBParameter<std::shared_ptr<IAiTarget>> AiTarget;
    Engine::Bt::BBParameter<Engine::Vector3> LastSeen;

    static void Describe(Engine::Bt::TaskBuilder<SaveLastSeenPoint>& t) {
        t.Param("AiTarget", &SaveLastSeenPoint::AiTarget).Param("LastSeen", &SaveLastSeenPoint::LastSeen);
    }

protected:
    void OnExecute() override {
        const auto target = AiTarget.value();
        LastSeen.setValue(target ? target->MovePoint() : Engine::Vector3(0));
        EndAction(true);
    }
};

} // namespace Core::Entity::Ai::AiActions
