#pragma once
// Wanders with an AI movement controller: a random destination at start and, while Repeat is set and
// the controller is enabled, a new one each time it arrives; without Repeat the first arrival succeeds.
// Stopping or pausing drops the path.
#include "Scripts/Core/Entity/Ai/Movement/AiMovementController.h"

#include "engine/bt/Node.h"
#include "engine/bt/TaskRegistry.h"

namespace Core::Entity::Ai::AiActions {

class CustomWander : public Engine::Bt::ActionTask {
public:
    bool Repeat = true;

    static void Describe(Engine::Bt::TaskBuilder<CustomWander>& t) {
        t.Agent<Movement::AiMovementController>("AiMovementController").Param("Repeat", &CustomWander::Repeat);
    }

protected:
    void OnExecute() override {
        if (auto* controller = agent<Movement::AiMovementController>()) controller->Wander();
        else EndAction(false);
    }
    void OnUpdate() override {
        auto* controller = agent<Movement::AiMovementController>();
        if (!controller || controller->AgentStatus() != Movement::AgentStatusType::Waiting) return;
        if (Repeat && controller->Enabled()) controller->Wander();
        else EndAction(true);
    }
    void OnStop(bool) override { ResetPath(); }
    void OnPause() override { ResetPath(); }

private:
    void ResetPath() {
        if (auto* controller = agent<Movement::AiMovementController>()) controller->ResetPath();
    }
};

} // namespace Core::Entity::Ai::AiActions
