/*
 * Each update compares the target's move point with lastRequest, sends a destination only if it
 * changed, then reads the controller's status. Waiting has two meanings here, told apart by
 * whether a request was just made. Stop and pause share Reset, so a later run does not compare
 * against a destination whose path was dropped.
 */
#include "Scripts/Core/Entity/Ai/AiActions/CustomSeek.h"

#include "Scripts/Core/Entity/Ai/AiActions/MoveToAiTarget.h"

namespace Core::Entity::Ai::AiActions {

using Movement::AgentStatusType;
using Movement::AiMovementController;

void CustomSeek::OnExecute() {
    const auto goal = target.value();
    auto* controller = agent<AiMovementController>();
    if (!goal || !controller) {
        EndAction(false);
        return;
    }
    // Only the arrival check is done at start; the first destination is sent by OnUpdate.
    if (Engine::Math::Distance(controller->GetTransform().Position(), goal->MovePoint()) <=
        controller->StoppingDistance)
        EndAction(true);
}

void CustomSeek::OnUpdate() {
    const auto goal = target.value();
    auto* controller = agent<AiMovementController>();
    if (!goal || !goal->IsActive() || !controller || !controller->Enabled()) {
        EndAction(false);
        return;
    }
    const Engine::Vector3 point = goal->MovePoint();
    if (Engine::Math::SqrMagnitude(point - lastRequest) >= DESTINATION_EPSILON_SQR) {
        controller->SetDestination(point);
        // Still waiting straight after a request means no path came of it.
        if (controller->AgentStatus() == AgentStatusType::Waiting) {
            EndAction(false);
            return;
        }
    }
    lastRequest = point;
    // Waiting gets here only in a frame without a new request, so the path has been finished.
    if (controller->AgentStatus() == AgentStatusType::Waiting) EndAction(true);
}

void CustomSeek::Reset() {
    if (auto* controller = agent<AiMovementController>(); controller && controller->Enabled()) controller->ResetPath();
    lastRequest = Engine::Vector3(0);
}

void CustomSeek::OnStop(bool) { Reset(); }
void CustomSeek::OnPause() { Reset(); }

} // namespace Core::Entity::Ai::AiActions
