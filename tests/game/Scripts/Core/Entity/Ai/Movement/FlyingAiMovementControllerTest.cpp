// Flying movement in a small grid world: a hovering rigid body made from a template whose agent and
// controller carry their tuning as content, steered in the physics steps of a manual clock along paths
// of the path-finding service (built and scanned in its start phase).
#include "engine/content/ContentFixtures.h"
#include "game/Scripts/Db/FieldJson.h"

#include "Scripts/Core/Entity/Ai/Movement/FlyingAgent.h"
#include "Scripts/Core/Entity/Ai/Movement/FlyingAiMovementController.h"
#include "Scripts/Core/Services/PathfindingService.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Pathfinding/GridBuilder.h"

#include "engine/async/Scheduler.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace Engine;
using Core::Entity::Ai::Movement::AgentStatusType;
using Core::Entity::Ai::Movement::FlyingAgent;
using Core::Entity::Ai::Movement::FlyingAiMovementController;

// Fifty steps make one second of game time, which the timings below are counted in.
constexpr float STEP = 0.02f;

/// Answers every request with a fixed path and remembers where each one wanted to go.
class RecordingPathfindingService final : public Di::Implements<Core::Services::IPathfindingService> {
public:
    void GetPath(std::vector<Vector3>& result, const Vector3& start, const Vector3& end) override {
        Starts.push_back(start);
        Ends.push_back(end);
        // The end is given twice because the controller never flies to a path's last point; the
        // repeated point lets the jet actually reach the requested end.
        result = {start, end, end};
    }
    std::vector<Vector3> Starts;
    std::vector<Vector3> Ends;
};

// Fixture that loads one jet template and offers two worlds: GridWorld with the real path service
// over a scanned grid, and RecordingWorld with the fixed-path double. One of them must be called
// before Jet(), which hands the container to the controller.
class FlyingMovementTest : public EngineTest {
protected:
    void SetUp() override {
        // Component types have to be registered before the template is loaded, because the
        // template names them only as strings.
        Game::RegisterTypes();
        Async::Scheduler::Install();
        // StoppingDistance is compared with a squared distance: 0.09 means a waypoint counts as
        // reached within 0.3 m, the figure used throughout the checks.
        content.Write("templates/Jet", R"({"name": "Jet", "components": [
            {"type": "SphereCollider", "fields": {"Radius": 0.3}},
            {"type": "Rigidbody", "fields": {"Mass": 1}},
            {"type": "FlyingAgent", "fields": {"_rigidbody": {"ref": ""}, "CurrSpeed": 4, "IsFlying": true,
                                               "MaxFlyHeight": 10}},
            {"type": "FlyingAiMovementController", "fields": {"_agent": {"ref": ""}, "StoppingDistance": 0.09,
                "Speed": 4, "_blockTimeToResetPath": 1, "_minWanderDistance": 3, "_maxWanderDistance": 6}}]})");
        Content::ContentLoader::SetRoot(content.Dir());
        jetTemplate = Content::ContentLoader::LoadTemplate("templates/Jet");
        ASSERT_NE(jetTemplate, nullptr);
        // A template can load and still have reported errors, so the error list is checked too;
        // otherwise a field that was not applied would only show up as odd flight.
        ASSERT_TRUE(Content::ContentLoader::LastErrors().empty());
    }
    void TearDown() override {
        if (container) container->Dispose();
    }

    /// A world of 1 m cells, 12 × 8 × 12, from (−6, 0, −6): its interior spans (−5, 1, −5) to (5, 7, 5).
    /// The service builds and scans it in the first frame.
    void GridWorld() {
        auto* grid = GameObject::Create("PathGrid")->AddComponent<Pathfinding::GridBuilder>();
        grid->SetBox({12, 8, 12}, {12, 8, 12}, {-6, 0, -6});
        Di::ContainerBuilder builder;
        builder.Register<Core::Services::PathfindingService>().AsImplementedInterfaces().WithParameter(
            Handle<Pathfinding::GridBuilder>(grid));
        container = builder.Build();
        // The service does its building and scanning in the start phase, so no path may be
        // requested before this frame has run.
        FrameLoop::RunFrame(STEP);
        ASSERT_NE(grid->Grid(), nullptr) << "the start phase built the grid";
    }
    /// A scope whose path service is the recording stand-in.
    void RecordingWorld() {
        recorder = std::make_shared<RecordingPathfindingService>();
        Di::ContainerBuilder builder;
        builder.RegisterInstance(recorder).As<Core::Services::IPathfindingService>();
        container = builder.Build();
    }
    FlyingAiMovementController* Jet(const Vector3& position) {
        GameObject* jet = SceneManager::Instantiate(*jetTemplate);
        // The jet is placed before Created, so the controller is set up with the body already at
        // its starting point.
        jet->GetTransform().SetPosition(position);
        auto* controller = jet->GetComponent<FlyingAiMovementController>();
        controller->Created(*container);
        return controller;
    }
    static Vector3 Position(const FlyingAiMovementController* jet) { return jet->GetTransform().Position(); }
    /// Runs physics frames for `seconds`, keeping each point's nearest approach.
    void Fly(const FlyingAiMovementController* jet, float seconds, const std::vector<Vector3>& watch,
             std::vector<float>& nearest) {
        // Resize fills only newly added entries with infinity and leaves existing ones alone, so
        // repeated calls with the same vector go on narrowing the same minima.
        nearest.resize(watch.size(), std::numeric_limits<float>::infinity());
        for (float t = 0; t < seconds; t += STEP) {
            FrameLoop::RunFrame(STEP);
            for (std::size_t i = 0; i < watch.size(); ++i)
                nearest[i] = std::min(nearest[i], glm::distance(Position(jet), watch[i]));
        }
    }
    void RunFor(float seconds) {
        for (float t = 0; t < seconds; t += STEP) FrameLoop::RunFrame(STEP);
    }

    ContentFixtures::TempContent content;
    GameObject* jetTemplate = nullptr;
    std::shared_ptr<Di::Container> container;
    std::shared_ptr<RecordingPathfindingService> recorder;
};

TEST_F(FlyingMovementTest, ADestinationIsFlownCellByCellThroughTheGridAndTheLastPointIsLeftUnflown) {
    GridWorld();
    FlyingAiMovementController* jet = Jet({-3.5f, 2.5f, -3.5f});
    // Cells are counted from the corner (-6, 0, -6): the start is at -3.5 + 6 = 2.5, hence cell 2,
    // and the goal at 3.5 + 6 = 9.5, hence cell 9. Heights 2.5 and 4.5 give cells 2 and 4.
    jet->SetDestination({3.5f, 4.5f, 3.5f});
    ASSERT_EQ(jet->AgentStatus(), AgentStatusType::MoveByPath);
    const std::vector<Vector3> path = jet->Path();
    // 7 + 2 + 7 face moves from cell (2, 2, 2) to (9, 4, 9): 17 cells, less the goal's.
    ASSERT_EQ(path.size(), 16u);
    EXPECT_EQ(path.front(), Vector3(-3.5f, 2.5f, -3.5f));

    std::vector<float> nearest;
    float flown = 0;
    // Flown one step at a time so that the nearest approaches stop being recorded as soon as the
    // path ends; the 20 second limit keeps a jet that never arrives from looping forever.
    while (jet->AgentStatus() == AgentStatusType::MoveByPath && flown < 20) {
        Fly(jet, STEP, path, nearest);
        flown += STEP;
    }
    ASSERT_EQ(jet->AgentStatus(), AgentStatusType::Waiting) << "the path ends";
    EXPECT_TRUE(jet->Path().empty());
    // Ending a path leaves the index at 1, not 0. The next path is therefore begun at its second
    // point, which the manual path cases rely on.
    EXPECT_EQ(jet->PathIndex(), 1);
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        EXPECT_LT(nearest[i], 0.3f) << "waypoint " << i << " was reached (squared distance under 0.09)";
    // Neighbouring waypoints are 1 m apart and the jet stops within about 0.3 m of the last but
    // one, so it should stay about 0.7 m from the final point.
    EXPECT_GT(nearest.back(), 0.6f) << "the last point of the path is never flown to";
    EXPECT_LT(glm::distance(Position(jet), path[path.size() - 2]), 0.35f);
    // Makes sure the path ended by being flown and not by the watchdog, which would also leave the
    // jet waiting with an empty path.
    EXPECT_FALSE(testLog.Contains("Reset by block time"));
}

struct ManualCase {
    const char* Name;
    // Whether ResetPath runs before the path is set. It moves the index from its initial 0 to 1,
    // and with it the first point that is flown to.
    bool ResetFirst;
    std::vector<Vector3> Points;
    /// Which of the points the jet comes within 0.3 m of.
    std::vector<bool> Reached;
};

class ManualPathTest : public FlyingMovementTest, public ::testing::WithParamInterface<ManualCase> {};

TEST_P(ManualPathTest, AManualPathIsFlownFromTheIndexThePreviousPathLeft) {
    RecordingWorld();
    FlyingAiMovementController* jet = Jet({0, 3, 0});
    if (GetParam().ResetFirst) jet->ResetPath();
    jet->SetPathManually(GetParam().Points);
    EXPECT_EQ(jet->AgentStatus(), AgentStatusType::MoveByPath);
    std::vector<float> nearest;
    // Three seconds are ample: the longest case is two legs of 2 m, about one second at speed 4.
    Fly(jet, 3, GetParam().Points, nearest);
    EXPECT_EQ(jet->AgentStatus(), AgentStatusType::Waiting);
    for (std::size_t i = 0; i < GetParam().Points.size(); ++i)
        EXPECT_EQ(nearest[i] < 0.3f, GetParam().Reached[i]) << "point " << i << " nearest " << nearest[i];
    EXPECT_TRUE(recorder->Ends.empty()) << "a manual path asks the service nothing";
}

const std::vector<Vector3> THREE_POINTS = {{-2, 3, 0}, {-2, 3, 2}, {0, 3, 2}};

// Never reset, the jet starts at index 0 and reaches points 0 and 1. After a reset it heads
// straight for point 1 and passes point 0 at about 1.4 m, so that one stays unreached. With two
// points after a reset, index 1 is already the last point and nothing is flown.
INSTANTIATE_TEST_SUITE_P(Paths, ManualPathTest,
                         ::testing::Values(ManualCase{"NeverReset", false, THREE_POINTS, {true, true, false}},
                                           ManualCase{"ResetBefore", true, THREE_POINTS, {false, true, false}},
                                           ManualCase{
                                               "TwoPointsAfterReset", true, {{-2, 3, 0}, {-2, 3, 2}}, {false, false}}),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_F(FlyingMovementTest, AJetStuckOnAWaypointPastTheWatchdogTimeResetsAndWaits) {
    RecordingWorld();
    FlyingAiMovementController* jet = Jet({0, 3, 0});
    // Both speeds are cleared, the controller's and the agent's; the jet hovers where it is and
    // can never reach the second point.
    jet->Speed = 0;
    jet->Agent()->CurrSpeed = 0; // it cannot move on
    jet->SetPathManually({{0, 3, 0}, {4, 3, 0}, {4, 3, 4}});
    RunFor(0.2f);
    ASSERT_EQ(jet->PathIndex(), 1) << "the first point, where it stands, is reached at once";
    // Together with the run above this makes 0.9 s, just inside the one second watchdog; the 0.3 s
    // that follow bring it to 1.2 s and past it.
    RunFor(0.7f);
    EXPECT_EQ(jet->AgentStatus(), AgentStatusType::MoveByPath) << "still within the watchdog's second";
    EXPECT_FALSE(testLog.Contains("Reset by block time"));
    RunFor(0.3f);
    EXPECT_EQ(jet->AgentStatus(), AgentStatusType::Waiting);
    EXPECT_TRUE(jet->Path().empty());
    EXPECT_TRUE(testLog.Contains("Reset by block time"));
}

TEST_F(FlyingMovementTest, ASecondRequestWithinASecondIsIgnoredAndOneAfterItIsServed) {
    GridWorld();
    FlyingAiMovementController* jet = Jet({0.5f, 2.5f, 0.5f});
    jet->ResetPath();
    jet->SetDestination({-3.5f, 2.5f, 0.5f});
    const std::vector<Vector3> first = jet->Path();
    ASSERT_FALSE(first.empty());
    // Sent in the same frame as the first request and to a quite different goal, so that serving
    // it would visibly change the path.
    jet->SetDestination({3.5f, 5.5f, 3.5f});
    EXPECT_EQ(jet->Path(), first) << "blocked: the second request is dropped";
    // The block lasts one second: at 0.9 s it must still hold and at 1.1 s it must be gone.
    RunFor(0.9f);
    EXPECT_TRUE(jet->IsPathFindingBlocked());
    RunFor(0.2f);
    ASSERT_FALSE(jet->IsPathFindingBlocked()) << "a second of game time lifts the block";
    jet->SetDestination({3.5f, 5.5f, 3.5f});
    ASSERT_FALSE(jet->Path().empty());
    EXPECT_NE(jet->Path(), first);
    // The path leaves out the goal's own cell, so its last point is the centre of a neighbouring
    // cell, 1 m from the goal.
    EXPECT_LT(glm::distance(jet->Path().back(), Vector3(3.5f, 5.5f, 3.5f)), 1.01f);

    // The request just served has started a new block, which must run out before the next one can
    // be answered.
    RunFor(1.1f);
    jet->SetDestination({-20, 2.5f, 0.5f});
    EXPECT_FALSE(jet->Path().empty()) << "a point beyond the box is asked for at the box's surface";
    jet->ResetPath();
    // Without this wait the next request would be dropped as blocked, and the empty path would say
    // nothing about a destination in the jet's own cell.
    RunFor(1.1f);
    jet->SetDestination(Position(jet) + Vector3(0.1f, 0, 0));
    EXPECT_TRUE(jet->Path().empty()) << "a destination in its own cell gives no path";
    EXPECT_EQ(jet->AgentStatus(), AgentStatusType::Waiting);
}

struct HoverCase {
    const char* Name;
    float Height;
    bool Sinks;
};

class HoverTest : public FlyingMovementTest, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(HoverTest, AFlyingBodyHoldsItsHeightBelowTheCeilingSinksAboveItAndFallsOnceDisabled) {
    RecordingWorld();
    FlyingAiMovementController* jet = Jet({0, GetParam().Height, 0});
    // A tiny cruise speed leaves the jet practically still and is small enough to decay fully
    // within the second, where the exact check for 0 shows that it does not turn negative.
    jet->Agent()->CurrSpeed = 0.001f;
    RunFor(1);
    const float height = Position(jet).y;
    // The ceiling is the template's MaxFlyHeight of 10: a start at 3 is held to within 5 cm, one
    // at 14 must have lost over half a metre.
    if (GetParam().Sinks) EXPECT_LT(height, GetParam().Height - 0.5f);
    else EXPECT_NEAR(height, GetParam().Height, 0.05f);
    EXPECT_EQ(jet->Agent()->CurrSpeed, 0) << "the cruise speed decays to 0 and no further";

    jet->Disable();
    EXPECT_FALSE(jet->Agent()->IsFlying);
    // The points lie far above the body, so any steering that was still active would lift it,
    // while the check wants it lower.
    jet->SetPathManually({{0, 20, 0}, {0, 30, 0}, {0, 40, 0}});
    RunFor(0.5f);
    EXPECT_LT(Position(jet).y, height - 0.5f) << "a disabled controller steers nothing; the body falls";
}

INSTANTIATE_TEST_SUITE_P(Heights, HoverTest,
                         ::testing::Values(HoverCase{"BelowCeiling", 3, false}, HoverCase{"AboveCeiling", 14, true}),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_F(FlyingMovementTest, AWanderAsksForAPointBetweenTheWanderDistancesAndFallsBackToTheFarthestDraw) {
    RecordingWorld();
    FlyingAiMovementController* jet = Jet({0, 3, 0});
    // Each round waits 1.05 s, just over the one second block, so all eight wanders turn into
    // requests.
    for (int i = 0; i < 8; ++i) {
        jet->Wander();
        RunFor(1.05f);
    }
    ASSERT_EQ(recorder->Ends.size(), 8u) << "one request per wander once each block has passed";
    for (std::size_t i = 0; i < recorder->Ends.size(); ++i) {
        // Measured from the start of the same request, because the jet flies on between wanders
        // and no longer stands where it was created.
        const float distance = glm::distance(recorder->Ends[i], recorder->Starts[i]);
        EXPECT_GE(distance, 3) << "wander " << i;
        EXPECT_LE(distance, 6) << "wander " << i;
    }

    // Minimum equal to maximum: no draw inside the sphere lies that far, so the farthest one is flown to.
    FieldJson::Reader reader;
    // The limits are set through the field reader, as content would set them, on a jet that is
    // already running.
    reader.Apply(*jet, {{"_minWanderDistance", 4}, {"_maxWanderDistance", 4}});
    recorder->Starts.clear();
    recorder->Ends.clear();
    // The last round of the loop has already waited out the block, so this request is served
    // within the call and no frame needs to run.
    jet->Wander();
    ASSERT_EQ(recorder->Ends.size(), 1u);
    const float distance = glm::distance(recorder->Ends[0], recorder->Starts[0]);
    // The fallback must still give a real destination: not the jet's own position, and no farther
    // away than the maximum of 4.
    EXPECT_GT(distance, 0);
    EXPECT_LE(distance, 4);
}

} // namespace
