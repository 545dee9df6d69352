#pragma once
// The navigation mesh of the current engine context: built once per scene load from the level's static
// geometry (NavMeshSurface does it), then only queried. Its crowd moves the NavMeshAgent components.
//
// Rules every call shares:
// - One mesh at a time; Build replaces it, and every enabled agent re-attaches to the new one at its
//   object's position. Clear drops it; agents are then not on the mesh.
// - Walkable geometry: the enabled, solid (not trigger) colliders without a rigidbody whose layer is in
//   the build's layer mask: boxes, meshes, spheres and capsules (the last two as coarse polyhedra).
// - Areas: the mesh has one area, 0 ("Walkable"); an area mask has bit n set for area n and ALL_AREAS
//   takes every area. A query with a mask that takes no area of the mesh finds nothing.
// - Queries never throw: without a mesh they find nothing.
// - The mesh, its query object and its crowd live in the engine context and go with it.
#include "engine/core/Math.h"

#include <limits>
#include <vector>

namespace Engine::Nav {

class NavMeshSettings;

/// The result of SamplePosition.
struct NavMeshHit {
    /// The nearest point on the mesh.
    Vector3 Position{0};
    /// Distance from the sampled point to Position; infinity when nothing was found.
    float Distance = std::numeric_limits<float>::infinity();
    /// The area mask of the polygon found (one bit).
    int Mask = 0;
    bool Hit = false;
};

class NavMesh {
public:
    static constexpr int ALL_AREAS = -1;
    static constexpr int WALKABLE_AREA = 0;

    /// Builds from the scene's static colliders on the layers of `layerMask`. False, with an error naming
    /// the settings asset, the field or the reason, when the settings are unusable or nothing is walkable;
    /// the previous mesh is then dropped.
    static bool Build(const NavMeshSettings& settings, int layerMask);
    /// Builds from world-space triangles (three vertex indices each), as Build does.
    static bool Build(const NavMeshSettings& settings, const std::vector<Vector3>& vertices,
                      const std::vector<int>& triangles);
    /// World-space triangles of the static solid colliders on the layers of `layerMask`.
    static void CollectGeometry(int layerMask, std::vector<Vector3>& vertices, std::vector<int>& triangles);
    /// Drops the mesh and its crowd.
    static void Clear();
    static bool IsBuilt();
    /// Polygons of the mesh; 0 without one.
    static int PolygonCount();

    /// Finds the nearest point on the mesh of the areas in `areaMask`; true when it lies within
    /// `maxDistance` of `position`.
    static bool SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance, int areaMask);
    /// The corners of the shortest path from `from` to `to` (each first moved to the nearest point of the
    /// mesh within the settings' placement extents), start and end included. False, with no corners, when
    /// either end is off the mesh or no path joins them; a path to the nearest reachable point when the end
    /// lies on a separate island (then `complete` is false).
    static bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, std::vector<Vector3>& corners,
                              bool* complete = nullptr);
    /// Length of the polyline through `corners`.
    static float PathLength(const std::vector<Vector3>& corners);

    /// Detour meshes and crowds alive in the process, over every engine context (0 once every context is dropped).
    static int LiveCount();
};

} // namespace Engine::Nav
