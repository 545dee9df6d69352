// The charge-up gun: the charge at the trigger, the shot `_cooldown` later, the next trigger
// `_delayTime` + `_cooldown` after the first, and a charge that ends with the gun.
#include "game/Scripts/Core/Inventory/Items/Weapon/FirearmFixture.h"

#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWithDelay.h"

namespace {

using namespace FirearmFixture;
using Core::Inventory::Items::Weapon::ProjectileWithDelay;
using ChargeGun = Recorded<ProjectileWithDelay>;

// Guns here are recorded ones, so the shoot animation can be counted, and they aim from an origin
// of their own, whose transform the charge effect is expected to hang from.
class ChargeGunTest : public FirearmTest {
protected:
    void SetUp() override {
        FirearmTest::SetUp();
        RegisterRecorded<ProjectileWithDelay>("TestRecordedChargeGun");
        aim = AimAt(Vector3(0, 1.4f, 0.5f), Vector3(0, 0, 1));
    }
    // The two times differ on purpose of the checks: _cooldown is the wait from trigger to shot,
    // and _delayTime only adds to the wait for the next trigger. Mixing them up would move the
    // shot from 0.3 s to 0.5 s.
    ChargeGun* MakeChargeGun() {
        return MakeGun<ChargeGun>({{"WeaponData", {{"Velocity", 40}, {"ProjectileKey", "energy"}}},
                                   {"_cooldown", 0.3f},
                                   {"_delayTime", 0.5f},
                                   {"_muzzleName", "Muzzle"},
                                   {"_delayFXName", "Glow"},
                                   {"ShootSound", "energy_shot"},
                                   {"_delaySound", "charge_up"},
                                   {"_delaySoundVolume", 0.4f}});
    }
    /// Runs frames until the clock has passed `seconds` since `from`.
    static void RunUntil(double from, double seconds) {
        while (Time::GameTime() - from < seconds - 1e-6) Steps(1);
    }

    Transform* aim = nullptr;
};

TEST_F(ChargeGunTest, ATriggerChargesAtOnceFiresCooldownLaterAndMayChargeAgainAfterDelayPlusCooldown) {
    ChargeGun* gun = MakeChargeGun();
    // 0.5 + 0.3: the gun reports the full time between triggers, not the _cooldown field alone.
    EXPECT_FLOAT_EQ(gun->CoolDown(), 0.8f);
    ASSERT_NE(gun->ChargeEffect(), nullptr);
    gun->_shouldShoot = true;
    Steps(1);
    // Read after the frame that pulled the trigger. All later waits count from this moment and not
    // from the previous wait, so rounding to whole frames does not add up.
    const double trigger = Time::GameTime();
    EXPECT_TRUE(gun->ChargeEffect()->ParticleSystem->IsPlaying()) << "the glow starts with the trigger";
    EXPECT_EQ(gun->ChargeEffect()->GetTransform().Parent(), aim);
    ASSERT_EQ(TestAudio().Count("charge_up"), 1);
    EXPECT_EQ(ShotCount(), 0u) << "the trigger returns before the shot";
    // Released while the charge is still waiting, so the shot below cannot come from a held
    // trigger.
    gun->_shouldShoot = false;

    RunUntil(trigger, 0.3 - STEP);
    EXPECT_EQ(ShotCount(), 0u) << "not before _cooldown has passed";
    RunUntil(trigger, 0.3 + STEP);
    ASSERT_EQ(ShotCount(), 1u) << "a charge waiting when the trigger is released still fires";
    EXPECT_NEAR(projectiles->Shots[0].At - trigger, 0.3, STEP + 1e-6);
    EXPECT_FALSE(projectiles->Shots[0].InPhysicsStep) << "the charge resumes in the frame update";
    EXPECT_EQ(TestAudio().Count("energy_shot"), 1);
    EXPECT_TRUE(gun->MuzzleEffect()->ParticleSystem->IsPlaying());
    EXPECT_EQ(gun->Shoots(), 1);

    // Held again from about 0.32 s, long before the gun is ready, so the second charge comes as
    // soon as the gun allows it.
    gun->_shouldShoot = true;
    RunUntil(trigger, 0.8 - STEP);
    EXPECT_EQ(TestAudio().Count("charge_up"), 1) << "no second charge before delay + cooldown";
    RunUntil(trigger, 0.8 + STEP);
    EXPECT_EQ(TestAudio().Count("charge_up"), 2);
}

TEST_F(ChargeGunTest, AChargeEndsWithItsGun) {
    ChargeGun* gun = MakeChargeGun();
    gun->Shoot();
    // Only 0.04 s into the 0.3 s charge, so the shot is still pending when the gun goes.
    Steps(2);
    SceneManager::Destroy(&gun->GetGameObject());
    // Thirty frames are 0.6 s, twice the charge time, so a charge that outlived its gun would have
    // fired by now.
    Steps(30);
    EXPECT_EQ(ShotCount(), 0u);
    EXPECT_EQ(factory->PoolOf("Glow")->ActiveCount(), 0) << "the glow goes back with the gun";
    EXPECT_EQ(factory->PoolOf("Muzzle")->ActiveCount(), 0);
}

} // namespace
