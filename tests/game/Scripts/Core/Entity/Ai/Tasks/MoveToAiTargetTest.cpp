// Walking to an AI target on a navigation mesh built at test time over a 40 x 40 floor.
#include "TaskFixture.h"

#include "engine/async/Scheduler.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/FrameLoop.h"

namespace {

using namespace TaskFixture;
using Bt::Status;

constexpr const char* VARS = R"([{"name": "AiTarget", "type": "IAiTarget"}])";
constexpr const char* MOVE = R"({"task": "MoveToAiTarget", "params": {"target": {"bb": "AiTarget"}, "speed": 3,
    "keepDistance": 0.1}})";

class MoveToAiTargetTest : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        Async::Scheduler::Install();
        GameObject* floor = GameObject::Create("Floor");
        floor->SetLayer(12);
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height at which the
        // agent and the far targets are placed.
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<Physics::BoxCollider>()->SetSize({40, 1, 40});
        // The mask holds the one bit of layer 12, the layer given to the floor above; with another
        // layer on the floor the two would no longer match.
        ASSERT_TRUE(Nav::NavMesh::Build(Nav::NavMeshSettings(), 1 << 12));
        navAgent = agent->AddComponent<Nav::NavMeshAgent>();
        navAgent->SetStoppingDistance(0.5f);
        FrameLoop::RunFrame(0.02f);
        ASSERT_TRUE(navAgent->IsOnNavMesh());
        Run(MOVE, VARS);
    }
    /// Ticks the tree and steps the crowd, frame by frame, until the task ends or `seconds` pass.
    Status RunFor(float seconds) {
        Status status = Status::Running;
        // The tree ticks before the crowd moves, so a returned status describes positions from
        // before the last frame step. One more frame still runs after the tick that ends the task.
        for (float t = 0; t < seconds && status == Status::Running; t += 0.02f) {
            status = Tick(0.02f);
            FrameLoop::RunFrame(0.02f);
        }
        return status;
    }
    Vector3 Position() const { return agent->GetTransform().Position(); }

    Nav::NavMeshAgent* navAgent = nullptr;
};

TEST_F(MoveToAiTargetTest, StartedWithinReachSucceedsWithoutMoving) {
    const Vector3 start = Position();
    // The offset 0.55 lies between the stopping distance 0.5 and the sum 0.5 + 0.1 = 0.6, so
    // success here needs keepDistance to be added to the agent's own distance. The template
    // argument is spelled out because deduction would give a pointer to PointTarget instead of the
    // declared interface.
    Set<std::shared_ptr<IAiTarget>>("AiTarget", TargetAt(start + Vector3(0.55f, 0, 0)));
    EXPECT_EQ(Tick(), Status::Success);
    EXPECT_FALSE(navAgent->HasPath()) << "no destination was asked for";
    FrameLoop::RunFrame(0.02f);
    EXPECT_LT(Math::Distance(Position(), start), 1e-4f);
    EXPECT_FLOAT_EQ(navAgent->Speed(), 3) << "the speed is set at start";
}

TEST_F(MoveToAiTargetTest, WalksToAFarTargetAndFollowsItWhenItMoves) {
    auto target = TargetAt({6, 0, 0});
    Set<std::shared_ptr<IAiTarget>>("AiTarget", target);
    // At speed 3, half a second covers at most 1.5 of the 6 units, so the walk must still be under
    // way.
    EXPECT_EQ(RunFor(0.5f), Status::Running);
    // The blackboard holds the same shared object, so the new point reaches the task without
    // writing the variable again.
    target->Point = {0, 0, 6};
    EXPECT_EQ(RunFor(15), Status::Success);
    EXPECT_LT(Math::Distance(Position(), target->Point), 0.5f + 0.1f + 0.05f);
    EXPECT_EQ(tree->Root().info(), "Seek AiTarget");
}

TEST_F(MoveToAiTargetTest, FailsWithoutAnActiveTargetOrAnEnabledAgentAndDropsThePathWhenStopped) {
    EXPECT_EQ(Tick(), Status::Failure) << "no target";

    auto target = TargetAt({8, 0, 8});
    Set<std::shared_ptr<IAiTarget>>("AiTarget", target);
    EXPECT_EQ(RunFor(0.2f), Status::Running);
    EXPECT_TRUE(navAgent->HasPath());
    tree->Stop();
    EXPECT_FALSE(navAgent->HasPath()) << "an interrupted walk drops its path";

    // The stopped tree is ticked again without a rebuild, and the walk begins anew.
    EXPECT_EQ(RunFor(0.1f), Status::Running);
    target->Active = false;
    EXPECT_EQ(Tick(), Status::Failure) << "an inactive target";

    target->Active = true;
    EXPECT_EQ(Tick(), Status::Running);
    navAgent->SetEnabled(false);
    EXPECT_EQ(Tick(), Status::Failure) << "a disabled agent";
}

} // namespace
