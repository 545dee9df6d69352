// The AI's condition tasks: target activity, the "visible" (in fact: lost) range check, sight with its
// awareness radius, view cone and walls, and what an empty target variable answers.
#include "TaskFixture.h"

#include "engine/physics/BoxCollider.h"

namespace {

using namespace TaskFixture;
using Bt::Status;

// Builds a small tree from JSON with one condition task as its root, puts a target on the
// blackboard and ticks the tree to read the condition's answer. Run comes first in each test,
// since it supplies the variables that Set and Get then use by name. The sight tests share one
// agent, configured in the derived fixture's SetUp, and vary the target's point, its activity and
// the walls.
constexpr const char* TARGET_VARS = R"([{"name": "AiTarget", "type": "IAiTarget"}, {"name": "Lost", "type": "bool"}])";

class ConditionTasksTest : public TaskTest {};

TEST_F(ConditionTasksTest, TheVisibleConditionIsTrueOnlyBeyondMaxSeenDistanceAndWritesLoseTarget) {
    Run(R"({"task": "AiTargetIsVisibleCondition", "params": {"AiTarget": {"bb": "AiTarget"}, "MaxSeenDistance": 10,
        "LoseTarget": {"bb": "Lost"}}})",
        TARGET_VARS);
    struct Case {
        const char* name;
        float distance;
        Status expected;
    };
    // The comparison is strict: with a limit of 10, a target at 10.0 is still not lost, while one
    // at 10.5 is.
    const Case cases[] = {
        {"inside", 9.0f, Status::Failure},
        {"exactly at the distance is not lost", 10.0f, Status::Failure},
        {"beyond", 10.5f, Status::Success},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the opposite of the expected answer, so a task that wrote nothing would be
        // noticed. At 9.0 the variable begins as true and has to end as false.
        Set("Lost", c.expected == Status::Failure);
        Set<std::shared_ptr<IAiTarget>>("AiTarget", TargetAt({c.distance, 0, 0}));
        EXPECT_EQ(Tick(), c.expected);
        EXPECT_EQ(Get<bool>("Lost"), c.expected == Status::Success) << "the answer is written to LoseTarget";
    }
}

TEST_F(ConditionTasksTest, AnEmptyTargetVariableMakesEveryTargetConditionFalse) {
    // The limits are wide enough to let a real target pass: nearly any distance exceeds 0, and 100
    // is a large awareness radius. The failures therefore come from the empty variable.
    const char* roots[] = {
        R"({"task": "AiTargetIsActiveCondition", "params": {"AiTarget": {"bb": "AiTarget"}}})",
        R"({"task": "AiTargetIsVisibleCondition", "params": {"AiTarget": {"bb": "AiTarget"}, "MaxSeenDistance": 0,
            "LoseTarget": {"bb": "Lost"}}})",
        R"({"task": "CanSeeAiTarget", "params": {"target": {"bb": "AiTarget"}, "awarnessDistance": 100}})",
    };
    for (const char* root : roots) {
        SCOPED_TRACE(root);
        Run(root, TARGET_VARS);
        // With a target present, a Failure writes false, as the range test shows, so a value that
        // is still true proves that the task left it alone.
        Set("Lost", true);
        EXPECT_EQ(Tick(), Status::Failure);
        EXPECT_TRUE(Get<bool>("Lost")) << "nothing is written without a target";
    }
}

TEST_F(ConditionTasksTest, ATargetIsActiveWhileItsEntityMayBePursued) {
    Run(R"({"task": "AiTargetIsActiveCondition", "params": {"AiTarget": {"bb": "AiTarget"}}})", TARGET_VARS);
    auto target = TargetAt({1, 0, 0});
    Set<std::shared_ptr<IAiTarget>>("AiTarget", target);
    EXPECT_EQ(Tick(), Status::Success);
    // The same object stays on the blackboard and only its state changes, so the condition has to
    // ask the target anew at each tick.
    target->Active = false;
    EXPECT_EQ(Tick(), Status::Failure);
}

class CanSeeAiTargetTest : public ConditionTasksTest {
protected:
    void SetUp() override {
        ConditionTasksTest::SetUp();
        // The agent stands at the origin looking along +Z; awareness 3, range 20, cone 70 degrees, walls on
        // the Environment layer (12) only.
        Run(R"({"task": "CanSeeAiTarget", "params": {"target": {"bb": "AiTarget"}, "maxDistance": 20,
            "envMask": 4096, "awarnessDistance": 3, "viewAngle": 70, "offset": [0, 0.5, 0]}})",
            TARGET_VARS);
    }
    // The box is wide and high but thin along Z, so it stands across the line between the agent
    // and a target ahead of or behind it.
    void Wall(Vector3 at, int layer) {
        GameObject* wall = GameObject::Create("Wall");
        wall->SetLayer(layer);
        wall->GetTransform().SetPosition(at);
        wall->AddComponent<Physics::BoxCollider>()->SetSize({4, 4, 0.2f});
    }
    Status SeeAt(Vector3 point) {
        Set<std::shared_ptr<IAiTarget>>("AiTarget", TargetAt(point));
        return Tick();
    }
};

TEST_F(CanSeeAiTargetTest, SeesInsideTheConeAndRangeOrWithinAwarenessFromBehind) {
    struct Case {
        const char* name;
        Vector3 point;
        Status expected;
    };
    // The points to the side are about 10 units away, within range, so only the angle decides. The
    // view angle of 70 counts from the forward axis to each side: 60 degrees passes and 80 does
    // not, whereas a cone 70 degrees wide in total would end at 35. Behind the agent, 2.5 lies
    // within the awareness of 3 and 5 does not. Straight ahead, 21 exceeds the range of 20.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, Status::Success},
        {"60 degrees aside", {8.66f, 0, 5}, Status::Success},
        {"80 degrees aside", {9.85f, 0, 1.74f}, Status::Failure},
        {"behind, beyond awareness", {0, 0, -5}, Status::Failure},
        {"behind, within awareness", {0, 0, -2.5f}, Status::Success},
        {"ahead, beyond range", {0, 0, 21}, Status::Failure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SeeAt(c.point), c.expected);
    }
}

TEST_F(CanSeeAiTargetTest, NeverSeesThroughAWallOnTheMaskButThroughOtherLayers) {
    Wall({0, 0, -1.25f}, 0);
    EXPECT_EQ(SeeAt({0, 0, -2.5f}), Status::Success) << "a wall on a layer outside envMask hides nothing";
    // The first wall stays where it is, so the layer of this second one is what changes the
    // answer. envMask 4096 is 1 << 12, which takes in layer 12 and leaves out layer 0.
    Wall({0, 0, -1.5f}, 12);
    EXPECT_EQ(SeeAt({0, 0, -2.5f}), Status::Failure) << "awareness skips the cone, not the wall";
}

TEST_F(CanSeeAiTargetTest, AnInactiveTargetIsNotSeenAndTheLabelNamesTheVariable) {
    auto target = TargetAt({0, 0, 5});
    // The point is straight ahead and well within range, so inactivity is the one reason left for
    // not seeing it.
    target->Active = false;
    Set<std::shared_ptr<IAiTarget>>("AiTarget", target);
    EXPECT_EQ(Tick(), Status::Failure);
    EXPECT_EQ(tree->Root().info(), "Can See AiTarget");
}

} // namespace
