#pragma once
// A walker on the navigation mesh, moved by the mesh's crowd (local avoidance among agents).
//
// - Enabling the component adds a crowd agent at the nearest polygon within the settings' placement
//   extents of its object's position; with none found (or no mesh, or a full crowd) it is not on the mesh
//   and SetDestination refuses. Disabling removes the crowd agent. A mesh built later attaches every
//   enabled agent.
// - Each frame (FramePhase::Update, after the components' callbacks) the crowd steps by the frame's game
//   time (0 at time scale 0); each agent then writes its position to its object and turns it toward its
//   horizontal velocity at AngularSpeed degrees per second.
// - Arrival: once the remaining distance is at most StoppingDistance (or ARRIVAL_TOLERANCE when that is
//   smaller) the agent is stopped: its desired velocity is zero. On the way its speed is held to what it
//   can brake from at its acceleration before the stopping distance, so it stops there, not past it.
// - A move of the object by anyone else (its transform's position changed since the agent wrote it) warps
//   the agent there before the next crowd step; the destination, if any, is asked for again.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <cstdint>

namespace Engine::Nav {

namespace Detail {
struct AgentAccess;
}

class NavMeshAgent final : public Component {
public:
    /// Remaining distance counted as arrived when StoppingDistance is smaller: the crowd slows an agent
    /// down over the last two radii, so it nears its goal without ever quite reaching it.
    static constexpr float ARRIVAL_TOLERANCE = 0.05f;

    NavMeshAgent() = default;
    /// Copies the designer-set values; the copy attaches on its own when enabled.
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    /// Asks for a path to the nearest point of the mesh near `target`. False when the agent is disabled, not
    /// on the mesh, or no polygon lies near `target`.
    bool SetDestination(const Vector3& target);
    /// Forgets the destination; the agent brakes to a stop.
    void ResetPath();
    /// Paths are planned at once, so never pending.
    bool PathPending() const { return false; }
    /// Whether a destination is set (also once arrived).
    bool HasPath() const { return _hasPath; }
    /// The destination on the mesh, valid while HasPath.
    Vector3 Destination() const { return _destination; }
    /// Length of the path along its corners from the agent to the destination; 0 without a path.
    float RemainingDistance() const;
    /// Whether the agent is attached to the mesh's crowd.
    bool IsOnNavMesh() const { return _crowdIndex >= 0; }
    /// Moves the agent to the nearest point of the mesh near `position` (its object follows). False when
    /// no polygon lies near; the agent is then not on the mesh.
    bool Warp(const Vector3& position);

    /// The velocity the crowd steers toward this frame (zero once arrived or off the mesh).
    Vector3 DesiredVelocity() const;
    /// The velocity the agent moved with in the last crowd step.
    Vector3 Velocity() const;

    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance < 0 ? 0 : distance; }
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    /// Metres per second squared.
    float Acceleration() const { return _acceleration; }
    void SetAcceleration(float acceleration);
    /// Degrees per second the object turns toward its velocity.
    float AngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond < 0 ? 0 : degreesPerSecond; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<NavMeshAgent>& b);

private:
    friend struct Detail::AgentAccess;

    bool Attach(const Vector3& position);
    void Detach();
    /// Stores a finite `value` (at least 0) in `parameter` and hands the parameters to the crowd.
    void SetParameter(float& parameter, float value);
    void PushParameters();
    void RequestDestination();
    /// Lowers the crowd's speed limit so that braking ends at the stopping distance rather than past it.
    void BrakeForStoppingDistance();

    float _speed = 3.5f;
    float _angularSpeed = 120;
    float _acceleration = 8;
    float _stoppingDistance = 0;
    float _radius = 0.4f;
    float _height = 1.8f;

    // Runtime only; never copied.
    int _crowdIndex = -1;
    bool _registered = false;
    bool _hasPath = false;
    bool _arrived = false;
    Vector3 _destination{0};
    Vector3 _written{0};             // the position this agent last gave its object
    std::uint64_t _writtenStamp = 0; // its transform's change stamp just after that write
};

} // namespace Engine::Nav
