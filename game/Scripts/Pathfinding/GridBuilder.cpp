/*
 * Lays a box of cells over the level, marks those that overlap colliders, and answers path
 * requests given in world points. Build must run first: it derives the cell size and makes the
 * grid and the obstacle flags, which the scans then update together. A path request turns both
 * points into cells, searches, and turns the found cells back into their centres. The search is a
 * static call that is given no grid, so it relies on Build having made this one active.
 */
#include "Scripts/Pathfinding/GridBuilder.h"

#include "Scripts/Utils/Constants/Layers.h"

#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <string>

/// Three whole numbers, written [x, y, z].
template <>
struct Engine::FieldTraits<GridPathFinder::Vector3Int> {
    static constexpr bool HasReferences = false;
    static void Read(GridPathFinder::Vector3Int& f, const Json& v, ILoadContext& ctx) {
        // A number written as 2.0 is refused too, because it is stored as a float. On any error f
        // keeps its earlier value.
        if (!v.is_array() || v.size() != 3 ||
            !std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number_integer(); })) {
            ctx.Error("expected three whole numbers [x, y, z]");
            return;
        }
        // The bound makes the later narrowing to int exact: 1000000000 is below the 32-bit maximum
        // of 2147483647.
        const auto fits = [](const Json& e) {
            const long long n = e.get<long long>();
            return n >= -1000000000LL && n <= 1000000000LL;
        };
        if (!std::all_of(v.begin(), v.end(), fits)) {
            ctx.Error("numbers " + v.dump() + " are out of range");
            return;
        }
        f = {v[0].get<int>(), v[1].get<int>(), v[2].get<int>()};
    }
};

namespace Pathfinding {

namespace {

/// The nearest whole number, halves to the even neighbour.
long long RoundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) return static_cast<long long>(floor) + 1;
    if (fraction < 0.5) return static_cast<long long>(floor);
    // Exactly half way: 2.5 has the even floor 2 and stays 2, while 3.5 has the odd floor 3 and
    // becomes 4. Negative values work alike: -1.5 has floor -2 and gives -2.
    const auto below = static_cast<long long>(floor);
    return below % 2 == 0 ? below : below + 1;
}

// localOffset is the centre of cell 0, so a cell's centre scales to its own index. With
// localOffset 0.5 and cellSize 1, the point 3.0 on the border of cells 2 and 3 scales to 2.5 and
// goes to cell 2.
int GridAxis(float point, float localOffset, float cellSize, int count) {
    const double scaled = (static_cast<double>(point) - localOffset) / cellSize;
    // A quotient that is NaN or infinite has no defined integer conversion, so it becomes 0. The
    // count must be at least 1, or the clamp's bounds would cross.
    const long long rounded = std::isfinite(scaled) ? RoundHalfToEven(scaled) : 0;
    return static_cast<int>(std::clamp<long long>(rounded, 0, count - 1));
}

} // namespace

// Only stores the box. Call Build before the next scan or lookup, because the cell size, the grid
// and the flags still belong to the earlier box.
void GridBuilder::SetBox(const Vector3Int& count, const Engine::Vector3& size, const Engine::Vector3& offset) {
    _gridCount = count;
    _gridSize = size;
    _gridOffset = offset;
}

void GridBuilder::Build() {
    const bool counts = _gridCount.x >= 1 && _gridCount.y >= 1 && _gridCount.z >= 1 &&
                        static_cast<long long>(_gridCount.x) * _gridCount.y * _gridCount.z <= MAX_CELLS;
    // The comparisons with 0 also reject NaN; the isfinite tests are there for infinity, which is
    // above 0.
    const bool size = _gridSize.x > 0 && _gridSize.y > 0 && _gridSize.z > 0 && std::isfinite(_gridSize.x) &&
                      std::isfinite(_gridSize.y) && std::isfinite(_gridSize.z);
    if (!counts || !size) {
        Engine::Log::Error("GridBuilder \"" + GetGameObject().Name() + "\": the grid box needs 1 to " +
                           std::to_string(MAX_CELLS) +
                           " cells and a size above 0 on every axis; no path grid is built");
        // With no grid, scans return at once, IsObstacle answers false and Pathfinding gives an
        // empty path.
        _grid.reset();
        _obstacles.clear();
        return;
    }
    _obstacles.assign(static_cast<std::size_t>(_gridCount.x) * _gridCount.y * _gridCount.z, false);
    _cellSize = _gridSize / Engine::Vector3(_gridCount.x, _gridCount.y, _gridCount.z);
    // Half a cell in from the box's corner. A size of 10 over 5 cells gives cells of 2, and with
    // offset 0 the centres are 1, 3, 5, 7 and 9.
    _localOffset = _gridOffset + _cellSize * 0.5f;
    _grid = std::make_shared<GridPathFinder::Grid>(_gridCount);
    GridPathFinder::GridPathFinder::SetActiveGrid(_grid);
    // Interior cells start as costly as the shell and stay so until a scan reaches them.
    for (int z = 0; z < _gridCount.z; ++z)
        for (int y = 0; y < _gridCount.y; ++y)
            for (int x = 0; x < _gridCount.x; ++x) _grid->SetStrong({x, y, z}, SHELL_COST);
}

void GridBuilder::ForceUpdateGrid() {
    if (!_grid) return;
    // The first and last index are left out on every axis, so the shell keeps its cost. An axis
    // with fewer than 3 cells has no interior, and then nothing is scanned.
    for (int y = 1; y < _gridCount.y - 1; ++y) UpdateLayer(y);
}

void GridBuilder::UpdateLayer(int y) {
    for (int z = 1; z < _gridCount.z - 1; ++z)
        for (int x = 1; x < _gridCount.x - 1; ++x) UpdateCell(x, y, z);
}

void GridBuilder::UpdateCell(int x, int y, int z) {
    const bool overlapped = OverlapCheck(x, y, z, _cellSize);
    if (overlapped) {
        // The array has one slot, so when several colliders overlap the cell, the one the query
        // stored decides the cost.
        const bool environment = _array[0] && _array[0]->Layer() == Utils::Constants::Layers::EnvironmentLayer();
        _grid->SetStrong({x, y, z}, environment ? ENVIRONMENT_COST : OTHER_COST);
    } else {
        _grid->SetEmpty({x, y, z});
    }
    // Written together with the cost, so that IsObstacle matches the last scan.
    _obstacles[ObstacleIndex(x, y, z)] = overlapped;
}

bool GridBuilder::OverlapCheck(int x, int y, int z, const Engine::Vector3& cellSize) {
    // Cleared first, so a collider left from an earlier cell cannot be taken for this one's.
    _array[0] = nullptr;
    return Engine::Physics::OverlapBoxNonAlloc(GetWorldPos(x, y, z), cellSize * 0.5f, _array) > 0;
}

Engine::Vector3 GridBuilder::GetWorldPos(int x, int y, int z) const {
    return _localOffset + _cellSize * Engine::Vector3(x, y, z);
}

Engine::Vector3 GridBuilder::ClampInsideGrid(const Engine::Vector3& point) const {
    return glm::clamp(point, _gridOffset, _gridOffset + _gridSize);
}

Vector3Int GridBuilder::GetGridPos(const Engine::Vector3& point) const {
    return {GridAxis(point.x, _localOffset.x, _cellSize.x, _gridCount.x),
            GridAxis(point.y, _localOffset.y, _cellSize.y, _gridCount.y),
            GridAxis(point.z, _localOffset.z, _cellSize.z, _gridCount.z)};
}

std::size_t GridBuilder::ObstacleIndex(int x, int y, int z) const {
    // x runs fastest, then y, then z. With counts 4, 3 and 2, cell (1, 2, 1) is at 1 + 4 * (2 + 3
    // * 1) = 21. The cell must lie inside the grid.
    return static_cast<std::size_t>(x) + static_cast<std::size_t>(_gridCount.x) *
                                             (static_cast<std::size_t>(y) + static_cast<std::size_t>(_gridCount.y) * z);
}

bool GridBuilder::IsObstacle(int x, int y, int z) const {
    // Cells outside the grid count as free, which lets GetNeighborsCount ask beyond the border.
    if (!_grid || !_grid->Contains({x, y, z})) return false;
    return _obstacles[ObstacleIndex(x, y, z)];
}

void GridBuilder::Pathfinding(std::vector<Engine::Vector3>& pointPath, const Engine::Vector3& from,
                              const Engine::Vector3& to) {
    if (!_grid) {
        pointPath.clear();
        return;
    }
    const Vector3Int start = GetGridPos(ClampInsideGrid(from));
    const Vector3Int goal = GetGridPos(ClampInsideGrid(to));
    GridPathFinder::GridPathFinder::GetPath(start, goal, _cellPath);
    pointPath.clear();
    // The search result is read from back to front without its entry 0, the goal's cell. Testing i
    // > 1 also covers an empty result without computing a size below zero.
    for (std::size_t i = _cellPath.size(); i > 1; --i) pointPath.push_back(GetWorldPos(_cellPath[i - 1]));
}

void GridBuilder::UpdateGrid() { UpdateGridLoop(DestroyToken()).Forget(); }

Engine::Async::Task<void> GridBuilder::UpdateGridLoop(Engine::CancellationToken token) {
    // Without an interior y layer the inner loop would never reach its wait, and the outer loop
    // would spin forever within one frame.
    if (!_grid || _gridCount.y < 3) co_return;
    while (true) {
        for (int y = 1; y < _gridCount.y - 1; ++y) {
            co_await Engine::Async::NextFrame(token);
            // The grid is tested again after each wait, since a Build that rejects its box may
            // have dropped it meanwhile.
            if (_grid) UpdateLayer(y);
        }
    }
}

std::uint8_t GridBuilder::GetNeighborsCount(int x, int y, int z) const {
    std::uint8_t mask = 0;
    std::uint8_t bit = 1;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            if (IsObstacle(x + dx, y + dy, z)) mask |= bit;
            // The middle cell is skipped before this shift, so it uses up no bit. After the eighth
            // neighbour, 128 shifts to 256, which the cast cuts to 0.
            bit = static_cast<std::uint8_t>(bit << 1);
        }
    return mask;
}

void GridBuilder::SetNeighborsCost(int x, int y, int z, std::int64_t) {
    if (!_grid || !_grid->Contains({x, y, z})) return;
    // Strong cells keep their cost, so obstacles and the shell do not become cheaper. The next
    // scan of an interior cell overwrites what is set here.
    if (_grid->Kind({x, y, z}) != GridPathFinder::CellKind::Strong) _grid->SetStrong({x, y, z}, NEIGHBOR_COST);
}

void GridBuilder::Reflect(Engine::TypeBuilder<GridBuilder>& b) {
    b.Field("_gridCount", &GridBuilder::_gridCount)
        .Field("_gridSize", &GridBuilder::_gridSize)
        .Field("_gridOffset", &GridBuilder::_gridOffset)
        .Field("_showDebugGrid", &GridBuilder::_showDebugGrid);
}

void GridBuilder::Check(const GridBuilder& builder, Engine::ILoadContext& ctx) {
    // The product is tested only once every axis is at least 1; otherwise -2, -2 and 1 would pass
    // as 4 cells.
    const Vector3Int& n = builder._gridCount;
    if (n.x < 1 || n.y < 1 || n.z < 1) {
        Engine::FieldError(ctx, "_gridCount", "every axis needs at least one cell");
    } else if (static_cast<long long>(n.x) * n.y * n.z > MAX_CELLS) {
        Engine::FieldError(ctx, "_gridCount", "more than " + std::to_string(MAX_CELLS) + " cells");
    }
    const Engine::Vector3& s = builder._gridSize;
    Engine::CheckPositive(ctx, "_gridSize.x", s.x);
    Engine::CheckPositive(ctx, "_gridSize.y", s.y);
    Engine::CheckPositive(ctx, "_gridSize.z", s.z);
}

} // namespace Pathfinding
