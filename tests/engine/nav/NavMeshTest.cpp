/*
 * Checks building the mesh from colliders, the queries on it, and the scene component that builds
 * it from a settings asset. NavTest's set-up has already built the 20 x 20 level when a test body
 * starts, so tests query that mesh directly, or change colliders or settings and build again. The
 * current mesh belongs to the engine context: a refused build leaves none, and an inner context
 * has its own. The surface tests clear that first mesh, point the content loader at a temporary
 * directory and let activating the component trigger the build.
 */
#include "engine/nav/NavMesh.h"

#include "../content/ContentFixtures.h"
#include "NavFixture.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/EngineContext.h"
#include "engine/core/PhaseHooks.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace NavTests {
namespace {

std::string ShippedContent() {
    const char* dir = std::getenv("CONTENT_DIR");
    return dir ? dir : "../content";
}

struct SampleCase {
    const char* Name;
    Vector3 Position;
    float MaxDistance;
    int AreaMask;
    bool Found;
};

class SamplePositionTest : public NavTest, public ::testing::WithParamInterface<SampleCase> {};

// The reach is a 3D distance to the walkable mesh, not to the box. From the wall's centre the
// nearest mesh is about 0.5 + 0.4 = 0.9 away, so 0.5 finds nothing and 1.5 does. Beside the level
// the mesh ends near 9.6: from x = 11.5 that is 1.9 away, within 3, while from 15 it is 5.4.
TEST_P(SamplePositionTest, FindsTheNearestPointOnlyWithinTheDistanceAndAreas) {
    const SampleCase& c = GetParam();
    NavMeshHit hit;
    ASSERT_EQ(NavMesh::SamplePosition(c.Position, hit, c.MaxDistance, c.AreaMask), c.Found);
    EXPECT_EQ(hit.Hit, c.Found);
    if (!c.Found) return;
    EXPECT_NEAR(hit.Position.y, 0, 0.15f) << "the mesh lies on the ground";
    EXPECT_LE(hit.Distance, c.MaxDistance);
    EXPECT_NEAR(hit.Distance, glm::distance(hit.Position, c.Position), 1e-4f);
    EXPECT_FALSE(InsideWall(hit.Position));
    EXPECT_EQ(hit.Mask, 1 << NavMesh::WALKABLE_AREA);
}

// The ground spans |x|, |z| < 10; walls and edges are eroded by the agent radius (0.4).
INSTANTIATE_TEST_SUITE_P(
    NavMesh, SamplePositionTest,
    ::testing::Values(SampleCase{"OnTheGround", {5, 0, 5}, 0.5f, NavMesh::ALL_AREAS, true},
                      SampleCase{"AboveTheGroundWithinReach", {5, 2.5f, 5}, 3, NavMesh::ALL_AREAS, true},
                      SampleCase{"AboveTheGroundOutOfReach", {5, 2.5f, 5}, 2, NavMesh::ALL_AREAS, false},
                      SampleCase{"BesideTheLevelWithinThreeUnits", {11.5f, 0, 0}, 3, NavMesh::ALL_AREAS, true},
                      SampleCase{"FarBesideTheLevel", {15, 0, 0}, 3, NavMesh::ALL_AREAS, false},
                      SampleCase{"InsideTheWallFootprintTooClose", {0, 0, 0}, 0.5f, NavMesh::ALL_AREAS, false},
                      SampleCase{"InsideTheWallFootprintInReach", {0, 0, 0}, 1.5f, NavMesh::ALL_AREAS, true},
                      SampleCase{"NoAreaInTheMask", {5, 0, 5}, 0.5f, 0, false}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST_F(NavTest, BuildMakesPolygonsFromStaticSolidCollidersOfTheLayersOnly) {
    EXPECT_TRUE(NavMesh::IsBuilt());
    EXPECT_GT(NavMesh::PolygonCount(), 0);

    // A moving body, a trigger and a collider of another layer are not walkable ground.
    GameObject* crate = Box("Crate", {15, 0.5f, 0}, {4, 1, 4});
    // These boxes stand beyond the ground's edge at 10, so a mesh found at their places could come
    // from nothing else.
    crate->AddComponent<Physics::Rigidbody>();
    Box("Trigger", {0, 0.5f, 15}, {4, 1, 4})->GetComponent<Physics::BoxCollider>()->SetIsTrigger(true);
    // Box puts the object on the level's layer; moving it one up takes it out of the build's mask.
    Box("Other", {-15, 0.5f, 0}, {4, 1, 4})->SetLayer(LEVEL_LAYER + 1);
    ASSERT_TRUE(NavMesh::Build(settings, 1 << LEVEL_LAYER));
    NavMeshHit hit;
    // Each point is on a box's top at y = 1; the ground's mesh edge is over 5 away, so a reach of
    // 1.5 cannot find that instead.
    for (const Vector3& p : {Vector3(15, 1, 0), Vector3(0, 1, 15), Vector3(-15, 1, 0)})
        EXPECT_FALSE(NavMesh::SamplePosition(p, hit, 1.5f, NavMesh::ALL_AREAS)) << p.x << " " << p.z;

    // A static box of the layer is: its top is walkable once it is in the mesh.
    Box("Step", {15, 0.5f, 0}, {4, 1, 4});
    ASSERT_TRUE(NavMesh::Build(settings, 1 << LEVEL_LAYER));
    ASSERT_TRUE(NavMesh::SamplePosition({15, 1, 0}, hit, 0.5f, NavMesh::ALL_AREAS));
    EXPECT_NEAR(hit.Position.y, 1, 0.15f);
}

TEST_F(NavTest, PathGoesAroundTheWallAndIsLongerThanTheStraightLine) {
    std::vector<Vector3> corners;
    bool complete = false;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -3}, {0, 0, 3}, NavMesh::ALL_AREAS, corners, &complete));
    EXPECT_TRUE(complete);
    ASSERT_GE(corners.size(), 3u) << "a straight line would cross the wall";
    EXPECT_GT(NavMesh::PathLength(corners), 10) << "around an end of the 8 m wall: 2 x 5 m at the least";
    // Each leg is sampled in steps of 5 percent, so a leg that crosses the wall is caught even
    // when its ends are outside.
    for (std::size_t i = 0; i + 1 < corners.size(); ++i)
        for (float t = 0; t <= 1; t += 0.05f)
            EXPECT_FALSE(InsideWall(glm::mix(corners[i], corners[i + 1], t))) << "segment " << i << " at " << t;

    // The vector still holds the first path here, so finding it empty afterwards shows that a
    // failed query clears its output.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -3}, {40, 0, 40}, NavMesh::ALL_AREAS, corners)) << "end off the mesh";
    EXPECT_TRUE(corners.empty());
}

TEST_F(NavTest, QueriesWithoutAMeshFindNothing) {
    NavMesh::Clear();
    EXPECT_FALSE(NavMesh::IsBuilt());
    EXPECT_EQ(NavMesh::PolygonCount(), 0);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, hit, 3, NavMesh::ALL_AREAS));
    std::vector<Vector3> corners;
    EXPECT_FALSE(NavMesh::CalculatePath({5, 0, 5}, {-5, 0, -5}, NavMesh::ALL_AREAS, corners));
}

// Break spoils one field of a good settings copy, and Field is the name the error must mention.
struct BadSettingsCase {
    const char* Field;
    std::function<void(NavMeshSettings&)> Break;
};

class BadSettingsTest : public NavTest, public ::testing::WithParamInterface<BadSettingsCase> {};

TEST_P(BadSettingsTest, RefuseTheBuildNamingTheAssetAndFieldAndDropTheOldMesh) {
    // A copy, so the fixture's settings stay intact; it keeps the asset name, which the error has
    // to quote.
    NavMeshSettings bad = settings;
    GetParam().Break(bad);
    testLog.Clear();
    // The mesh from SetUp exists until here, so IsBuilt turning false comes from this refused
    // build.
    EXPECT_FALSE(NavMesh::Build(bad, 1 << LEVEL_LAYER));
    EXPECT_FALSE(NavMesh::IsBuilt()) << "no stale mesh of the earlier settings stays";
    EXPECT_TRUE(testLog.Contains("\"test/NavMeshSettings\"", LogLevel::Error));
    EXPECT_TRUE(testLog.Contains(GetParam().Field, LogLevel::Error));
}

// CellSize appears twice: 0 is no size at all, while 0.001 is positive but would cut the 20 m
// ground into 20000 cells a side. The index in the case name keeps the two apart, as gtest needs
// unique names.
INSTANTIATE_TEST_SUITE_P(
    NavMesh, BadSettingsTest,
    ::testing::Values(BadSettingsCase{"CellSize", [](NavMeshSettings& s) { s.CellSize = 0; }},
                      BadSettingsCase{"CellHeight", [](NavMeshSettings& s) { s.CellHeight = NAN; }},
                      BadSettingsCase{"AgentMaxSlope", [](NavMeshSettings& s) { s.AgentMaxSlope = 90; }},
                      BadSettingsCase{"VertsPerPoly", [](NavMeshSettings& s) { s.VertsPerPoly = 7; }},
                      BadSettingsCase{"MaxAgents", [](NavMeshSettings& s) { s.MaxAgents = 0; }},
                      BadSettingsCase{"PlacementExtents", [](NavMeshSettings& s) { s.PlacementExtents.y = 0; }},
                      BadSettingsCase{"CellSize", [](NavMeshSettings& s) { s.CellSize = 0.001f; }}),
    [](const auto& param) { return std::string(param.param.Field) + std::to_string(param.index); });

TEST_F(NavTest, DroppingTheContextLeavesNoMeshCrowdOrHookBehind) {
    const int meshesBefore = NavMesh::LiveCount();
    const std::size_t hooksBefore = PhaseHooks::ProcessCount();
    {
        // Becomes the current context until the block closes, so the clock, ground and mesh are
        // set up again for it.
        EngineContext inner;
        Time::Reset(testClock);
        Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
        ASSERT_TRUE(NavMesh::Build(settings, 1 << LEVEL_LAYER));
        NavMeshAgent* a = Agent("A", {-5, 0, 5});
        Agent("B", {5, 0, 5});
        ASSERT_TRUE(a->SetDestination({5, 0, -5}));
        Run(0.5f);
        EXPECT_EQ(NavMesh::LiveCount(), meshesBefore + 2) << "the inner context's mesh and crowd";
    }
    EXPECT_EQ(NavMesh::LiveCount(), meshesBefore);
    EXPECT_EQ(PhaseHooks::ProcessCount(), hooksBefore);
    EXPECT_TRUE(NavMesh::IsBuilt()) << "the outer context's mesh is untouched";
}

// ---- the scene component and the settings asset --------------------------------------------------------

class NavSurfaceTest : public NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        // The mesh built by the base set-up goes away, so a true IsBuilt in these tests comes from
        // the surface.
        NavMesh::Clear();
        // Environment maps to 12, the number of LEVEL_LAYER, so a settings asset naming it picks
        // up the fixture's boxes.
        content.Write("config/Layers", R"json({"layers": {"Environment": 12}})json");
        Content::ContentLoader::SetRoot(content.Dir());
    }

    NavMeshSurface* Surface(std::shared_ptr<NavMeshSettings> asset) {
        GameObject* go = GameObject::Create("NavMesh");
        // Inactive while it is put together: the surface builds on activation, so Settings must be
        // in place before SetActive(true).
        go->SetActive(false);
        auto* surface = go->AddComponent<NavMeshSurface>();
        surface->Settings = std::move(asset);
        go->SetActive(true);
        return surface;
    }

    ContentFixtures::TempContent content;
};

const char* GOOD_SETTINGS = R"json({"type": "NavMeshSettings", "fields": {"Layers": ["Environment"]}})json";

TEST_F(NavSurfaceTest, BuildsOnceAtCreationFromItsSettingsAssetAndLogsTheBuild) {
    content.Write("data/nav/Settings", GOOD_SETTINGS);
    auto asset = Content::ContentLoader::LoadAsset<NavMeshSettings>("data/nav/Settings");
    ASSERT_NE(asset, nullptr);
    // Cleared after the load so that the count below sees the build's message and nothing from
    // loading.
    testLog.Clear();
    NavMeshSurface* surface = Surface(asset);
    EXPECT_TRUE(NavMesh::IsBuilt());
    EXPECT_TRUE(testLog.Contains("navigation mesh built in", LogLevel::Info));
    EXPECT_TRUE(testLog.Contains(std::to_string(NavMesh::PolygonCount()) + " polygons", LogLevel::Info));
    Run(0.1f);
    EXPECT_EQ(testLog.Count(LogLevel::Info), 1) << "one build per scene load, none per frame";

    SceneManager::DestroyImmediate(&surface->GetGameObject());
    EXPECT_FALSE(NavMesh::IsBuilt()) << "the mesh goes with the scene that built it";
}

TEST_F(NavSurfaceTest, UnusableSettingsAreErrorsNamingTheAssetAndField) {
    content.Write("data/nav/Broken", R"json({"type": "NavMeshSettings", "fields": {"CellSize": -1}})json");
    testLog.Clear();
    Content::ContentLoader::LoadAsset("data/nav/Broken");
    ASSERT_FALSE(Content::ContentLoader::LastErrors().empty());
    const std::string loadError = Content::ContentLoader::LastErrors()[0];
    EXPECT_NE(loadError.find("Broken"), std::string::npos) << loadError;
    EXPECT_NE(loadError.find("CellSize"), std::string::npos) << loadError;

    content.Write("data/nav/Unknown", R"json({"type": "NavMeshSettings", "fields": {"Layers": ["Nowhere"]}})json");
    // Cleared before both the load and the surface, so the expected error may come from either
    // step.
    testLog.Clear();
    Surface(Content::ContentLoader::LoadAsset<NavMeshSettings>("data/nav/Unknown"));
    EXPECT_FALSE(NavMesh::IsBuilt());
    EXPECT_TRUE(testLog.Contains("\"data/nav/Unknown\": Layers names the unknown layer \"Nowhere\"", LogLevel::Error));

    testLog.Clear();
    Surface(nullptr);
    EXPECT_FALSE(NavMesh::IsBuilt());
    EXPECT_TRUE(testLog.Contains("Settings names no settings asset", LogLevel::Error));
}

TEST_F(NavSurfaceTest, TheShippedSettingsBuildTheTestLevel) {
    // Replaces the temporary root that SetUp chose, so the asset is read from the shipped content.
    Content::ContentLoader::SetRoot(ShippedContent());
    auto shipped = Content::ContentLoader::LoadAsset<NavMeshSettings>("data/nav/NavMeshSettings");
    ASSERT_NE(shipped, nullptr);
    EXPECT_TRUE(shipped->Problems().empty());
    // The layers this asset names must include the one the fixture's boxes are on, or there would
    // be no ground to build from.
    Surface(shipped);
    EXPECT_TRUE(NavMesh::IsBuilt());
}

} // namespace
} // namespace NavTests
