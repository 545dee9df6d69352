// The play scene's path grid in the running game: the service builds and scans it in the sandbox's
// start phase over the level's colliders, and answers paths across the level that keep off its walls.
#include "game/HeadlessGameFixture.h"

#include "Scripts/Core/Services/PathfindingService.h"
#include "Scripts/Pathfinding/GridBuilder.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector3;
using GridPathFinder::Vector3Int;

class PathfindingServiceTest : public HeadlessGameFixture {};

TEST_F(PathfindingServiceTest, TheSandboxGridCoversTheLevelAndPathsCrossItAboveTheGroundAndWalls) {
    EnterSandbox();
    auto grid = Sandbox()->Resolve<Pathfinding::GridBuilder>();
    auto service = Sandbox()->Resolve<Core::Services::IPathfindingService>();
    ASSERT_NE(grid->Grid(), nullptr) << "built in the start phase";
    EXPECT_EQ(GridPathFinder::GridPathFinder::ActiveGrid(), grid->Grid());
    const Vector3 low = grid->GridOffset();
    const Vector3 high = grid->GridOffset() + grid->GridSize();
    EXPECT_LT(low.x, -30.5f);
    EXPECT_LT(low.z, -30.5f);
    EXPECT_GT(high.x, 30.5f);
    EXPECT_GT(high.z, 30.5f);
    EXPECT_GT(high.y, 10) << "the air above the level, past the flyers' ceiling";

    const Vector3Int air = grid->GetGridPos({0, 6, 0});
    EXPECT_FALSE(grid->IsObstacle(air.x, air.y, air.z));
    const Vector3Int wall = grid->GetGridPos({0, 1.5f, 29.9f});
    EXPECT_TRUE(grid->IsObstacle(wall.x, wall.y, wall.z)) << "the north wall is scanned";

    std::vector<Vector3> path;
    service->GetPath(path, {-20, 4, -20}, {20, 4, 20});
    ASSERT_GT(path.size(), 10u);
    for (const Vector3& p : path) {
        const Vector3Int cell = grid->GetGridPos(p);
        EXPECT_FALSE(grid->IsObstacle(cell.x, cell.y, cell.z))
            << "through an occupied cell at " << p.x << ", " << p.y << ", " << p.z;
        EXPECT_GT(p.y, 0) << "above the ground";
    }
}

} // namespace
