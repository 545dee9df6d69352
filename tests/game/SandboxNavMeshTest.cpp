// The sandbox's navigation mesh: built once when the play scene loads, from its Environment colliders, so
// that the AI spawn points stand on it, the cover boxes and the space beyond the walls are off it, and
// its two far spawn points are joined by a path.
#include "HeadlessGameFixture.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;
using Engine::Nav::NavMesh;
using Engine::Nav::NavMeshHit;

namespace {

class SandboxNavMeshTest : public HeadlessGameFixture {};

TEST_F(SandboxNavMeshTest, TheLevelLoadBuildsOneMeshThatTheSpawnPointsStandOn) {
    EnterSandbox();
    ASSERT_TRUE(NavMesh::IsBuilt());
    int builds = 0;
    for (const auto& entry : testLog.Entries())
        if (entry.Text.find("navigation mesh built in") != std::string::npos) ++builds;
    EXPECT_EQ(builds, 1);
    RunFrames(5);
    EXPECT_TRUE(NavMesh::IsBuilt());

    struct Probe {
        Vector3 Point;
        float Reach;
        bool OnMesh;
    };
    const Probe probes[] = {
        {{4, 0.1f, 8}, 3, true},        // the brawler's spawn point
        {{-4, 0.1f, 8}, 3, true},       // the rifleman's
        {{0, 0.1f, 16}, 3, true},       // the hungry head's
        {{-7, 0.75f, 11}, 0.3f, false}, // inside the left cover box
        {{35, 0, 0}, 3, false},         // beyond the east wall
        {{-1.49f, 0.1f, 82}, 3, true},  // the boss's spawn point in the boss room
        {{-12, 0.1f, 80}, 3, false},    // behind the north wall, beside the boss room
    };
    for (const Probe& p : probes) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(p.Point, hit, p.Reach, NavMesh::ALL_AREAS), p.OnMesh)
            << p.Point.x << ", " << p.Point.y << ", " << p.Point.z;
    }
    std::vector<Vector3> corners;
    bool complete = false;
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0.1f, 12}, {0, 0.1f, -12}, NavMesh::ALL_AREAS, corners, &complete));
    EXPECT_TRUE(complete) << "the additional spawn points north and south are joined";
    corners.clear();
    EXPECT_TRUE(NavMesh::CalculatePath({-1.49f, 0.1f, 82}, {0, 0.1f, 12}, NavMesh::ALL_AREAS, corners, &complete));
    EXPECT_TRUE(complete) << "a walking boss leaves its room through the doorway into the arena";
}

} // namespace
