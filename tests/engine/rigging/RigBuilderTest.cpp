// Rig weights, evaluation order and the place of rigging in the frame.
#include "RigFixture.h"

namespace RigTests {
namespace {

/// One bone at the origin facing +Z, an aim rig on it and an arm with a two-bone IK rig.
class RigBuilderTest : public RigTest {
protected:
    void SetUp() override {
        RigTest::SetUp();
        head = Node("Head", body->transform(), {0, 1.5f, 0});
        lookAt = Node("LookAt", nullptr, {3, 1.5f, 3});
        aimRig = MakeRig("aim");
        aim = AddConstraint<MultiAimConstraint>(aimRig, "HeadAim");
        aim->AddBone(head);
        aim->SetTarget(lookAt);

        shoulder = Node("Shoulder", body->transform(), {0, 1.2f, 0});
        elbow = Node("Elbow", shoulder, {1, 0, 0});
        hand = Node("Hand", elbow, {1, 0, 0});
        grip = Node("Grip", nullptr, {1, 1.8f, 0.6f});
        ik = AddConstraint<TwoBoneIKConstraint>(aimRig, "ArmIK");
        ik->SetBones(shoulder, elbow, hand);
        ik->SetTarget(grip);
    }
    float HeadAngle() const { return Math::Angle(head->Forward(), lookAt->Position() - head->Position()); }
    std::vector<Quaternion> Pose() const {
        return {head->LocalRotation(), shoulder->LocalRotation(), elbow->LocalRotation(), hand->LocalRotation()};
    }
    void ResetPose() {
        for (Transform* t : {head, shoulder, elbow, hand}) t->SetLocalRotation(Math::Identity());
    }

    Transform *head = nullptr, *lookAt = nullptr, *shoulder = nullptr, *elbow = nullptr, *hand = nullptr,
              *grip = nullptr;
    Rig* aimRig = nullptr;
    MultiAimConstraint* aim = nullptr;
    TwoBoneIKConstraint* ik = nullptr;
};

TEST_F(RigBuilderTest, RigWeightScalesEveryConstraintLikeTheConstraintWeight) {
    aimRig->SetWeight(0);
    Frames(1);
    for (const Quaternion& q : Pose()) EXPECT_EQ(q, Math::Identity()) << "rig weight 0 leaves the pose untouched";

    aimRig->SetWeight(0.5f);
    Frames(1);
    const std::vector<Quaternion> byRig = Pose();
    EXPECT_GT(Math::Angle(byRig[0], Math::Identity()), 1.0f);
    EXPECT_GT(Math::Angle(byRig[1], Math::Identity()), 1.0f);

    ResetPose();
    aimRig->SetWeight(1);
    aim->SetWeight(0.5f);
    ik->SetWeight(0.5f);
    Frames(1);
    const std::vector<Quaternion> byConstraint = Pose();
    for (std::size_t i = 0; i < byRig.size(); ++i)
        EXPECT_LT(Math::Angle(byRig[i], byConstraint[i]), 1e-3f) << "bone " << i;
}

TEST_F(RigBuilderTest, RigsRunInListOrderThenConstraintsInTreeOrder) {
    // A second rig aims the same head elsewhere: whichever runs last wins.
    Transform* other = Node("Other", nullptr, {-3, 1.5f, 3});
    Rig* second = MakeRig("second");
    AddConstraint<MultiAimConstraint>(second, "OtherAim")->SetTarget(other);
    second->GetGameObject().GetComponentInChildren<MultiAimConstraint>()->AddBone(head);

    Frames(1);
    EXPECT_LT(Math::Angle(head->Forward(), other->Position() - head->Position()), 0.5f)
        << "without a list the rigs of the subtree run in tree order";

    builder->AddLayer(second);
    builder->AddLayer(aimRig);
    ResetPose();
    Frames(1);
    EXPECT_LT(HeadAngle(), 0.5f);
    EXPECT_EQ(builder->FindRig("aim"), aimRig);
    EXPECT_EQ(builder->FindRig("missing"), nullptr);

    // An inactive layer is skipped; so is a disabled rig.
    builder->ClearLayers();
    builder->AddLayer(second, false);
    builder->AddLayer(aimRig);
    ResetPose();
    Frames(1);
    EXPECT_LT(HeadAngle(), 0.5f);
    aimRig->SetEnabled(false);
    ResetPose();
    Frames(1);
    EXPECT_EQ(head->LocalRotation(), Math::Identity());
}

TEST_F(RigBuilderTest, RigsWorkOnThePoseTheAnimatorWroteEarlierInTheFrame) {
    // Stands in for the animator: writes a pose each frame at an earlier order of the same phase, and
    // another pose in Update for the arm.
    GameObject::Create("Other")->AddComponent<RigBuilder>();
    EXPECT_EQ(PhaseHooks::Count(FramePhase::Animation), 1u) << "one evaluation hook however many builders";
    const Quaternion animated = Math::Euler(0, -120, 0);
    PhaseHooks::Add(FramePhase::Update, 0, [&] { shoulder->SetLocalRotation(Math::Euler(0, 0, -60)); });
    PhaseHooks::Add(FramePhase::Animation, 0, [&] { head->SetLocalRotation(animated); });
    float seenAfter = -1;
    PhaseHooks::Add(FramePhase::Animation, Schedule::Order(FramePhase::Animation, Runner::Rigs) + 1,
                    [&] { seenAfter = HeadAngle(); });

    Frames(2);
    EXPECT_LT(HeadAngle(), 0.5f) << "the rig ran after the animator";
    EXPECT_LT(seenAfter, 0.5f) << "later hooks of the phase see the rigged pose";
    EXPECT_TRUE(Near(hand->Position(), grip->Position(), 1e-3f));

    // Half weight blends from the animated pose, the same every frame.
    aim->SetWeight(0.5f);
    Frames(1);
    const Quaternion half = head->LocalRotation();
    EXPECT_GT(Math::Angle(half, animated), 1.0f);
    Frames(5);
    EXPECT_LT(Math::Angle(head->LocalRotation(), half), 1e-3f);
}

TEST_F(RigBuilderTest, BlendsDoNotPileUpWhenNothingRewritesThePose) {
    aim->SetWeight(0.5f);
    Frames(1);
    const float first = HeadAngle();
    EXPECT_GT(first, 10.0f);
    Frames(10);
    EXPECT_NEAR(HeadAngle(), first, 1e-3f) << "each frame starts from the pose before the rigs";

    // Switching the rig off gives the pose back.
    aimRig->SetWeight(0);
    Frames(1);
    EXPECT_LT(Math::Angle(head->LocalRotation(), Math::Identity()), 1e-4f);
    EXPECT_LT(Math::Angle(shoulder->LocalRotation(), Math::Identity()), 1e-4f);
}

TEST_F(RigBuilderTest, WeightTweensWaitTheirDelayThenReachTheEndAndDieWithTheRig) {
    aimRig->SetWeight(0);
    Tween::TweenHandle on = aimRig->TweenWeight(1, 0.5f, 0.2f);
    Frames(5, 0.03f); // 0.15 s: still in the delay
    EXPECT_EQ(aimRig->Weight(), 0);
    EXPECT_EQ(head->LocalRotation(), Math::Identity());
    Frames(10, 0.03f); // 0.45 s: part-way
    EXPECT_GT(aimRig->Weight(), 0);
    EXPECT_LT(aimRig->Weight(), 1);
    Frames(20, 0.03f);
    EXPECT_EQ(aimRig->Weight(), 1);
    EXPECT_LT(HeadAngle(), 0.5f);

    // Off again from full weight; destroying the rig kills a running tween.
    Tween::TweenHandle off = aimRig->TweenWeight(0, 1);
    Frames(2);
    EXPECT_TRUE(off.IsPlaying());
    SceneManager::DestroyImmediate(&aimRig->GetGameObject());
    Frames(1);
    EXPECT_FALSE(off.IsActive());
}

} // namespace
} // namespace RigTests
