/*
 * Prepares the scene's grid once in Start and passes each GetPath call on to the builder; a
 * missing builder is logged at start and later answered with an empty path.
 */
#include "Scripts/Core/Services/PathfindingService.h"

#include "engine/core/Log.h"

namespace Core::Services {

PathfindingService::PathfindingService(Engine::Handle<Pathfinding::GridBuilder> gridBuilder)
    : _gridBuilder(gridBuilder) {}

void PathfindingService::Start() {
    Pathfinding::GridBuilder* builder = _gridBuilder.Get();
    if (!builder) {
        Engine::Log::Error("PathfindingService: the scene gave no grid builder; flying AI finds no paths");
        return;
    }
    builder->Build();
    builder->ForceUpdateGrid();
}

void PathfindingService::GetPath(std::vector<Engine::Vector3>& result, const Engine::Vector3& start,
                                 const Engine::Vector3& end) {
    Pathfinding::GridBuilder* builder = _gridBuilder.Get();
    if (!builder) {
        // Callers may reuse one vector, so points from an earlier call must not remain and pass
        // for a path.
        result.clear();
        return;
    }
    builder->Pathfinding(result, start, end);
}

} // namespace Core::Services
