// The play scene's path grid in the running game: the service builds and scans it in the sandbox's
// start phase over the level's colliders, and answers paths across the level that keep off its walls.
#include "game/HeadlessGameFixture.h"

#include "Scripts/Core/Entity/Head/AiJetHeadAdapter.h"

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
    EXPECT_GT(high.z, 90.5f) << "the boss room lies north of the arena";
    EXPECT_GT(high.y, 10) << "the air above the level, past the flyers' ceiling";

    const Vector3Int air = grid->GetGridPos({0, 6, 0});
    EXPECT_FALSE(grid->IsObstacle(air.x, air.y, air.z));
    const Vector3Int wall = grid->GetGridPos({-15, 1.5f, 70});
    EXPECT_TRUE(grid->IsObstacle(wall.x, wall.y, wall.z)) << "the north wall is scanned";
    const Vector3Int doorway = grid->GetGridPos({-1.49f, 5.5f, 70});
    EXPECT_FALSE(grid->IsObstacle(doorway.x, doorway.y, doorway.z))
        << "the boss room's doorway is open above the doors";

    // The jet boss's entry path runs from the boss room through its doorway into the arena, inside the grid,
    // so the searched paths that follow it start where it ends.
    for (const Vector3& point : Core::Entity::Head::AiJetHeadAdapter::BOSS_ENTRY_PATH)
        EXPECT_TRUE(point.x > low.x && point.y > low.y && point.z > low.z && point.x < high.x && point.y < high.y &&
                    point.z < high.z)
            << "entry point " << point.z << " inside the grid";
    Engine::Transform* spawn = nullptr;
    for (Engine::GameObject* object : Engine::SceneManager::AllObjects())
        if (object->Name() == "BossRoom") spawn = object->GetTransform().Find("BossSpawnPoint");
    ASSERT_NE(spawn, nullptr);
    EXPECT_GT(spawn->Position().z, 70) << "the boss waits behind the doors";
    EXPECT_LT(glm::distance(spawn->Position(), Core::Entity::Head::AiJetHeadAdapter::BOSS_ENTRY_PATH[0]), 4)
        << "the entry path starts above the boss's spawn point";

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
