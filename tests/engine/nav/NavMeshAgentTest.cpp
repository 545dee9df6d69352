/*
 * Checks how agents join the crowd, take destinations and walk, on the level that NavFixture.h
 * builds. A typical test sets a destination, which yields a path at once, then calls Run to step
 * frames of game time, and reads back position, velocity and remaining distance. Run's callback
 * samples after each frame where a result must hold all along the way, such as keeping clear of
 * the wall. An agent that is disabled or off the mesh refuses destinations.
 */
#include "engine/nav/NavMeshAgent.h"

#include "NavFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace NavTests {
namespace {

struct DestinationCase {
    const char* Name;
    Vector3 Target;
    float StoppingDistance;
    bool Accepted;
};

class DestinationTest : public NavTest, public ::testing::WithParamInterface<DestinationCase> {};

TEST_P(DestinationTest, AnAcceptedDestinationIsReachedAndTheAgentStopsWithinItsStoppingDistance) {
    const DestinationCase& c = GetParam();
    NavMeshAgent* agent = Agent("Walker", {-6, 0, -6});
    agent->SetStoppingDistance(c.StoppingDistance);
    ASSERT_TRUE(agent->IsOnNavMesh());
    ASSERT_EQ(agent->SetDestination(c.Target), c.Accepted);
    EXPECT_FALSE(agent->PathPending());
    // 8 s is 480 frames, enough to walk the straight 12 m along z = -6, which stays clear of the
    // wall, and to brake.
    Run(8);
    if (!c.Accepted) {
        EXPECT_FALSE(agent->HasPath());
        EXPECT_EQ(agent->RemainingDistance(), 0);
        EXPECT_LT(FlatDistance(PositionOf(agent), {-6, 0, -6}), 0.01f) << "a refused destination moves nothing";
        return;
    }
    const float left = FlatDistance(PositionOf(agent), c.Target);
    EXPECT_LE(agent->RemainingDistance(), c.StoppingDistance + NavMeshAgent::ARRIVAL_TOLERANCE);
    // Measured to the target itself, with 0.3 of slack on either side: with a stopping distance of
    // 2 the agent may rest 1.7 to 2.3 away.
    EXPECT_LE(left, c.StoppingDistance + 0.3f) << "arrived";
    EXPECT_GE(left, c.StoppingDistance - 0.3f) << "and stopped at the stopping distance, not at the target";
    EXPECT_EQ(agent->DesiredVelocity(), Vector3(0)) << "arrival zeroes the desired velocity";
    EXPECT_LT(glm::length(agent->Velocity()), 0.05f) << "and the agent has braked";
    EXPECT_TRUE(agent->HasPath()) << "the destination is kept after arrival";
}

// The ground ends at 10 along x and z, so 40 is far outside it; the last case lies over walkable
// ground but 10 above it, too high to count as on the mesh.
INSTANTIATE_TEST_SUITE_P(NavMeshAgent, DestinationTest,
                         ::testing::Values(DestinationCase{"OnTheMesh", {6, 0, -6}, 0, true},
                                           DestinationCase{"WithAStoppingDistance", {6, 0, -6}, 2, true},
                                           DestinationCase{"OffTheMesh", {40, 0, 40}, 0, false},
                                           DestinationCase{"HighAboveTheMesh", {6, 10, -6}, 0, false}),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_F(NavTest, AnAgentEnabledOffTheMeshRefusesDestinationsAndReportsNoDistance) {
    NavMeshAgent* stranded = Agent("Stranded", {40, 0, 40});
    EXPECT_FALSE(stranded->IsOnNavMesh());
    EXPECT_FALSE(stranded->SetDestination({5, 0, 5}));
    EXPECT_EQ(stranded->RemainingDistance(), 0);
    EXPECT_EQ(stranded->Velocity(), Vector3(0));
    Run(0.2f);
    EXPECT_EQ(PositionOf(stranded), Vector3(40, 0, 40)) << "the crowd does not move an agent it does not hold";

    NavMeshAgent* disabled = Agent("Disabled", {5, 0, 5});
    disabled->SetEnabled(false);
    EXPECT_FALSE(disabled->IsOnNavMesh());
    EXPECT_FALSE(disabled->SetDestination({-5, 0, 5}));
}

TEST_F(NavTest, ManyDisableEnableCyclesReattachWithoutUsingUpTheCrowd) {
    settings.MaxAgents = 2;
    // The crowd limit comes in with the settings of a build, so the mesh is built again after the
    // change.
    ASSERT_TRUE(NavMesh::Build(settings, 1 << LEVEL_LAYER));
    NavMeshAgent* cycling = Agent("Cycling", {-5, 0, 5});
    // With two slots, a slot lost per cycle would run the crowd dry in the second cycle, long
    // before 50.
    for (int i = 0; i < 50; ++i) {
        cycling->SetEnabled(false);
        ASSERT_FALSE(cycling->IsOnNavMesh());
        cycling->SetEnabled(true);
        ASSERT_TRUE(cycling->IsOnNavMesh()) << "cycle " << i;
    }
    NavMeshAgent* other = Agent("Other", {5, 0, 5});
    EXPECT_TRUE(other->IsOnNavMesh()) << "cycles freed their crowd slots";
    EXPECT_FALSE(Agent("Third", {0, 0, 5})->IsOnNavMesh()) << "beyond MaxAgents";

    ASSERT_TRUE(cycling->SetDestination({5, 0, -5}));
    cycling->SetEnabled(false);
    cycling->SetEnabled(true);
    EXPECT_FALSE(cycling->HasPath()) << "disabling drops the path";
    Run(0.5f);
    EXPECT_LT(FlatDistance(PositionOf(cycling), {-5, 0, 5}), 0.01f);
    ASSERT_TRUE(cycling->SetDestination({5, 0, 5}));
    Run(1);
    EXPECT_GT(FlatDistance(PositionOf(cycling), {-5, 0, 5}), 1) << "a re-attached agent walks again";
}

TEST_F(NavTest, AMeshBuiltLaterAttachesAgentsEnabledBeforeIt) {
    // SetUp has already built a mesh, so it is dropped first to let the agent be enabled without
    // one.
    NavMesh::Clear();
    NavMeshAgent* early = Agent("Early", {5, 0, 5});
    EXPECT_FALSE(early->IsOnNavMesh());
    ASSERT_TRUE(NavMesh::Build(settings, 1 << LEVEL_LAYER));
    EXPECT_TRUE(early->IsOnNavMesh());
    NavMesh::Clear();
    EXPECT_FALSE(early->IsOnNavMesh());
    EXPECT_FALSE(early->SetDestination({-5, 0, 5}));
}

TEST_F(NavTest, RemainingDistanceFollowsThePathAroundTheWallAndResetPathStops) {
    NavMeshAgent* agent = Agent("Walker", {0, 0, -3});
    ASSERT_TRUE(agent->SetDestination({0, 0, 3}));
    // Read before a frame has run, so the path length is known as soon as the destination is set.
    // Rounding the wall near x = 4.4, z = -0.9 and 0.9 makes about 4.9 + 1.8 + 4.9 = 11.6 m.
    const float before = agent->RemainingDistance();
    EXPECT_GT(before, 10) << "along the path's corners around an end of the wall, not the straight 6 m";
    Run(1);
    const float later = agent->RemainingDistance();
    EXPECT_LT(later, before - 2) << "shrinks as the agent walks";
    EXPECT_GT(later, 0);

    agent->ResetPath();
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->RemainingDistance(), 0);
    EXPECT_EQ(agent->DesiredVelocity(), Vector3(0));
    // Resetting drops the path but the agent still has speed to lose, so it gets 1.5 s to brake
    // before its resting place is noted.
    Run(1.5f);
    const Vector3 stopped = PositionOf(agent);
    Run(0.5f);
    EXPECT_LT(FlatDistance(PositionOf(agent), stopped), 0.01f) << "a reset agent stays where it braked";
}

TEST_F(NavTest, AnAgentWalksAroundTheWallToItsFarSide) {
    NavMeshAgent* agent = Agent("Walker", {1, 0, -3});
    ASSERT_TRUE(agent->SetDestination({-1, 0, 3}));
    bool crossed = false;
    Run(10, [&] { crossed = crossed || InsideWall(PositionOf(agent)); });
    EXPECT_FALSE(crossed) << "never inside the wall box";
    EXPECT_LT(FlatDistance(PositionOf(agent), {-1, 0, 3}), 0.3f) << "reached the far side";
}

TEST_F(NavTest, TwoAgentsWalkingHeadOnAvoidEachOther) {
    NavMeshAgent* a = Agent("A", {-6, 0, 5});
    NavMeshAgent* b = Agent("B", {6, 0, 5});
    ASSERT_TRUE(a->SetDestination({6, 0, 5}));
    ASSERT_TRUE(b->SetDestination({-6, 0, 5}));
    float closest = 1e9f;
    Run(10, [&] { closest = std::min(closest, FlatDistance(PositionOf(a), PositionOf(b))); });
    EXPECT_GE(closest, 0.8f * (a->Radius() + b->Radius())) << "they passed each other without walking through";
    EXPECT_LT(FlatDistance(PositionOf(a), {6, 0, 5}), 0.3f);
    EXPECT_LT(FlatDistance(PositionOf(b), {-6, 0, 5}), 0.3f);
}

TEST_F(NavTest, AMoveByAnotherWarpsTheAgentWhichKeepsItsDestination) {
    NavMeshAgent* agent = Agent("Walker", {-6, 0, 6});
    ASSERT_TRUE(agent->SetDestination({-6, 0, -6}));
    Run(0.5f);
    agent->GetTransform().SetPosition({6, 0, 6});
    // One frame is enough for the crowd to see the outside change; the 0.2 below allows for a step
    // walked in that same frame.
    Run(FRAME);
    EXPECT_LT(FlatDistance(PositionOf(agent), {6, 0, 6}), 0.2f) << "the crowd took the new position";
    Run(10);
    EXPECT_LT(FlatDistance(PositionOf(agent), {-6, 0, -6}), 0.3f) << "and walked on to the same destination";

    // A rotation alone moves nothing.
    const Vector3 here = PositionOf(agent);
    agent->GetTransform().SetRotation(Math::Euler(0, 90, 0));
    Run(0.2f);
    EXPECT_LT(FlatDistance(PositionOf(agent), here), 0.05f);

    // A Warp off the mesh fails and takes the agent off it; the next one shows that it can still
    // be brought back.
    EXPECT_FALSE(agent->Warp({40, 0, 40}));
    EXPECT_FALSE(agent->IsOnNavMesh()) << "warped off the mesh";
    EXPECT_TRUE(agent->Warp({3, 0, 3}));
    EXPECT_LT(FlatDistance(PositionOf(agent), {3, 0, 3}), 0.01f);
}

TEST_F(NavTest, TheObjectTurnsTowardItsVelocityAtTheAngularSpeed) {
    NavMeshAgent* agent = Agent("Walker", {-6, 0, 6});
    agent->SetAngularSpeed(90);
    agent->GetTransform().SetRotation(Math::Euler(0, 180, 0)); // facing -z, walking toward +x
    ASSERT_TRUE(agent->SetDestination({6, 0, 6}));
    Quaternion last = agent->GetTransform().Rotation();
    float widestTurn = 0;
    // At 90 degrees per second a frame allows 1.5 degrees. The turn from -z to +x is 90 degrees
    // and takes about 1 s, so 3 s leaves time to finish it.
    Run(3, [&] {
        const Quaternion now = agent->GetTransform().Rotation();
        widestTurn = std::max(widestTurn, Math::Angle(last, now));
        last = now;
    });
    EXPECT_LE(widestTurn, 90 * FRAME + 0.01f) << "degrees per frame";
    const Vector3 forward = agent->GetTransform().Forward();
    EXPECT_GT(forward.x, 0.99f) << "faces its walk along +x";
}

TEST_F(NavTest, SpeedLimitsTheWalkAndTimeScaleZeroHaltsIt) {
    NavMeshAgent* agent = Agent("Walker", {-6, 0, 6});
    agent->SetSpeed(1.5f);
    // At 20 m/s² the agent reaches 1.5 m/s in under 0.1 s, so the 2 s run shows its full speed.
    agent->SetAcceleration(20);
    ASSERT_TRUE(agent->SetDestination({6, 0, 6}));
    float fastest = 0;
    Run(2, [&] { fastest = std::max(fastest, glm::length(agent->Velocity())); });
    EXPECT_GT(fastest, 1.4f);
    EXPECT_LE(fastest, 1.5f + 1e-3f);

    // Frames still run at scale 0, but no game time passes in them. The destination is kept, so
    // the walk resumes once the scale is 1 again.
    Time::SetTimeScale(0);
    const Vector3 paused = PositionOf(agent);
    Run(1);
    EXPECT_EQ(PositionOf(agent), paused) << "the crowd steps by game time";
    Time::SetTimeScale(1);
    Run(0.5f);
    EXPECT_GT(FlatDistance(PositionOf(agent), paused), 0.5f);
}

/// Sets its agent's destination from its per-frame callback, as a behaviour tree does.
class Steerer final : public Component {
public:
    NavMeshAgent* Target = nullptr;
    Vector3 Goal{0};
    void Update() override {
        // Set when there is no path yet, so later frames do not restart the walk.
        if (Target && !Target->HasPath()) Target->SetDestination(Goal);
    }
};

TEST_F(NavTest, ADestinationSetInAPerFrameCallbackMovesTheAgentThatFrame) {
    NavMeshAgent* agent = Agent("Walker", {-6, 0, 6});
    auto* steerer = agent->GetGameObject().AddComponent<Steerer>();
    steerer->Target = agent;
    steerer->Goal = {6, 0, 6};
    // A single frame: Update sets the destination and the same frame must already move the agent,
    // so x rises from -6.
    Run(FRAME);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_GT(PositionOf(agent).x, -6 + 1e-4f) << "the crowd steps after the callbacks of the frame";
}

} // namespace
} // namespace NavTests
