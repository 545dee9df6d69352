// The pattern gun: the pattern starts 0.25 s after the trigger, fires each element with the shot effects
// where the element asks and once more at its end, routines run side by side and end with the gun.
#include "game/Scripts/Core/Inventory/Items/Weapon/FirearmFixture.h"

#include "Scripts/Core/Inventory/Items/Weapon/BurstPatternData.h"
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWeaponBulletPatterns.h"
#include "Scripts/Core/Inventory/Items/Weapon/ShapePatternData.h"

#include <cmath>
#include <map>

namespace {

using namespace FirearmFixture;
using namespace Core::Inventory::Items::Weapon;
using PatternGun = Recorded<ProjectileWeaponBulletPatterns>;

// Offers two patterns that differ in their number of shots, three for the burst and two for the
// shape, so a test can tell from the recorded shots which one was played.
class PatternGunTest : public FirearmTest {
protected:
    void SetUp() override {
        FirearmTest::SetUp();
        RegisterRecorded<ProjectileWeaponBulletPatterns>("TestRecordedPatternGun");
        aim = AimAt(Vector3(0, 1.4f, 0.5f), Vector3(0, 0, 1));
        burst = std::make_shared<BurstPatternData>();
        // ShootDelay is in milliseconds: the burst test expects 0.1 s between shots for the value
        // 100.
        reader.Apply(*burst, {{"_pattern", {{"ShootCount", 3}, {"ShootDelay", 100}}}});
        // The key is what a gun's _patternsData names. The assets must be added before a gun is
        // made, because the same reader applies the gun's fields.
        reader.AddAsset("patterns/Burst", burst);
        shape = std::make_shared<ShapePatternData>();
        reader.Apply(*shape, {{"_pattern", {{"Offsets", {{0.5f, 0, 0}, {-0.5f, 0, 0}}}}}});
        reader.AddAsset("patterns/Shape", shape);
    }
    PatternGun* MakePatternGun(const Json& patterns, float cooldown = 1) {
        return MakeGun<PatternGun>({{"WeaponData", {{"Velocity", 20}, {"ProjectileKey", "b"}}},
                                    {"_cooldown", cooldown},
                                    {"_patternsData", patterns},
                                    {"_muzzleName", "Muzzle"},
                                    {"ShootSound", "shot_pistol"}});
    }
    // Runs whole frames, so the time is rounded up to the next step. The small slack keeps a
    // rounding error in the clock from costing an extra frame: 0.1 s at 0.02 s a step is five
    // frames, not six.
    static void RunFor(double seconds) {
        const double from = Time::GameTime();
        while (Time::GameTime() - from < seconds - 1e-6) Steps(1);
    }

    Transform* aim = nullptr;
    std::shared_ptr<BurstPatternData> burst;
    std::shared_ptr<ShapePatternData> shape;
};

TEST_F(PatternGunTest, ABurstStartsAQuarterSecondAfterTheTriggerAndPlaysThreeShotEffects) {
    PatternGun* gun = MakePatternGun({"patterns/Burst"});
    ASSERT_EQ(gun->AllPatterns().size(), 1u);
    // Compares addresses, so a gun holding an equal copy of the pattern would fail.
    EXPECT_EQ(gun->AllPatterns()[0], &burst->GetPattern()) << "the asset's own pattern object";
    gun->Shoot();
    const double trigger = Time::GameTime();
    // Asks for 0.23 s, which rounds up to twelve frames or 0.24 s, still short of the 0.25 s
    // start.
    RunFor(0.25 - STEP);
    EXPECT_EQ(ShotCount(), 0u) << "nothing before 0.25 s";
    RunFor(0.6);
    ASSERT_EQ(ShotCount(), 3u);
    // A shot can only come on a frame, and 0.25 s is no multiple of 0.02 s, so one step of
    // tolerance is needed.
    EXPECT_NEAR(projectiles->Shots[0].At - trigger, 0.25, STEP + 1e-6);
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_NEAR(projectiles->Shots[i].At - projectiles->Shots[i - 1].At, 0.1, STEP + 1e-6) << i;
    for (const auto& shot : projectiles->Shots) {
        EXPECT_EQ(shot.Data.Position, aim->Position());
        EXPECT_FALSE(shot.InPhysicsStep) << "pattern shots are made in the frame update";
    }
    EXPECT_EQ(TestAudio().Count("shot_pistol"), 3) << "two shots with effects, then the closing effect";
    EXPECT_EQ(gun->Shoots(), 3);
}

TEST_F(PatternGunTest, ACooldownShorterThanAPatternLetsPatternsRunSideBySide) {
    PatternGun* gun = MakePatternGun({"patterns/Burst"}, 0.1f);
    gun->_shouldShoot = true;
    Steps(1);
    // Together with the step above the trigger is held for six frames, about 0.12 s. With a
    // cooldown of 0.1 s that leaves room for a second trigger but not for a third.
    RunFor(0.1);
    gun->_shouldShoot = false;
    RunFor(1);
    ASSERT_EQ(ShotCount(), 6u) << "two triggers, three shots each";
    // The bursts start about 0.1 s apart, which is also the gap between shots. The first fires
    // near 0.25, 0.35 and 0.45 s and the second near 0.35, 0.45 and 0.55 s, so some shots fall on
    // the same frame.
    std::map<std::int64_t, int> perFrame;
    for (const auto& shot : projectiles->Shots) ++perFrame[shot.Frame];
    int sharedFrames = 0;
    for (const auto& [frame, count] : perFrame) sharedFrames += count > 1 ? 1 : 0;
    EXPECT_GT(sharedFrames, 0) << "the second burst fires while the first is still running";
}

TEST_F(PatternGunTest, EveryTriggerPicksOneOfThePatternsAtRandom) {
    PatternGun* gun = MakePatternGun({"patterns/Burst", "patterns/Shape"}, 0);
    int shapes = 0, bursts = 0;
    for (int trigger = 0; trigger < 20; ++trigger) {
        projectiles->Shots.clear();
        gun->Shoot();
        // Longer than a whole burst, whose last shot comes near 0.45 s, so no shot spills over
        // into the next trigger's cleared list.
        RunFor(0.6);
        // The aim origin is at x = 0 and looks along z, so the shape's two offsets appear
        // unchanged as the x of the shots, in the order they are listed.
        const bool shaped = ShotCount() == 2 && std::abs(projectiles->Shots[0].Data.Position.x - 0.5f) < 1e-4f &&
                            std::abs(projectiles->Shots[1].Data.Position.x + 0.5f) < 1e-4f;
        const bool burstShots = ShotCount() == 3;
        ASSERT_TRUE(shaped || burstShots) << "one whole pattern per trigger, trigger " << trigger;
        (shaped ? shapes : bursts) += 1;
    }
    EXPECT_GT(shapes, 0);
    EXPECT_GT(bursts, 0);
}

TEST_F(PatternGunTest, APatternEndsWithItsGun) {
    PatternGun* gun = MakePatternGun({"patterns/Burst"});
    gun->Shoot();
    // Stops between the burst's first shot near 0.25 s and its second near 0.35 s, so two shots
    // are still due when the gun is destroyed.
    RunFor(0.3);
    ASSERT_EQ(ShotCount(), 1u);
    SceneManager::Destroy(&gun->GetGameObject());
    RunFor(1);
    EXPECT_EQ(ShotCount(), 1u);
    EXPECT_EQ(TestAudio().Count("shot_pistol"), 1);
}

TEST_F(PatternGunTest, AGunWithoutPatternsLogsOnceAndFiresNothing) {
    PatternGun* gun = MakePatternGun(Json::array(), 0);
    // Without a cooldown and with the trigger held for about fifty frames, an error logged at each
    // attempt would be counted many times.
    gun->_shouldShoot = true;
    RunFor(1);
    EXPECT_EQ(ShotCount(), 0u);
    EXPECT_EQ(testLog.Count(LogLevel::Error), 1);
    EXPECT_TRUE(testLog.Contains("_patternsData", LogLevel::Error));
}

} // namespace
