// Joints: hinge, point, fixed and configurable constraints, limits, drives and breaking.
#include "PhysicsFixture.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PointJoint.h"
#include "engine/physics/Queries.h"

namespace PhysicsTests {
namespace {

// The world point the hinge tests turn about. Start positions are given relative to it, so that
// the local anchors land exactly here.
const Vector3 PIVOT{0, 5, 0};

// Builds small jointed set-ups and checks that the constraint holds while gravity, motors, drives
// or set velocities work against it. Pendulum and ChainStretch are shared builders. A joint
// without a connected body is tied to the world, and anchors are given in the local space of the
// object that owns the joint.
class JointsTest : public PhysicsTest {
protected:
    /// A small ball 1 m to the +X side of PIVOT, hinged to the world about Z there.
    static HingeJoint* Pendulum(GameObject*& bob) {
        // Handed back through the reference parameter because the return value is the hinge.
        bob = Ball("Bob", PIVOT + Vector3(1, 0, 0), 0.1f, 1);
        auto* hinge = bob->AddComponent<HingeJoint>();
        hinge->SetAnchor({-1, 0, 0});
        hinge->SetAxis({0, 0, 1});
        return hinge;
    }
    /// How far a chain of light links holding a heavy weight stretches, summed over its joints, after it
    /// hangs for 2 s with the world's and the joints' solver iteration counts given (0: the world's).
    static float ChainStretch(int worldIterations, int jointIterations) {
        // The count stays in force after the function returns; the final check of the iteration
        // test relies on that.
        PhysicsWorld::SetSolverIterations(worldIterations);
        constexpr int LINKS = 8;
        std::vector<GameObject*> links;
        for (int i = 0; i < LINKS; ++i) {
            // A weight 200 times as heavy as the links above it converges slowly in an iterative
            // solver, which makes the effect of the iteration count measurable.
            const float mass = i == LINKS - 1 ? 20.0f : 0.1f;
            GameObject* link =
                Ball("Link" + std::to_string(i), {0, 5 - 0.3f * static_cast<float>(i + 1), 0}, 0.05f, mass);
            auto* joint = link->AddComponent<PointJoint>();
            // Lies at the centre of the link above, or at (0, 5, 0) for the first one, so the
            // chain starts with no stretch.
            joint->SetAnchor({0, 0.3f, 0});
            joint->SetSolverIterations(jointIterations);
            if (!links.empty()) joint->SetConnectedBody(BodyOf(links.back()));
            links.push_back(link);
        }
        float stretch = 0;
        for (int i = 0; i < 100; ++i) {
            Steps(1);
            // Starts the sum afresh in each step, so what is returned is the state after the last
            // one. The first link is measured against its rest height 5 - 0.3 = 4.7, the others by
            // their distance to the link above.
            stretch = std::abs(links[0]->GetTransform().Position().y - 4.7f);
            for (int j = 1; j < LINKS; ++j)
                stretch += std::abs(
                    glm::distance(links[j]->GetTransform().Position(), links[j - 1]->GetTransform().Position()) - 0.3f);
        }
        // Removed at once, because the same test calls this function again and builds its next
        // chain in the same place.
        for (GameObject* link : links) SceneManager::DestroyImmediate(link);
        return stretch;
    }
};

TEST_F(JointsTest, HingePendulumSwingsAndKeepsItsLength) {
    GameObject* bob = nullptr;
    HingeJoint* hinge = Pendulum(bob);
    float lowest = 10, worstError = 0, angleAtBottom = 0;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        const Vector3 p = bob->GetTransform().Position();
        worstError = std::max(worstError, std::abs(glm::distance(p, PIVOT) - 1));
        EXPECT_NEAR(p.z, 0, 1e-3f) << "it swings in the hinge's plane";
        // Keeps the angle read at the lowest point so far, as no step is sure to end exactly at
        // the bottom.
        if (p.y < lowest) {
            lowest = p.y;
            angleAtBottom = hinge->Angle();
        }
    }
    EXPECT_LT(worstError, 0.01f);
    EXPECT_NEAR(lowest, PIVOT.y - 1, 0.02f) << "it swung through the bottom";
    EXPECT_NEAR(angleAtBottom, -90, 3) << "turning +X towards -Y is negative about +Z";
}

TEST_F(JointsTest, HingeMotorTurnsAtItsVelocity) {
    PhysicsWorld::SetGravity({0, 0, 0});
    GameObject* rod = Box("Rod", PIVOT + Vector3(0.5f, 0, 0), {1, 0.1f, 0.1f}, 1);
    auto* hinge = rod->AddComponent<HingeJoint>();
    hinge->SetAnchor({-0.5f, 0, 0});
    hinge->SetAxis({0, 0, 1});
    hinge->SetUseMotor(true);
    hinge->SetMotorVelocity(90);
    hinge->SetMotorForce(100);
    Steps(25);
    // 90 degrees per second for 25 steps of 0.02 s make 45 degrees. The rod's centre is 0.5 m from
    // the pivot and so rises by about 0.35 m, which the next check relies on.
    EXPECT_NEAR(hinge->Angle(), 45, 3);
    EXPECT_GT(rod->GetTransform().Position().y, PIVOT.y + 0.3f) << "positive turns +X towards +Y";
}

TEST_F(JointsTest, HingeLimitsStopTheSwing) {
    GameObject* bob = nullptr;
    HingeJoint* hinge = Pendulum(bob);
    hinge->SetUseLimits(true);
    // The bob starts at angle 0 and falls towards negative angles, so the lower limit is the one
    // that is tested.
    hinge->SetLimits(-30, 10);
    float lowestAngle = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        lowestAngle = std::min(lowestAngle, hinge->Angle());
    }
    // Allows 3 degrees of overshoot. The check after it guards against a swing that never got as
    // far as the limit.
    EXPECT_GT(lowestAngle, -33);
    EXPECT_LT(lowestAngle, -25) << "it reached the limit";
}

TEST_F(JointsTest, PointJointChainHangsWithItsLinksApart) {
    GameObject* previous = nullptr;
    std::vector<GameObject*> links;
    for (int i = 0; i < 4; ++i) {
        GameObject* link = Ball("Link" + std::to_string(i), {0.5f * static_cast<float>(i + 1), 5, 0}, 0.1f, 1);
        // Damps the swing, so that a chain laid out sideways has come to rest after the 6 s below.
        BodyOf(link)->SetDrag(2);
        auto* joint = link->AddComponent<PointJoint>();
        // Half a metre to the left is the previous link's centre, or (0, 5, 0) for the first link.
        joint->SetAnchor({-0.5f, 0, 0});
        if (previous) joint->SetConnectedBody(BodyOf(previous));
        previous = link;
        links.push_back(link);
    }
    Steps(300);
    EXPECT_NEAR(glm::distance(links[0]->GetTransform().Position(), {0, 5, 0}), 0.5f, 0.01f);
    for (std::size_t i = 1; i < links.size(); ++i)
        EXPECT_NEAR(glm::distance(links[i]->GetTransform().Position(), links[i - 1]->GetTransform().Position()), 0.5f,
                    0.01f);
    // Four links of 0.5 m hang down from y = 5, which puts the last one at 3.
    EXPECT_TRUE(Near(links.back()->GetTransform().Position(), {0, 3, 0}, 0.05f)) << "the chain hangs straight down";
}

TEST_F(JointsTest, AJointSolvesWithItsOwnIterationCountWhateverTheWorlds) {
    // A joint count of 0 falls back to the world's, so these two calls set the loose and the tight
    // reference for the mixed cases below.
    const float few = ChainStretch(2, 0);
    const float many = ChainStretch(40, 0);
    ASSERT_GT(few, 2 * many) << "more iterations hold the chain tighter";
    EXPECT_LT(ChainStretch(2, 40), 0.5f * few) << "joints asking for more are held as with more";
    EXPECT_GT(ChainStretch(40, 2), 2 * many) << "joints asking for fewer are held as with fewer";
    // The last call passed 40 for the world and 2 for its joints, so 40 here shows that the
    // joints' count did not replace it.
    EXPECT_EQ(PhysicsWorld::SolverIterations(), 40) << "the world keeps its own count";
}

TEST_F(JointsTest, FixedJointCarriesTheConnectedBody) {
    GameObject* a = Box("A", {0, 5, 0}, Vector3(1), 1);
    GameObject* b = Box("B", {1.5f, 5.5f, 0}, Vector3(0.5f), 1);
    b->AddComponent<FixedJoint>()->SetConnectedBody(BodyOf(a));
    // Pushes just one of the two bodies, so the other can follow only through the joint. The push
    // is off the pair's common centre and also turns them.
    BodyOf(a)->AddForce({0, 0, 2}, ForceMode::VelocityChange);
    Steps(30);
    // Measured in A's own frame, because the pair rotates and the offset in world axes would
    // change even with a perfectly rigid joint.
    const Vector3 offset =
        glm::inverse(a->GetTransform().Rotation()) * (b->GetTransform().Position() - a->GetTransform().Position());
    EXPECT_TRUE(Near(offset, {1.5f, 0.5f, 0}, 0.02f));
    EXPECT_LT(a->GetTransform().Position().y, 4.5f);
    EXPECT_LT(b->GetTransform().Position().y, 5.0f) << "both fall together";
}

// One row of the table: the two thresholds, with INFINITE_DISTANCE standing for no limit, and
// whether the joint is expected to give way.
struct BreakCase {
    float BreakForce, BreakTorque;
    bool Breaks;
};

TEST_F(JointsTest, JointsBreakAboveTheirThresholds) {
    // A 1 kg box hangs from a world fixed joint 1 m above its centre: about 9.8 N and no torque at the anchor.
    const std::vector<BreakCase> cases = {
        {5, INFINITE_DISTANCE, true},
        {50, INFINITE_DISTANCE, false},
        {INFINITE_DISTANCE, 50, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "force " << c.BreakForce << " torque " << c.BreakTorque);
        SceneManager::Reset();
        PhysicsWorld::Reset();
        GameObject* box = Box("Box", {0, 5, 0}, Vector3(0.5f), 1);
        auto* joint = box->AddComponent<FixedJoint>();
        joint->SetAnchor({0, 1, 0});
        joint->SetBreakForce(c.BreakForce);
        joint->SetBreakTorque(c.BreakTorque);
        // The raw pointer cannot tell whether the component still exists after the steps; the
        // handle tests false once it has been destroyed.
        Handle<FixedJoint> handle(joint);
        Steps(30);
        EXPECT_EQ(!handle, c.Breaks) << "a broken joint's component is destroyed";
        // A box that is held stays near 5, while a released one falls well below 4.5 in the 0.6 s.
        EXPECT_EQ(box->GetTransform().Position().y < 4.5f, c.Breaks);
    }
}

TEST_F(JointsTest, ConfigurableJointDriveTurnsTowardsItsTarget) {
    PhysicsWorld::SetGravity({0, 0, 0});
    GameObject* box = Box("Box", {0, 2, 0}, Vector3(1), 1);
    auto* joint = box->AddComponent<ConfigurableJoint>();
    joint->SetAxis({1, 0, 0});
    joint->SetAngularDrives({200, 20}, {200, 20});
    // Lets the joint run for a step first, so the target is changed on a joint that is already at
    // work.
    Steps(1);
    joint->SetTargetRotation(Math::AngleAxis(30, {1, 0, 0}));
    Steps(150);
    EXPECT_LT(Math::Angle(box->GetTransform().Rotation(), Math::AngleAxis(30, {1, 0, 0})), 2);
    EXPECT_TRUE(Near(box->GetTransform().Position(), {0, 2, 0}, 1e-3f)) << "linear axes are locked";
}

TEST_F(JointsTest, ConfigurableJointLimitsALinearAxis) {
    GameObject* box = Box("Box", {0, 2, 0}, Vector3(0.5f), 1);
    auto* joint = box->AddComponent<ConfigurableJoint>();
    joint->SetLinearMotion(JointMotion::Locked, JointMotion::Limited, JointMotion::Locked);
    joint->SetAngularMotion(JointMotion::Locked, JointMotion::Locked, JointMotion::Locked);
    // Gravity pulls the box down from 2 until the 0.5 m range is used up, at 1.5. The other linear
    // axes and the rotations are locked, so it can leave that line in no direction.
    joint->SetLinearLimit(0.5f);
    Steps(100);
    EXPECT_TRUE(Near(box->GetTransform().Position(), {0, 1.5f, 0}, 0.02f)) << "it drops to the end of its range";
}

TEST_F(JointsTest, ConfigurableJointAngularXLimitsBoundThisBodyAgainstItsConnectedOne) {
    // A child box turned about the joint's X by a steady spin stops at the end of the range on that
    // side: the range is this body's rotation relative to the body it is connected to.
    struct Case {
        float spin;     // rad/s about +X kept on the child
        float expected; // degrees where it comes to rest
    };
    // The same range is approached from both ends: +3 rad/s must stop at the upper limit of 40
    // degrees and -3 rad/s at the lower limit of -10, which also fixes the sign of the angle.
    for (const Case c : {Case{3, 40}, Case{-3, -10}}) {
        PhysicsWorld::SetGravity({0, 0, 0});
        GameObject* parent = Box("Parent", {0, 2, 0}, Vector3(0.5f), 1);
        parent->GetComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* child = Box("Child", {0, 1, 0}, Vector3(0.5f), 1);
        auto* joint = child->AddComponent<ConfigurableJoint>();
        joint->SetConnectedBody(parent->GetComponent<Rigidbody>());
        // Places the anchor at y = 1.5, halfway between the two boxes, so there is a gap for the
        // child to turn in.
        joint->SetAnchor({0, 0.5f, 0});
        joint->SetAxis({1, 0, 0});
        joint->SetLinearMotion(JointMotion::Locked, JointMotion::Locked, JointMotion::Locked);
        joint->SetAngularMotion(JointMotion::Limited, JointMotion::Locked, JointMotion::Locked);
        joint->SetAngularLimits(-10, 40, 0, 0);
        Steps(1);
        for (int i = 0; i < 100; ++i) {
            // Set again before each step, because the limit takes the spin away once it is
            // reached. At 3 rad/s the child turns about 3.4 degrees per step, so 40 degrees need
            // around 12 of the 100 steps.
            child->GetComponent<Rigidbody>()->SetAngularVelocity({c.spin, 0, 0});
            Steps(1);
        }
        const Vector3 euler = Math::EulerAngles(child->GetTransform().Rotation());
        // Brings angles above 180 into the signed range, so that 350 degrees compares as -10.
        float angle = euler.x > 180 ? euler.x - 360 : euler.x;
        EXPECT_NEAR(angle, c.expected, 4) << "spin " << c.spin;
        // The next case builds its boxes in the same places, so this pair has to be gone first.
        SceneManager::DestroyImmediate(parent);
        SceneManager::DestroyImmediate(child);
        Steps(1);
    }
}

} // namespace
} // namespace PhysicsTests
