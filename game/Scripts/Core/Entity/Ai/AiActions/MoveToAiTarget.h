#pragma once
// Walks the navigation agent to the target's move point, asking again whenever the point moves, until
// it is within the agent's stopping distance + keepDistance (success; also at once when started there).
// A missing or inactive target, a disabled agent or a refused destination fails. Stopping or pausing
// drops the agent's path.
#include "Scripts/Core/Entity/Ai/IAiTarget.h"

#include "engine/bt/Node.h"
#include "engine/bt/Parameter.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/nav/NavMeshAgent.h"

#include <memory>
#include <string>

namespace Core::Entity::Ai::AiActions {

/// Two destinations differ when their squared difference reaches this (the engine's vector equality).
inline constexpr float DESTINATION_EPSILON_SQR = 1e-10f;

class MoveToAiTarget : public Engine::Bt::ActionTask {
public:
    Engine::Bt::BBParameter<std::shared_ptr<IAiTarget>> target;
    Engine::Bt::BBParameter<float> speed{4.0f};
    Engine::Bt::BBParameter<float> keepDistance{0.1f};

    std::string info() const override { return "Seek " + target.text(); }

    static void Describe(Engine::Bt::TaskBuilder<MoveToAiTarget>& t) {
        t.Agent<Engine::Nav::NavMeshAgent>("NavMeshAgent")
            .Param("target", &MoveToAiTarget::target)
            .Param("speed", &MoveToAiTarget::speed)
            .Param("keepDistance", &MoveToAiTarget::keepDistance);
    }

protected:
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop(bool interrupted) override;
    void OnPause() override;

private:
    bool InReach(const Engine::Nav::NavMeshAgent& navAgent, float distance) const;
    void Reset();

    Engine::Vector3 lastRequest{0};
};

} // namespace Core::Entity::Ai::AiActions
