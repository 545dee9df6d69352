#pragma once
// The navigation state of one engine context (internal to the nav facility): the Detour mesh, its query
// object and crowd, the enabled agents and the frame hook that steps the crowd.
#include "engine/core/Math.h"
#include "engine/nav/NavMeshSettings.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine::Nav {
class NavMeshAgent;
}

namespace Engine::Nav::Detail {

struct MeshDeleter {
    void operator()(dtNavMesh* p) const;
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* p) const;
};

/// Detour meshes and crowds alive in the process.
extern int g_liveDetourObjects;

struct NavState {
    std::unique_ptr<dtNavMesh, MeshDeleter> Mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> Query;
    std::unique_ptr<dtCrowd, CrowdDeleter> Crowd;
    /// The values of the settings the mesh was built with.
    NavMeshSettings Settings;
    int Polygons = 0;
    /// Enabled agents, in the order they were enabled.
    std::vector<NavMeshAgent*> Agents;
    int HookId = 0;

    ~NavState() { Teardown(); }
    /// Detaches every agent, drops the crowd and the mesh and removes the hook.
    void Teardown();
    /// Drops the crowd and the mesh; the agents are detached first.
    void DropMesh();
};

NavState& State();
/// The state if this context made one.
NavState* FindState();

/// Converts between engine vectors and Detour's float triples (the same axes: Y up).
inline void ToDetour(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
inline Vector3 FromDetour(const float* v) { return {v[0], v[1], v[2]}; }

/// A query filter taking the areas of `areaMask` (poly flags carry one bit per area).
dtQueryFilter FilterFor(int areaMask);

/// The nearest polygon within `extents` of `position`, with the nearest point on it; 0 when none.
dtPolyRef NearestPoly(const NavState& state, const Vector3& position, const Vector3& extents,
                      const dtQueryFilter& filter, Vector3& nearest);

/// Makes the crowd step and the agents' transform sync run each frame.
void EnsureHook(NavState& state);

/// Private access of the crowd step and the state to the agents.
struct AgentAccess {
    static bool Attach(NavMeshAgent& agent);
    static void Detach(NavMeshAgent& agent);
    static void BeforeStep(NavMeshAgent& agent);
    static void AfterStep(NavMeshAgent& agent, float dt);
};

/// Builds Detour's tile data from world-space triangles; false with `error` set when Recast fails.
bool BuildTileData(const NavMeshSettings& settings, const std::vector<Vector3>& vertices,
                   const std::vector<int>& triangles, unsigned char*& data, int& size, std::string& error);

} // namespace Engine::Nav::Detail
