// Sticking thrown charges (the shipped remote charge) in a real physics world: which layers they stick
// to, the pose they take, riding along with what they stuck to, and the grab's detach and release.
#include "game/Scripts/Core/Inventory/Items/Weapon/ExplosiveFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace ExplosiveFixture;
using Core::Inventory::Items::ISnapListener;

/// A collider-side listener that records what stuck to it.
class RecordingListener final : public Component, public ISnapListener {
public:
    // Keeps the pointer only to compare identities later; the listener doesn't own the object.
    void OnSnap(SnapObject& snapObject) override { Snapped.push_back(&snapObject); }
    std::vector<SnapObject*> Snapped;
};

// The helpers work on the charge thrown last: ThrowCharge sets snap, the counter and the
// subscription together, so it must come before RunUntilAttached.
class SnapObjectTest : public ExplosiveTest {
protected:
    /// A charge thrown from `from` with `velocity`, its first frame run.
    RemoteExplosionEntity* ThrowCharge(const Vector3& from, const Vector3& velocity, bool gravity = false) {
        auto* charge = Throw<RemoteExplosionEntity>("remote_charge", from, velocity, nullptr, gravity);
        // On a failed throw snap and the subscription stay as they were, so tests assert on the
        // returned charge before going on.
        if (!charge) return nullptr;
        snap = charge->GetGameObject().GetComponent<SnapObject>();
        EXPECT_NE(snap, nullptr);
        attached = 0;
        // The callback captures the fixture, so the subscription must not outlive it; TearDown
        // ends it.
        subscription = snap->OnAttached().Subscribe([this] { ++attached; });
        return charge;
    }
    void TearDown() override {
        // Ended before the base class takes the world down, so nothing that happens there can
        // still change the counter. It is null when no charge was thrown.
        if (subscription) subscription->Dispose();
        ExplosiveTest::TearDown();
    }
    // Gives up after the limit and returns false, which is the expected result for layers a charge
    // does not stick to.
    bool RunUntilAttached(int limit = 60) {
        return RunUntil([this] { return snap->IsAttached(); }, limit);
    }

    SnapObject* snap = nullptr;
    int attached = 0;
    Rx::DisposablePtr subscription;
};

// One layer for the wall and whether a charge must stick to it.
struct LayerCase {
    const char* layer;
    bool sticks;
};

class SnapLayerTest : public SnapObjectTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(SnapLayerTest, AChargeSticksOnlyToBodiesHeadsPropsAndWalls) {
    // The wall is 0.2 thick, so its near face is at z = -0.1. The charge starts at z = -1 without
    // gravity and covers the 0.9 m at 3 m/s in about 0.3 s.
    Wall(Vector3(0, 1, 0), Vector3(2, 2, 0.2f), GetParam().layer);
    Frames(1, STEP);
    auto* charge = ThrowCharge(Vector3(0, 1, -1), Vector3(0, 0, 3));
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(RunUntilAttached(), GetParam().sticks);
    EXPECT_EQ(attached, GetParam().sticks ? 1 : 0);
    // Sticking makes the body kinematic, so a charge that didn't stick must still be a moving
    // body.
    EXPECT_EQ(charge->TargetRigidbody()->IsKinematic(), GetParam().sticks);
}

INSTANTIATE_TEST_SUITE_P(Layers, SnapLayerTest,
                         ::testing::Values(LayerCase{"Environment", true}, LayerCase{"Objects", true},
                                           LayerCase{"Ragdoll", true}, LayerCase{"Heads", true},
                                           LayerCase{"Weapons", false}, LayerCase{"Default", false}),
                         [](const ::testing::TestParamInfo<LayerCase>& paramInfo) {
                             // The layer's name becomes the end of the test's name; GoogleTest
                             // accepts only letters, digits and underscores there, and no
                             // duplicates.
                             return std::string(paramInfo.param.layer);
                         });

TEST_F(SnapObjectTest, AChargeThrownAtAWallStaysAtTheContactPointWithItsUpAxisAlongTheWallsNormal) {
    GameObject* wall = Wall(Vector3(0, 1, 1), Vector3(3, 2, 0.2f));
    // Turned by 30 degrees so that the normal lies along no world axis; a charge that merely took
    // a world direction as its up axis would fail.
    wall->GetTransform().SetRotation(Math::Euler(0, 30, 0));
    auto* listener = wall->AddComponent<RecordingListener>();
    Frames(1, STEP);
    const Vector3 normal = -wall->GetTransform().Forward(); // the face towards the thrower
    auto* charge = ThrowCharge(Vector3(0, 1, -0.5f), Vector3(0, 0, 3));
    ASSERT_NE(charge, nullptr);
    // The watch has to exist before the frames run, since it looks for the change while they do.
    ChangeInStepWatch watch([this] { return snap->IsAttached(); });
    ASSERT_TRUE(RunUntilAttached());
    EXPECT_FALSE(watch.ChangedInCallbacks) << "it sticks after the physics step, not in its contact callback";

    Transform& t = charge->GetTransform();
    EXPECT_EQ(t.Parent(), &wall->GetTransform());
    // Distance from the wall's centre measured along its normal, so where on the face the charge
    // landed doesn't matter. Half the thickness of 0.2 gives the expected 0.1.
    const float offFace = glm::dot(t.Position() - wall->GetTransform().Position(), normal);
    EXPECT_NEAR(offFace, 0.1f, 0.02f) << "at the contact point on the wall's face";
    // A dot product of 0.999 between unit vectors allows a tilt of about 2.6 degrees.
    EXPECT_GT(glm::dot(t.Up(), normal), 0.999f) << "its up axis along the contact's normal";
    EXPECT_EQ(charge->GetGameObject().Layer(), Layer("OnlyRaycast"));
    EXPECT_TRUE(charge->TargetRigidbody()->IsKinematic());
    ASSERT_EQ(listener->Snapped.size(), 1u);
    EXPECT_EQ(listener->Snapped[0], snap);

    const Vector3 stuck = t.Position();
    // Thirty more frames in contact with the wall must neither move the charge nor raise the
    // attach count again.
    Frames(30, STEP);
    EXPECT_NEAR(Math::Distance(t.Position(), stuck), 0, 1e-4f) << "it stays where it stuck";
    EXPECT_EQ(attached, 1);
}

TEST_F(SnapObjectTest, AChargeStuckToALimbRidesAlongWhenTheLimbMoves) {
    GameObject* limb = Wall(Vector3(0, 1, 0), Vector3(0.3f, 0.6f, 0.3f), "Ragdoll");
    auto* limbBody = limb->AddComponent<Physics::Rigidbody>();
    // A kinematic limb is moved by neither gravity nor the hit, so the only motion is the one the
    // test gives it.
    limbBody->SetIsKinematic(true);
    Frames(1, STEP);
    auto* charge = ThrowCharge(Vector3(0, 1, -1), Vector3(0, 0, 3));
    ASSERT_NE(charge, nullptr);
    ASSERT_TRUE(RunUntilAttached());
    // The charge's place in the limb's own frame. After the limb is moved and turned, the same
    // local point gives the world position where the charge must be.
    const Vector3 local = limb->GetTransform().InverseTransformPoint(charge->GetTransform().Position());

    limb->GetTransform().SetPositionAndRotation(Vector3(2, 1.5f, 1), Math::Euler(0, 90, 20));
    Frames(3, STEP);
    EXPECT_NEAR(Math::Distance(charge->GetTransform().Position(), limb->GetTransform().TransformPoint(local)), 0,
                1e-3f);
    EXPECT_NEAR(Math::Distance(snap->GetTransform().LocalPosition(), snap->TargetPos()), 0, 1e-5f);
}

TEST_F(SnapObjectTest, AGrabFreesTheChargeWhichSticksAgainOnlyAfterItIsReleased) {
    Wall(Vector3(0, 1, 0), Vector3(3, 2, 0.2f));
    Wall(Vector3(0, -0.1f, 0), Vector3(10, 0.2f, 10)); // the floor
    Frames(1, STEP);
    // Thrown with gravity, so that once detached it falls to the floor.
    auto* charge = ThrowCharge(Vector3(0, 1, -1), Vector3(0, 0, 3), true);
    ASSERT_NE(charge, nullptr);
    ASSERT_TRUE(RunUntilAttached());
    const int startLayer = Layer("Weapons");

    snap->Detach();
    EXPECT_FALSE(snap->IsAttached());
    EXPECT_FALSE(charge->TargetRigidbody()->IsKinematic());
    EXPECT_EQ(charge->GetGameObject().Layer(), startLayer) << "back on the layer it started on";
    EXPECT_EQ(std::count(sounds->NonQueued.begin(), sounds->NonQueued.end(), "detach"), 1);
    // A second detach must leave the sound count at 1, because the charge is already free.
    snap->Detach();
    EXPECT_EQ(std::count(sounds->NonQueued.begin(), sounds->NonQueued.end(), "detach"), 1)
        << "no sound for a charge that was not stuck";

    // The floor is a surface a charge would stick to, so lying on it without attaching shows that
    // the grab's block is still in force.
    Frames(60, STEP); // it falls onto the floor while held
    EXPECT_FALSE(snap->IsAttached()) << "a held charge does not stick";
    EXPECT_EQ(attached, 1);

    // Lifts the block set by Detach; from here a contact can stick the charge again, which raises
    // the count to 2.
    snap->AllowAttach();
    EXPECT_EQ(charge->TargetRigidbody()->CollisionDetection(), Physics::CollisionDetectionMode::Continuous);
    charge->TargetRigidbody()->SetVelocity(Vector3(0, 3, 3)); // tossed at the wall again
    ASSERT_TRUE(RunUntilAttached());
    EXPECT_EQ(attached, 2);
}

} // namespace
