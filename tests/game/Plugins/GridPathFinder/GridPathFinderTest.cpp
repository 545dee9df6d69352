// The grid A*: face moves, extra costs of strong cells in 64 bits, blocked cells, goal-first paths,
// the path to the last expanded cell when the goal cannot be reached, and grids refused or absent.
#include "Plugins/GridPathFinder/GridPathFinder.h"

#include "engine/core/Errors.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace GridPathFinder {
// Lives in the cell type's own namespace because GoogleTest finds PrintTo by argument-dependent
// lookup; failed comparisons of cells and of whole paths then show coordinates.
inline void PrintTo(const Vector3Int& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
} // namespace GridPathFinder

namespace {

using GridPathFinder::CellKind;
using GridPathFinder::Grid;
using GridPathFinder::PathSearch;
using GridPathFinder::Vector3Int;
using Path = std::vector<Vector3Int>;

// Leaves a space after each cell, the last one included, which the "-> " messages below rely on.
// An empty path gives an empty string.
std::string Describe(const Path& path) {
    std::string out;
    for (const Vector3Int& c : path)
        out += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.z) + ") ";
    return out;
}

// True when the axis differences add up to exactly 1: the same cell gives 0 and a diagonal step
// such as (0,0,0) to (1,1,0) gives 2, so both are refused.
bool FaceNeighbours(const Vector3Int& a, const Vector3Int& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) == 1;
}

/// What the path costs on `grid` by the search's own rule: 1 per move plus each strong cell entered.
std::int64_t CostOf(const Grid& grid, const Path& path) {
    std::int64_t cost = 0;
    // Paths run goal first, so stopping before the last entry leaves out the start, which is never
    // entered: nine cells count as eight moves.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) cost += 1 + grid.ExtraCost(path[i]);
    return cost;
}

/// Checks the shape every path has: goal (or end) first, start last, face steps, no blocked cell.
::testing::AssertionResult WellFormed(const Grid& grid, const Path& path, const Vector3Int& start) {
    // Must come first, since back() on an empty vector is undefined.
    if (path.empty()) return ::testing::AssertionFailure() << "empty path";
    if (!(path.back() == start))
        return ::testing::AssertionFailure() << "does not end at the start: " << Describe(path);
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        if (!FaceNeighbours(path[i], path[i + 1]))
            return ::testing::AssertionFailure() << "step " << i << " is no face move: " << Describe(path);
    // The start is left out here too, so only cells the path moves into are checked.
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        if (grid.Kind(path[i]) == CellKind::Blocked)
            return ::testing::AssertionFailure() << "enters a blocked cell: " << Describe(path);
    return ::testing::AssertionSuccess();
}

class GridPathFinderTest : public EngineTest {
protected:
    // The seeded cell would survive a search that returned without touching its output, so an
    // expected empty path also proves that the output was cleared.
    Path Find(const Grid& grid, const Vector3Int& from, const Vector3Int& to) {
        Path path{{9, 9, 9}}; // replaced, not appended to
        search.FindPath(grid, from, to, path);
        return path;
    }
    // Shared by all searches of one test, so a second Find also shows that nothing of the first
    // one leaks into it.
    PathSearch search;
};

// A 7 × 5 slice with a wall at x = 3 from y = 0 to 3 and a gap at y = 4; start (0, 0), goal (6, 0).
struct WallCase {
    const char* Name;
    // Extra cost of each of the four wall cells, paid on top of the move into it.
    std::int64_t WallCost;
    bool ThroughGap;
    std::int64_t ExpectedCost;
};

class GridWallTest : public GridPathFinderTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(GridWallTest, APathCrossesAWallOnlyWhenTheWallCostsLessThanTheWayRound) {
    Grid grid({7, 5, 1});
    for (int y = 0; y < 4; ++y) grid.SetStrong({3, y, 0}, GetParam().WallCost);
    // Straight through is 6 moves plus one wall cell; round by the gap is 4 up, 6 across and 4
    // down, 14 in all. A wall cost of 1 gives 7 and the path crosses; 60000 gives 60006 and it
    // goes round.
    const Path path = Find(grid, {0, 0, 0}, {6, 0, 0});
    ASSERT_TRUE(WellFormed(grid, path, {0, 0, 0}));
    EXPECT_EQ(path.front(), (Vector3Int{6, 0, 0})) << "goal first";
    bool gap = false;
    // With the grid one cell deep, (3, 4, 0) is the only way past x = 3 that is not wall, so
    // finding it in the path means the detour was taken.
    for (const Vector3Int& c : path) gap |= c == Vector3Int{3, 4, 0};
    EXPECT_EQ(gap, GetParam().ThroughGap) << Describe(path);
    EXPECT_EQ(CostOf(grid, path), GetParam().ExpectedCost) << Describe(path);
}

INSTANTIATE_TEST_SUITE_P(GridWalls, GridWallTest,
                         ::testing::Values(WallCase{"CheapWall", 1, false, 6 + 1},
                                           WallCase{"SceneryWall", 60000, true, 4 + 6 + 4}),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_F(GridPathFinderTest, CostsAddUpInSixtyFourBitsSoAPathOfManyShellCellsIsNotMistakenForACheapOne) {
    // Direct row: five cells of 5e8 (2.5e9, past a 32-bit total); the row above: seven cells of 1e8.
    Grid grid({7, 2, 1});
    // The direct row totals 2,500,000,006 with its 6 moves; a signed 32-bit sum would wrap to a
    // negative number and look cheapest. The row above totals 700,000,008 and must win.
    for (int x = 1; x <= 5; ++x) grid.SetStrong({x, 0, 0}, 500000000);
    for (int x = 0; x <= 6; ++x) grid.SetStrong({x, 1, 0}, 100000000);
    const Path path = Find(grid, {0, 0, 0}, {6, 0, 0});
    ASSERT_TRUE(WellFormed(grid, path, {0, 0, 0}));
    EXPECT_EQ(path.size(), 9u) << Describe(path);
    EXPECT_EQ(CostOf(grid, path), 8 + 7 * std::int64_t{100000000}) << Describe(path);
    // Skips the goal and the start, which both lie in row 0; the seven cells between them are the
    // upper row.
    for (std::size_t i = 1; i + 1 < path.size(); ++i)
        EXPECT_EQ(path[i].y, 1) << "over the row above: " << Describe(path);
}

TEST_F(GridPathFinderTest, AnUnreachableGoalGivesThePathToTheLastCellExpanded) {
    Grid corridor({5, 1, 1});
    // The goal is inside the grid but blocked, so the search still runs and ends at x = 3, the
    // last cell it could expand.
    corridor.SetBlocked({4, 0, 0});
    EXPECT_EQ(Find(corridor, {0, 0, 0}, {4, 0, 0}), (Path{{3, 0, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 0}}));

    // A goal walled in on all six sides in a 5³ box: every other open cell is expanded first.
    Grid box({5, 5, 5});
    const Vector3Int goal{2, 2, 2};
    for (const Vector3Int& wall : {Vector3Int{1, 2, 2}, Vector3Int{3, 2, 2}, Vector3Int{2, 1, 2}, Vector3Int{2, 3, 2},
                                   Vector3Int{2, 2, 1}, Vector3Int{2, 2, 3}})
        box.SetBlocked(wall);
    const Path path = Find(box, {0, 0, 0}, goal);
    ASSERT_TRUE(WellFormed(box, path, {0, 0, 0}));
    EXPECT_FALSE(path.front() == goal);
    // 125 cells less the six walls and the enclosed goal leave 118, the start included. The count
    // covers this search alone, not the corridor's before it.
    EXPECT_EQ(search.ExpandedCount(), 125 - 7) << "the search gives up only once every reachable cell is expanded";
}

TEST_F(GridPathFinderTest, StartEqualToGoalIsAOneCellPathAndACellOutsideTheGridAnEmptyOne) {
    Grid grid({4, 3, 2});
    EXPECT_EQ(Find(grid, {1, 1, 1}, {1, 1, 1}), (Path{{1, 1, 1}}));
    // Each pair puts one end outside on one axis, either below zero or at the size itself: in a
    // grid 4 wide, x = 4 is already one past the last cell.
    const std::vector<std::pair<Vector3Int, Vector3Int>> outside = {{{-1, 0, 0}, {1, 1, 1}},
                                                                    {{0, 0, 0}, {4, 0, 0}},
                                                                    {{0, 3, 0}, {1, 1, 1}},
                                                                    {{0, 0, 0}, {0, 0, -1}},
                                                                    {{0, 0, 2}, {0, 0, 0}}};
    for (const auto& [from, to] : outside)
        EXPECT_TRUE(Find(grid, from, to).empty()) << Describe({from}) << "-> " << Describe({to});
}

TEST_F(GridPathFinderTest, CellsOutsideTheGridNegativeCostsAndEmptyAxesAreRefusedByName) {
    Grid grid({2, 2, 2});
    // Pairs the parameter name the exception must carry with the call that provokes it. The
    // lambdas hold the grid by reference, so they all act on the one checked at the end.
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"counts",
         [] {
             Grid({0, 2, 2});
         }},
        {"counts",
         [] {
             Grid({2, -1, 2});
         }},
        {"cell",
         [&] {
             grid.SetStrong({2, 0, 0}, 5);
         }},
        {"cell",
         [&] {
             grid.SetEmpty({0, -1, 0});
         }},
        {"cell",
         [&] {
             grid.SetBlocked({0, 0, 2});
         }},
        {"cell",
         [&] {
             (void)grid.Kind({5, 5, 5});
         }},
        {"extraCost",
         [&] {
             grid.SetStrong({0, 0, 0}, -1);
         }},
    };
    for (const auto& [param, call] : calls) {
        try {
            call();
            // Reached only when the call did not throw; the failure is non-fatal, so the remaining
            // calls are still tried.
            ADD_FAILURE() << "no error for " << param;
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName, param);
        }
    }
    // The negative cost was aimed at this valid cell, so its kind shows that the cost is checked
    // before anything is written.
    EXPECT_EQ(grid.Kind({0, 0, 0}), CellKind::Empty) << "a refused call changes nothing";
}

// The active grid is static state that outlives a test: the first check needs none to be set, and
// the reset at the end restores that. The checks are EXPECTs, so a failing one does not skip the
// reset.
TEST_F(GridPathFinderTest, TheActiveGridAnswersPathsAndWithoutOneThePathIsEmpty) {
    EXPECT_TRUE(GridPathFinder::GridPathFinder::GetPath({0, 0, 0}, {1, 0, 0}).empty());
    auto grid = std::make_shared<Grid>(Vector3Int{3, 1, 1});
    GridPathFinder::GridPathFinder::SetActiveGrid(grid);
    EXPECT_EQ(GridPathFinder::GridPathFinder::GetPath({0, 0, 0}, {2, 0, 0}), (Path{{2, 0, 0}, {1, 0, 0}, {0, 0, 0}}));
    // Cuts the corridor through the test's own pointer, without setting the grid again; the start
    // is then the only cell expanded and the whole path.
    grid->SetBlocked({1, 0, 0});
    EXPECT_EQ(GridPathFinder::GridPathFinder::GetPath({0, 0, 0}, {2, 0, 0}), (Path{{0, 0, 0}}))
        << "the active grid is searched as it is now";
    GridPathFinder::GridPathFinder::SetActiveGrid(nullptr);
    EXPECT_TRUE(GridPathFinder::GridPathFinder::GetPath({0, 0, 0}, {2, 0, 0}).empty());
}

} // namespace
