// The multi-barrel gun: 1 to all distinct barrels per trigger, a flash per barrel, one sound per volley,
// and a gun without barrels that logs once and fires nothing.
#include "game/Scripts/Core/Inventory/Items/Weapon/FirearmFixture.h"

#include "Scripts/Core/Inventory/Items/Weapon/MultiOriginProjectileWeaponContext.h"
#include "Scripts/Core/Inventory/Origins/GenericOriginProvider.h"

#include <set>

namespace {

using namespace FirearmFixture;
using Core::Inventory::Items::Weapon::MultiOriginProjectileWeaponContext;
using Core::Inventory::Origins::GenericOriginProvider;

// Swaps the base fixture's origin provider for one that finds origins by name, so that the names
// in a gun's _originNames lead to three real barrels.
class MultiGunTest : public FirearmTest {
protected:
    void SetUp() override {
        // Must come first, because the owner and the inventory used below are made there.
        FirearmTest::SetUp();
        GameObject* holder = &owner->GetGameObject();
        barrels = holder->AddComponent<GenericOriginProvider>();
        for (int i = 0; i < 3; ++i) {
            Transform* barrel = &GameObject::Create("Barrel" + std::to_string(i))->GetTransform();
            barrel->SetParent(&holder->GetTransform());
            // The barrels stand at x = 0, 0.2 and 0.4. The x of a shot's position therefore tells
            // which barrel fired it, which the volley test relies on.
            barrel->SetPositionAndRotation(Vector3(0.2f * static_cast<float>(i), 1, 0),
                                           Math::LookRotation(Vector3(0, 0, 1)));
            barrels->Origins.push_back({"barrel" + std::to_string(i), barrel});
        }
        // Has to be in place before a gun is made, since MakeGun hands this inventory to the gun's
        // ItemInit.
        inventory->OriginProvider = barrels;
    }
    // _shootCount is set to 5, more than the three barrels, so a gun that used it for the volley
    // size could exceed the limit the volley test checks.
    MultiOriginProjectileWeaponContext* MakeMultiGun(const Json& names) {
        return MakeGun<MultiOriginProjectileWeaponContext>({{"WeaponData", {{"Velocity", 25}, {"ProjectileKey", "b"}}},
                                                            {"_shootCount", 5},
                                                            {"_originNames", names},
                                                            {"_muzzleName", "Muzzle"},
                                                            {"ShootSound", "shot_rifle"}});
    }

    GenericOriginProvider* barrels = nullptr;
};

TEST_F(MultiGunTest, EachTriggerFiresOneToAllDistinctBarrelsAndSoundsOnce) {
    MultiOriginProjectileWeaponContext* gun = MakeMultiGun({"barrel0", "barrel1", "barrel2"});
    // Gathers the volley sizes seen over all triggers. The base setup seeds the random generator
    // with a fixed value, so the same sequence is drawn on each run.
    std::set<std::size_t> counts;
    for (int trigger = 0; trigger < 60; ++trigger) {
        projectiles->Shots.clear();
        TestAudio().Clear();
        gun->Shoot();
        // A set drops repeated positions: shots from x = 0, 0.2 and 0.2 would leave two entries
        // against three shots and fail the comparison below.
        std::set<float> fromBarrels;
        for (const auto& shot : projectiles->Shots) fromBarrels.insert(shot.Data.Position.x);
        ASSERT_GE(ShotCount(), 1u);
        ASSERT_LE(ShotCount(), 3u) << "_shootCount is not used";
        ASSERT_EQ(fromBarrels.size(), ShotCount()) << "each barrel fires at most once per trigger";
        ASSERT_EQ(TestAudio().Count("shot_rifle"), 1) << "one sound per volley";
        counts.insert(ShotCount());
        Steps(1);
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{1, 2, 3})) << "every volley size occurs";
    EXPECT_EQ(testLog.Count(LogLevel::Warning), 0) << "every name is one the provider holds";
}

TEST_F(MultiGunTest, EachFiringBarrelFlashesAndTakesItsFlashBackWhenItGoes) {
    // With a single name there is no random choice left, so the barrel that fires must be the one
    // at index 1 of the provider's list.
    MultiOriginProjectileWeaponContext* gun = MakeMultiGun({"barrel1"});
    camera->ThirdPerson.SetValue(false);
    gun->Shoot();
    Transform* barrel = barrels->Origins[1].Transform.Get();
    ASSERT_EQ(factory->PoolOf("Muzzle")->ActiveCount(), 1);
    std::vector<VFXContext*> flashes;
    for (Transform* child : barrel->Children())
        if (auto* flash = child->GetGameObject().GetComponent<VFXContext>()) flashes.push_back(flash);
    ASSERT_EQ(flashes.size(), 1u) << "the flash hangs from the barrel that fired";
    // A handle instead of the raw pointer, so that the check after the barrel is destroyed can ask
    // whether the flash still exists.
    Handle<VFXContext> flash = flashes[0];
    EXPECT_TRUE(flash->ParticleSystem->IsPlaying());
    // The flash is a child of this barrel and would be destroyed along with it unless it is
    // detached first. The pool must then count it as no longer active.
    SceneManager::Destroy(&barrel->GetGameObject());
    Steps(1);
    ASSERT_TRUE(flash) << "the flash survives its barrel";
    EXPECT_EQ(factory->PoolOf("Muzzle")->ActiveCount(), 0);
}

TEST_F(MultiGunTest, AGunWithoutBarrelsLogsOnceAndFiresNothing) {
    MultiOriginProjectileWeaponContext* gun = MakeMultiGun(Json::array());
    // The trigger stays held for five frames, so an error logged at each attempt would be counted
    // more than once.
    gun->_shouldShoot = true;
    Steps(5);
    EXPECT_EQ(ShotCount(), 0u);
    EXPECT_EQ(TestAudio().Count("shot_rifle"), 0);
    EXPECT_EQ(testLog.Count(LogLevel::Error), 1);
    EXPECT_TRUE(testLog.Contains("_originNames", LogLevel::Error));
}

} // namespace
