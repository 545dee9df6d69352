// Rigid bodies: transform sync both ways, force modes, kinematic bodies, compounds, layers and settings.
#include "PhysicsFixture.h"

#include "engine/core/PhaseHooks.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Queries.h"
#include "engine/scene/Layers.h"

namespace PhysicsTests {
namespace {

// Checks that a body and its transform agree after steps, teleports, force calls and changes of
// settings. A typical case places objects at known positions, runs fixed steps of 0.02 s through
// Steps, and compares the outcome with figures worked out by hand. Raycasts act as a second
// witness: they show where the collision shape is, apart from what the transform reports.
class BodiesTest : public PhysicsTest {};

TEST_F(BodiesTest, StepsMoveTheTransformAlongTheSimulatedPath) {
    GameObject* ball = Ball("Ball", {0, 10, 0}, 0.5f, 1);
    Steps(25);
    // Semi-implicit Euler: after n steps y = y0 - g·dt²·n(n+1)/2.
    const float dt = Time::FixedDeltaTime(), n = 25;
    // With a 0.02 s step this is 10 - 9.81 · 0.0004 · 325, about 8.725. The continuous formula
    // g·t²/2 would give 8.774, far outside the 1e-3 tolerance, so the check pins the integration
    // order as well as gravity.
    const float expected = 10 - 9.81f * dt * dt * n * (n + 1) / 2;
    EXPECT_NEAR(ball->GetTransform().Position().y, expected, 1e-3f);
    EXPECT_NEAR(BodyOf(ball)->Velocity().y, -9.81f * dt * n, 1e-3f);
    // Exact equality holds because the pose is copied to the transform, not recomputed.
    EXPECT_EQ(BodyOf(ball)->Position(), ball->GetTransform().Position());
}

TEST_F(BodiesTest, WritingPosesBackIsNotAMoveSoRestingBodiesSleep) {
    Ground();
    // The box starts with its underside exactly on the ground, so the 3 s below are spent at rest
    // and not falling.
    GameObject* box = Box("Box", {0, 0.5f, 0}, Vector3(1), 1);
    Steps(150);
    EXPECT_TRUE(BodyOf(box)->IsSleeping()) << "a body teleported by its own write-back would never sleep";
    box->GetTransform().SetPosition({0, 3, 0});
    Steps(1);
    EXPECT_FALSE(BodyOf(box)->IsSleeping()) << "a real move wakes it";
    // One step of falling costs about 0.004 m, so a height above 2.9 shows that the new position
    // was taken over and not overwritten by the old simulated pose.
    EXPECT_GT(box->GetTransform().Position().y, 2.9f);
}

TEST_F(BodiesTest, NestedBodiesEachKeepTheirOwnSimulatedPose) {
    // As in a ragdoll: a body's transform is the child of another body's transform.
    GameObject* hips = Box("Hips", {0, 10, 0}, Vector3(0.5f), 1);
    GameObject* leg = Box("Leg", {0, 8, 0}, Vector3(0.5f), 1);
    leg->GetTransform().SetParent(&hips->GetTransform());
    // Only the parent gets sideways speed. In 20 steps it travels 2 · 0.4 s = 0.8 m, so a child
    // dragged along by its parent's transform would show up with x = 0.8 instead of 0.
    BodyOf(hips)->SetVelocity({2, 0, 0});
    Steps(20);
    const float fall = 9.81f * 0.02f * 0.02f * 20 * 21 / 2;
    EXPECT_TRUE(Near(hips->GetTransform().Position(), {0.8f, 10 - fall, 0}, 1e-3f));
    EXPECT_TRUE(Near(leg->GetTransform().Position(), {0, 8 - fall, 0}, 1e-3f))
        << "the parent's write-back does not carry the child along";
    EXPECT_TRUE(Near(leg->GetTransform().Position(), BodyOf(leg)->Position(), 1e-4f));
}

TEST_F(BodiesTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    GameObject* box = Box("Box", {0, 0, 0}, Vector3(1), 1);
    Rigidbody* body = BodyOf(box);
    body->SetUseGravity(false);
    body->SetVelocity({1, 0, 0});
    Steps(1);
    GameObject* parent = Object("Carrier", {0, 0, 0});
    box->GetTransform().SetParent(&parent->GetTransform());
    // The first step took the box to x = 0.02. Moving the carrier by 10 makes that 10.02, and the
    // next step at 1 m/s adds another 0.02, which gives the 10.04 expected below.
    parent->GetTransform().SetPosition({10, 0, 5}); // a move of an ancestor counts too
    Steps(1);
    EXPECT_TRUE(Near(box->GetTransform().Position(), {10.04f, 0, 5}, 1e-4f));
    EXPECT_TRUE(Near(body->Velocity(), {1, 0, 0}, 1e-5f));
    RaycastHit hit;
    // Aims at the new place to show that the collision shape moved too, not just the reported
    // position.
    ASSERT_TRUE(Raycast({10.04f, 5, 5}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.Rigidbody, body);
}

TEST_F(BodiesTest, KinematicBodyFollowsItsTransformAndIgnoresForces) {
    GameObject* platform = Box("Platform", {0, 1, 0}, Vector3(1), 1);
    Rigidbody* body = BodyOf(platform);
    body->SetIsKinematic(true);
    Steps(10);
    EXPECT_TRUE(Near(platform->GetTransform().Position(), {0, 1, 0}, 1e-6f)) << "gravity does not move it";
    // On a dynamic body of mass 1 this would mean 1000 m/s, or 20 m in a single step, so a leak of
    // the impulse into the kinematic pose could not be missed.
    body->AddForce({0, 1000, 0}, ForceMode::Impulse);
    platform->GetTransform().SetPosition({4, 1, 0});
    Steps(1);
    EXPECT_TRUE(Near(body->Position(), {4, 1, 0}, 1e-6f));
    RaycastHit hit;
    ASSERT_TRUE(Raycast({4, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.Rigidbody, body);

    body->SetIsKinematic(false);
    // Ten steps of free fall cover about 0.22 m, from 1 to roughly 0.78. An impulse kept from the
    // kinematic phase would send the box upwards instead.
    Steps(10);
    EXPECT_LT(platform->GetTransform().Position().y, 0.9f) << "switched to dynamic it falls";
}

// One row of the force table: how the push is applied, and the velocities expected after a single
// step.
struct ForceCase {
    const char* Label;
    ForceMode Mode;
    // Selects AddForceAtPosition with (0, 0, 10) at (1, 0, 0); otherwise AddForce gets (10, 0, 0)
    // through the centre.
    bool AtPoint;
    Vector3 Velocity, AngularVelocity;
};

TEST_F(BodiesTest, ForceModesChangeVelocityAsDocumented) {
    // Mass 2, a 1 m cube (inertia m/6 about each axis), force (10, 0, 0) or (0, 0, 10) at (1, 0, 0).
    const std::vector<ForceCase> cases = {
        {"force over one step", ForceMode::Force, false, {0.1f, 0, 0}, {0, 0, 0}},
        {"acceleration ignores mass", ForceMode::Acceleration, false, {0.2f, 0, 0}, {0, 0, 0}},
        {"impulse", ForceMode::Impulse, false, {5, 0, 0}, {0, 0, 0}},
        {"velocity change ignores mass", ForceMode::VelocityChange, false, {10, 0, 0}, {0, 0, 0}},
        {"impulse at a point also turns", ForceMode::Impulse, true, {0, 0, 5}, {0, -30, 0}},
        {"force at a point also turns", ForceMode::Force, true, {0, 0, 0.1f}, {0, -0.6f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        // Each row puts its box at the origin, so one left over from the previous row would
        // overlap it and disturb the velocities.
        SceneManager::Reset();
        PhysicsWorld::Reset();
        GameObject* box = Box("Box", {0, 0, 0}, Vector3(1), 2);
        Rigidbody* body = BodyOf(box);
        body->SetUseGravity(false);
        // Angular drag would shrink the spin within the measured step and spoil the exact figures.
        body->SetAngularDrag(0);
        if (c.AtPoint) body->AddForceAtPosition({0, 0, 10}, {1, 0, 0}, c.Mode);
        else body->AddForce({10, 0, 0}, c.Mode);
        Steps(1);
        EXPECT_TRUE(Near(body->Velocity(), c.Velocity, 1e-4f));
        EXPECT_TRUE(Near(body->AngularVelocity(), c.AngularVelocity, 1e-3f));
    }
}

TEST_F(BodiesTest, TorqueModesAndFrozenAxes) {
    GameObject* box = Box("Box", {0, 0, 0}, Vector3(1), 2);
    Rigidbody* body = BodyOf(box);
    body->SetUseGravity(false);
    body->SetAngularDrag(0);
    body->AddTorque({0, 1, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_TRUE(Near(body->AngularVelocity(), {0, 1, 0}, 1e-5f));
    // Clears the spin of the previous part, since torques add to what the body already has.
    body->SetAngularVelocity({0, 0, 0});
    body->AddTorque({0, 1, 0}, ForceMode::Acceleration);
    Steps(1);
    // One step of 1 rad/s² gives 0.02 rad/s. Neither torque mode here depends on the box's mass of
    // 2 or its inertia.
    EXPECT_TRUE(Near(body->AngularVelocity(), {0, 0.02f, 0}, 1e-5f));

    body->SetAngularVelocity({0, 0, 0});
    // The flags combine: x movement and rotation about the three axes are frozen, while y stays
    // free. Of the push (5, 5, 0) only the y part survives.
    body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    body->AddForce({5, 5, 0}, ForceMode::VelocityChange);
    body->AddTorque({3, 3, 3}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_TRUE(Near(body->Velocity(), {0, 5, 0}, 1e-5f));
    EXPECT_TRUE(Near(body->AngularVelocity(), {0, 0, 0}, 1e-6f));
}

TEST_F(BodiesTest, GravityAndDragAreSettable) {
    GameObject* a = Ball("A", {0, 0, 0}, 0.5f, 1);
    GameObject* b = Ball("B", {5, 0, 0}, 0.5f, 1);
    PhysicsWorld::SetGravity({0, -20, 0});
    BodyOf(b)->SetDrag(1);
    BodyOf(b)->SetVelocity({10, 0, 0});
    BodyOf(b)->SetUseGravity(false);
    Steps(1);
    EXPECT_TRUE(Near(BodyOf(a)->Velocity(), {0, -0.4f, 0}, 1e-5f));
    // 10 / 1.02 is about 9.804. The simpler 10 · (1 - 0.02) would be 9.8, which the tolerance of
    // 1e-3 tells apart.
    EXPECT_NEAR(BodyOf(b)->Velocity().x, 10 / (1 + 1 * 0.02f), 1e-3f) << "drag divides by 1 + drag·dt per step";
    EXPECT_EQ(BodyOf(b)->Velocity().y, 0);
}

TEST_F(BodiesTest, CollidersOfTheBodyAndItsChildrenFormOneCompound) {
    Ground();
    GameObject* root = Object("Dumbbell", {0, 3, 0});
    // The root has a body but no collider of its own; its shape comes from the two children
    // parented below.
    Rigidbody* body = root->AddComponent<Rigidbody>();
    GameObject* left = Box("Left", {-1, 3, 0}, Vector3(0.5f));
    GameObject* right = Ball("Right", {1, 3, 0}, 0.25f);
    left->GetTransform().SetParent(&root->GetTransform());
    right->GetTransform().SetParent(&root->GetTransform());
    // Checked before any step has run: parenting alone is enough to attach the colliders to the
    // body.
    EXPECT_EQ(left->GetComponent<Collider>()->AttachedRigidbody(), body);
    EXPECT_EQ(PhysicsWorld::BodyCount(), 2) << "ground plus one compound body";

    RaycastHit hit;
    ASSERT_TRUE(Raycast({1, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.Collider, right->GetComponent<Collider>());
    EXPECT_EQ(hit.Rigidbody, body);
    // The hit names the child's collider but the transform of the object that holds the rigidbody,
    // so code that wants the part struck must read Collider.
    EXPECT_EQ(hit.GetTransform(), &root->GetTransform());

    Steps(120);
    const Vector3 l = left->GetTransform().Position(), r = right->GetTransform().Position();
    EXPECT_NEAR(glm::distance(l, r), 2, 1e-3f) << "the parts move as one";
    EXPECT_NEAR(l.y, 0.25f, 0.05f);
    EXPECT_NEAR(r.y, 0.25f, 0.05f);
}

TEST_F(BodiesTest, ChildColliderMovedRelativeToItsBodyMovesItsPart) {
    GameObject* root = Object("Arm", {0, 0, 0});
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* hand = Box("Hand", {1, 0, 0}, Vector3(0.5f));
    hand->GetTransform().SetParent(&root->GetTransform());
    // Lets the body take in the hand at its first offset, so that the move below changes an
    // existing part.
    Steps(1);
    hand->GetTransform().SetLocalPosition({0, 0, 2});
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Raycast({0, 5, 2}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.Collider, hand->GetComponent<Collider>());
    // The old place must be empty, otherwise the part would have been added a second time and not
    // moved.
    EXPECT_FALSE(Raycast({1, 5, 0}, {0, -1, 0}, hit));
}

TEST_F(BodiesTest, LayerMatrixAndDetectCollisionsDecideWhatTouches) {
    constexpr int A = 20, B = 21;
    LayerTable& layers = LayerTable::Main();
    layers.SetCollision(A, B, false);
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, 0, A);
    GameObject* ghost = Box("Ghost", {0, 1, 0}, Vector3(1), 1, B);
    GameObject* solid = Box("Solid", {3, 1, 0}, Vector3(1), 1, A);
    GameObject* off = Box("Off", {-3, 1, 0}, Vector3(1), 1, A);
    BodyOf(off)->SetDetectCollisions(false);
    Steps(60);
    // The table is reached through LayerTable::Main() and outlives this test's objects, so the
    // pair is set to collide again before the results are checked.
    layers.SetCollision(A, B, true);
    EXPECT_LT(ghost->GetTransform().Position().y, -1) << "layers that do not collide pass through";
    EXPECT_NEAR(solid->GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_LT(off->GetTransform().Position().y, -1) << "a body that detects no collisions falls through";
    RaycastHit hit;
    // After 60 steps the body has fallen to about y = -6.2, so the ray starts near -1.2, just
    // under the floor's underside at -1. With fewer steps the floor would get in the way.
    EXPECT_TRUE(Raycast(off->GetTransform().Position() + Vector3(0, 5, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.Collider, off->GetComponent<Collider>()) << "queries still find it";
}

TEST_F(BodiesTest, InstantiatedCopiesSimulateOnTheirOwn) {
    GameObject* original = Box("Crate", {0, 5, 0}, Vector3(1), 3);
    BodyOf(original)->SetUseGravity(false);
    GameObject* copy = SceneManager::Instantiate(*original, {4, 5, 0}, Math::Identity());
    Rigidbody* copyBody = BodyOf(copy);
    ASSERT_NE(copyBody, nullptr);
    EXPECT_EQ(copyBody->Mass(), 3);
    // The copy took over the original's mass and its gravity setting. Turning gravity on for the
    // copy alone shows that the two bodies do not share settings.
    copyBody->SetUseGravity(true);
    Steps(10);
    EXPECT_NEAR(original->GetTransform().Position().y, 5, 1e-6f);
    EXPECT_LT(copy->GetTransform().Position().y, 4.9f);
    EXPECT_EQ(PhysicsWorld::BodyCount(), 2);
}

TEST_F(BodiesTest, DisabledRigidbodyLeavesItsCollidersStatic) {
    GameObject* box = Box("Box", {0, 2, 0}, Vector3(1), 1);
    Rigidbody* body = BodyOf(box);
    body->SetEnabled(false);
    Steps(10);
    EXPECT_NEAR(box->GetTransform().Position().y, 2, 1e-6f);
    // While its body is disabled the collider reports no rigidbody, and enabling it again restores
    // the link without adding the component anew.
    EXPECT_EQ(box->GetComponent<Collider>()->AttachedRigidbody(), nullptr);
    body->SetEnabled(true);
    Steps(10);
    EXPECT_LT(box->GetTransform().Position().y, 1.9f);
    EXPECT_EQ(box->GetComponent<Collider>()->AttachedRigidbody(), body);
}

TEST_F(BodiesTest, MeshColliderIsStaticGroundWithOneSidedFaces) {
    GameObject* floor = Object("Floor", {0, 0, 0});
    // Two triangles of a 4 m square facing up: (b - a) x (c - a) points to +Y.
    floor->AddComponent<MeshCollider>()->SetMesh({{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}}, {0, 1, 2, 0, 2, 3});
    // Stands over the diagonal x = z that the two triangles share, so it comes to rest across
    // their common edge. It is also clear of the rays at (1, -1).
    GameObject* box = Box("Box", {0.5f, 2, 0.5f}, Vector3(0.5f), 1);
    RaycastHit hit;
    ASSERT_TRUE(Raycast({1, 5, -1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.Collider, floor->GetComponent<Collider>());
    EXPECT_NEAR(hit.Distance, 5, 1e-3f);
    EXPECT_TRUE(Near(hit.Normal, {0, 1, 0}, 1e-3f));
    EXPECT_FALSE(Raycast({1, -5, -1}, {0, 1, 0}, hit)) << "back faces are not hit";
    // For a mesh collider the query returns the point it was given; the nearest point on the
    // surface would have been (1, 0, 1).
    EXPECT_EQ(ClosestPoint(*floor->GetComponent<Collider>(), {1, 3, 1}), Vector3(1, 3, 1));
    Steps(100);
    EXPECT_NEAR(box->GetTransform().Position().y, 0.25f, 0.02f) << "the box rests on the mesh";
}

TEST_F(BodiesTest, ScalingATransformRebuildsItsShape) {
    GameObject* box = Box("Box", {0, 0, 0}, Vector3(1));
    box->GetTransform().SetLocalScale({4, 1, 1});
    // Applies the scale without running a step. The box now reaches x = -2, so a ray from -5
    // travels 3 m; with the unscaled shape it would be 4.5 m.
    PhysicsWorld::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Raycast({-5, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.Distance, 3, 1e-3f);
}

TEST_F(BodiesTest, SimulationKeepsSteppingAfterTheFrameHooksAreCleared) {
    GameObject* a = Ball("A", {0, 10, 0}, 0.5f, 1);
    Steps(1);
    PhaseHooks::Clear(); // as a test's set-up does while bodies of an earlier case still exist
    Ball("B", {3, 10, 0}, 0.5f, 1);
    // Read after the hooks are cleared, so the comparison covers just the steps that follow.
    const float before = a->GetTransform().Position().y;
    Steps(5);
    EXPECT_LT(a->GetTransform().Position().y, before);
}

} // namespace
} // namespace PhysicsTests
