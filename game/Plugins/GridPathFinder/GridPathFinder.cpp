/*
 * Runs A* searches over a box of cells whose kinds and extra costs sit in flat arrays under one
 * shared index. GetPath hands the context's active grid to that context's PathSearch. FindPath
 * takes a new stamp, seeds the start, then keeps dequeuing the lowest estimate and offering the
 * face neighbours to Relax, which records cost and parent; WritePath follows the parents back. The
 * scratch arrays outlive a search, so a slot's cost and parent count only while its seen stamp
 * equals the current one. Searches in one context share this scratch and must not overlap.
 */
#include "Plugins/GridPathFinder/GridPathFinder.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <string>

namespace GridPathFinder {

namespace {

/// Most cells one grid may hold (a 512³ box); a larger one would stall its allocation.
constexpr std::int64_t MAX_CELLS = std::int64_t{1} << 27;

std::string Text(const Vector3Int& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

std::int64_t SquaredDistance(const Vector3Int& a, const Vector3Int& b) {
    const std::int64_t dx = a.x - b.x;
    const std::int64_t dy = a.y - b.y;
    const std::int64_t dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

/// The active grid of the current engine context and the search that runs on it.
struct ActiveGridState {
    std::shared_ptr<Grid> Active;
    PathSearch Search;
};

// Looked up on each call, not cached, so the grid and the scratch follow whichever context is
// current.
ActiveGridState& State() { return Engine::EngineContext::Current().Get<ActiveGridState>(); }

} // namespace

Grid::Grid(const Vector3Int& counts) : _counts(counts) {
    // Widened before multiplying: 2048 cells on each axis make 2^33, which 32 bits would wrap to
    // 0. The limit also keeps every cell index within int.
    const std::int64_t cells = std::int64_t{counts.x} * counts.y * counts.z;
    if (counts.x < 1 || counts.y < 1 || counts.z < 1 || cells > MAX_CELLS)
        throw Engine::ArgumentOutOfRangeException("counts", Text(counts));
    _kinds.assign(static_cast<std::size_t>(cells), CellKind::Empty);
    _extraCosts.assign(static_cast<std::size_t>(cells), 0);
}

bool Grid::Contains(const Vector3Int& cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.z >= 0 && cell.x < _counts.x && cell.y < _counts.y && cell.z < _counts.z;
}

// IndexOf does no range check: in a grid 4 wide and 2 high, (4, 0, 0) would quietly become index
// 4, the cell (0, 1, 0).
int Grid::Checked(const Vector3Int& cell) const {
    if (!Contains(cell)) throw Engine::ArgumentOutOfRangeException("cell", Text(cell));
    return IndexOf(cell);
}

// Both arguments are checked before either array is written, so a refused call leaves the cell as
// it was.
void Grid::SetStrong(const Vector3Int& cell, std::int64_t extraCost) {
    const int index = Checked(cell);
    if (extraCost < 0) throw Engine::ArgumentOutOfRangeException("extraCost", std::to_string(extraCost));
    _kinds[static_cast<std::size_t>(index)] = CellKind::Strong;
    _extraCosts[static_cast<std::size_t>(index)] = extraCost;
}

void Grid::SetEmpty(const Vector3Int& cell) {
    const int index = Checked(cell);
    _kinds[static_cast<std::size_t>(index)] = CellKind::Empty;
    // Cleared so that ExtraCost answers 0 for a cell that was strong before.
    _extraCosts[static_cast<std::size_t>(index)] = 0;
}

void Grid::SetBlocked(const Vector3Int& cell) {
    const int index = Checked(cell);
    _kinds[static_cast<std::size_t>(index)] = CellKind::Blocked;
    _extraCosts[static_cast<std::size_t>(index)] = 0;
}

CellKind Grid::Kind(const Vector3Int& cell) const { return KindAt(Checked(cell)); }

std::int64_t Grid::ExtraCost(const Vector3Int& cell) const { return ExtraCostAt(Checked(cell)); }

// Inverse of IndexOf. With counts (4, 3, 2) a layer is 12 cells, so index 17 gives x = 17 % 4 = 1,
// y = 5 / 4 = 1, z = 17 / 12 = 1.
Vector3Int Grid::CellAt(int index) const {
    const int layer = _counts.x * _counts.y;
    return {index % _counts.x, (index % layer) / _counts.x, index / layer};
}

void PathSearch::FindPath(const Grid& grid, const Vector3Int& from, const Vector3Int& to,
                          std::vector<Vector3Int>& path) {
    path.clear();
    _expanded = 0;
    if (!grid.Contains(from) || !grid.Contains(to)) return;
    BeginSearch(grid.CellCount());
    const int start = grid.IndexOf(from);
    const int goal = grid.IndexOf(to);
    const std::int64_t startHeuristic = SquaredDistance(from, to);
    // No move leads into the start, so it is entered by hand: cost 0 for its neighbours to add to,
    // and parent -1, where WritePath stops.
    _seenStamp[static_cast<std::size_t>(start)] = _stamp;
    _cost[static_cast<std::size_t>(start)] = 0;
    _parent[static_cast<std::size_t>(start)] = -1;
    _open.Enqueue({startHeuristic, startHeuristic, start});

    // Tracks the latest cell expanded, whatever its distance to the goal, so WritePath has an end
    // even when the queue runs dry.
    int last = start;
    while (!_open.IsEmpty()) {
        const int current = _open.Dequeue().Index;
        if (Closed(current)) continue; // an entry left behind by a cheaper one
        _closedStamp[static_cast<std::size_t>(current)] = _stamp;
        ++_expanded;
        last = current;
        if (current == goal) break;
        const Vector3Int cell = grid.CellAt(current);
        const Vector3Int& counts = grid.Counts();
        const int layer = counts.x * counts.y;
        // Each bounds test guards its index step: in a row of 4, current + 1 from x = 3 would land
        // on x = 0 of the next row.
        if (cell.x > 0) Relax(grid, current, current - 1, {cell.x - 1, cell.y, cell.z}, to);
        if (cell.x + 1 < counts.x) Relax(grid, current, current + 1, {cell.x + 1, cell.y, cell.z}, to);
        if (cell.y > 0) Relax(grid, current, current - counts.x, {cell.x, cell.y - 1, cell.z}, to);
        if (cell.y + 1 < counts.y) Relax(grid, current, current + counts.x, {cell.x, cell.y + 1, cell.z}, to);
        if (cell.z > 0) Relax(grid, current, current - layer, {cell.x, cell.y, cell.z - 1}, to);
        if (cell.z + 1 < counts.z) Relax(grid, current, current + layer, {cell.x, cell.y, cell.z + 1}, to);
    }
    WritePath(grid, last, path);
}

void PathSearch::BeginSearch(int cellCount) {
    const auto cells = static_cast<std::size_t>(cellCount);
    // New slots get stamp 0, which no running search uses, so they read as unseen.
    if (_cost.size() < cells) {
        _cost.resize(cells);
        _parent.resize(cells);
        _seenStamp.resize(cells, 0);
        _closedStamp.resize(cells, 0);
    }
    _open.Clear();
    if (++_stamp == 0) { // after 2^32 searches the stamps wrap: start them again from clean arrays
        std::fill(_seenStamp.begin(), _seenStamp.end(), 0);
        std::fill(_closedStamp.begin(), _closedStamp.end(), 0);
        _stamp = 1;
    }
}

/// Offers the move from `from` into the face neighbour `to`.
void PathSearch::Relax(const Grid& grid, int from, int to, const Vector3Int& toCell, const Vector3Int& goal) {
    const CellKind kind = grid.KindAt(to);
    if (kind == CellKind::Blocked || Closed(to)) return;
    const std::int64_t move = 1 + (kind == CellKind::Strong ? grid.ExtraCostAt(to) : 0);
    const std::int64_t cost = _cost[static_cast<std::size_t>(from)] + move;
    const auto slot = static_cast<std::size_t>(to);
    // Seen is asked first because an unseen slot may hold a cost from an earlier search. An equal
    // cost keeps the first parent.
    if (Seen(to) && cost >= _cost[slot]) return;
    _seenStamp[slot] = _stamp;
    _cost[slot] = cost;
    _parent[slot] = from;
    const std::int64_t heuristic = SquaredDistance(toCell, goal);
    // A cheaper offer adds a second entry; its heuristic is the same, so its estimate is lower and
    // it is dequeued first. With the goal at (3, 0, 0), entering (1, 0, 0) from the origin queues
    // 1 + 4 = 5.
    _open.Enqueue({cost + heuristic, heuristic, to});
}

void PathSearch::WritePath(const Grid& grid, int end, std::vector<Vector3Int>& path) const {
    for (int index = end; index != -1; index = _parent[static_cast<std::size_t>(index)])
        path.push_back(grid.CellAt(index));
}

void GridPathFinder::SetActiveGrid(std::shared_ptr<Grid> grid) { State().Active = std::move(grid); }

// The reference is to the stored pointer itself, so a later SetActiveGrid in the same context
// changes what it shows.
const std::shared_ptr<Grid>& GridPathFinder::ActiveGrid() { return State().Active; }

void GridPathFinder::GetPath(const Vector3Int& from, const Vector3Int& to, std::vector<Vector3Int>& path) {
    ActiveGridState& state = State();
    if (!state.Active) {
        path.clear();
        return;
    }
    state.Search.FindPath(*state.Active, from, to, path);
}

std::vector<Vector3Int> GridPathFinder::GetPath(const Vector3Int& from, const Vector3Int& to) {
    std::vector<Vector3Int> path;
    GetPath(from, to, path);
    return path;
}

} // namespace GridPathFinder
