// The remote-charge weapon with the shipped charges in a physics world: the charges it keeps out, their
// detonation in one go (the last thrown first), a charge removed before it, the weapon's own end with
// and without a scene teardown, and the throw sound only for a throw that made a charge.
#include "game/Scripts/Core/Inventory/Items/Weapon/WeaponFixture.h"

#include "Scripts/Core/Inventory/Items/Weapon/Adapters/ThrowableSpiderAdapter.h"
#include "Scripts/Core/Inventory/Items/Weapon/C4WeaponContext.h"

using namespace WeaponFixture;
using Core::Inventory::Items::Weapon::C4WeaponContext;
using Core::Inventory::Items::Weapon::Adapters::ThrowableSpiderAdapter;

namespace {

class C4WeaponTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        weapon = Give<C4WeaponContext>("c4", 3);
        ASSERT_NE(weapon, nullptr);
        // The spider strategy throws at once, from the holder's "gun" origin.
        auto strategy = std::make_unique<ThrowableSpiderAdapter>(*weapon);
        spider = strategy.get();
        weapon->WeaponAdapter = std::move(strategy);
    }
    /// Throws one charge at each target and lets them fly apart, out of each other's blast radius.
    std::vector<Engine::Handle<RemoteExplosionEntity>> ThrowAt(const std::vector<Vector3>& targets) {
        std::vector<Engine::Handle<RemoteExplosionEntity>> charges;
        for (const Vector3& t : targets) {
            spider->SetTargetPosition(t);
            weapon->Throw();
            charges.emplace_back(weapon->Explosions().empty() ? nullptr : weapon->Explosions().back());
        }
        Frames(30, STEP);
        return charges;
    }
    static bool Exploded(const Engine::Handle<RemoteExplosionEntity>& charge) {
        return !charge || charge->IsExploded();
    }

    C4WeaponContext* weapon = nullptr;
    ThrowableSpiderAdapter* spider = nullptr;
};

const std::vector<Vector3> SPREAD{{-25, 0, 0}, {0, 0, 25}, {25, 0, 0}};

TEST_F(C4WeaponTest, ThreeChargesGoOffInOneCallTheLastThrownFirst) {
    auto charges = ThrowAt(SPREAD);
    ASSERT_EQ(weapon->Explosions().size(), 3u);
    // Each charge held still beside a prop of its own, out of the others' reach: the props' hit
    // sounds tell the order of the blasts.
    for (std::size_t i = 0; i < charges.size(); ++i) {
        ASSERT_TRUE(charges[i]);
        EXPECT_FALSE(charges[i]->IsExploded()) << "a charge waits for its detonator";
        Physics::Rigidbody* chargeBody = charges[i]->TargetRigidbody();
        chargeBody->SetIsKinematic(true);
        chargeBody->SetPosition(SPREAD[i]);
        charges[i]->GetTransform().SetPosition(SPREAD[i]);
        RecordingEntity* prop = Prop(SPREAD[i] + Vector3(1, 0, 0), static_cast<std::uint32_t>(100 + i));
        prop->GetGameObject().GetComponent<EntityDamagable>()->BehaviourData = behaviour;
        container->Inject(*prop); // its sound service plays the hit sounds
    }
    Frames(1, STEP);
    EXPECT_TRUE(Holds("c4")) << "the weapon stays while charges are out";
    sounds->Queued.clear();
    weapon->Explode();
    for (auto& c : charges) EXPECT_TRUE(c->IsExploded()) << "all in the same call";
    EXPECT_EQ(sounds->Queued,
              (std::vector<std::string>{"hit_Explosion@102", "hit_Explosion@101", "hit_Explosion@100"}));
    EXPECT_EQ(Blasts(), 3);
    Frames(2, STEP);
    EXPECT_TRUE(weapon->Explosions().empty()) << "destroyed charges leave the list";
}

TEST_F(C4WeaponTest, AChargeRemovedBeforeTheDetonationLeavesTheListAndIsNotSetOff) {
    auto charges = ThrowAt(SPREAD);
    ASSERT_TRUE(charges[1]);
    Core::Factory::DiscardEntity(*charges[1], Repository());
    Frames(1, STEP);
    EXPECT_FALSE(charges[1]) << "its object is gone";
    ASSERT_EQ(weapon->Explosions().size(), 2u);
    weapon->Explode();
    EXPECT_EQ(Blasts(), 2);
    EXPECT_TRUE(charges[0]->IsExploded());
    EXPECT_TRUE(charges[2]->IsExploded());
}

TEST_F(C4WeaponTest, DestroyingTheWeaponSetsOffTheChargesStillOut) {
    auto charges = ThrowAt(SPREAD);
    SceneManager::Destroy(&weapon->GetGameObject());
    Frames(1, STEP);
    for (auto& c : charges) EXPECT_TRUE(Exploded(c));
    EXPECT_EQ(Blasts(), 3);
}

TEST_F(C4WeaponTest, ASceneTeardownEndsWeaponAndChargesWithoutABlast) {
    // Stuck to their thrower, the charges go down with the weapon's own tree, after the weapon.
    for (auto& c : ThrowAt(SPREAD)) {
        ASSERT_TRUE(c);
        c->TargetRigidbody()->SetIsKinematic(true);
        c->GetTransform().SetParent(&holder->GetTransform());
    }
    testLog.Clear();
    SceneManager::LoadSceneNow("Empty");
    EXPECT_EQ(Blasts(), 0);
    EXPECT_EQ(testLog.Count(LogLevel::Error), 0);
}

TEST_F(C4WeaponTest, TheLastChargeKeepsTheWeaponWhileOutAndAnEmptyThrowIsSilent) {
    ThrowAt(SPREAD);
    EXPECT_EQ(weapon->CurrentQuantity(), 0);
    EXPECT_TRUE(Holds("c4")) << "it can still detonate";
    EXPECT_EQ(TestAudio().Count("toss"), 3);
    spider->SetTargetPosition({0, 0, 10});
    weapon->Throw();
    EXPECT_EQ(weapon->Explosions().size(), 3u) << "nothing thrown with none in hand";
    EXPECT_EQ(TestAudio().Count("toss"), 3) << "and no sound for it";
    EXPECT_EQ(weapon->CurrentQuantity(), 0);
}

} // namespace
