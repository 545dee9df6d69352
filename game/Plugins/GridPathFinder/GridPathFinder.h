#pragma once
// A* over a box of cells, for flying movement through open space.
//
// The grid: counts (x, y, z) of cells, each empty, strong (passable at an extra cost) or blocked (never
// entered). The search:
// - moves go to the six face neighbours (x ± 1, y ± 1, z ± 1);
// - a move costs the squared integer distance between the two cells (1 for a face neighbour) plus the
//   extra cost of a strong cell entered; costs are 64-bit, so paths through many cells of 5e8 add up;
// - the heuristic is the squared integer distance to the goal. It overestimates, so the search leans
//   towards the goal and is not bound to find the cheapest path when costs are close; with extra costs
//   far above the grid's size (as in play) it goes round costly cells;
// - the open list is a binary heap ordered by estimate, then by heuristic (nearer the goal first), then
//   by cell index; a cell once expanded is never reopened;
// - the path is written goal first and start last; an unreachable goal gives the path to the last cell
//   expanded; a start or goal outside the grid gives an empty path.
// One grid is active at a time (per engine context); the search keeps its scratch between calls, so
// a search allocates only when a grid grows.
#include "Plugins/PriorityQueues/BinaryPriorityQueue.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace GridPathFinder {

/// Three integers: a cell's indices, or a grid's counts along x, y, z.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;
    bool operator==(const Vector3Int&) const = default;
};

enum class CellKind : std::uint8_t { Empty, Strong, Blocked };

/// The cells of one box, all empty when made.
class Grid {
public:
    /// Fails with an argument-out-of-range error naming "counts" when an axis has fewer than 1 cell.
    explicit Grid(const Vector3Int& counts);

    const Vector3Int& Counts() const { return _counts; }
    int CellCount() const { return static_cast<int>(_kinds.size()); }
    bool Contains(const Vector3Int& cell) const;

    /// Passable at `extraCost` (at least 0) on top of the move. Cells outside the grid are refused
    /// with an argument-out-of-range error naming "cell".
    void SetStrong(const Vector3Int& cell, std::int64_t extraCost);
    void SetEmpty(const Vector3Int& cell);
    /// Never entered by a path.
    void SetBlocked(const Vector3Int& cell);
    CellKind Kind(const Vector3Int& cell) const;
    /// The extra cost of entering the cell: a strong cell's, else 0.
    std::int64_t ExtraCost(const Vector3Int& cell) const;

    /// Row-major index, x fastest.
    int IndexOf(const Vector3Int& cell) const { return cell.x + _counts.x * (cell.y + _counts.y * cell.z); }
    Vector3Int CellAt(int index) const;
    CellKind KindAt(int index) const { return _kinds[static_cast<std::size_t>(index)]; }
    std::int64_t ExtraCostAt(int index) const { return _extraCosts[static_cast<std::size_t>(index)]; }

private:
    int Checked(const Vector3Int& cell) const;

    Vector3Int _counts;
    std::vector<CellKind> _kinds;
    std::vector<std::int64_t> _extraCosts;
};

/// One A* search's reusable state.
class PathSearch {
public:
    /// Replaces `path` with the cells of the path from `from` to `to` on `grid`, goal first.
    void FindPath(const Grid& grid, const Vector3Int& from, const Vector3Int& to, std::vector<Vector3Int>& path);
    /// Cells expanded by the last search.
    int ExpandedCount() const { return _expanded; }

private:
    struct OpenEntry {
        std::int64_t Estimate = 0;
        std::int64_t Heuristic = 0;
        int Index = 0;
        bool operator==(const OpenEntry&) const = default;
    };
    struct EstimateOrder {
        int operator()(const OpenEntry& a, const OpenEntry& b) const {
            if (a.Estimate != b.Estimate) return a.Estimate > b.Estimate ? 1 : -1;
            if (a.Heuristic != b.Heuristic) return a.Heuristic > b.Heuristic ? 1 : -1;
            return a.Index > b.Index ? 1 : (a.Index < b.Index ? -1 : 0);
        }
    };

    void BeginSearch(int cellCount);
    bool Seen(int index) const { return _seenStamp[static_cast<std::size_t>(index)] == _stamp; }
    bool Closed(int index) const { return _closedStamp[static_cast<std::size_t>(index)] == _stamp; }
    void Relax(const Grid& grid, int from, int to, const Vector3Int& toCell, const Vector3Int& goal);
    void WritePath(const Grid& grid, int end, std::vector<Vector3Int>& path) const;

    /// Cleared, not freed, between searches, so it keeps its capacity.
    PriorityQueues::BinaryPriorityQueue<OpenEntry, EstimateOrder> _open{EstimateOrder{}};
    std::vector<std::int64_t> _cost;
    std::vector<int> _parent;
    std::vector<std::uint32_t> _seenStamp;
    std::vector<std::uint32_t> _closedStamp;
    std::uint32_t _stamp = 0;
    int _expanded = 0;
};

/// The active grid and the searches over it.
class GridPathFinder {
public:
    /// Makes `grid` the one searched by GetPath (null: none).
    static void SetActiveGrid(std::shared_ptr<Grid> grid);
    static const std::shared_ptr<Grid>& ActiveGrid();
    /// The path between two cells of the active grid, goal first, into `path`; empty without an active grid.
    static void GetPath(const Vector3Int& from, const Vector3Int& to, std::vector<Vector3Int>& path);
    static std::vector<Vector3Int> GetPath(const Vector3Int& from, const Vector3Int& to);
};

} // namespace GridPathFinder
