#pragma once
// Flies a FlyingAgent along paths of the path-finding service, steered in the physics step.
//
// Path following: the waypoint at `_pathIndex` is flown to until the squared distance to it is below
// StoppingDistance (squared against the plain value, as the content is tuned); the path ends, and the
// controller waits, once the index reaches the path's last index, so the last point is never flown to.
// The index is 0 when the controller is made and 1 after every reset; a new path is flown from the
// index the previous one left. A waypoint not reached within `_blockTimeToResetPath` seconds resets
// the path ("Reset by block time"). After each path request (or manual path) further requests are
// ignored for REQUEST_BLOCK_SECONDS of game time.
#include "Scripts/Core/Entity/Ai/Movement/AiMovementController.h"
#include "Scripts/Core/Entity/Ai/Movement/FlyingAgent.h"

#include "engine/async/Task.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class ILoadContext;
}

namespace Core::Services {
class IPathfindingService;
}

namespace Core::Entity::Ai::Movement {

class FlyingAiMovementController final : public AiMovementController {
public:
    static constexpr double REQUEST_BLOCK_SECONDS = 1;
    /// Share of the gap to Speed that the cruise speed closes per second while following a path.
    static constexpr float SPEED_GAIN = 0.05f;
    /// Turn rate towards the flight direction: the share of the turn made per second.
    static constexpr float TURN_RATE = 5;
    /// Most candidate points one wander draws.
    static constexpr int MAX_WANDER_DRAWS = 32;

    void Created(Engine::Di::IObjectResolver& resolver) override;
    /// Ignored while requests are blocked; otherwise a path from here to `point` (waiting when it is empty).
    void SetDestination(const Engine::Vector3& point) override;
    /// Follows `points` as they are, whatever the block; then blocks requests.
    void SetPathManually(const std::vector<Engine::Vector3>& points);
    void Disable() override;
    void ResetPath() override;
    /// A destination between the wander distances away, drawn inside a sphere around the controller
    /// (the farthest draw when none of MAX_WANDER_DRAWS lies far enough).
    void Wander() override;

    void FixedUpdate() override;

    bool IsEnabled() const { return _isEnabled; }
    bool IsPathFindingBlocked() const { return _blockPathFinding; }
    const std::vector<Engine::Vector3>& Path() const { return _path; }
    int PathIndex() const { return _pathIndex; }
    FlyingAgent* Agent() const { return _agent.Get(); }
    void SetAgent(FlyingAgent* agent) { _agent = agent; }

    static void Reflect(Engine::TypeBuilder<FlyingAiMovementController>& b);
    /// Content check: the minimum wander distance below the maximum, the watchdog time above 0.
    static void Check(const FlyingAiMovementController& controller, Engine::ILoadContext& ctx);

private:
    void BlockRequests();
    Engine::Async::Task<void> UnblockLater(std::uint64_t block, Engine::CancellationToken token);
    void FlyTowards(const Engine::Vector3& waypoint, const Engine::Vector3& position);

    Engine::Handle<FlyingAgent> _agent;
    /// Read by nothing.
    float _stoppingMlp = 1;
    float _blockTimeToResetPath = 5;
    float _minWanderDistance = 3;
    float _maxWanderDistance = 10;

    std::shared_ptr<Services::IPathfindingService> _pathfindingService;
    bool _isEnabled = true;
    std::vector<Engine::Vector3> _path;
    int _pathIndex = 0;
    bool _blockPathFinding = false;
    /// Which block the pending unblock belongs to, so a later block keeps its full second.
    std::uint64_t _blockCount = 0;
    double _lastTimePathIndexChanged = 0;
};

} // namespace Core::Entity::Ai::Movement
