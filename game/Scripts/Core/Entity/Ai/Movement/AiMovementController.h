#pragma once
// The movement an AI's behaviour tree steers through (seek and wander tasks), whatever moves the body.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace Engine::Di {
class IObjectResolver;
}

namespace Core::Entity::Ai::Movement {

enum class AgentStatusType { Waiting = 0, MoveByPath = 1 };

class AiMovementController : public Engine::Component {
public:
    /// Asks for a path to `point` and follows it.
    virtual void SetDestination(const Engine::Vector3& point) = 0;
    /// Takes its services from the owner's scope.
    virtual void Created(Engine::Di::IObjectResolver& resolver) = 0;
    /// Ends movement for good (the owner died).
    virtual void Disable() = 0;
    /// Drops the path and waits.
    virtual void ResetPath() = 0;
    /// Moves to a random point around the controller.
    virtual void Wander() = 0;

    /// Waiting without a path; MoveByPath while following one.
    AgentStatusType AgentStatus() const { return _agentStatusType; }

    /// How near a waypoint counts as reached (how it is compared is the controller's own).
    float StoppingDistance = 0.5f;
    /// Cruise speed, m/s.
    float Speed = 3;
    /// Read by nothing.
    float TurnSpeed = 0;
    /// Read by nothing.
    bool IsStopped = false;

    static void Reflect(Engine::TypeBuilder<AiMovementController>& b);

protected:
    void SetAgentStatus(AgentStatusType status) { _agentStatusType = status; }

private:
    AgentStatusType _agentStatusType = AgentStatusType::Waiting;
};

} // namespace Core::Entity::Ai::Movement
