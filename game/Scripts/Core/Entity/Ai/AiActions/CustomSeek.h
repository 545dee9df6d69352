#pragma once
// Moves an AI movement controller (flying) to the target's move point, asking again whenever the point
// moves, until the controller waits with its path done (success; also at once when started within its
// stopping distance). A missing or inactive target, a disabled controller or a request that leaves it
// without a path fails. Stopping or pausing drops the path.
#include "Scripts/Core/Entity/Ai/IAiTarget.h"
#include "Scripts/Core/Entity/Ai/Movement/AiMovementController.h"

#include "engine/bt/Node.h"
#include "engine/bt/Parameter.h"
#include "engine/bt/TaskRegistry.h"

#include <memory>
#include <string>

namespace Core::Entity::Ai::AiActions {

class CustomSeek : public Engine::Bt::ActionTask {
public:
    Engine::Bt::BBParameter<std::shared_ptr<IAiTarget>> target;

    std::string info() const override { return "Seek " + target.text(); }

    static void Describe(Engine::Bt::TaskBuilder<CustomSeek>& t) {
        t.Agent<Movement::AiMovementController>("AiMovementController").Param("target", &CustomSeek::target);
    }

protected:
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop(bool interrupted) override;
    void OnPause() override;

private:
    void Reset();

    Engine::Vector3 lastRequest{0};
};

} // namespace Core::Entity::Ai::AiActions
