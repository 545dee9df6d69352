/*
 * Turns a requested point into waypoints and flies the agent along them, one at a time, from
 * FixedUpdate. SetDestination, which Wander also uses, asks the path-finding service, while
 * SetPathManually takes the points as given; both then block further SetDestination calls for
 * REQUEST_BLOCK_SECONDS. ResetPath is the common exit for arrival, timeout and disabling. Created
 * has to run before the first SetDestination, which otherwise has no service to ask.
 */
#include "Scripts/Core/Entity/Ai/Movement/FlyingAiMovementController.h"

#include "Scripts/Core/Services/PathfindingService.h"

#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Core::Entity::Ai::Movement {

void FlyingAiMovementController::Created(Engine::Di::IObjectResolver& resolver) {
    _pathfindingService = resolver.TryResolve<Services::IPathfindingService>();
    if (!_pathfindingService)
        Engine::Log::Error("FlyingAiMovementController: no path-finding service; the controller finds no paths",
                           GetGameObject().Name());
}

void FlyingAiMovementController::SetDestination(const Engine::Vector3& point) {
    // A blocked request is dropped, not queued: the current path and status stay, and the caller
    // has to ask again later.
    if (_blockPathFinding) return;
    if (_pathfindingService) _pathfindingService->GetPath(_path, GetTransform().Position(), point);
    else _path.clear();
    if (!_path.empty()) {
        SetAgentStatus(AgentStatusType::MoveByPath);
        // Restarts the stall clock, or time left over from an earlier path could make FlyTowards
        // reset this one on its first step.
        _lastTimePathIndexChanged = Engine::Time::GameTime();
    } else {
        SetAgentStatus(AgentStatusType::Waiting);
    }
    BlockRequests();
}

// Ignores a running block but starts a new one, so a SetDestination call cannot replace these
// points right away.
void FlyingAiMovementController::SetPathManually(const std::vector<Engine::Vector3>& points) {
    _path = points;
    SetAgentStatus(AgentStatusType::MoveByPath);
    _lastTimePathIndexChanged = Engine::Time::GameTime();
    BlockRequests();
}

void FlyingAiMovementController::BlockRequests() {
    _blockPathFinding = true;
    // The number tells overlapping blocks apart. If block 4 starts while block 3 still waits, 3
    // wakes to find the count at 4 and leaves the flag set; only 4 clears it.
    UnblockLater(++_blockCount, DestroyToken()).Forget();
}

Engine::Async::Task<void> FlyingAiMovementController::UnblockLater(std::uint64_t block,
                                                                   Engine::CancellationToken token) {
    co_await Engine::Async::Delay(REQUEST_BLOCK_SECONDS, token);
    if (block == _blockCount) _blockPathFinding = false;
}

void FlyingAiMovementController::ResetPath() {
    SetAgentStatus(AgentStatusType::Waiting);
    _path.clear();
    // The next path starts at its second point.
    _pathIndex = 1;
}

void FlyingAiMovementController::Disable() {
    // Stops FixedUpdate from following any path, even one requested later. Clearing IsFlying below
    // also ends the hover, so gravity is no longer cancelled.
    _isEnabled = false;
    ResetPath();
    if (FlyingAgent* agent = _agent.Get()) agent->IsFlying = false;
}

void FlyingAiMovementController::Wander() {
    // As a clamp of the minimum into [0.01, maximum] that tests the low bound first.
    float min = _minWanderDistance;
    if (min < 0.01f) min = 0.01f;
    else if (min > _maxWanderDistance) min = _maxWanderDistance;
    // Matters when the maximum itself is below 0.01: with both at 0.005 the minimum has become
    // 0.01, and the maximum is raised to match.
    const float max = std::max(_maxWanderDistance, min);

    const Engine::Vector3 position = GetTransform().Position();
    Engine::Vector3 farthest = position;
    // Below any real distance, so the first rejected draw replaces the starting position as the
    // fallback.
    float farthestDistance = -1;
    // The cap keeps the loop finite when min is close to max and nearly every draw falls short;
    // the farthest draw is then used.
    for (int draw = 0; draw < MAX_WANDER_DRAWS; ++draw) {
        const Engine::Vector3 candidate = position + max * Engine::Random::InsideUnitSphere();
        const float distance = glm::distance(candidate, position);
        if (distance >= min) {
            SetDestination(candidate);
            return;
        }
        if (distance > farthestDistance) {
            farthestDistance = distance;
            farthest = candidate;
        }
    }
    SetDestination(farthest);
}

void FlyingAiMovementController::FixedUpdate() {
    if (!_isEnabled || _path.empty()) return;
    // Reaching the last index ends the path: with 4 points, arriving at point 2 moves the index to
    // 3 and the next step resets. The cast keeps the comparison signed.
    if (_pathIndex >= static_cast<int>(_path.size()) - 1) {
        ResetPath();
        return;
    }
    const Engine::Vector3 waypoint = _path[static_cast<std::size_t>(_pathIndex)];
    const Engine::Vector3 position = GetTransform().Position();
    // The squared distance is compared with StoppingDistance as it stands, so 0.5 is met within
    // about 0.71 m.
    if (Engine::Math::SqrMagnitude(waypoint - position) < StoppingDistance) {
        ++_pathIndex;
        _lastTimePathIndexChanged = Engine::Time::GameTime();
        return;
    }
    FlyTowards(waypoint, position);
}

void FlyingAiMovementController::FlyTowards(const Engine::Vector3& waypoint, const Engine::Vector3& position) {
    const float dt = Engine::Time::FixedDeltaTime();
    const Engine::Vector3 direction = Engine::Math::Normalize(waypoint - position);
    if (FlyingAgent* agent = _agent.Get()) {
        // Closes a share of the gap to Speed on each step, so the gain shrinks as the speed nears
        // it, and a speed above it is pulled down.
        agent->CurrSpeed += dt * ((Speed - agent->CurrSpeed) * SPEED_GAIN);
        agent->SetVelocity(direction * agent->CurrSpeed);
    }
    // Counts from the last waypoint change, not from the request, so a long path survives as long
    // as waypoints keep being reached.
    if (Engine::Time::GameTime() - _lastTimePathIndexChanged > _blockTimeToResetPath) {
        ResetPath();
        Engine::Log::Info("Reset by block time");
        return;
    }
    Engine::Transform& transform = GetTransform();
    // Dropping y keeps the body level while it climbs or sinks; it turns only in heading.
    const Engine::Quaternion look = Engine::Math::LookRotation({direction.x, 0, direction.z});
    // The limit of 1 keeps a long step from turning past the target heading.
    transform.SetRotation(glm::normalize(glm::slerp(transform.Rotation(), look, std::min(1.0f, dt * TURN_RATE))));
}

void FlyingAiMovementController::Reflect(Engine::TypeBuilder<FlyingAiMovementController>& b) {
    b.Base<AiMovementController>()
        .Field("_agent", &FlyingAiMovementController::_agent)
        .Field("_stoppingMlp", &FlyingAiMovementController::_stoppingMlp)
        .Field("_blockTimeToResetPath", &FlyingAiMovementController::_blockTimeToResetPath)
        .Field("_minWanderDistance", &FlyingAiMovementController::_minWanderDistance)
        .Field("_maxWanderDistance", &FlyingAiMovementController::_maxWanderDistance);
}

void FlyingAiMovementController::Check(const FlyingAiMovementController& controller, Engine::ILoadContext& ctx) {
    // Negating the comparison also reports equal distances and NaN.
    if (!(controller._minWanderDistance < controller._maxWanderDistance))
        Engine::FieldError(ctx, "_minWanderDistance", "must lie below _maxWanderDistance");
    Engine::CheckPositive(ctx, "_blockTimeToResetPath", controller._blockTimeToResetPath);
}

} // namespace Core::Entity::Ai::Movement
