// The shared fire loop through the plain gun: when a held trigger fires, what each projectile is given,
// the spread across the aim, the shot effects, and the muzzle flash's trips between origins and pool.
#include "game/Scripts/Core/Inventory/Items/Weapon/FirearmFixture.h"

#include "Scripts/Core/Inventory/Items/Weapon/SimpleProjectileWeaponContext.h"
#include "Scripts/Ui/CheatPanel/CheatSettings.h"

#include <cmath>

namespace {

using namespace FirearmFixture;
using Core::Inventory::Items::Weapon::SimpleProjectileWeaponContext;
using Pistol = Recorded<SimpleProjectileWeaponContext>;

// Registering the recorded type in SetUp, after the base fixture's own, is what MakePistol builds
// on. The tests either set _shouldShoot and step the loop, or call Shoot directly to bypass flag
// and cooldown.
class SimpleGunTest : public FirearmTest {
protected:
    void SetUp() override {
        FirearmTest::SetUp();
        RegisterRecorded<SimpleProjectileWeaponContext>("TestRecordedPistol");
    }
    /// A pistol with the given fields over a plain base: speed 30, no spread, no jitter.
    Pistol* MakePistol(const Json& fields = Json::object()) {
        Json all = {{"WeaponData", {{"Velocity", 30}, {"ProjectileKey", "simple_bullet"}}},
                    {"_muzzleName", "Muzzle"},
                    {"ShootSound", "shot_pistol"}};
        // Fields replace whole top-level keys and are not merged deeper. A test that passes its
        // own WeaponData has to repeat both Velocity and ProjectileKey, or the one left out is
        // gone.
        for (auto it = fields.begin(); it != fields.end(); ++it) all[it.key()] = it.value();
        return MakeGun<Pistol>(all);
    }
    /// The frames at which shots were created, counted from the first.
    std::vector<std::int64_t> ShotFrames() const {
        std::vector<std::int64_t> frames;
        // Counting from the first shot makes the result independent of the frames run before it.
        // With no shots the loop body never runs, so front() is not called on an empty list.
        for (const auto& shot : projectiles->Shots) frames.push_back(shot.Frame - projectiles->Shots.front().Frame);
        return frames;
    }
};

struct CadenceCase {
    const char* Name;
    float Cooldown;
    /// Physics steps from one shot to the next: the cooldown rounded up to steps, at least one.
    int Every;
};

class FireLoopTest : public SimpleGunTest, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(FireLoopTest, AHeldTriggerFiresInTheFirstPhysicsStepThenOncePerCooldownRoundedUpToSteps) {
    const CadenceCase& c = GetParam();
    Pistol* gun = MakePistol({{"_cooldown", c.Cooldown}});
    // The idle steps let the counter run on. The single shot asserted after the next step shows
    // that idle time is not saved up as extra shots.
    Steps(5);
    ASSERT_EQ(ShotCount(), 0u) << "nothing fires while the flag is clear, however long the gun is idle";
    gun->_shouldShoot = true;
    Steps(1);
    ASSERT_EQ(ShotCount(), 1u) << "the first trigger after a pause fires in the first physics step";
    EXPECT_TRUE(projectiles->Shots[0].InPhysicsStep);
    // Together with the step above this is 4 * Every steps, one short of the fifth shot. With
    // Every = 3, shots fall on steps 0, 3, 6 and 9, and the last step run is 11.
    Steps(4 * c.Every - 1);
    const std::vector<std::int64_t> expected = {0, c.Every, 2 * c.Every, 3 * c.Every};
    EXPECT_EQ(ShotFrames(), expected);
    gun->_shouldShoot = false;
    // Long enough for three more shots, had the flag not stopped them.
    Steps(3 * c.Every);
    EXPECT_EQ(ShotCount(), 4u) << "clearing the flag stops the fire";
}

INSTANTIATE_TEST_SUITE_P(Cooldowns, FireLoopTest,
                         ::testing::Values(CadenceCase{"NoCooldownFiresEveryStep", 0, 1},
                                           CadenceCase{"OneStep", 0.02f, 1}, CadenceCase{"TwoAndAHalfSteps", 0.05f, 3},
                                           CadenceCase{"FourAndAHalfSteps", 0.09f, 5}),
                         [](const ::testing::TestParamInfo<CadenceCase>& paramInfo) { return paramInfo.param.Name; });

TEST_F(SimpleGunTest, TheCooldownFallsEveryFrameEvenWhileTheTriggerIsReleased) {
    Pistol* gun = MakePistol({{"_cooldown", 0.1f}});
    gun->_shouldShoot = true;
    Steps(1);
    gun->_shouldShoot = false;
    // Ten steps are about twice the cooldown, which takes the counter clearly below 0.
    Steps(10);
    EXPECT_LT(gun->CurrentCooldown(), 0) << "the counter keeps falling below 0 while idle";
    gun->_shouldShoot = true;
    Steps(1);
    EXPECT_EQ(ShotCount(), 2u) << "a trigger after the cooldown ran out fires at once";
    // The step that fires also takes one STEP off, hence 0.08. Adding the cooldown to the roughly
    // -0.12 left from idling would keep the counter below 0 and let the gun fire again too early.
    EXPECT_NEAR(gun->CurrentCooldown(), 0.1f - STEP, 1e-5f) << "the counter is set to CoolDown, not added to";
}

TEST_F(SimpleGunTest, WithoutSpreadOrJitterEveryProjectileFliesExactlyAlongTheAimAtTheMuzzleSpeed) {
    // The aim is given with length sqrt(2), while the projectile's direction is expected with
    // length 1; speed travels separately in Velocity.
    AimAt(Vector3(1, 2, 3), Vector3(1, 0, 1));
    Pistol* gun = MakePistol({{"_shootCount", 3}, {"_bulletLifetime", 2.5f}});
    gun->Shoot();
    ASSERT_EQ(ShotCount(), 3u);
    for (const auto& shot : projectiles->Shots) {
        const ProjectileCreationData& made = shot.Data;
        // Exact equality is intended: without spread the muzzle position is passed on with no
        // arithmetic that could round it.
        EXPECT_EQ(made.Position, Vector3(1, 2, 3));
        EXPECT_NEAR(Math::Distance(made.Direction, Math::Normalize(Vector3(1, 0, 1))), 0, 1e-6f);
        EXPECT_EQ(made.Velocity, 30);
        EXPECT_EQ(made.Source.Get(), owner) << "the holder owns the shot";
        EXPECT_EQ(made.ProjectileKey, "simple_bullet");
        EXPECT_EQ(made.LifeTime, 2.5f);
        EXPECT_EQ(made.ExtraVelocity, Vector3(0));
    }
}

TEST_F(SimpleGunTest, SpeedJitterStaysWithinItsHalfWidthAndUsesIt) {
    // The value acts as a half width added to the speed, not as a factor: 30 with 4 gives speeds
    // from 26 to 34.
    Pistol* gun = MakePistol({{"_shootCount", 200}, {"_velocityRandomizeMlp", 4}});
    gun->Shoot();
    // Both start outside any possible speed, so the first shot replaces them.
    float low = 1e9f, high = -1e9f;
    for (const auto& shot : projectiles->Shots) {
        low = std::min(low, shot.Data.Velocity);
        high = std::max(high, shot.Data.Velocity);
    }
    EXPECT_GE(low, 26);
    EXPECT_LE(high, 34);
    // The full range is 8 wide. With 200 shots spread over it, covering less than 6 by chance is
    // practically impossible, so the random draw does not make this check unsteady.
    EXPECT_GT(high - low, 6) << "the jitter spreads over its range";
}

struct AimCase {
    const char* Name;
    Vector3 Forward;
};

class SpreadTest : public SimpleGunTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(SpreadTest, SpreadLiesAcrossTheAimWithinItsRadius) {
    const Vector3 forward = Math::Normalize(GetParam().Forward);
    AimAt(Vector3(0, 1, 0), forward);
    Pistol* gun = MakePistol({{"_shootCount", 300}, {"_inaccuracy", 0.2f}});
    gun->Shoot();
    float widest = 0;
    Vector3 mean(0);
    for (const auto& shot : projectiles->Shots) {
        // The subtraction gives back the bare offset only because the direction is aim plus offset
        // and is not normalized again. Scaling a direction with an offset of 0.2 back to length 1
        // would make the dot product below about -0.02 instead of 0.
        const Vector3 spread = shot.Data.Direction - forward;
        // Asserted first so that one NaN stops the test here instead of failing the checks below
        // for every projectile.
        ASSERT_TRUE(std::isfinite(spread.x) && std::isfinite(spread.y) && std::isfinite(spread.z));
        EXPECT_NEAR(glm::dot(spread, forward), 0, 1e-5f) << "the spread is perpendicular to the aim";
        EXPECT_LE(Math::Magnitude(spread), 0.2f + 1e-5f);
        widest = std::max(widest, Math::Magnitude(spread));
        mean += spread / 300.0f;
    }
    EXPECT_GT(widest, 0.15f) << "the spread uses its whole disc";
    // The mean of 300 independent offsets, none longer than 0.2, typically strays by at most 0.2 /
    // sqrt(300), about 0.012. A limit of 0.03 leaves room for chance yet catches a lopsided
    // spread.
    EXPECT_LT(Math::Magnitude(mean), 0.03f) << "the spread is centred on the aim";
}

// Straight up and straight down are the hard cases. Crossing such an aim with the world's up axis
// gives a zero vector, which cannot be normalized into a side direction.
INSTANTIATE_TEST_SUITE_P(Aims, SpreadTest,
                         ::testing::Values(AimCase{"Level", Vector3(0, 0, 1)}, AimCase{"Slanted", Vector3(1, 1, -1)},
                                           AimCase{"StraightUp", Vector3(0, 1, 0)},
                                           AimCase{"StraightDown", Vector3(0, -1, 0)}),
                         [](const ::testing::TestParamInfo<AimCase>& paramInfo) { return paramInfo.param.Name; });

TEST_F(SimpleGunTest, EveryTriggerFlashesSoundsAndAnimatesOnceWhateverItsProjectileCount) {
    // A count of 0 makes no projectile but is still a full trigger pull, with flash, sound and
    // animation.
    for (int count : {0, 1, 4}) {
        SCOPED_TRACE(count);
        // Shots and sounds live in the fixture and outlast the gun of each pass, so they are
        // emptied for the counts to speak for one gun only.
        projectiles->Shots.clear();
        TestAudio().Clear();
        Pistol* gun = MakePistol({{"_shootCount", count}, {"_shootSoundVolume", 0.3f}});
        ASSERT_NE(gun->MuzzleEffect(), nullptr);
        gun->Shoot();
        EXPECT_EQ(ShotCount(), static_cast<std::size_t>(count));
        EXPECT_TRUE(gun->MuzzleEffect()->ParticleSystem->IsPlaying()) << "the flash plays";
        ASSERT_EQ(TestAudio().Count("shot_pistol"), 1);
        // The shot's sound is the newest record, since the list was emptied at the start of the
        // pass and the count above is 1.
        const Audio::SoundHandle sound = TestAudio().Records().back().Handle;
        EXPECT_FLOAT_EQ(sound.Volume(), 0.3f);
        EXPECT_FLOAT_EQ(sound.SpatialBlend(), 1);
        EXPECT_EQ(sound.Position(), staticOrigin->Position()) << "the sound comes from the static origin";
        EXPECT_EQ(gun->Shoots(), 1);
    }
}

TEST_F(SimpleGunTest, TheFlashWaitsAtTheStaticOriginAndTakesTheViewsScaleAtTheMuzzle) {
    Pistol* gun = MakePistol({{"_muzzleFPVScale", {0.2f, 0.2f, 0.2f}}});
    VFXContext* flash = gun->MuzzleEffect();
    ASSERT_NE(flash, nullptr);
    // No shot has been fired yet: the flash is rented and parked when the gun is made, not on the
    // first trigger.
    EXPECT_EQ(flash->GetTransform().Parent(), staticOrigin);
    EXPECT_EQ(flash->GetTransform().Position(), staticOrigin->Position());
    EXPECT_EQ(factory->PoolOf("Muzzle")->ActiveCount(), 1) << "one flash rented for the gun's life";

    Transform* aim = AimAt(Vector3(0.3f, 1.4f, 0.5f), Vector3(0, 0, 1));
    // The view is read at each shot, so switching it between two shots changes the scale of the
    // same flash: 0.2 from _muzzleFPVScale in first person, 1 in third.
    camera->ThirdPerson.SetValue(false);
    gun->Shoot();
    EXPECT_EQ(flash->GetTransform().Parent(), aim);
    EXPECT_EQ(flash->ParticleSystem->GetTransform().Position(), aim->Position());
    EXPECT_EQ(flash->GetTransform().LocalScale(), Vector3(0.2f));
    camera->ThirdPerson.SetValue(true);
    gun->Shoot();
    EXPECT_EQ(flash->GetTransform().LocalScale(), Vector3(1)) << "the flash's own scale in third person";
    EXPECT_EQ(factory->PoolOf("Muzzle")->ActiveCount(), 1) << "no flash rented per shot";
}

TEST_F(SimpleGunTest, TheFlashGoesBackToItsPoolBeforeTheMuzzleItHangsFromIsDestroyed) {
    Pistol* gun = MakePistol();
    Transform* aim = AimAt(Vector3(0, 1.4f, 0.5f), Vector3(0, 0, 1));
    gun->Shoot();
    // A handle turns false once its object is destroyed, so the test can ask whether the flash
    // still exists. A plain pointer would be left dangling.
    Handle<VFXContext> flash = gun->MuzzleEffect();
    ASSERT_EQ(flash->GetTransform().Parent(), aim);

    // Destroying an object takes its children along, and the flash is now a child of this muzzle.
    // It has to be moved out before that happens, or the pool would lose it.
    SceneManager::Destroy(&aim->GetGameObject());
    // Cleared as well, so that the provider does not hand a destroyed transform to the gun during
    // the next step.
    origins->Aim = nullptr;
    Steps(1);
    ASSERT_TRUE(flash) << "the flash survives the muzzle";
    EXPECT_EQ(flash->GetTransform().Parent(), factory->Holder()) << "back under the pool";
    EXPECT_EQ(factory->PoolOf("Muzzle")->ActiveCount(), 0);

    // Returning the flash leaves the gun without one. This second muzzle shows that the next shot
    // rents again rather than staying dark.
    Transform* newAim = AimAt(Vector3(0, 1.4f, 0.6f), Vector3(0, 0, 1));
    gun->Shoot();
    ASSERT_NE(gun->MuzzleEffect(), nullptr) << "the next shot rents a flash again";
    EXPECT_EQ(gun->MuzzleEffect()->GetTransform().Parent(), newAim);
    EXPECT_TRUE(gun->MuzzleEffect()->ParticleSystem->IsPlaying());
    EXPECT_EQ(factory->PoolOf("Muzzle")->ActiveCount(), 1);
}

TEST_F(SimpleGunTest, TheFlashGoesBackToItsPoolWithTheGun) {
    Pistol* gun = MakePistol();
    AimAt(Vector3(0, 1.4f, 0.5f), Vector3(0, 0, 1));
    gun->Shoot();
    Handle<VFXContext> flash = gun->MuzzleEffect();
    // Only the gun goes, while the muzzle the flash hangs from stays. The return must therefore
    // come from the end of the gun itself.
    SceneManager::Destroy(&gun->GetGameObject());
    Steps(1);
    ASSERT_TRUE(flash);
    EXPECT_EQ(factory->PoolOf("Muzzle")->ActiveCount(), 0);
    EXPECT_EQ(factory->BoundCount(), 0u) << "no binding left behind";
}

TEST_F(SimpleGunTest, ARefusedFlashStaysMissingAndTheGunStillFires) {
    // The switch is on only while the gun is made, which is when the flash is rented. It goes off
    // again before the first check, so the later shot runs with effects allowed and still finds no
    // flash.
    Ui::CheatPanel::CheatSettings::ViolanceStatus = true;
    Pistol* gun = MakePistol();
    Ui::CheatPanel::CheatSettings::ViolanceStatus = false;
    EXPECT_EQ(gun->MuzzleEffect(), nullptr);
    gun->Shoot();
    EXPECT_EQ(gun->MuzzleEffect(), nullptr) << "rented once, when the gun joined its inventory";
    EXPECT_EQ(ShotCount(), 1u);
    EXPECT_EQ(TestAudio().Count("shot_pistol"), 1);

    Pistol* silent = MakePistol({{"_muzzleName", ""}, {"ShootSound", nullptr}});
    // Drops the first gun's sound, so that the empty record below speaks for the second gun alone.
    TestAudio().Clear();
    silent->Shoot();
    EXPECT_EQ(silent->MuzzleEffect(), nullptr);
    EXPECT_EQ(TestAudio().Records().size(), 0u) << "no clip, no sound";
    EXPECT_EQ(silent->Shoots(), 1);
}

TEST_F(SimpleGunTest, AFlashIsKeptDarkWhileViolenceIsSwitchedOff) {
    Pistol* gun = MakePistol();
    // Switched on after the rent, so unlike a refused flash this one exists. The switch is looked
    // at again on each shot and holds back only the playing, not the projectile.
    Ui::CheatPanel::CheatSettings::ViolanceStatus = true;
    gun->Shoot();
    EXPECT_FALSE(gun->MuzzleEffect()->ParticleSystem->IsPlaying());
    EXPECT_EQ(ShotCount(), 1u);
}

TEST_F(SimpleGunTest, AGunWithoutAnAimOriginLogsOnceAndFiresNothing) {
    // Taken away before the gun is made, so the gun never has an origin to fire from.
    inventory->OriginProvider = nullptr;
    Pistol* gun = MakePistol();
    gun->_shouldShoot = true;
    // The trigger stays held over several steps, so an error logged on every attempt could push
    // the count past one.
    Steps(3);
    EXPECT_EQ(ShotCount(), 0u);
    EXPECT_EQ(testLog.Count(LogLevel::Error), 1);
    EXPECT_TRUE(testLog.Contains("no aim origin", LogLevel::Error));
}

} // namespace
