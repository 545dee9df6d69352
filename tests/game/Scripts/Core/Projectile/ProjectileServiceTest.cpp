// Bullets flown by the projectile service through a physics world of damage targets and surfaces.
#include "game/Scripts/Core/Projectile/ProjectileFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace ProjectileFixture;

// Gives a unit vector in the XZ plane, turned from +Z towards +X. At 0 degrees it is (0, 0, 1),
// and at 80 degrees about (0.98, 0, 0.17), so a bullet's speed is the same at each angle.
Vector3 Along(float degreesFromZ) {
    const float r = degreesFromZ * Math::DEG2RAD;
    return {std::sin(r), 0, std::cos(r)};
}

// A bullet at 10 m/s from the origin along +Z, frames of 0.05 s: its first frame is skipped, then it
// moves 0.5 per frame and each sweep reaches one move ahead. A face at z 2.8 is first reached by the
// sweep after five moves, i.e. 0.25 s of flight.
struct FallOffCase {
    const char* name;
    const char* key;
    // The expected part of DAMAGE. A quarter second of flight out of a one-second life leaves
    // 0.75; the key that ignores distance keeps 1.
    float share;
};

class FallOffTest : public ProjectileTest, public ::testing::WithParamInterface<FallOffCase> {};

TEST_P(FallOffTest, DamageScalesByTheShareOfLifeLeftUnlessDistanceIsIgnored) {
    // The box is 0.4 deep around z 3, which puts its near face at z 2.8.
    RecordingTarget* target = Target(Vector3(0, 0, 3), Vector3(1, 1, 0.4f), 8);
    Fire(GetParam().key, Vector3(0), Vector3(0, 0, 1), 10, 1);
    ASSERT_TRUE(RunUntil([&] { return !target->Damages.empty(); }));
    ASSERT_EQ(target->Damages.size(), 1u);
    // The tolerance absorbs the rounding of a flight time summed frame by frame.
    EXPECT_NEAR(target->Damages[0], DAMAGE * GetParam().share, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Bullets, FallOffTest,
                         ::testing::Values(FallOffCase{"SimpleAfterAQuarterOfItsLife", "simple", 0.75f},
                                           FallOffCase{"DontAffectDistance", "steady", 1.0f}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

struct RevolverCase {
    const char* name;
    // Distance from the muzzle to the target's near face, not to its centre.
    float face;
    float factor;
};

class RevolverTest : public ProjectileTest, public ::testing::WithParamInterface<RevolverCase> {};

TEST_P(RevolverTest, DamageDoublesBeyondFiveUnitsFromTheMuzzleWithoutFallOff) {
    // Adding half of the 0.4 depth to the centre puts the near face exactly at the distance under
    // test.
    RecordingTarget* target = Target(Vector3(0, 0, GetParam().face + 0.2f), Vector3(1, 1, 0.4f), 8);
    // With a life of 2 s, six units at 10 m/s use up about 0.6 s. A fall-off by life would
    // therefore show clearly in the damage, and the exact comparison below rules it out.
    Fire("revolver", Vector3(0), Vector3(0, 0, 1), 10, 2);
    ASSERT_TRUE(RunUntil([&] { return !target->Damages.empty(); }));
    EXPECT_FLOAT_EQ(target->Damages[0], DAMAGE * GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(Distances, RevolverTest,
                         ::testing::Values(RevolverCase{"SixUnits", 6, 2}, RevolverCase{"FourUnits", 4, 1}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Passing the shooter has to work in two ways: for the box the bullet starts in, which spans z
// -0.5 to 0.5, and for the limb at z 0.6 to 1.0, which is reached in flight.
TEST_F(ProjectileTest, ABulletFiredInsideItsShooterPassesItsLimbsAndHitsWhatLiesBeyond) {
    RecordingTarget* shooter = Target(Vector3(0), Vector3(1, 2, 1), 7);
    RecordingTarget* limb = Target(Vector3(0, 0, 0.8f), Vector3(1, 1, 0.4f), 7);
    // With uid 0 the limb no longer matches the shooter's uid 7, so it can be passed only through
    // the context it is tied to.
    limb->SetUid(0);
    // The limb's receiver belongs to the shooter's entity.
    limb->GetComponent<EntityDamagable>()->TargetContext = shooter;
    limb->GetComponent<MonoInteractProvider>()->SetContext(shooter);
    RecordingTarget* victim = Target(Vector3(0, 0, 3), Vector3(1, 1, 0.4f), 8);
    Fire("steady", Vector3(0), Vector3(0, 0, 1), 10, 1, shooter);
    ASSERT_TRUE(RunUntil([&] { return !victim->Damages.empty(); }));
    EXPECT_TRUE(shooter->Damages.empty());
    EXPECT_TRUE(limb->Damages.empty());
    ASSERT_EQ(victim->Sources.size(), 1u);
    EXPECT_EQ(victim->Sources[0], shooter) << "the damage names its shooter";
}

// The glass face is at z 2.7 and the target's at 2.8. The sweep after four moves ends at z 2.5,
// short of both, and the next one ends at 3.0, past both.
TEST_F(ProjectileTest, APassingSurfaceLetsTheSameSweepGoOnToTheNextHit) {
    // The last argument decides whether the surface blocks; false lets bullets through.
    CountingSurface* glass = Surface(Vector3(0, 0, 2.75f), Vector3(2, 2, 0.1f), false);
    RecordingTarget* target = Target(Vector3(0, 0, 3), Vector3(1, 1, 0.4f), 8);
    Fire("steady", Vector3(0), Vector3(0, 0, 1));
    ASSERT_TRUE(RunUntil([&] { return !target->Damages.empty(); }));
    // A second point would mean that the glass was met again by another sweep before the target
    // was hit.
    EXPECT_EQ(glass->Points.size(), 1u) << "both hits lie in one sweep";
    EXPECT_EQ(audio.Count("hit_prop"), 1);
    EXPECT_EQ(factory->PoolOf("Spark")->ActiveCount(), 1);
}

TEST_F(ProjectileTest, ABulletKeepsFlyingThroughAPassingSurface) {
    CountingSurface* glass = Surface(Vector3(0, 0, 2.75f), Vector3(2, 2, 0.1f), false);
    auto link = Fire("steady", Vector3(0), Vector3(0, 0, 1));
    ASSERT_TRUE(RunUntil([&] { return !glass->Points.empty(); }));
    // The glass is hit with the bullet at about z 2.5. Four more moves of 0.5 bring it to about
    // 4.5, so the check against 4 fails if the hit stopped or delayed it.
    Frames(4, STEP);
    EXPECT_TRUE(Service().Links().contains(link));
    EXPECT_GT(link->Controller.Position.z, 4.0f);
}

TEST_F(ProjectileTest, ABlockingSurfaceStopsTheBulletAtItsHitAndItsViewGoesBackToThePool) {
    CountingSurface* wall = Surface(Vector3(0, 0, 3), Vector3(2, 2, 0.4f), true);
    // Count is the number of views lying in the pool: firing takes one out, and the end of the
    // bullet puts it back.
    const std::size_t stored = PoolOf("steady").Count();
    auto link = Fire("steady", Vector3(0), Vector3(0, 0, 1));
    // The view is fetched while the bullet flies, because the checks below look at it after its
    // link has left the service. It stays valid since the pool keeps it, inactive.
    ProjectileEntity* view = link->View.Get();
    view->ImpactOverrideFX = "Override";
    ASSERT_EQ(PoolOf("steady").Count(), stored - 1);
    ASSERT_TRUE(RunUntil([&] { return !wall->Points.empty(); }));
    EXPECT_FALSE(Service().Links().contains(link));
    EXPECT_EQ(PoolOf("steady").Count(), stored);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    // The wall's face is at 3 - 0.2 = 2.8, while the bullet itself had moved only to about 2.5, so
    // the view must have been moved to the hit point.
    EXPECT_NEAR(view->GetTransform().Position().z, 2.8f, 1e-3) << "placed at the hit";
    EXPECT_EQ(factory->PoolOf("Override")->ActiveCount(), 1) << "the override replaces the surface's particle";
    EXPECT_EQ(factory->PoolOf("Spark")->ActiveCount(), 0);
}

struct ReboundCase {
    const char* name;
    // The wall faces -Z, so the angle that Along measures from +Z is also the angle to the wall's
    // normal.
    float degreesFromNormal;
    bool bounces;
};

class ReboundTest : public ProjectileTest, public ::testing::WithParamInterface<ReboundCase> {};

TEST_P(ReboundTest, AGrazingHitRicochetsWithSpeedLostAndAHeadOnHitStops) {
    // The face is at z 3. At 80 degrees the bullet drifts 3 × tan 80° ≈ 17 units along X before it
    // gets there, so the wall needs its half width of 40.
    CountingSurface* wall = Surface(Vector3(0, 0, 3.2f), Vector3(80, 4, 0.4f), true);
    auto link = Fire("rebound", Vector3(0), Along(GetParam().degreesFromNormal), 10);
    // The slanted path is about 17.3 units long, some 35 moves of 0.5, which is why a frame limit
    // is given here.
    ASSERT_TRUE(RunUntil([&] { return !wall->Points.empty(); }, 200));
    auto* view = static_cast<Core::Projectile::ReboundProjectile*>(link->View.Get());
    if (GetParam().bounces) {
        // c = cos 80° ≈ 0.17: the speed keeps 1 - c of itself.
        EXPECT_NEAR(Math::Magnitude(link->Controller.Velocity) / 10, 0.83f, 0.01f);
        EXPECT_LT(link->Controller.Velocity.z, 0) << "turned away from the wall";
        EXPECT_GT(link->Controller.Velocity.x, 0);
        // A ricochet leaves 0 here and a head-on stop leaves 1 below, so the counter goes down as
        // a rebound is used.
        EXPECT_EQ(view->CurrentRebounds(), 0);
        EXPECT_EQ(audio.Count("click"), 1);
        EXPECT_TRUE(Service().Links().contains(link));
    } else {
        EXPECT_FALSE(Service().Links().contains(link));
        EXPECT_EQ(view->CurrentRebounds(), 1);
        EXPECT_EQ(audio.Count("click"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, ReboundTest,
                         ::testing::Values(ReboundCase{"EightyDegrees", 80, true}, ReboundCase{"HeadOn", 0, false}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(ProjectileTest, TheDropIsProportionalToTheBulletsWeight) {
    std::vector<std::shared_ptr<ProjectileLink>> links;
    for (float weight : {0.0f, 1.0f, 2.0f}) {
        links.push_back(Fire("steady", Vector3(0), Vector3(1, 0, 0)));
        // The weight may be set after firing because the bullet's first frame is skipped, so no
        // gravity has been applied yet.
        links.back()->View->BulletWeight = weight;
    }
    const int moves = 10;
    // The extra frame is the skipped one; without it there would be only nine moves.
    Frames(1 + moves, STEP);
    EXPECT_FLOAT_EQ(links[0]->Controller.Position.y, 0) << "weightless: straight";
    EXPECT_LT(links[1]->Controller.Position.y, 0);
    EXPECT_NEAR(links[2]->Controller.Position.y / links[1]->Controller.Position.y, 2, 1e-4);
    // Each frame adds gravity × weight × dt² / 2 to the velocity.
    const float g = Physics::PhysicsWorld::Gravity().y;
    // With gravity at -9.81, for instance, ten moves give 10 × -9.81 × 0.0025 / 2 ≈ -0.123.
    EXPECT_NEAR(links[1]->Controller.Velocity.y, moves * g * STEP * STEP * 0.5f, 1e-5);
}

TEST_F(ProjectileTest, WithViolenceOffBulletsFlyUnseenAndStillDamage) {
    // Despite its name, true means that violence is hidden.
    Ui::CheatPanel::CheatSettings::ViolanceStatus = true;
    RecordingTarget* target = Target(Vector3(0, 0, 3), Vector3(1, 1, 0.4f), 8);
    auto link = Fire("steady", Vector3(0), Vector3(0, 0, 1));
    // Only the view's object is inactive; the link is still moved and swept, as the damage below
    // shows.
    EXPECT_FALSE(link->View->GetGameObject().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return !target->Damages.empty(); }));
    EXPECT_FLOAT_EQ(target->Damages[0], DAMAGE);
}

TEST_F(ProjectileTest, AnUnknownKeyMakesNoBullet) {
    LogCapture log;
    EXPECT_EQ(Fire("nothing", Vector3(0), Vector3(0, 0, 1)), nullptr);
    EXPECT_TRUE(Service().Links().empty());
}

TEST_F(ProjectileTest, AnExpiredBulletNeitherMovesNorHitsBeforeItsPoolTakesItBack) {
    // The near face is at z 1.3. The sweep made in the two frames below reaches only z 1.0, so the
    // target is still unhit when the manual ticks begin.
    RecordingTarget* target = Target(Vector3(0, 0, 1.5f), Vector3(1, 1, 0.4f), 8);
    const std::size_t stored = PoolOf("steady").Count();
    // The life of 0.12 s covers two moves of 0.05 s but not a third. The skipped frame uses up
    // none of it, or the bullet would already be gone at the first check.
    auto link = Fire("steady", Vector3(0), Vector3(0, 0, 1), 10, 0.12f);
    Frames(2, STEP); // skipped, then moved to z 0.5
    // Frames without a physics step between them: one more move, then the bullet expires there.
    Service().Tick();
    ASSERT_FALSE(link->Destroyed);
    Service().Tick();
    ASSERT_TRUE(link->Destroyed);
    const Vector3 where = link->Controller.Position;
    Service().Tick();
    EXPECT_EQ(link->Controller.Position, where) << "a queued bullet stays put";
    // Its last move would sweep from z 0 over 2 units, through the target.
    Service().FixedTick();
    EXPECT_TRUE(target->Damages.empty());
    // The physics step is what takes an expired bullet out of the set and returns its view; until
    // then it is only marked as destroyed.
    EXPECT_FALSE(Service().Links().contains(link));
    EXPECT_EQ(PoolOf("steady").Count(), stored);
}

TEST_F(ProjectileTest, ABulletWithoutShooterSoundsAsGroundZero) {
    Surface(Vector3(0, 0, 3), Vector3(2, 2, 0.4f), true);
    Fire("steady", Vector3(0), Vector3(0, 0, 1));
    ASSERT_TRUE(RunUntil([&] { return audio.Count("hit_prop") == 1; }));
    Audio::SoundHandle handle;
    // A refusal proves the name: the service blocks by clip and source together, so any other
    // source name would have played. The check must follow the hit directly, while the cooldown
    // still runs.
    EXPECT_FALSE(Sounds().TryPlayQueueSound(Audio::AudioClips::Get("hit_prop"), "ground0", 0.1f, handle))
        << "the surface sound cools down under the name of uid 0";
}

TEST_F(ProjectileTest, AGoneShooterIsForgottenButItsUidStillPassesTheBullet) {
    // The shooter is small and stands at z 10, beyond the victim, so it cannot be what the bullet
    // meets first.
    RecordingTarget* shooter = Target(Vector3(0, 0, 10), Vector3(0.2f), 7);
    // This limb shares only uid 7 with the shooter and is not tied to its context, unlike the limb
    // in the earlier shooter test.
    RecordingTarget* limb = Target(Vector3(0, 0, 1.5f), Vector3(1, 1, 0.4f), 7);
    RecordingTarget* victim = Target(Vector3(0, 0, 3), Vector3(1, 1, 0.4f), 8);
    auto link = Fire("steady", Vector3(0), Vector3(0, 0, 1), 10, 10, shooter);
    SceneManager::Destroy(&shooter->GetGameObject());
    // One frame lets the destruction take effect. The bullet skips this frame, so its whole flight
    // happens without a shooter.
    Frames(1, STEP);
    ProjectileEntity* view = link->View.Get();
    EXPECT_EQ(view->Owner(), nullptr);
    // The bullet keeps the uid as its own value, which is why it outlives the object it was taken
    // from.
    EXPECT_EQ(view->OwnerUid(), 7u);
    ASSERT_TRUE(RunUntil([&] { return !victim->Damages.empty(); }));
    EXPECT_TRUE(limb->Damages.empty()) << "a part of the shooter's uid is still passed";
    EXPECT_EQ(victim->Sources[0], nullptr);
}

TEST_F(ProjectileTest, BulletsMadeDuringTheWalkJoinAfterItUnswept) {
    RecordingTarget* charge = Target(Vector3(0, 0, 3), Vector3(1, 1, 0.4f), 8);
    std::vector<std::shared_ptr<ProjectileLink>> debris;
    // The callback runs while the service is still going through its bullets, so each Fire in it
    // adds to a set that is being walked.
    charge->OnHit = [&] {
        // A charge set off by the bullet throws debris bullets of its own.
        for (int i = 0; i < 12; ++i) debris.push_back(Fire("steady", Vector3(0, 5, 3), Vector3(1, 0, 0)));
    };
    Fire("steady", Vector3(0), Vector3(0, 0, 1));
    ASSERT_TRUE(RunUntil([&] { return !charge->Damages.empty(); }));
    ASSERT_EQ(debris.size(), 12u);
    for (const auto& link : debris) {
        EXPECT_EQ(link, nullptr) << "not in the set while the walk runs";
    }
    EXPECT_EQ(Service().Links().size(), 12u) << "the debris joined after the walk; the stopped bullet left";
    for (const auto& link : Service().Links()) {
        // A bullet is swept only after it has moved. One that joined in this frame has no move yet
        // and so must not be marked as updated.
        EXPECT_FALSE(link->PosUpdated);
        EXPECT_EQ(link->Controller.Position, Vector3(0, 5, 3)) << "the frame that made it only skips it";
    }
}

} // namespace
