/*
 * Builds a navigation mesh from level triangles with Detour and answers position and path queries
 * on it. Build creates the mesh, its query and its crowd together and stores them in the context's
 * state only when all three have started, then attaches the registered agents. A phase hook steps
 * the crowd each update, between the agents' own work before and after it. Queries snap their
 * input points to the nearest polygon first and fail when no mesh is built.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/detail/NavState.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

namespace Engine::Nav {
namespace Detail {

// Build adds one for each mesh and each crowd it allocates, and the deleters below take it off
// again. The count is global, not per context.
int g_liveDetourObjects = 0;

void MeshDeleter::operator()(dtNavMesh* p) const {
    dtFreeNavMesh(p);
    --g_liveDetourObjects;
}
void CrowdDeleter::operator()(dtCrowd* p) const {
    dtFreeCrowd(p);
    --g_liveDetourObjects;
}

void NavState::DropMesh() {
    // Agents detach while the crowd still exists. The crowd and the query both point into the
    // mesh, so it is freed last. The agents stay listed, which lets the next Build attach them
    // again.
    for (NavMeshAgent* agent : Agents) AgentAccess::Detach(*agent);
    Crowd.reset();
    Query.reset();
    Mesh.reset();
    Polygons = 0;
}

void NavState::Teardown() {
    DropMesh();
    // Unlike DropMesh, this also forgets the agents and the phase hook, so nothing of the state is
    // stepped any more.
    Agents.clear();
    if (HookId && PhaseHooks::Contains(HookId)) PhaseHooks::Remove(HookId);
    HookId = 0;
}

NavState& State() { return EngineContext::Current().Get<NavState>(); }
NavState* FindState() { return EngineContext::Current().Find<NavState>(); }

dtQueryFilter FilterFor(int areaMask) {
    dtQueryFilter filter;
    // Detour's polygon flags have 16 bits, so higher mask bits are cut off: -1 becomes 0xffff and
    // accepts a polygon with any flag set, while 1 << 16 becomes 0 and accepts none.
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    return filter;
}

dtPolyRef NearestPoly(const NavState& state, const Vector3& position, const Vector3& extents,
                      const dtQueryFilter& filter, Vector3& nearest) {
    if (!state.Query) return 0;
    float center[3], half[3], point[3];
    ToDetour(position, center);
    ToDetour(extents, half);
    dtPolyRef ref = 0;
    // Detour also reports success when the box holds no polygon and then leaves the reference 0,
    // so both results are checked.
    if (dtStatusFailed(state.Query->findNearestPoly(center, half, &filter, &ref, point)) || !ref) return 0;
    nearest = FromDetour(point);
    return ref;
}

void EnsureHook(NavState& state) {
    PhaseHooks::EnsureAdded(
        state.HookId, Schedule::At(FramePhase::Update, Runner::NavCrowd),
        [] {
            // The state is looked up on each run instead of being captured, so the hook holds no
            // pointer that could outlive it.
            NavState* s = FindState();
            if (!s) return;
            const float dt = Time::DeltaTime();
            // Snapshot: an agent's object may be disabled by a callback while the step runs.
            const std::vector<NavMeshAgent*> agents = s->Agents;
            for (NavMeshAgent* agent : agents) AgentAccess::BeforeStep(*agent);
            // Without a mesh there is no crowd to update, but the agents still get both calls.
            if (s->Crowd) s->Crowd->update(dt, nullptr);
            for (NavMeshAgent* agent : s->Agents) AgentAccess::AfterStep(*agent, dt);
        },
        "NavCrowd");
}

} // namespace Detail

using namespace Detail;

namespace {

std::string SettingsName(const NavMeshSettings& settings) {
    return settings.Name().empty() ? std::string("(unnamed settings)") : settings.Name();
}

bool Fail(const NavMeshSettings& settings, const std::string& why) {
    Log::Error("navigation mesh settings \"" + SettingsName(settings) + "\": " + why);
    return false;
}

} // namespace

bool NavMesh::Build(const NavMeshSettings& settings, int layerMask) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    CollectGeometry(layerMask, vertices, triangles);
    return Build(settings, vertices, triangles);
}

bool NavMesh::Build(const NavMeshSettings& settings, const std::vector<Vector3>& vertices,
                    const std::vector<int>& triangles) {
    NavState& state = State();
    // The old mesh goes before anything is checked, so a failed build leaves no mesh rather than
    // the previous one.
    state.DropMesh();
    const auto problems = settings.Problems();
    if (!problems.empty()) return Fail(settings, problems.front().first + " " + problems.front().second);
    for (const auto& v : vertices)
        if (!(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)))
            return Fail(settings, "the level geometry has a non-finite vertex; no mesh built");
    for (int index : triangles)
        if (index < 0 || index >= static_cast<int>(vertices.size()))
            return Fail(settings, "the level geometry has a triangle index out of range; no mesh built");
    if (triangles.size() < 3) return Fail(settings, "no static collider on the mesh's layers; no mesh built");

    unsigned char* data = nullptr;
    int size = 0;
    std::string error;
    if (!BuildTileData(settings, vertices, triangles, data, size, error))
        return Fail(settings, error + "; no mesh built");

    // These owners are locals until everything has started, so an early return frees what was
    // made. They are destroyed in reverse order, which puts the mesh after the query and crowd
    // that use it.
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    ++g_liveDetourObjects;
    // With this flag the mesh owns the data once init succeeds and frees it with the tile. After a
    // failure the data is still ours to free.
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return Fail(settings, "Detour refused the mesh data; no mesh built");
    }
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    // Search nodes of one query: the level's polygons are far fewer.
    constexpr int MAX_QUERY_NODES = 4096;
    if (dtStatusFailed(query->init(mesh.get(), MAX_QUERY_NODES)))
        return Fail(settings, "Detour's query failed to start");
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    ++g_liveDetourObjects;
    if (!crowd->init(settings.MaxAgents, settings.MaxAgentRadius, mesh.get()))
        return Fail(settings, "Detour's crowd failed to start");

    // The mesh has a single tile, so tile 0 holds the whole polygon count. The cast selects the
    // const overload of getTile, the public one.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh.get())->getTile(0);
    state.Polygons = tile && tile->header ? tile->header->polyCount : 0;
    state.Settings = settings;
    state.Mesh = std::move(mesh);
    state.Query = std::move(query);
    state.Crowd = std::move(crowd);
    // Agents attach last, when the mesh, query and crowd are all in place. The loop runs over a
    // copy, so changes to the list during Attach do not disturb it.
    for (NavMeshAgent* agent : std::vector<NavMeshAgent*>(state.Agents)) AgentAccess::Attach(*agent);
    return true;
}

void NavMesh::Clear() {
    if (NavState* state = FindState()) state->DropMesh();
}

bool NavMesh::IsBuilt() {
    const NavState* state = FindState();
    return state && state->Mesh;
}

int NavMesh::PolygonCount() {
    const NavState* state = FindState();
    return state ? state->Polygons : 0;
}

bool NavMesh::SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    const NavState* state = FindState();
    // Written as a negated comparison so that a NaN distance is refused along with negative ones.
    if (!state || !state->Query || !(maxDistance >= 0) || !std::isfinite(position.x) || !std::isfinite(position.y) ||
        !std::isfinite(position.z))
        return false;
    // An infinite distance is allowed, but the search box needs finite extents.
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    Vector3 nearest;
    const dtPolyRef ref = NearestPoly(*state, position, Vector3(reach), FilterFor(areaMask), nearest);
    if (!ref) return false;
    const float distance = glm::distance(position, nearest);
    // The search covers a box, not a sphere. With a maxDistance of 2, a point offset by 1.5 on all
    // three axes lies inside the box but about 2.6 away, and is refused here.
    if (distance > maxDistance) return false;
    unsigned char area = 0;
    state->Mesh->getPolyArea(ref, &area);
    hit.Position = nearest;
    hit.Distance = distance;
    // The area number becomes a bit: area 3 gives mask 8.
    hit.Mask = 1 << area;
    hit.Hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, std::vector<Vector3>& corners,
                            bool* complete) {
    corners.clear();
    if (complete) *complete = false;
    const NavState* state = FindState();
    if (!state || !state->Query) return false;
    const dtQueryFilter filter = FilterFor(areaMask);
    Vector3 start, end;
    const dtPolyRef startRef = NearestPoly(*state, from, state->Settings.PlacementExtents, filter, start);
    const dtPolyRef endRef = NearestPoly(*state, to, state->Settings.PlacementExtents, filter, end);
    if (!startRef || !endRef) return false;
    constexpr int MAX_POLYS = 512;
    dtPolyRef path[MAX_POLYS];
    int count = 0;
    float s[3], e[3];
    ToDetour(start, s);
    ToDetour(end, e);
    const dtStatus status = state->Query->findPath(startRef, endRef, s, e, &filter, path, &count, MAX_POLYS);
    if (dtStatusFailed(status) || count == 0) return false;
    // Detour counts a partial path as success, so only the last polygon shows whether the goal was
    // reached. On a partial path the complete flag keeps its initial false.
    if (path[count - 1] != endRef) {
        // The end is on another island: aim at the nearest point of the last polygon reached.
        float closest[3];
        if (dtStatusFailed(state->Query->closestPointOnPoly(path[count - 1], e, closest, nullptr))) return false;
        dtVcopy(e, closest);
    } else if (complete) {
        *complete = !dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
    }
    float straight[MAX_POLYS * 3];
    int corner = 0;
    // Reduces the polygon corridor to the points where the route bends, including its start and
    // end.
    if (dtStatusFailed(
            state->Query->findStraightPath(s, e, path, count, straight, nullptr, nullptr, &corner, MAX_POLYS)))
        return false;
    for (int i = 0; i < corner; ++i) corners.push_back(FromDetour(straight + i * 3));
    return !corners.empty();
}

float NavMesh::PathLength(const std::vector<Vector3>& corners) {
    float length = 0;
    // Starting at 1 makes empty and single-point paths 0 long. Corners (0,0,0), (3,0,0) and
    // (3,0,4) give 3 + 4 = 7.
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

int NavMesh::LiveCount() { return g_liveDetourObjects; }

} // namespace Engine::Nav
