/*
 * Registers the fields that derived controllers take over through Base<AiMovementController>(), as
 * FlyingAiMovementController does. The agent status is not registered; it changes through
 * SetAgentStatus.
 */
#include "Scripts/Core/Entity/Ai/Movement/AiMovementController.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Entity::Ai::Movement {

void AiMovementController::Reflect(Engine::TypeBuilder<AiMovementController>& b) {
    b.Field("StoppingDistance", &AiMovementController::StoppingDistance)
        .Field("Speed", &AiMovementController::Speed)
        .Field("TurnSpeed", &AiMovementController::TurnSpeed)
        .Field("IsStopped", &AiMovementController::IsStopped);
}

} // namespace Core::Entity::Ai::Movement
