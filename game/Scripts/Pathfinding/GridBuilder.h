#pragma once
// The play scene's 3D path grid: a box of cells laid over the level, scanned for colliders, and the
// conversion between world points and cells for path requests.
//
// Costs: every cell starts strong at SHELL_COST; the outer shell (first and last index on any axis)
// keeps it, so paths hug the inside of the box. An interior cell that overlaps a collider becomes strong
// at ENVIRONMENT_COST (its first collider on the "Environment" layer) or OTHER_COST (any other
// collider); one that overlaps nothing becomes empty. The costs dwarf the squared distances of the
// search's heuristic, so paths go round occupied cells whenever open cells lead on.
#include "Plugins/GridPathFinder/GridPathFinder.h"

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Collider;
class ILoadContext;
} // namespace Engine

namespace Pathfinding {

using GridPathFinder::Vector3Int;

class GridBuilder final : public Engine::Component {
public:
    static constexpr std::int64_t SHELL_COST = 500000000;
    static constexpr std::int64_t ENVIRONMENT_COST = 60000;
    static constexpr std::int64_t OTHER_COST = 50000;
    /// What SetNeighborsCost gives a cell.
    static constexpr std::int64_t NEIGHBOR_COST = 500;

    /// Makes the grid (every cell strong at SHELL_COST) and makes it the active one.
    void Build();
    /// Scans every interior cell with one box overlap and sets its cost (see the header comment).
    void ForceUpdateGrid();
    /// Whether a box of the cell's size at the cell's centre overlaps any collider (all layers).
    bool OverlapCheck(int x, int y, int z, const Engine::Vector3& cellSize);

    /// The centre of a cell.
    Engine::Vector3 GetWorldPos(int x, int y, int z) const;
    Engine::Vector3 GetWorldPos(const Vector3Int& cell) const { return GetWorldPos(cell.x, cell.y, cell.z); }
    /// The point moved into the box: each coordinate clamped to [offset, offset + size].
    Engine::Vector3 ClampInsideGrid(const Engine::Vector3& point) const;
    /// The cell nearest to a point: per axis rounded half to even, then limited to the grid.
    Vector3Int GetGridPos(const Engine::Vector3& point) const;
    /// Whether the cell overlapped a collider at the last scan.
    bool IsObstacle(int x, int y, int z) const;

    /// Replaces `pointPath` with the cell centres from the start's cell up to the cell before the goal's
    /// (the goal's own cell is left out; start and goal in one cell give an empty path).
    void Pathfinding(std::vector<Engine::Vector3>& pointPath, const Engine::Vector3& from, const Engine::Vector3& to);

    /// Rescans the interior one y layer per frame, over and over, until the builder is destroyed.
    void UpdateGrid();
    /// Obstacle flags of the eight neighbours in the x-y plane as bits: (x−1, y−1) 1, (x−1, y) 2,
    /// (x−1, y+1) 4, (x, y−1) 8, (x, y+1) 16, (x+1, y−1) 32, (x+1, y) 64, (x+1, y+1) 128.
    std::uint8_t GetNeighborsCount(int x, int y, int z) const;
    /// Makes a cell that is not strong strong at NEIGHBOR_COST (`cost` is not used).
    void SetNeighborsCost(int x, int y, int z, std::int64_t cost);

    const Engine::Vector3& GridSize() const { return _gridSize; }
    const Vector3Int& GridCount() const { return _gridCount; }
    const Engine::Vector3& GridOffset() const { return _gridOffset; }
    const Engine::Vector3& CellSize() const { return _cellSize; }
    /// The grid made by Build; null before.
    const std::shared_ptr<GridPathFinder::Grid>& Grid() const { return _grid; }

    /// Sets the box (tests and tools; content sets it in the scene).
    void SetBox(const Vector3Int& count, const Engine::Vector3& size, const Engine::Vector3& offset);

    static void Reflect(Engine::TypeBuilder<GridBuilder>& b);
    /// Content check: at least one cell on each axis, at most MAX_CELLS in all, and a size above 0.
    static void Check(const GridBuilder& builder, Engine::ILoadContext& ctx);
    /// Most cells the content may ask for (a scan of them takes seconds).
    static constexpr long long MAX_CELLS = 2000000;

private:
    std::size_t ObstacleIndex(int x, int y, int z) const;
    /// The scan rule for one interior cell.
    void UpdateCell(int x, int y, int z);
    void UpdateLayer(int y);
    Engine::Async::Task<void> UpdateGridLoop(Engine::CancellationToken token);

    Vector3Int _gridCount{1, 1, 1};
    Engine::Vector3 _gridSize{1, 1, 1};
    Engine::Vector3 _gridOffset{0, 0, 0};
    bool _showDebugGrid = false;

    std::vector<bool> _obstacles;
    Engine::Vector3 _cellSize{1, 1, 1};
    Engine::Vector3 _localOffset{0.5f, 0.5f, 0.5f};
    std::shared_ptr<GridPathFinder::Grid> _grid;
    std::array<Engine::Collider*, 1> _array{};
    std::vector<Vector3Int> _cellPath;
};

} // namespace Pathfinding
