/*
 * Start and update judge arrival by the same InReach rule but feed it different distances: the
 * straight line at start, when no path has been requested, and the agent's remaining distance
 * afterwards. lastRequest keeps an unmoved target from causing a new path request each frame.
 */
#include "Scripts/Core/Entity/Ai/AiActions/MoveToAiTarget.h"

namespace Core::Entity::Ai::AiActions {

using Engine::Nav::NavMeshAgent;

// With a stopping distance of 0.5 and the default keepDistance of 0.1, a distance of 0.6 or less
// counts as arrived.
bool MoveToAiTarget::InReach(const NavMeshAgent& navAgent, float distance) const {
    return distance <= navAgent.StoppingDistance() + keepDistance.value();
}

void MoveToAiTarget::OnExecute() {
    const auto goal = target.value();
    auto* navAgent = agent<NavMeshAgent>();
    if (!goal || !navAgent) {
        EndAction(false);
        return;
    }
    // Speed is read once per start; changing the parameter during a run has no effect until the
    // next one.
    navAgent->SetSpeed(speed.value());
    if (InReach(*navAgent, Engine::Math::Distance(navAgent->GetTransform().Position(), goal->MovePoint())))
        EndAction(true);
}

void MoveToAiTarget::OnUpdate() {
    const auto goal = target.value();
    auto* navAgent = agent<NavMeshAgent>();
    if (!goal || !goal->IsActive() || !navAgent || !navAgent->IsActiveAndEnabled()) {
        EndAction(false);
        return;
    }
    const Engine::Vector3 point = goal->MovePoint();
    if (Engine::Math::SqrMagnitude(point - lastRequest) >= DESTINATION_EPSILON_SQR) {
        if (!navAgent->SetDestination(point)) {
            EndAction(false);
            return;
        }
    }
    lastRequest = point;
    // Until the path is computed, the remaining distance cannot be relied on to describe the new
    // destination.
    if (navAgent->PathPending()) return;
    if (InReach(*navAgent, navAgent->RemainingDistance())) EndAction(true);
}

void MoveToAiTarget::Reset() {
    if (auto* navAgent = agent<NavMeshAgent>(); navAgent && navAgent->IsActiveAndEnabled()) navAgent->ResetPath();
    lastRequest = Engine::Vector3(0);
}

void MoveToAiTarget::OnStop(bool) { Reset(); }
void MoveToAiTarget::OnPause() { Reset(); }

} // namespace Core::Entity::Ai::AiActions
