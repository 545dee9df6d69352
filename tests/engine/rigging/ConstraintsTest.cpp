// The three constraint solvers, each driven through a rig builder over whole frames.
#include "RigFixture.h"

#include "engine/core/Log.h"

namespace RigTests {
namespace {

// ---- aim ------------------------------------------------------------------------------------------

/// Spine at the body's origin, neck 1 m above, head 0.5 m above that; all face +Z.
class AimTest : public RigTest {
protected:
    // The base SetUp runs first because the bones hang from body. Node offsets are relative to the
    // parent, so the head ends at y = 0 + 1 + 0.5 = 1.5. The target has no parent and stays put
    // while the bones turn.
    void SetUp() override {
        RigTest::SetUp();
        spine = Node("Spine", body->transform(), {0, 0, 0});
        neck = Node("Neck", spine, {0, 1, 0});
        head = Node("Head", neck, {0, 0.5f, 0});
        target = Node("Target", nullptr, {3, 1.5f, 3}); // 45° to the right of the head, level with it
        rig = MakeRig("Aim");
        aim = AddConstraint<MultiAimConstraint>(rig, "HeadAim");
        aim->AddBone(spine, 0.3f);
        aim->AddBone(neck, 0.3f);
        // Weight 1 on the last bone lets the head close the angle that the spine and neck leave,
        // which the half-degree checks at full weight rely on.
        aim->AddBone(head, 1);
        aim->SetTarget(target);
    }
    float HeadAngleToTarget() const { return Math::Angle(head->Forward(), target->Position() - head->Position()); }

    Transform *spine = nullptr, *neck = nullptr, *head = nullptr, *target = nullptr;
    Rig* rig = nullptr;
    MultiAimConstraint* aim = nullptr;
};

TEST_F(AimTest, WeightDecidesHowFarTheChainTurnsTowardsTheTarget) {
    struct Case {
        float Weight;
        float MinAngle, MaxAngle; // head's remaining angle to the target, of the 45° it starts with
    };
    // Half weight on several bones need not leave exactly half the angle, so 11.25° to 33.75° is
    // accepted. Weight 0 must leave the full 45°.
    const Case cases[] = {{1, 0, 0.5f}, {0.5f, 45 * 0.25f, 45 * 0.75f}, {0, 45, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE("weight " + std::to_string(c.Weight));
        // Each case has to start from the straight pose, or the 45° its limits are based on would
        // not hold.
        for (Transform* t : {spine, neck, head}) t->SetLocalRotation(Math::Identity());
        aim->SetWeight(c.Weight);
        Frames(1);
        const float angle = HeadAngleToTarget();
        EXPECT_GE(angle, c.MinAngle - 1e-3f);
        EXPECT_LE(angle, c.MaxAngle + 1e-3f);
        if (c.Weight == 0) {
            // Exact equality, not a tolerance: at weight 0 not even a rounding difference may
            // reach the bones.
            EXPECT_EQ(spine->LocalRotation(), Math::Identity()) << "weight 0 leaves the pose untouched";
            EXPECT_EQ(head->LocalRotation(), Math::Identity());
        } else {
            EXPECT_GT(Math::Angle(spine->LocalRotation(), Math::Identity()), 1.0f) << "the spine takes its share";
        }
    }
}

TEST_F(AimTest, FullAimKeepsTheUpAxisNearWorldUpAndMaxAngleLimitsTheTurn) {
    Frames(1);
    EXPECT_LT(HeadAngleToTarget(), 0.5f);
    // A dot product of 0.999 allows a tilt of about 2.6°.
    EXPECT_GT(glm::dot(head->Up(), Math::Up), 0.999f) << "a level target leaves the head upright";

    // A single bone limited to 10° turns exactly that far towards a target 90° away.
    aim->SetBones({});
    // The list was emptied first, so the spine and neck no longer take a share and the limit acts
    // on the head alone.
    aim->AddBone(head, 1);
    aim->SetMaxAngle(10);
    target->SetPosition({5, 1.5f, 0});
    head->SetLocalRotation(Math::Identity());
    spine->SetLocalRotation(Math::Identity());
    neck->SetLocalRotation(Math::Identity());
    Frames(1);
    EXPECT_NEAR(Math::Angle(head->Forward(), Math::Forward), 10, 0.01f);
    // Together with the check above this fixes the direction as well: 90 - 10 = 80° remain,
    // whereas 10° the wrong way would leave 100°.
    EXPECT_NEAR(HeadAngleToTarget(), 80, 0.01f);
}

// ---- two-bone IK ----------------------------------------------------------------------------------

/// A straight 2 m arm along +X from a shoulder at (0, 1.5, 0): upper and lower bone 1 m each.
class TwoBoneTest : public RigTest {
protected:
    // With no rotations the hand is at (2, 1.5, 0) and the arm reaches 2 m at most. Target and
    // hint start at the origin as placeholders; each test moves them before running a frame.
    void SetUp() override {
        RigTest::SetUp();
        shoulder = Node("Shoulder", body->transform(), {0, 1.5f, 0});
        elbow = Node("Elbow", shoulder, {1, 0, 0});
        hand = Node("Hand", elbow, {1, 0, 0});
        target = Node("Target", nullptr, {0, 0, 0});
        hint = Node("Hint", nullptr, {0, 0, 0});
        ik = AddConstraint<TwoBoneIKConstraint>(MakeRig("Arm"), "ArmIK");
        ik->SetBones(shoulder, elbow, hand);
        ik->SetTarget(target);
        ik->SetHint(hint);
    }
    Transform *shoulder = nullptr, *elbow = nullptr, *hand = nullptr, *target = nullptr, *hint = nullptr;
    TwoBoneIKConstraint* ik = nullptr;
};

TEST_F(TwoBoneTest, ReachesReachableTargetsBendingTowardsTheHintAndStraightensForFarOnes) {
    struct Case {
        const char* Label;
        Vector3 Target, Hint;
        float HintSide; // sign of the elbow's offset along Z from the shoulder–target line; 0: straight
    };
    // In the first two cases the target is 1.5 m away, so two 1 m bones put the elbow sqrt(1 -
    // 0.75²) = 0.66 m off the line, on the hint's side. The third target is about 1.03 m away and
    // the last about 5.1 m, beyond the arm's 2 m.
    const Case cases[] = {
        {"near, hint in front", {1.5f, 1.5f, 0}, {0.75f, 1.5f, 1}, 1},
        {"near, hint behind", {1.5f, 1.5f, 0}, {0.75f, 1.5f, -1}, -1},
        {"below and close", {0.4f, 0.6f, 0.3f}, {0.5f, 1.5f, 2}, 1},
        {"out of reach", {5, 1.5f, 1}, {0.75f, 1.5f, -1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // Resetting also makes the arm straight again, a pose with no bend plane of its own, so
        // the bend direction has to come from the hint.
        shoulder->SetLocalRotation(Math::Identity());
        elbow->SetLocalRotation(Math::Identity());
        hand->SetLocalRotation(Math::Identity());
        target->SetPosition(c.Target);
        hint->SetPosition(c.Hint);
        Frames(1);

        const Vector3 a = shoulder->Position();
        EXPECT_NEAR(Math::Distance(a, elbow->Position()), 1, 1e-4f) << "bone lengths are kept";
        EXPECT_NEAR(Math::Distance(elbow->Position(), hand->Position()), 1, 1e-4f);
        const Vector3 dir = Math::Normalize(c.Target - a);
        if (c.HintSide == 0) {
            EXPECT_TRUE(Near(elbow->Position(), a + dir, 1e-3f)) << "straight towards the target";
            EXPECT_TRUE(Near(hand->Position(), a + 2.0f * dir, 1e-3f));
        } else {
            EXPECT_TRUE(Near(hand->Position(), c.Target, 1e-3f));
            const Vector3 e = elbow->Position() - a;
            // Subtracts the part of the elbow's offset along the shoulder-target line, leaving
            // only the sideways bend. For the first case that is (0, 0, 0.66); multiplying z by
            // HintSide makes the same test serve both sides.
            const Vector3 across = e - dir * glm::dot(e, dir);
            EXPECT_GT(across.z * c.HintSide, 0.1f) << "the elbow bends to the hint's side";
        }
    }
}

TEST_F(TwoBoneTest, TipTakesTheTargetRotationByItsWeightAndPositionWeightMovesTheGoal) {
    target->SetPositionAndRotation({1.5f, 1.5f, 0}, Math::Euler(0, 30, 45));
    hint->SetPosition({0.75f, 1.5f, 1});
    Frames(1);
    // No weight has been set yet, so this also relies on the constraint following the target's
    // rotation fully by default.
    EXPECT_LT(Math::Angle(hand->Rotation(), target->Rotation()), 0.05f);

    // Rotation weight 0: the hand keeps its local rotation; position weight 0.5: the goal lies half-way
    // between the animated hand (2, 1.5, 0) and the target.
    shoulder->SetLocalRotation(Math::Identity());
    elbow->SetLocalRotation(Math::Identity());
    hand->SetLocalRotation(Math::Identity());
    ik->SetTargetRotationWeight(0);
    ik->SetTargetPositionWeight(0.5f);
    // The reset arm has its hand at x = 2, so half-way to x = 1 the goal is x = 1.5. Without the
    // reset the blend would start from the pose solved above.
    target->SetPosition({1, 1.5f, 0});
    Frames(1);
    EXPECT_TRUE(Near(hand->Position(), {1.5f, 1.5f, 0}, 1e-3f));
    // Compares the local rotation because the hand's world rotation still turns with the bent arm.
    EXPECT_LT(Math::Angle(hand->LocalRotation(), Math::Identity()), 0.05f);
}

// ---- chain IK -------------------------------------------------------------------------------------

/// A chain of five joints (four 0.5 m bones) straight up from (0, 1, 0).
class ChainTest : public RigTest {
protected:
    // The first offset places the root 1 m above the body and the later ones stack 0.5 m bones, so
    // the joints sit at y = 1, 1.5, 2, 2.5 and 3 and the chain reaches 2 m.
    void SetUp() override {
        RigTest::SetUp();
        Transform* parent = body->transform();
        Vector3 offset{0, 1, 0};
        for (int i = 0; i < 5; ++i) {
            joints.push_back(Node("Joint" + std::to_string(i), parent, offset));
            parent = joints.back();
            offset = {0, 0.5f, 0};
        }
        target = Node("Target", nullptr, {0, 0, 0});
        chain = AddConstraint<ChainIKConstraint>(MakeRig("Tail"), "TailIK");
        chain->SetChain(joints.front(), joints.back());
        chain->SetTarget(target);
        chain->SetMaxIterations(50);
        // The reach check below reads this value back, so changing it here moves the accepted
        // error too. Fewer iterations could end the solve before it gets this close.
        chain->SetTolerance(1e-3f);
    }
    std::vector<Transform*> joints;
    Transform* target = nullptr;
    ChainIKConstraint* chain = nullptr;
};

TEST_F(ChainTest, ReachesWithinToleranceKeepingLengthsAndStraightensForFarTargets) {
    struct Case {
        Vector3 Target;
        bool Reachable;
    };
    // Measured from the root at (0, 1, 0), the targets are about 1.37 m, 0.7 m and 9.5 m away,
    // against a reach of 2 m.
    const Case cases[] = {{{1, 1.8f, 0.5f}, true}, {{0.3f, 1.2f, -0.6f}, true}, {{0, 10, 3}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Target.x << ", " << c.Target.y << ", " << c.Target.z);
        for (Transform* j : joints) j->SetLocalRotation(Math::Identity());
        target->SetPosition(c.Target);
        Frames(1);
        for (std::size_t i = 0; i + 1 < joints.size(); ++i)
            EXPECT_NEAR(Math::Distance(joints[i]->Position(), joints[i + 1]->Position()), 0.5f, 1e-4f);
        const Vector3 base = joints.front()->Position();
        // The extra 1e-4 leaves room for float rounding when the positions are worked out from the
        // joint rotations.
        if (c.Reachable) EXPECT_LE(Math::Distance(joints.back()->Position(), c.Target), chain->Tolerance() + 1e-4f);
        else EXPECT_TRUE(Near(joints.back()->Position(), base + 2.0f * Math::Normalize(c.Target - base), 1e-3f));
    }
}

TEST_F(ChainTest, ARootThatIsNotAnAncestorIsReportedOnceAndChangesNothing) {
    // Capturing starts before the chain is set, so the error is counted whether it is logged there
    // or during a frame.
    LogCapture log;
    // The ends are swapped: the tip is given as root, and it is a descendant of the other joint,
    // not its ancestor.
    chain->SetChain(joints.back(), joints.front());
    target->SetPosition({1, 1.8f, 0.5f});
    // Three frames give the error the chance to repeat; the count of 1 shows it is not logged
    // every frame.
    Frames(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("not an ancestor", LogLevel::Error));
    for (Transform* j : joints) EXPECT_EQ(j->LocalRotation(), Math::Identity());
}

} // namespace
} // namespace RigTests
