// The ragdoll drive: standing pinned, dead, sever, teleport, muscle hits and solver iterations.
#include "RagdollFixture.h"

#include "engine/core/Errors.h"

namespace RagdollTests {
namespace {

class ActiveRagdollTest : public RagdollTest {};

TEST_F(ActiveRagdollTest, StandsOnItsTargetForAMinute) {
    float worst = 0;
    for (int s = 0; s < 60; ++s) {
        // The error is sampled once a second, so the worst value covers 60 samples, not every
        // physics step.
        Simulate(1);
        worst = std::max(worst, HipsError());
    }
    EXPECT_LT(worst, 0.03f) << "the hips stray from the standing target";
    for (int i = 0; i < B::MUSCLE_COUNT; ++i)
        EXPECT_LT(glm::distance(Body(i)->Position(), TargetOf(i)), 0.05f) << Human.Ragdoll->Muscles[i].Name;
}

TEST_F(ActiveRagdollTest, DeadGoesLimpAndStaysDown) {
    Simulate(0.5f);
    Human.Ragdoll->Kill();
    EXPECT_FALSE(Human.Ragdoll->IsAlive());
    // Read before any further step, so Kill itself must bring the effective weights to exactly 0.
    EXPECT_EQ(Human.Ragdoll->EffectivePinWeight(B::PELVIS), 0);
    EXPECT_EQ(Human.Ragdoll->EffectiveMuscleWeight(B::SPINE), 0);
    Simulate(5);
    EXPECT_LT(Hips().y, 0.3f) << "a dead body collapses to the ground";
    const float settled = Hips().y;
    Simulate(5);
    EXPECT_NEAR(Hips().y, settled, 0.05f) << "and stays there";
    EXPECT_GT(Hips().y, 0.0f) << "without sinking through the ground";
}

TEST_F(ActiveRagdollTest, DeadBodyLyingStillFallsAsleepAndAHitWakesIt) {
    // One awake body is enough to make this false, so the ragdoll counts as asleep only as a
    // whole.
    auto allAsleep = [&] {
        for (const Muscle& m : Human.Ragdoll->Muscles)
            if (!m.Body->IsSleeping()) return false;
        return true;
    };
    Human.Ragdoll->Kill();
    Simulate(1);
    EXPECT_FALSE(allAsleep()) << "not while it falls";
    // Negative means not asleep yet. The first success stores the time since the kill and ends the
    // loop: i = 0 gives 1 + 0.1 = 1.1 s, and the last try is at 11 s.
    float asleepAfter = -1;
    for (int i = 0; i < 100 && asleepAfter < 0; ++i) {
        Simulate(0.1f);
        if (allAsleep()) asleepAfter = 1 + 0.1f * static_cast<float>(i + 1);
    }
    ASSERT_GT(asleepAfter, 0) << "the limp body comes to rest and sleeps as a whole";
    // Reference for both checks that follow: asleep, the hips may not drift by more than 0.1 mm;
    // after the hit they must have moved more than 5 mm.
    const Vector3 lying = Hips();
    Simulate(3);
    EXPECT_TRUE(allAsleep()) << "and stays asleep";
    EXPECT_LT(glm::distance(Hips(), lying), 1e-4f);

    // The fields are the muscle, how much of its pin to let go, the force and the world point it
    // acts at.
    Human.Ragdoll->Hit({B::SPINE, 1, Vector3(0, 0, 60), Body(B::SPINE)->Position()});
    Simulate(0.1f);
    EXPECT_FALSE(Body(B::SPINE)->IsSleeping()) << "a hit wakes it";
    EXPECT_GT(glm::distance(Hips(), lying), 0.005f) << "and it moves";
    bool asleepAgain = false;
    for (int i = 0; i < 100 && !asleepAgain; ++i) {
        Simulate(0.1f);
        asleepAgain = allAsleep();
    }
    EXPECT_TRUE(asleepAgain) << "then settles again";
}

TEST_F(ActiveRagdollTest, ResurrectedBodyIsPulledBackUpToItsTarget) {
    Human.Ragdoll->Kill();
    Simulate(3);
    // An assertion, because the recovery below proves nothing unless the body is really down
    // first.
    ASSERT_LT(Hips().y, 0.3f);
    Human.Ragdoll->Resurrect();
    Simulate(4);
    EXPECT_LT(HipsError(), 0.05f);
}

TEST_F(ActiveRagdollTest, SeveredArmFallsUndrivenWhileTheRestStands) {
    Simulate(0.5f);
    Human.Ragdoll->SeverMuscle(B::RIGHT_UPPER_ARM);
    EXPECT_TRUE(Human.Ragdoll->IsSevered(B::RIGHT_UPPER_ARM));
    EXPECT_TRUE(Human.Ragdoll->IsSevered(B::RIGHT_LOWER_ARM)) << "the children go with it";
    EXPECT_FALSE(Human.Ragdoll->IsSevered(B::LEFT_UPPER_ARM));
    // Cutting the upper arm removes the joint that held it to the body. The lower arm's joint ties
    // it to the upper arm and stays, which is why the two parts are still within 0.4 m after the
    // fall.
    EXPECT_FALSE(Human.Ragdoll->Muscles[B::RIGHT_UPPER_ARM].Joint.IsAlive()) << "its joint is removed";
    EXPECT_TRUE(Human.Ragdoll->Muscles[B::RIGHT_LOWER_ARM].Joint.IsAlive()) << "the limb keeps its own joints";
    EXPECT_EQ(Human.Ragdoll->EffectivePinWeight(B::RIGHT_LOWER_ARM), 0);
    Simulate(3);
    EXPECT_LT(Body(B::RIGHT_UPPER_ARM)->Position().y, 0.2f) << "the arm drops to the ground";
    EXPECT_LT(glm::distance(Body(B::RIGHT_UPPER_ARM)->Position(), Body(B::RIGHT_LOWER_ARM)->Position()), 0.4f)
        << "the severed upper and lower arm stay joined";
    EXPECT_LT(HipsError(), 0.03f);
    EXPECT_LT(glm::distance(Body(B::LEFT_LOWER_ARM)->Position(), TargetOf(B::LEFT_LOWER_ARM)), 0.05f);
    // Indexes outside the muscles are refused with an exception; the hit test below checks the
    // other end, MUSCLE_COUNT.
    EXPECT_THROW(Human.Ragdoll->SeverMuscle(-1), ArgumentOutOfRangeException);
}

TEST_F(ActiveRagdollTest, TeleportMovesBodiesAndTargetAndZeroesVelocities) {
    Simulate(0.5f);
    // Gives the chest some speed, so that the zero velocities expected after the teleport have
    // something to clear.
    Body(B::SPINE)->SetVelocity({3, 0, 0});
    // Taken before the teleport and compared afterwards with its turned copy: the bodies must move
    // as one rigid pose, not just land near their targets.
    const Vector3 chestOffset = Body(B::SPINE)->Position() - Hips();
    const Quaternion turn = Math::AngleAxis(90, Math::Up);
    Human.Ragdoll->Teleport({10, 0, 5}, turn);
    EXPECT_EQ(Human.Target->GetTransform().Position(), Vector3(10, 0, 5));
    for (int i = 0; i < B::MUSCLE_COUNT; ++i) {
        EXPECT_LT(glm::distance(Body(i)->Position(), TargetOf(i)), 0.03f) << Human.Ragdoll->Muscles[i].Name;
        EXPECT_EQ(Body(i)->Velocity(), Vector3(0));
        EXPECT_EQ(Body(i)->AngularVelocity(), Vector3(0));
    }
    EXPECT_LT(glm::distance(Body(B::SPINE)->Position() - Hips(), turn * chestOffset), 1e-3f) << "the pose turns too";
    Simulate(2);
    EXPECT_LT(HipsError(), 0.03f) << "and it stands there";
}

TEST_F(ActiveRagdollTest, MuscleHitPushesAtThePointAndUnpinsForAWhile) {
    Simulate(0.5f);
    // The point lies 0.1 m above the head body's position and the force runs along Z, so the push
    // has a lever arm and adds spin about X as well as speed.
    const Vector3 point = Body(B::HEAD)->Position() + Vector3(0, 0.1f, 0);
    Human.Ragdoll->Hit({B::HEAD, 0.8f, {0, 0, 20}, point});
    // Letting go 0.8 of a full pin leaves 1 - 0.8 = 0.2, at once and before any step.
    EXPECT_NEAR(Human.Ragdoll->EffectivePinWeight(B::HEAD), 0.2f, 1e-4f);
    EXPECT_EQ(Human.Ragdoll->EffectivePinWeight(B::SPINE), 1) << "other muscles keep their pins";
    Simulate(0.02f);
    EXPECT_GT(Body(B::HEAD)->Velocity().z, 0.5f);
    EXPECT_GT(glm::length(Body(B::HEAD)->AngularVelocity()), 0.5f) << "an off-centre hit turns the head";
    // With the 0.02 s already simulated this goes just past the recovery time, so the weight must
    // have ended at exactly 1.
    Simulate(ActiveRagdoll::HIT_RECOVER_TIME);
    EXPECT_EQ(Human.Ragdoll->EffectivePinWeight(B::HEAD), 1) << "the pin recovers";
    Simulate(2);
    EXPECT_LT(glm::distance(Body(B::HEAD)->Position(), TargetOf(B::HEAD)), 0.05f);
    EXPECT_THROW(Human.Ragdoll->Hit({B::MUSCLE_COUNT, 1, {}, {}}), ArgumentOutOfRangeException);
}

TEST_F(ActiveRagdollTest, SolverIterationsGoToItsJointsAndLeaveTheSimulationsCount) {
    const int world = Physics::PhysicsWorld::SolverIterations();
    // The second value is set after a step has already run with the first, so a count handed to
    // the joints just once would fail here. Going from 40 to 5 also shows that it can be lowered.
    for (const int iterations : {40, 5}) {
        Human.Ragdoll->SolverIterations = iterations;
        Simulate(0.02f);
        for (const Muscle& m : Human.Ragdoll->Muscles) {
            // A muscle may have no joint, so an empty one is skipped.
            if (m.Joint) {
                EXPECT_EQ(m.Joint->SolverIterations(), iterations) << m.Name;
            }
        }
        EXPECT_EQ(Physics::PhysicsWorld::SolverIterations(), world) << "contacts and other bodies keep the world's";
    }
}

TEST_F(ActiveRagdollTest, CopyDrivesItsOwnBodiesTowardsItsOwnTarget) {
    // Both weights are changed on the live ragdoll before the copy is made, so the checks below
    // show that the instance's current values are carried over, for the whole body and for a
    // single muscle.
    Human.Ragdoll->PinWeight = 0.5f;
    Human.Ragdoll->Muscles[B::HEAD].Props.PinWeight = 0.25f;
    GameObject* copy = SceneManager::Instantiate(*Human.Root, {3, 0, 0}, Math::Identity());
    auto* ragdoll = copy->GetComponent<ActiveRagdoll>();
    ASSERT_NE(ragdoll, nullptr);
    ASSERT_EQ(ragdoll->Muscles.size(), static_cast<std::size_t>(B::MUSCLE_COUNT));
    EXPECT_EQ(ragdoll->PinWeight, 0.5f);
    EXPECT_EQ(ragdoll->Muscles[B::HEAD].Props.PinWeight, 0.25f);
    for (const Muscle& m : ragdoll->Muscles) {
        ASSERT_TRUE(m.Body && m.Target) << m.Name;
        // A body reference still pointing into the source would have the source as its parent
        // object.
        EXPECT_EQ(&m.Body->GetTransform().Parent()->GetGameObject(), copy) << m.Name << ": the copy's own body";
        // The copy is placed at x = 3, so a target left behind on the source would show up as a
        // gap along X.
        EXPECT_NEAR(m.Target->Position().x, m.Body->Position().x, 1e-4f) << m.Name;
    }
    EXPECT_EQ(ragdoll->TargetRoot->Parent(), &copy->GetTransform());
    // Both go back to full pins, since the 3 cm limits below are meant for a fully pinned stand.
    // They are simulated together, so each must follow its own target.
    ragdoll->PinWeight = 1;
    Human.Ragdoll->PinWeight = 1;
    Simulate(2);
    EXPECT_LT(
        glm::distance(ragdoll->Muscles[B::PELVIS].Body->Position(), ragdoll->Muscles[B::PELVIS].Target->Position()),
        0.03f);
    EXPECT_LT(HipsError(), 0.03f) << "the original still stands beside it";
}

TEST_F(ActiveRagdollTest, PinWeightZeroLetsTheBodyFallWhileMusclesHoldThePose) {
    // Clears the pin weight of the whole ragdoll and leaves the muscle weights alone, which
    // separates holding a place in the world from holding a pose.
    Human.Ragdoll->PinWeight = 0;
    Simulate(4);
    EXPECT_LT(Hips().y, 0.5f);
    // Muscles still hold the elbow straight: the arm's parts stay in line.
    const Vector3 upper = Body(B::LEFT_UPPER_ARM)->Rotation() * Math::Right;
    const Vector3 lower = Body(B::LEFT_LOWER_ARM)->Rotation() * Math::Right;
    // For unit vectors a dot product of 0.9 is an angle of about 26 degrees, the most the elbow
    // may bend.
    EXPECT_GT(glm::dot(upper, lower), 0.9f);
}

} // namespace
} // namespace RagdollTests
