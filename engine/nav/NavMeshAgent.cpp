/*
 * Ties a scene object to a crowd agent: the object's position places the agent when it attaches,
 * and each crowd step's result is written back to the object. The link is _crowdIndex, negative
 * while off the mesh; the crowd, the query and the list of registered agents sit in the NavState
 * shared by all agents. BeforeStep has to run ahead of the crowd's step, to take in outside moves,
 * test arrival and limit the speed, and AfterStep behind it.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/detail/NavState.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine::Nav {

using namespace Detail;

namespace {

/// A transform position this close to the one the agent wrote counts as not moved by anyone else.
constexpr float MOVED_BY_OTHERS = 1e-4f;
/// Horizontal speeds below this turn the object no further.
constexpr float TURN_MIN_SPEED = 1e-3f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Looked up on each call and never kept, because a rebuild replaces the crowd. Callers test for
// null.
dtCrowd* CrowdOf() {
    NavState* state = FindState();
    return state ? state->Crowd.get() : nullptr;
}

/// Turns `from` toward `to` by at most `degrees`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float degrees) {
    const float angle = Math::Angle(from, to);
    // Within reach the target itself is returned, which also keeps a zero angle out of the
    // division. With 90 degrees to go and a limit of 2, the slerp fraction is 2 / 90, about 0.022.
    if (angle <= degrees || angle <= 0) return to;
    return glm::slerp(from, to, degrees / angle);
}

} // namespace

// The runtime members keep their defaults; a copied index would leave two components driving one
// crowd agent.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other), _speed(other._speed), _angularSpeed(other._angularSpeed), _acceleration(other._acceleration),
      _stoppingDistance(other._stoppingDistance), _radius(other._radius), _height(other._height) {}

NavMeshAgent::~NavMeshAgent() {
    // Still registered means OnDisable has not run since the last OnEnable. The list and the
    // crowd's userData both hold this raw pointer, so both must let go of it.
    if (!_registered) return;
    if (NavState* state = FindState()) {
        Detach();
        std::erase(state->Agents, this);
    }
}

void NavMeshAgent::OnEnable() {
    NavState& state = State();
    if (!_registered) {
        state.Agents.push_back(this);
        _registered = true;
    }
    EnsureHook(state);
    // The result is ignored on purpose: an agent that finds no mesh stays in the list, so a later
    // build can attach it.
    Attach(GetTransform().Position());
}

void NavMeshAgent::OnDisable() {
    Detach();
    _hasPath = false;
    _arrived = false;
    if (NavState* state = FindState()) std::erase(state->Agents, this);
    _registered = false;
}

bool NavMeshAgent::Attach(const Vector3& position) {
    // Detaching first means that every failure below leaves the index at -1, and that attaching
    // twice never takes two slots. _hasPath is left alone, so callers can ask for the destination
    // again.
    Detach();
    NavState* state = FindState();
    if (!state || !state->Crowd || !Finite(position)) return false;
    Vector3 nearest;
    const dtPolyRef ref =
        NearestPoly(*state, position, state->Settings.PlacementExtents, *state->Crowd->getFilter(0), nearest);
    if (!ref) return false;
    dtCrowdAgentParams params{};
    params.radius = _radius;
    params.height = _height;
    params.maxAcceleration = _acceleration;
    params.maxSpeed = _speed;
    // Detour's suggested ranges: neighbours within 12 radii, path shortcuts looked for within 30.
    params.collisionQueryRange = _radius * 12;
    // The default radius of 0.4 gives 4.8 and 12 metres. PushParameters repeats both factors, so
    // change them together.
    params.pathOptimizationRange = _radius * 30;
    params.separationWeight = 2;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 0;
    // The same filter 0 that the NearestPoly searches use, so placement and steering agree on the
    // usable polygons.
    params.queryFilterType = 0;
    params.userData = this;
    float pos[3];
    ToDetour(nearest, pos);
    const int index = state->Crowd->addAgent(pos, &params);
    if (index < 0) {
        Log::Warning("NavMeshAgent on \"" + GetGameObject().Name() +
                     "\": the crowd is full (MaxAgents of the mesh settings); not on the mesh");
        return false;
    }
    _crowdIndex = index;
    Transform& t = GetTransform();
    t.SetPosition(nearest);
    // Read back after the write, position and stamp alike, so BeforeStep does not take the agent's
    // own write for an outside move.
    _written = t.Position();
    _writtenStamp = t.ChangeStamp();
    return true;
}

void NavMeshAgent::Detach() {
    if (_crowdIndex < 0) return;
    if (dtCrowd* crowd = CrowdOf()) crowd->removeAgent(_crowdIndex);
    _crowdIndex = -1;
}

void NavMeshAgent::PushParameters() {
    dtCrowd* crowd = CrowdOf();
    if (!crowd || _crowdIndex < 0) return;
    // Starts from the crowd's current values, so the flags, filter and userData set in Attach
    // survive. The full speed written here holds until the next BrakeForStoppingDistance.
    dtCrowdAgentParams params = crowd->getAgent(_crowdIndex)->params;
    params.radius = _radius;
    params.height = _height;
    params.maxAcceleration = _acceleration;
    params.maxSpeed = _speed;
    params.collisionQueryRange = _radius * 12;
    params.pathOptimizationRange = _radius * 30;
    crowd->updateAgentParameters(_crowdIndex, &params);
}

void NavMeshAgent::BrakeForStoppingDistance() {
    dtCrowd* crowd = CrowdOf();
    if (!crowd || _crowdIndex < 0) return;
    float limit = _speed;
    // Without a stopping distance the limit stays at full speed, and slowing down near the goal is
    // left to the crowd.
    if (_hasPath && !_arrived && _stoppingDistance > 0) {
        // The speed from which braking at the agent's acceleration ends at the stopping distance: v² = 2 a d.
        const float ahead = std::max(0.0f, RemainingDistance() - _stoppingDistance);
        // At acceleration 8 and speed 3.5, braking begins about 0.77 m ahead of the stopping
        // distance (3.5² / 16); with 0.25 m left the limit is 2.
        limit = std::min(_speed, std::sqrt(2 * _acceleration * ahead));
    }
    const dtCrowdAgent* ag = crowd->getAgent(_crowdIndex);
    // Far from the goal std::min yields exactly _speed, so the exact comparison spares an update
    // on most of the way.
    if (ag->params.maxSpeed == limit) return;
    dtCrowdAgentParams params = ag->params;
    params.maxSpeed = limit;
    crowd->updateAgentParameters(_crowdIndex, &params);
}

void NavMeshAgent::RequestDestination() {
    NavState* state = FindState();
    _arrived = false;
    if (!state || !state->Crowd || _crowdIndex < 0) {
        _hasPath = false;
        return;
    }
    Vector3 nearest;
    const dtPolyRef ref =
        NearestPoly(*state, _destination, state->Settings.PlacementExtents, *state->Crowd->getFilter(0), nearest);
    float pos[3];
    ToDetour(nearest, pos);
    if (!ref || !state->Crowd->requestMoveTarget(_crowdIndex, ref, pos)) {
        _hasPath = false;
        return;
    }
    // Keeps the point on the mesh, not the one asked for, so the remaining distance can shrink to
    // zero.
    _destination = nearest;
    _hasPath = true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    // A refusal here leaves a path already under way untouched.
    if (!IsActiveAndEnabled() || _crowdIndex < 0 || !Finite(target)) return false;
    _destination = target;
    RequestDestination();
    return _hasPath;
}

void NavMeshAgent::ResetPath() {
    _hasPath = false;
    _arrived = false;
    if (dtCrowd* crowd = CrowdOf(); crowd && _crowdIndex >= 0) crowd->resetMoveTarget(_crowdIndex);
}

float NavMeshAgent::RemainingDistance() const {
    NavState* state = FindState();
    // Zero also comes back off the mesh or without a path, so it does not prove arrival by itself.
    if (!_hasPath || _crowdIndex < 0 || !state || !state->Crowd) return 0;
    const dtCrowdAgent* ag = state->Crowd->getAgent(_crowdIndex);
    const Vector3 from = FromDetour(ag->npos);
    // After a new request the target is not valid until the crowd has processed it; until then the
    // code below plans a path of its own.
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0) {
        // The crowd's own corridor: the path it is walking, straightened.
        constexpr int MAX_CORNERS = 256;
        float corners[MAX_CORNERS * 3];
        int count = 0;
        if (dtStatusSucceed(state->Query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                                           ag->corridor.getPathCount(), corners, nullptr, nullptr,
                                                           &count, MAX_CORNERS)) &&
            count > 0) {
            float length = 0;
            Vector3 last = from;
            // Adds up the legs from the agent's position: corners (0,0,0), (3,0,0), (3,0,4) seen
            // from the origin give 0 + 3 + 4 = 7.
            for (int i = 0; i < count; ++i) {
                const Vector3 c = FromDetour(corners + i * 3);
                length += glm::distance(last, c);
                last = c;
            }
            return length;
        }
    }
    std::vector<Vector3> path;
    // A partial path ends short of the destination, so the straight gap from its last corner is
    // added.
    if (NavMesh::CalculatePath(from, _destination, NavMesh::ALL_AREAS, path))
        return NavMesh::PathLength(path) + glm::distance(path.back(), _destination);
    return glm::distance(from, _destination);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!IsActiveAndEnabled()) return false;
    if (!Attach(position)) return false;
    // Attach made a fresh crowd agent that knows no target, so the kept destination has to be
    // requested again.
    if (_hasPath) RequestDestination();
    return true;
}

Vector3 NavMeshAgent::DesiredVelocity() const {
    dtCrowd* crowd = CrowdOf();
    if (!crowd || _crowdIndex < 0 || _arrived || !_hasPath) return Vector3(0);
    return FromDetour(crowd->getAgent(_crowdIndex)->dvel);
}

// Does not look at the path flags, so it can be nonzero while the agent still brakes after
// arriving.
Vector3 NavMeshAgent::Velocity() const {
    dtCrowd* crowd = CrowdOf();
    if (!crowd || _crowdIndex < 0) return Vector3(0);
    return FromDetour(crowd->getAgent(_crowdIndex)->vel);
}

void NavMeshAgent::SetParameter(float& parameter, float value) {
    // A non-finite value is refused; a negative one means none.
    if (std::isfinite(value)) parameter = std::max(0.0f, value);
    // Off the mesh this does nothing; the stored value is used at the next Attach.
    PushParameters();
}

void NavMeshAgent::SetSpeed(float speed) { SetParameter(_speed, speed); }

void NavMeshAgent::SetRadius(float radius) { SetParameter(_radius, radius); }

void NavMeshAgent::SetHeight(float height) { SetParameter(_height, height); }

void NavMeshAgent::SetAcceleration(float acceleration) { SetParameter(_acceleration, acceleration); }

// These are the same fields the copy constructor copies, so a new designer value belongs in both.
void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& b) {
    b.Field("Speed", &NavMeshAgent::_speed)
        .Field("AngularSpeed", &NavMeshAgent::_angularSpeed)
        .Field("Acceleration", &NavMeshAgent::_acceleration)
        .Field("StoppingDistance", &NavMeshAgent::_stoppingDistance)
        .Field("Radius", &NavMeshAgent::_radius)
        .Field("Height", &NavMeshAgent::_height);
}

// The crowd step's side.

bool AgentAccess::Attach(NavMeshAgent& agent) {
    const bool attached = agent.Attach(agent.GetTransform().Position());
    // A destination that outlived the previous mesh is looked up again on the new one.
    if (attached && agent._hasPath) agent.RequestDestination();
    return attached;
}

// Only forgets the index: unlike the member Detach, it does not call removeAgent.
void AgentAccess::Detach(NavMeshAgent& agent) { agent._crowdIndex = -1; }

namespace {

// Takes the private flag and index as arguments because only AgentAccess is a friend. A stopping
// distance of 0 arrives at 0.05, one of 1.5 at 1.5. HasPath stays true afterwards, and the flag
// prevents a second reset.
void CheckArrival(NavMeshAgent& agent, bool& arrived, int index) {
    if (!agent.HasPath() || arrived) return;
    if (agent.RemainingDistance() > std::max(agent.StoppingDistance(), NavMeshAgent::ARRIVAL_TOLERANCE)) return;
    if (dtCrowd* crowd = CrowdOf()) crowd->resetMoveTarget(index);
    arrived = true;
}

} // namespace

void AgentAccess::BeforeStep(NavMeshAgent& agent) {
    if (agent._crowdIndex < 0) return;
    Transform& t = agent.GetTransform();
    // A new stamp alone is no move: if the position is still within the tolerance, only the stamp
    // is taken over.
    if (t.ChangeStamp() != agent._writtenStamp) {
        const Vector3 now = t.Position();
        if (glm::distance(now, agent._written) > MOVED_BY_OTHERS) {
            agent.Warp(now);
            if (agent._crowdIndex < 0) return;
        } else {
            agent._writtenStamp = t.ChangeStamp();
        }
    }
    // Arrival comes first, since BrakeForStoppingDistance restores the full speed limit once
    // _arrived is set.
    CheckArrival(agent, agent._arrived, agent._crowdIndex);
    agent.BrakeForStoppingDistance();
}

void AgentAccess::AfterStep(NavMeshAgent& agent, float dt) {
    dtCrowd* crowd = CrowdOf();
    if (!crowd || agent._crowdIndex < 0) return;
    const dtCrowdAgent* ag = crowd->getAgent(agent._crowdIndex);
    Transform& t = agent.GetTransform();
    t.SetPosition(FromDetour(ag->npos));
    // Without the vertical part, the object does not pitch on slopes.
    const Vector3 flat(ag->vel[0], 0, ag->vel[2]);
    // The speed threshold also keeps a zero vector out of normalize. At 120 degrees per second, a
    // step of 1/60 s turns the object by at most 2 degrees.
    if (glm::length(flat) > TURN_MIN_SPEED && dt > 0)
        t.SetRotation(RotateTowards(t.Rotation(), Math::LookRotation(glm::normalize(flat)), agent._angularSpeed * dt));
    agent._written = t.Position();
    agent._writtenStamp = t.ChangeStamp();
    // Tested again so that arrival shows in the same frame as the step that reached the goal.
    CheckArrival(agent, agent._arrived, agent._crowdIndex);
}

} // namespace Engine::Nav
