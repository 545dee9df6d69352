// The catcher under the level brings back what touches it: a body's whole ragdoll, a severed limb,
// or a prop by the object that carries its rigid body; moved bodies keep no velocity.
#include "game/Scripts/Core/Entity/InteractionLogic/DamageFixture.h"

#include "Scripts/Common/ReturnTeleportCollision.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

#include <nlohmann/json.hpp>

namespace {

using namespace DamageFixture;
using Common::ReturnTeleportCollision;

// Puts a wide catcher under the level and checks where touching objects end up and that they stop
// moving. Ragdoll tests build a contact by hand through Touch and call the handler directly, so
// positions can be compared exactly with no physics step in between. The prop test lets a crate
// fall and uses a real contact. Ragdolls and severed limbs come back to (0, 2, 0), props to (0, 1,
// 0).
class ReturnTeleportCollisionTest : public DamageTest {
protected:
    void SetUp() override {
        DamageTest::SetUp();
        GameObject* pit = GameObject::Create("Pit");
        // Centred at -20 and 1 high, the catcher has its top face at y = -19.5, just under the
        // places where the tests put their bodies.
        pit->GetTransform().SetPosition({0, -20, 0});
        pit->AddComponent<Physics::BoxCollider>()->SetSize({100, 1, 100});
        catcher = pit->AddComponent<ReturnTeleportCollision>();
    }
    /// The contact the catcher gets from the muscle body of `muscle`.
    void Touch(int muscle) {
        Collision c;
        // Collider and rigid body are taken from the same muscle, so the handler can find the limb
        // from the contact as it would in play.
        c.Collider = BodyOf(muscle)->GetGameObject().GetComponent<Collider>();
        c.Rigidbody = BodyOf(muscle);
        c.Normal = Math::Up;
        catcher->OnCollisionEnter(c);
    }

    ReturnTeleportCollision* catcher = nullptr;
};

TEST_F(ReturnTeleportCollisionTest, AConnectedLimbBringsBackTheWholeRagdoll) {
    MakeBody();
    // Moved and also turned by 90 degrees, so that the identity rotation checked below has to come
    // from the catcher.
    human.Ragdoll->Teleport({30, -19, 5}, Math::AngleAxis(90, Math::Up));
    BodyOf(B::SPINE)->SetVelocity({0, -9, 0});
    // A foot makes the contact, not the pelvis, so the handler has to get from an outer limb to
    // the whole ragdoll.
    Touch(B::LEFT_FOOT);
    EXPECT_EQ(human.Target->GetTransform().Position(), Vector3(0, 2, 0)) << "the animation target goes along";
    EXPECT_EQ(human.Target->GetTransform().Rotation(), Math::Identity()) << "with no rotation";
    // Each muscle must sit at its own animation target and be at rest. Moving the target alone
    // would leave the bodies behind, and the spine's speed of 9 would show if velocities were
    // kept.
    for (int m = 0; m < B::MUSCLE_COUNT; ++m) {
        EXPECT_LT(Math::Distance(BodyOf(m)->Position(), human.Ragdoll->Muscles[m].Target->Position()), 0.05f) << m;
        EXPECT_EQ(BodyOf(m)->Velocity(), Vector3(0)) << m;
    }
}

TEST_F(ReturnTeleportCollisionTest, ASeveredLimbComesBackAloneAndStill) {
    MakeBody({}, {{"_dismemberMaxHealth", 1}});
    DamageArgs cut(nullptr, 0, 0, 0, 0, 0, 0, 5);
    Limb(B::RIGHT_LOWER_ARM)->DismemberDamage(cut);
    // Without a real cut, the touch below would take the connected path and move the whole
    // ragdoll, so the test stops here if the arm is still attached.
    ASSERT_FALSE(Limb(B::RIGHT_LOWER_ARM)->IsConnected());
    BodyOf(B::RIGHT_LOWER_ARM)->SetPosition({3, -19, 3});
    BodyOf(B::RIGHT_LOWER_ARM)->SetVelocity({0, -12, 1});
    // Taken after the cut and just before the touch, so any later change comes from the catcher.
    const Vector3 hips = BodyOf(B::PELVIS)->Position();
    Touch(B::RIGHT_LOWER_ARM);
    EXPECT_EQ(BodyOf(B::RIGHT_LOWER_ARM)->Position(), Vector3(0, 2, 0));
    // The physics position and the transform are checked separately, since updating one does not
    // prove that the other followed.
    EXPECT_EQ(BodyOf(B::RIGHT_LOWER_ARM)->GetTransform().Position(), Vector3(0, 2, 0));
    EXPECT_EQ(BodyOf(B::RIGHT_LOWER_ARM)->Velocity(), Vector3(0));
    EXPECT_EQ(BodyOf(B::PELVIS)->Position(), hips) << "the body stays where it is";
}

TEST_F(ReturnTeleportCollisionTest, AFallingPropIsBroughtBackByItsRootAndStops) {
    // The rigid body on the root, the collider on a child: the whole prop moves, not its collider alone.
    GameObject* crate = GameObject::Create("Crate");
    crate->GetTransform().SetPosition({5, -17, 5});
    auto* rigidbody = crate->AddComponent<Physics::Rigidbody>();
    GameObject* side = GameObject::Create("Side");
    side->GetTransform().SetParent(&crate->GetTransform(), false);
    side->GetTransform().SetLocalPosition({0.5f, 0, 0});
    side->AddComponent<Physics::BoxCollider>();
    // Runs at most 150 steps of 0.02 s, 3 s in all, and ends as soon as the root is above -5.
    // Starting from -17 it can only get there by being teleported.
    for (int i = 0; i < 150 && crate->GetTransform().Position().y < -5; ++i) Frames(1, 0.02f);
    // The tolerance allows for movement within the frame that brought the crate back.
    EXPECT_NEAR(Math::Distance(crate->GetTransform().Position(), Vector3(0, 1, 0)), 0, 0.05f)
        << "the root is at (0, 1, 0) after touching the pit";
    EXPECT_NEAR(Math::Distance(side->GetTransform().LocalPosition(), Vector3(0.5f, 0, 0)), 0, 1e-4f)
        << "its collider keeps its place on it";
    // Not compared with exact zero, because gravity may already act again: one 0.02 s step adds
    // about 0.2.
    EXPECT_LT(Math::Magnitude(rigidbody->Velocity()), 0.5f) << "the fall's speed is gone";
}

} // namespace
