// The play scene's path grid over real colliders: world points to cells (clamped into the box, halves to
// the even cell), the costs a scan gives, paths as cell centres from the start up to the cell before
// the goal, and a box that cannot make a grid.
#include "Scripts/GameTypes.h"
#include "Scripts/Pathfinding/GridBuilder.h"

#include "engine/content/ContentFixtures.h"
#include "engine/content/ContentLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GridPathFinder {
inline void PrintTo(const Vector3Int& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
} // namespace GridPathFinder

namespace {

using Engine::Vector3;
using GridPathFinder::CellKind;
using GridPathFinder::Vector3Int;
using Pathfinding::GridBuilder;

std::string Describe(const std::vector<Vector3>& points) {
    std::string out;
    for (const Vector3& p : points)
        out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + ") ";
    return out;
}

class GridBuilderTest : public EngineTest {
protected:
    void SetUp() override { Game::RegisterTypes(); }

    /// A grid builder of 1 m cells with its box's minimum corner at the origin.
    GridBuilder* MakeBuilder(const Vector3Int& count) {
        auto* builder = Engine::GameObject::Create("PathGrid")->AddComponent<GridBuilder>();
        builder->SetBox(count, Vector3(count.x, count.y, count.z), Vector3(0));
        return builder;
    }
    /// A static box collider on a named layer.
    static void Solid(const std::string& name, const Vector3& centre, const Vector3& size, const char* layer) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->SetLayer(Engine::LayerTable::Main().NameToLayer(layer));
        go->GetTransform().SetPosition(centre);
        go->AddComponent<Engine::Physics::BoxCollider>()->SetSize(size);
    }
};

TEST_F(GridBuilderTest, PointsMapToTheNearestCellWithHalvesToTheEvenOneAndOutsidePointsToTheSurface) {
    GridBuilder* grid = MakeBuilder({4, 4, 4});
    grid->Build();
    struct Case {
        Vector3 Point;
        Vector3Int Cell;
    };
    // Cell centres lie at 0.5, 1.5, 2.5, 3.5: a coordinate of 1 is half way between cells 0 and 1.
    const std::vector<Case> cases = {
        {{0.5f, 1.5f, 2.5f}, {0, 1, 2}},   // centres
        {{1, 2, 3}, {0, 2, 2}},            // halves: 0.5 → 0, 1.5 → 2, 2.5 → 2
        {{0, 0, 0}, {0, 0, 0}},            // near faces: −0.5 → 0
        {{4, 4, 4}, {3, 3, 3}},            // far faces of an even count: 3.5 → 4, the last cell is 3
        {{1.01f, 2.99f, 0.49f}, {1, 2, 0}} // off the halves
    };
    for (const Case& c : cases) EXPECT_EQ(grid->GetGridPos(c.Point), c.Cell) << Describe({c.Point});

    EXPECT_EQ(grid->ClampInsideGrid({-3, 9, 2}), Vector3(0, 4, 2)) << "outside points go to the nearest surface point";
    EXPECT_EQ(grid->GetGridPos(grid->ClampInsideGrid({-3, 9, 2})), (Vector3Int{0, 3, 2}));
    EXPECT_EQ(grid->GetWorldPos(1, 2, 3), Vector3(1.5f, 2.5f, 3.5f));

    GridBuilder* odd = MakeBuilder({3, 3, 3});
    odd->Build();
    EXPECT_EQ(odd->GetGridPos({3, 3, 3}), (Vector3Int{2, 2, 2})) << "an odd count's far face: 2.5 → 2";
}

TEST_F(GridBuilderTest, TheScanCostsInteriorCellsByWhatTheyOverlapAndLeavesTheShellAtItsBuildCost) {
    GridBuilder* grid = MakeBuilder({5, 4, 5});
    Solid("Rock", {1.5f, 1.5f, 1.5f}, Vector3(0.5f), "Environment");
    Solid("Crate", {3.5f, 2.5f, 3.5f}, Vector3(0.5f), "Objects");
    Solid("ShellRock", {0.5f, 0.5f, 0.5f}, Vector3(0.5f), "Environment");
    grid->Build();
    ASSERT_EQ(GridPathFinder::GridPathFinder::ActiveGrid(), grid->Grid()) << "the built grid is the active one";
    for (int i = 0; i < grid->Grid()->CellCount(); ++i) {
        ASSERT_EQ(grid->Grid()->KindAt(i), CellKind::Strong);
        ASSERT_EQ(grid->Grid()->ExtraCostAt(i), GridBuilder::SHELL_COST);
    }
    grid->ForceUpdateGrid();

    struct Case {
        Vector3Int Cell;
        CellKind Kind;
        std::int64_t Cost;
        bool Obstacle;
    };
    const std::vector<Case> cases = {
        {{1, 1, 1}, CellKind::Strong, GridBuilder::ENVIRONMENT_COST, true},
        {{3, 2, 3}, CellKind::Strong, GridBuilder::OTHER_COST, true},
        {{2, 1, 2}, CellKind::Empty, 0, false},
        {{3, 1, 3}, CellKind::Empty, 0, false},
        {{0, 0, 0}, CellKind::Strong, GridBuilder::SHELL_COST, false}, // shell: never scanned
        {{4, 2, 2}, CellKind::Strong, GridBuilder::SHELL_COST, false},
        {{2, 3, 2}, CellKind::Strong, GridBuilder::SHELL_COST, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid->Grid()->Kind(c.Cell), c.Kind) << testing::PrintToString(c.Cell);
        EXPECT_EQ(grid->Grid()->ExtraCost(c.Cell), c.Cost) << testing::PrintToString(c.Cell);
        EXPECT_EQ(grid->IsObstacle(c.Cell.x, c.Cell.y, c.Cell.z), c.Obstacle) << testing::PrintToString(c.Cell);
    }
    EXPECT_EQ(grid->GetNeighborsCount(2, 2, 3), 64) << "the crate lies at (x+1, y)";
    EXPECT_EQ(grid->GetNeighborsCount(2, 2, 1), 1) << "the rock lies at (x-1, y-1)";
}

TEST_F(GridBuilderTest, APathRunsFromTheStartCellToTheCellBeforeTheGoalAndRoundAWall) {
    // One interior layer (y = 1) of 5 × 3 cells; an environment wall at x = 3 over z = 1 and 2, open at z = 3.
    GridBuilder* grid = MakeBuilder({7, 3, 5});
    Solid("Wall", {3.5f, 1.5f, 2.0f}, {0.5f, 0.5f, 1.5f}, "Environment");
    grid->Build();
    grid->ForceUpdateGrid();
    ASSERT_TRUE(grid->IsObstacle(3, 1, 1) && grid->IsObstacle(3, 1, 2) && !grid->IsObstacle(3, 1, 3));

    std::vector<Vector3> path{Vector3(99)};
    grid->Pathfinding(path, {1.5f, 1.5f, 1.5f}, {5.5f, 1.5f, 1.5f});
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), Vector3(1.5f, 1.5f, 1.5f)) << "the start cell's centre comes first";
    EXPECT_NE(path.back(), Vector3(5.5f, 1.5f, 1.5f)) << "the goal's cell is left out: " << Describe(path);
    EXPECT_LT(glm::distance(path.back(), Vector3(5.5f, 1.5f, 1.5f)), 1.01f) << "the last point is next to it";
    EXPECT_EQ(path.size(), 8u) << "2 cells up to the gap, 4 across, 2 down, less the goal: " << Describe(path);
    for (const Vector3& p : path) {
        EXPECT_EQ(p.y, 1.5f) << "the shell costs more than any way round: " << Describe(path);
        EXPECT_FALSE(p.x == 3.5f && p.z < 3) << "through the wall: " << Describe(path);
    }

    grid->Pathfinding(path, {1.2f, 1.3f, 1.4f}, {1.7f, 1.6f, 1.9f});
    EXPECT_TRUE(path.empty()) << "start and goal in one cell: " << Describe(path);

    grid->Pathfinding(path, {-20, 1.5f, 1.5f}, {1.5f, 1.5f, 3.5f});
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), Vector3(0.5f, 1.5f, 1.5f)) << "a start outside the box is its nearest surface cell";
}

TEST_F(GridBuilderTest, ABoxWithoutCellsOrSizeLogsAndAnswersEveryPathEmpty) {
    GridBuilder* grid = MakeBuilder({4, 0, 4});
    grid->Build();
    grid->ForceUpdateGrid();
    EXPECT_TRUE(testLog.Contains("no path grid is built", Engine::LogLevel::Error));
    EXPECT_EQ(grid->Grid(), nullptr);
    std::vector<Vector3> path{Vector3(1)};
    grid->Pathfinding(path, {0.5f, 0.5f, 0.5f}, {3.5f, 0.5f, 3.5f});
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(grid->IsObstacle(1, 0, 1));

    grid->SetBox({2, 2, 2}, {2, 0, 2}, Vector3(0));
    testLog.Clear();
    grid->Build();
    EXPECT_TRUE(testLog.Contains("no path grid is built", Engine::LogLevel::Error)) << "a flat box is refused too";
}

TEST_F(GridBuilderTest, ContentThatCannotMakeAGridOrAWanderIsReportedByField) {
    ContentFixtures::TempContent content;
    struct Case {
        const char* Component;
        const char* Fields;
        const char* Field;
    };
    const std::vector<Case> cases = {
        {"GridBuilder", R"("_gridCount": [0, 4, 4], "_gridSize": [4, 4, 4])", "_gridCount"},
        {"GridBuilder", R"("_gridCount": [4, 4.5, 4], "_gridSize": [4, 4, 4])", "_gridCount"},
        {"GridBuilder", R"("_gridCount": [4, 4], "_gridSize": [4, 4, 4])", "_gridCount"},
        {"GridBuilder", R"("_gridCount": [2000, 2000, 2000], "_gridSize": [4, 4, 4])", "_gridCount"},
        {"GridBuilder", R"("_gridCount": [4, 4, 4], "_gridSize": [4, 0, 4])", "_gridSize"},
        {"FlyingAiMovementController", R"("_minWanderDistance": 5, "_maxWanderDistance": 5)", "_minWanderDistance"},
        {"FlyingAiMovementController", R"("_blockTimeToResetPath": 0)", "_blockTimeToResetPath"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = "templates/Broken" + std::to_string(n++);
        content.Write(path, std::string(R"({"name": "Broken", "components": [{"type": ")") + c.Component +
                                R"(", "fields": {)" + c.Fields + "}}]}");
        Engine::Content::ContentLoader::SetRoot(content.Dir());
        Engine::Content::ContentLoader::LoadTemplate(path);
        std::string errors;
        for (const auto& e : Engine::Content::ContentLoader::LastErrors()) errors += e + "\n";
        EXPECT_NE(errors.find(c.Field), std::string::npos) << c.Fields << " gave: " << errors;
        EXPECT_NE(errors.find("Broken"), std::string::npos) << "the error names the file: " << errors;
    }
}

} // namespace
