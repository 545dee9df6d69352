/*
 * Registers the path grid and the flying movement classes as scene components. The grid builder
 * and the movement controller carry value checks; the agent does not.
 */
#include "Scripts/GameTypes.h"

#include "Scripts/Core/Entity/Ai/Movement/FlyingAgent.h"
#include "Scripts/Core/Entity/Ai/Movement/FlyingAiMovementController.h"
#include "Scripts/Pathfinding/GridBuilder.h"

#include "engine/scene/TypeRegistration.h"

namespace Game::Detail {

void RegisterPathfindingTypes() {
    using namespace Core::Entity::Ai::Movement;
    using Engine::TypeRegistry;
    Engine::AddValueCheck<Pathfinding::GridBuilder>(
        TypeRegistry::RegisterComponent<Pathfinding::GridBuilder>("GridBuilder"), Pathfinding::GridBuilder::Check);
    TypeRegistry::RegisterComponent<FlyingAgent>("FlyingAgent");
    // The check is attached to the registration returned by the inner call, so the two calls
    // cannot be reordered.
    Engine::AddValueCheck<FlyingAiMovementController>(
        TypeRegistry::RegisterComponent<FlyingAiMovementController>("FlyingAiMovementController"),
        FlyingAiMovementController::Check);
}

} // namespace Game::Detail
