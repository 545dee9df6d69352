// Recast's build of one tile covering the whole level: rasterise, filter, erode by the agent radius,
// partition into regions, trace contours, make polygons and their detail meshes, then pack for Detour.
#include "engine/nav/NavMesh.h"
#include "engine/nav/detail/NavState.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>
#include <string>

namespace Engine::Nav::Detail {
namespace {

// These deleters hand each Recast object back to its own free function, so every early return in
// BuildTileData releases what was allocated so far.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Converts the settings into Recast's cell counts and takes the grid bounds from the vertices.
// There must be at least one vertex, because rcCalcBounds starts from the first.
rcConfig MakeConfig(const NavMeshSettings& s, const std::vector<float>& verts) {
    rcConfig cfg{};
    cfg.cs = s.CellSize;
    cfg.ch = s.CellHeight;
    cfg.walkableSlopeAngle = s.AgentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding errs on the strict side. With
    // CellHeight 0.25 and CellSize 0.3, height 1.9 becomes 8 cells, climb 0.9 becomes 3 and radius
    // 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.AgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.AgentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.AgentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.EdgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.EdgeMaxError;
    // The region settings are sides of a square in cells, while Recast compares areas: a size of 8
    // means 64 cells.
    cfg.minRegionArea = s.RegionMinSize * s.RegionMinSize;
    cfg.mergeRegionArea = s.RegionMergeSize * s.RegionMergeSize;
    cfg.maxVertsPerPoly = s.VertsPerPoly;
    // 0 makes Recast skip height samples inside the polygons; from 0.9 up the setting is a
    // multiple of the cell size.
    cfg.detailSampleDist = s.DetailSampleDistance < 0.9f ? 0 : cfg.cs * s.DetailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.DetailSampleMaxError;
    rcCalcBounds(verts.data(), static_cast<int>(verts.size() / 3), cfg.bmin, cfg.bmax);
    // Room above the highest surface for the agent's clearance test.
    cfg.bmax[1] += s.AgentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

} // namespace

// Every failure returns false with error set. On success data comes from Detour's allocator and
// belongs to the caller, who releases it with dtFree or passes its ownership to a dtNavMesh.
bool BuildTileData(const NavMeshSettings& settings, const std::vector<Vector3>& vertices,
                   const std::vector<int>& triangles, unsigned char*& data, int& size, std::string& error) {
    data = nullptr;
    size = 0;
    std::vector<float> verts;
    verts.reserve(vertices.size() * 3);
    for (const auto& v : vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    const int nverts = static_cast<int>(vertices.size());
    const int ntris = static_cast<int>(triangles.size() / 3);
    const rcConfig cfg = MakeConfig(settings, verts);
    // Detour stores vertex indices in 16 bits and Recast's grid in ints: a level beyond this many cells a
    // side needs tiles, which this single-tile build does not make.
    constexpr int MAX_CELLS_A_SIDE = 4096;
    // Width and height count cells along x and z, so the level's vertical extent plays no part. At
    // CellSize 0.25 the limit is 1024 units a side.
    if (cfg.width > MAX_CELLS_A_SIDE || cfg.height > MAX_CELLS_A_SIDE) {
        error = "the level spans " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                " cells, more than " + std::to_string(MAX_CELLS_A_SIDE) + " a side (raise CellSize)";
        return false;
    }

    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "no memory for the height field";
        return false;
    }
    // Area 0 is Recast's unwalkable area. rcMarkWalkableTriangles raises only the triangles that
    // face up within the slope limit; the rest are still rasterised and act as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, triangles.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, triangles.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb)) {
        error = "rasterising the level failed";
        return false;
    }
    // The ledge filter has to follow the low-obstacle filter, which could otherwise make spans
    // walkable again that the ledge test had ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "building the compact height field failed";
        return false;
    }
    // The later steps read only the compact field, so the solid one is freed early.
    solid.reset();
    // The order matters: erosion shrinks the area first, the distance field is measured on what
    // remains, and rcBuildRegions floods from that field. Border 0 suits a tile without
    // neighbours.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "partitioning the walkable area failed";
        return false;
    }
    std::unique_ptr<rcContourSet, ContourFree> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = "tracing the contours failed";
        return false;
    }
    std::unique_ptr<rcPolyMesh, PolyMeshFree> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) {
        error = "building the polygons failed";
        return false;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailFree> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        error = "building the detail meshes failed";
        return false;
    }
    // A level without walkable ground can pass the steps above without an error, so it is caught
    // here.
    if (poly->npolys == 0) {
        error = "nothing on the level is walkable";
        return false;
    }
    // One area; the polygon flags carry one bit per area so that a query's area mask is its include flags.
    for (int i = 0; i < poly->npolys; ++i) {
        poly->areas[i] = NavMesh::WALKABLE_AREA;
        poly->flags[i] = static_cast<unsigned short>(1u << NavMesh::WALKABLE_AREA);
    }

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants these three in world units, so they come from the settings and not from the
    // cell counts in cfg.
    params.walkableHeight = settings.AgentHeight;
    params.walkableRadius = settings.AgentRadius;
    params.walkableClimb = settings.AgentMaxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // The arrays are copied into data, so the Recast objects may be freed on return. Detour
    // refuses more than 6 vertices per polygon and meshes of 65535 or more vertices.
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "packing the mesh for Detour failed";
        return false;
    }
    return true;
}

} // namespace Engine::Nav::Detail
