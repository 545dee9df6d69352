#pragma once
// Paths for flying AI through the play scene's grid: built and scanned once at start, so the grid
// reflects the colliders present when the play scene starts; later objects do not change it.
#include "Scripts/Pathfinding/GridBuilder.h"

#include "engine/core/Math.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/scene/Object.h"

#include <vector>

namespace Core::Services {

class IPathfindingService {
public:
    virtual ~IPathfindingService() = default;
    /// Replaces `result` with the world points of a path from `start` towards `end` (see
    /// GridBuilder::Pathfinding); empty without a grid.
    virtual void GetPath(std::vector<Engine::Vector3>& result, const Engine::Vector3& start,
                         const Engine::Vector3& end) = 0;
};

class PathfindingService final : public Engine::Di::Implements<IPathfindingService, Engine::Di::IStartable> {
public:
    explicit PathfindingService(Engine::Handle<Pathfinding::GridBuilder> gridBuilder);

    /// Build, then the one scan of the grid.
    void Start() override;
    void GetPath(std::vector<Engine::Vector3>& result, const Engine::Vector3& start,
                 const Engine::Vector3& end) override;

private:
    Engine::Handle<Pathfinding::GridBuilder> _gridBuilder;
};

} // namespace Core::Services
