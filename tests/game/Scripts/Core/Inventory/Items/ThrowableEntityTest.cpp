// The thrown entity as the throwable factory hands it over: launched on its own rigid body, owned by
// its thrower for as long as the thrower exists.
#include "game/Scripts/Core/Inventory/Items/Weapon/ExplosiveFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace ExplosiveFixture;

class ThrowableEntityTest : public ExplosiveTest {};

TEST_F(ThrowableEntityTest, TheFactoryLaunchesTheRigidBodyWithTheDirectionAsGivenTimesTheSpeedPlusTheExtraVelocity) {
    RecordingEntity* thrower = Prop(Vector3(0, 0, -3), 12);
    // The direction is given with length 2 on purpose: a normalised one would yield 5 along z
    // instead of 10. The last vector adds 1 upwards.
    ThrowableCreationData throwData(Vector3(0, 2, 0), Vector3(0, 0, 2), 5, thrower, "grenade", Vector3(0, 1, 0));
    auto* grenade =
        dynamic_cast<ExplosionEntity*>(container->Resolve<Core::Factory::IThrowableFactory>()->CreateObject(throwData));
    ASSERT_NE(grenade, nullptr);
    Physics::Rigidbody* flying = grenade->TargetRigidbody();
    ASSERT_NE(flying, nullptr) << "the template's flying body";
    EXPECT_EQ(flying, grenade->GetGameObject().GetComponent<Physics::Rigidbody>());
    // Read before any frame has run, so neither gravity nor drag has changed the launch velocity
    // yet.
    const Vector3 v = flying->Velocity();
    EXPECT_FLOAT_EQ(v.x, 0);
    EXPECT_FLOAT_EQ(v.y, 1);
    EXPECT_FLOAT_EQ(v.z, 10) << "(0, 0, 2) x 5 + (0, 1, 0): the direction is not normalised";
    EXPECT_EQ(grenade->Owner(), thrower);
    EXPECT_EQ(grenade->SelfUid(), 12u);

    Frames(1, STEP);
    // The charge started at z = 0, so after one step its z is simply speed times step.
    EXPECT_NEAR(grenade->GetTransform().Position().z, 10 * STEP, 0.02f) << "the body flies off at that speed";
}

TEST_F(ThrowableEntityTest, AThrowerDestroyedMeanwhileReadsAsAbsent) {
    RecordingEntity* thrower = Prop(Vector3(0, 0, -3), 12);
    auto* grenade = Throw("grenade", Vector3(0, 2, 0), Vector3(0), thrower);
    ASSERT_NE(grenade, nullptr);
    // The grenade outlives its thrower here. Both owner getters must then give null instead of a
    // stale pointer, and the uid must fall back to 0.
    SceneManager::Destroy(&thrower->GetGameObject());
    Frames(1, STEP);
    EXPECT_EQ(grenade->Owner(), nullptr);
    EXPECT_EQ(grenade->SelfOwner(), nullptr);
    EXPECT_EQ(grenade->SelfUid(), 0u) << "nothing is skipped for a thrower that is gone";
}

} // namespace
