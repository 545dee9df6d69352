// Non-finite and runaway values: refused at the physics layer's door with an error naming the object,
// or, when they arise inside a step, undone with one warning, so one bad number cannot spread through
// the joints and contacts to the rest of the world.
#include "PhysicsFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"

#include <cmath>
#include <functional>
#include <limits>

namespace PhysicsTests {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Covers position, both velocities and the four rotation components, since a bad number can sit in
// one of them while the others still look normal.
bool Finite(const Rigidbody& body) {
    const Quaternion q = body.Rotation();
    return Finite(body.Position()) && Finite(body.Velocity()) && Finite(body.AngularVelocity()) && std::isfinite(q.w) &&
           std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

class PoisonTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Ground();
        // A 1 m cube centred at 0.5 starts with its underside on the ground's top face at y = 0,
        // so the steps below settle it without a fall.
        crate = BodyOf(Box("Crate", {0, 0.5f, 0}, Vector3(1), 2));
        Steps(50); // resting on the ground
    }

    // Points at the body of the object built in SetUp; the fixture does not own it.
    Rigidbody* crate = nullptr;
};

// Name becomes the suffix of the generated test's name, so it has to be unique in the list and
// made of letters, digits or underscores. Hand passes the bad value to the body.
struct BodyPoison {
    const char* Name;
    std::function<void(Rigidbody&)> Hand;
};

class PoisonedBodyCall : public PoisonTest, public ::testing::WithParamInterface<BodyPoison> {};

TEST_P(PoisonedBodyCall, IsRefusedNamingTheBodyWhichKeepsItsState) {
    // Position and mass are read before the bad value goes in; the checks afterwards compare
    // against them.
    const Vector3 position = crate->Position();
    const float mass = crate->Mass();
    LogCapture log;
    GetParam().Hand(*crate);
    // A value written to the transform does not go through a Rigidbody setter, so the steps give
    // the physics layer time to meet it. They also show that a refused value has no delayed
    // effect.
    Steps(10);
    EXPECT_TRUE(log.Contains("Rigidbody \"Crate\": refused a non-finite", LogLevel::Error))
        << "the error names the object";
    EXPECT_TRUE(Finite(*crate));
    EXPECT_TRUE(Near(crate->Position(), position, 0.01f)) << "still resting where it was";
    EXPECT_TRUE(Finite(crate->GetTransform().Position()));
    // Exact, because a refused mass must leave the old one untouched.
    EXPECT_EQ(crate->Mass(), mass);
}

// A single bad component is enough to refuse a call. ZeroRotation is built from finite numbers,
// but a quaternion of length 0 describes no rotation and normalising it would divide 0 by 0, so it
// is expected to be refused in the same words.
INSTANTIATE_TEST_SUITE_P(
    Values, PoisonedBodyCall,
    ::testing::Values(BodyPoison{"Position",
                                 [](Rigidbody& b) {
                                     b.SetPosition({NaN, 0, 0});
                                 }},
                      BodyPoison{"Rotation", [](Rigidbody& b) { b.SetRotation(Quaternion(NaN, 0, 0, 0)); }},
                      BodyPoison{"ZeroRotation", [](Rigidbody& b) { b.SetRotation(Quaternion(0, 0, 0, 0)); }},
                      BodyPoison{"Velocity",
                                 [](Rigidbody& b) {
                                     b.SetVelocity({0, Inf, 0});
                                 }},
                      BodyPoison{"AngularVelocity",
                                 [](Rigidbody& b) {
                                     b.SetAngularVelocity({NaN, 0, 0});
                                 }},
                      BodyPoison{"Force",
                                 [](Rigidbody& b) {
                                     b.AddForce({0, 0, NaN}, ForceMode::Impulse);
                                 }},
                      BodyPoison{"ForcePoint",
                                 [](Rigidbody& b) {
                                     // The force itself is finite and only its point of
                                     // application is bad. The lever arm, and with it the torque,
                                     // would become infinite.
                                     b.AddForceAtPosition({0, 1, 0}, {Inf, 0, 0}, ForceMode::Impulse);
                                 }},
                      BodyPoison{"Torque",
                                 [](Rigidbody& b) {
                                     b.AddTorque({-Inf, 0, 0});
                                 }},
                      BodyPoison{"Mass", [](Rigidbody& b) { b.SetMass(NaN); }},
                      BodyPoison{"MovePosition",
                                 [](Rigidbody& b) {
                                     b.MovePosition({0, NaN, 0});
                                 }},
                      BodyPoison{"TransformPosition",
                                 [](Rigidbody& b) {
                                     // Goes round the body's own setters by way of the transform;
                                     // the error must still name the rigidbody.
                                     b.GetTransform().SetPosition({NaN, NaN, 0});
                                 }}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(PoisonTest, NonFiniteJointSettingsAreRefusedAndTheLastGoodOnesKept) {
    GameObject* arm = Box("Arm", {0, 2, 0}, {1, 0.2f, 0.2f}, 1);
    auto* joint = arm->AddComponent<ConfigurableJoint>();
    joint->SetConnectedBody(crate);
    // A target other than the identity, so that keeping the last good value can be told apart from
    // falling back to a default.
    const Quaternion target = Math::AngleAxis(20, Math::Right);
    joint->SetTargetRotation(target);
    GameObject* door = Box("Door", {3, 1, 0}, {1, 2, 0.1f}, 1);
    auto* hinge = door->AddComponent<HingeJoint>();
    hinge->SetMotorVelocity(30);
    // Starts after the good settings, so the log holds only what the five calls below produce.
    LogCapture log;
    joint->SetTargetRotation(Quaternion(NaN, 0, 0, 0));
    joint->SetTargetPosition({Inf, 0, 0});
    // Only the first drive holds a NaN. The call still counts as one refusal, and the X drive is
    // expected to keep its default.
    joint->SetAngularDrives({NaN, 1}, {1, 1});
    joint->SetAnchor({0, NaN, 0});
    hinge->SetMotorVelocity(Inf);
    // One error for each of the five calls above; a call that logged twice or stayed silent would
    // change the count.
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    EXPECT_TRUE(log.Contains("Joint \"Arm\": refused a non-finite target rotation", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Joint \"Door\": refused a non-finite motor velocity", LogLevel::Error));
    // q and -q are the same rotation, so the absolute dot product is compared with 1 instead of
    // comparing components.
    EXPECT_NEAR(std::abs(glm::dot(joint->TargetRotation(), target)), 1.0f, 1e-6f);
    // Target position, X drive and anchor were never set to a good value in this test, so their
    // last good values are the defaults.
    EXPECT_EQ(joint->TargetPosition(), Vector3(0));
    EXPECT_EQ(joint->AngularXDrive(), JointDrive{});
    EXPECT_EQ(joint->Anchor(), Vector3(0));
    EXPECT_EQ(hinge->MotorVelocity(), 30);
    // Stepping afterwards shows that no refused value was stored somewhere the getters do not
    // reveal.
    Steps(20);
    EXPECT_TRUE(Finite(*BodyOf(arm)));
    EXPECT_TRUE(Finite(*crate));
}

TEST_F(PoisonTest, BodyTurnedNonFiniteInAStepIsPutBackWithOneWarningAndItsJointedNeighbourStaysFinite) {
    GameObject* arm = Box("Arm", {0, 1.6f, 0}, {0.2f, 1, 0.2f}, 0.5f);
    auto* joint = arm->AddComponent<ConfigurableJoint>();
    joint->SetConnectedBody(crate);
    // The arm is 1 high and centred at 1.6, so its underside is at 1.1, while the crate's top is
    // at 1. The anchor lies at 1.6 - 0.55 = 1.05, the middle of that gap, which keeps the two
    // boxes apart while the joint holds them.
    joint->SetAnchor({0, -0.55f, 0});
    Rigidbody* limb = BodyOf(arm);
    // The joint settles first, so that `before` is a resting position the arm can be expected to
    // return to.
    Steps(30);
    const Vector3 before = limb->Position();
    LogCapture log;
    // Finite on the way in, but twice float's largest over half a kilogram: infinite inside the step.
    limb->AddForce({3e38f, 0, 0}, ForceMode::Impulse);
    Steps(5);
    // A second poisoning, this time of the spin and in a later step. The single-warning check
    // below therefore covers repeated trouble with the same body as well as the steps that follow
    // it.
    limb->AddTorque({0, 3e38f, 3e38f}, ForceMode::Impulse);
    Steps(50);
    EXPECT_TRUE(Finite(*limb));
    EXPECT_TRUE(Finite(*crate)) << "the poison did not travel through the joint";
    EXPECT_TRUE(Finite(limb->GetTransform().Position()));
    EXPECT_TRUE(Near(limb->Position(), before, 0.1f)) << "back to its last finite state, where it was";
    int armWarnings = 0;
    // Counted by hand because the level and the name must match in the same entry. The quotes in
    // the pattern keep longer names that contain Arm from matching.
    for (const auto& e : log.Entries())
        if (e.Level == LogLevel::Warning && e.Text.find("\"Arm\"") != std::string::npos) ++armWarnings;
    EXPECT_EQ(armWarnings, 1) << "one warning for the body, not one per step";
    EXPECT_TRUE(log.Contains("Rigidbody \"Arm\": turned non-finite in a step", LogLevel::Warning));
}

TEST_F(PoisonTest, RunawaySpeedIsCappedWhenSetAndWhenForcedIntoTheBody) {
    LogCapture log;
    crate->SetVelocity({1e7f, 0, 0});
    // Read with no step in between, so the cap has to be applied by the setter itself.
    EXPECT_FLOAT_EQ(glm::length(crate->Velocity()), PhysicsWorld::MAX_SPEED);
    EXPECT_TRUE(log.Contains("\"Crate\"", LogLevel::Warning));
    Rigidbody* ball = BodyOf(Ball("Ball", {5, 3, 0}, 0.2f, 1));
    // An impulse of 1e9 on 1 kg asks for 1e9 m/s. The force is finite and no velocity is set
    // directly, so here the cap has to act in the step.
    ball->AddForce({0, 0, 1e9f}, ForceMode::Impulse);
    Steps(1);
    // The factor leaves room for rounding when the vector is scaled down: with a cap of 500 it
    // allows 500.05.
    EXPECT_LE(glm::length(ball->Velocity()), PhysicsWorld::MAX_SPEED * 1.0001f);
    EXPECT_LE(glm::length(crate->Velocity()), PhysicsWorld::MAX_SPEED * 1.0001f);
    EXPECT_TRUE(Finite(*ball));
    EXPECT_TRUE(log.Contains("Rigidbody \"Ball\": faster than 500 m/s; slowed to it", LogLevel::Warning));
}

} // namespace
} // namespace PhysicsTests
