#pragma once
// How a navigation mesh is built: one agent type, sized for the largest humanoid that walks on it, and the
// voxel grid Recast rasterises the level into. Lengths in metres, angles in degrees.
//
// Tuning rules:
// - Recast rounds the agent to whole cells: height and climb to CellHeight steps, the radius to CellSize
//   steps (up), so CellSize about half the radius keeps the mesh within a few centimetres of the true
//   clearance; a 60 m level at 0.2 m is 300 x 300 cells.
// - CellHeight below AgentMaxClimb / 2 keeps a step of that height climbable after rounding.
// - RegionMinSize (cells) drops walkable islands smaller than its square; RegionMergeSize merges regions
//   below its square into neighbours, giving fewer, larger polygons.
// - EdgeMaxError is in cells (1.1 to 1.5 keeps outlines close), DetailSampleDistance in cells and
//   DetailSampleMaxError in cell heights (the detail mesh follows the ground to that error).
#include "engine/core/Math.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Reflection.h"

#include <string>
#include <vector>

namespace Engine::Nav {

class NavMeshSettings : public Asset {
public:
    float CellSize = 0.2f;
    float CellHeight = 0.1f;
    /// The clearance an agent needs above the ground.
    float AgentHeight = 1.8f;
    /// Distance kept from walls and edges.
    float AgentRadius = 0.4f;
    /// Highest step walked up.
    float AgentMaxClimb = 0.4f;
    /// Steepest slope walked on.
    float AgentMaxSlope = 45;
    int RegionMinSize = 8;
    int RegionMergeSize = 20;
    /// Longest polygon edge along a wall.
    float EdgeMaxLength = 12;
    float EdgeMaxError = 1.3f;
    /// Most vertices of one polygon (3 to 6).
    int VertsPerPoly = 6;
    float DetailSampleDistance = 6;
    float DetailSampleMaxError = 1;
    /// Physics layers whose static solid colliders make the walkable geometry.
    std::vector<std::string> Layers{"Environment"};
    /// Most crowd agents at once; an agent enabled beyond it is not on the mesh.
    int MaxAgents = 128;
    /// Largest agent radius the crowd plans its neighbour search for.
    float MaxAgentRadius = 1;
    /// Half extents of the box searched for the nearest polygon when an agent attaches or takes a destination.
    Vector3 PlacementExtents{1, 2, 1};

    /// Each unusable field as "<field> <what is wrong>"; empty when the mesh can be built with them.
    std::vector<std::pair<std::string, std::string>> Problems() const;

    static void Reflect(TypeBuilder<NavMeshSettings>& b);
};

} // namespace Engine::Nav
