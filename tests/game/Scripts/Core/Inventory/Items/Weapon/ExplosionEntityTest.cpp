// Explosives as the content ships them, in a real physics world: the fuse, the touch trigger, the
// blast's damage, push and owner rule, the debris, the trip mine, the remote charge and chains of blasts.
#include "game/Scripts/Core/Inventory/Items/Weapon/ExplosiveFixture.h"

#include "Scripts/Core/Entity/InteractionLogic/EntityDestroyInteractable.h"
#include "Scripts/Core/Inventory/Items/Weapon/ISpecialExplosionHandler.h"
#include "Scripts/Core/Inventory/Items/Weapon/SpiderGranadaEntity.h"
#include "Scripts/Utils/Constants/ShHash.h"

#include "engine/physics/Queries.h"
#include "engine/physics/RaycastHit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ExplosiveFixture;
using Core::Inventory::Items::Weapon::ISpecialExplosionHandler;

/// A receiver that also counts the special reactions a remote charge's blast asks of it.
class SpecialReceiver final : public EntityDamagable, public ISpecialExplosionHandler {
public:
    // Only counts, so a test can tell one reaction from none or from several.
    void Handle() override { ++Handled; }
    int Handled = 0;
};

class ExplosionEntityTest : public ExplosiveTest {
protected:
    /// Whether `explosive` has gone off, asked through a handle (an exploded one is freed a frame later).
    static std::function<bool()> ExplodedOrGone(ExplosionEntity* explosive) {
        // The handle is captured by value, so the predicate can still be called after the
        // explosive has been freed.
        return [handle = Handle<ExplosionEntity>(explosive)] {
            const ExplosionEntity* e = handle.Get();
            // The null test comes first: a freed explosive counts as exploded and is not
            // dereferenced.
            return !e || e->IsExploded();
        };
    }
    /// Seconds of game time run until `thrown` has exploded (-1 when it did not within `limit` frames).
    float SecondsUntilExploded(const ExplosionEntity* thrown, int limit = 300) {
        // The state is checked before each frame, so an explosive that has already gone off gives
        // 0 and one found at the third check gives 2 * STEP. The raw pointer holds because an
        // exploded object is freed only a frame later, after this loop has seen it.
        for (int i = 0; i <= limit; ++i) {
            if (thrown->IsExploded()) return static_cast<float>(i) * STEP;
            Frames(1, STEP);
        }
        // No real time is negative, so a comparison with an expected time or a lower bound fails
        // when nothing exploded.
        return -1;
    }
};

TEST_F(ExplosionEntityTest, TheFuseStartsAtCreationAndTheBlastGoesOffOnceThenLeavesTheRegistryAndTheScene) {
    // Tuning comes before the throw, so the grenade is created with these values. Debris is off to
    // keep the test to the blast alone.
    Tune<ExplosionEntity>("grenade", {{"_explosionDelay", 0.5f}, {"_spawnDebris", false}});
    auto* grenade = Throw("grenade", Vector3(0, 5, 0));
    ASSERT_NE(grenade, nullptr);
    // The handle lets the test ask whether the object still exists, which the raw pointer can't
    // tell.
    Handle<ExplosionEntity> handle = grenade;
    EXPECT_TRUE(Registered(grenade));
    EXPECT_FLOAT_EQ(grenade->CurrentDelay(), 0.5f) << "the fuse is lit when the grenade leaves the hand";

    const float seconds = SecondsUntilExploded(grenade);
    // The fuse is checked frame by frame, so the blast may come up to one step away from the set
    // delay.
    EXPECT_NEAR(seconds, 0.5f, STEP + 1e-4f);
    EXPECT_EQ(Blasts(), 1);
    EXPECT_EQ(Active("Explosion"), 1) << "the blast effect plays at the grenade";
    EXPECT_FALSE(Registered(grenade)) << "an exploded entity is never reached through the registry";
    ASSERT_TRUE(handle.IsAlive()) << "the object goes one frame later";
    // Uses the one frame in which the grenade has exploded but still exists, so a repeated trigger
    // does reach it.
    grenade->ExplosionVFX();
    EXPECT_EQ(Blasts(), 1) << "a second trigger does nothing";

    Frames(2, STEP);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(Blasts(), 1);
}

TEST_F(ExplosionEntityTest, TouchingABodyBlowsTheGrenadeUpAtOnceAndOnlyOnceWhileAWallDoesNot) {
    Tune<ExplosionEntity>("grenade", {{"_explosionDelay", 3}, {"_spawnDebris", false}});
    Body(Vector3(0), 7);
    // The wall's near face is at x = 2.9. The grenade starting at x = 1 with 2 m/s has 1.9 m to
    // go, about 0.95 s.
    Wall(Vector3(3, 1, 2), Vector3(0.2f, 2, 2));
    // Thrown at 2 m/s from 2 m away: the body's chest after about one second, the wall about as soon.
    auto* atBody = Throw("grenade", Vector3(0, 1.2f, -2), Vector3(0, 0, 2));
    auto* atWall = Throw("grenade", Vector3(1, 1, 2), Vector3(2, 0, 0));
    ASSERT_NE(atBody, nullptr);
    ASSERT_NE(atWall, nullptr);
    // Watches through the handle-based predicate, so it stays valid when the grenade is freed.
    ChangeInStepWatch watch(ExplodedOrGone(atBody));

    const float seconds = SecondsUntilExploded(atBody, 100);
    EXPECT_FALSE(watch.ChangedInCallbacks) << "the blast runs after the physics step, not in its contact callback";
    EXPECT_GT(seconds, 0.5f);
    EXPECT_LT(seconds, 1.5f) << "the touch sets it off long before its 3 s fuse";
    // The remaining fuse stops at the blast. A touch after 1 s, for example, must leave about 2 s
    // of the 3 s.
    EXPECT_NEAR(atBody->CurrentDelay(), 3 - seconds, STEP + 1e-4f) << "it went off in the step of the touch";
    EXPECT_EQ(Blasts(), 1);
    EXPECT_FALSE(atWall->IsExploded()) << "a wall is no organic layer";
    // Gives the first grenade's touch time to repeat and the second time to meet the wall; both
    // fuses are still far from running out.
    Frames(10, STEP);
    EXPECT_EQ(Blasts(), 1) << "the touch sets it off once";
}

TEST_F(ExplosionEntityTest, EveryBodyInsideTheRadiusTakesTheFullBlastOnEveryLimbAndIsPushedAwayFromTheCentre) {
    constexpr float DAMAGE = 3, FORCE = 400;
    // The 10 s fuse keeps the grenade from going off by itself, and the 7 m radius takes in both
    // bodies, at 1.5 m and at 4 m.
    Tune<ExplosionEntity>("grenade", {{"_explosionDelay", 10},
                                      {"_explosionRadius", 7},
                                      {"_spawnDebris", false},
                                      {"_explosionArgs", {{"Damage", DAMAGE}, {"HitForce", FORCE}}}});
    CharacterContext* near = Body(Vector3(-1.5f, 0, 0), 7);
    CharacterContext* far = Body(Vector3(4, 0, 0), 8);
    Frames(2, STEP);
    const Vector3 centre(0, 1, 0);
    RecordingEntity* thrower = Prop(Vector3(0, -3, 0), 9);
    auto* grenade = Throw("grenade", centre, Vector3(0), thrower);
    ASSERT_NE(grenade, nullptr);
    grenade->ExplosionVFX();

    // The hits are counted by uid, so each body is checked against the uid it was made with: 7 for
    // the near one, 8 for the far one.
    for (auto [hit, uid] : {std::pair{near, 7u}, std::pair{far, 8u}}) {
        SCOPED_TRACE(uid);
        EXPECT_EQ(LimbHits(uid), B::MUSCLE_COUNT) << "the blast reaches every limb of the body";
        // Both bodies start with 1000 health and lose 3 for each limb. A falloff with distance
        // would leave the far body with more.
        EXPECT_FLOAT_EQ(hit->CharacterHealth().CurrentHealth(), 1000 - DAMAGE * static_cast<float>(B::MUSCLE_COUNT))
            << "each limb takes the full damage, whatever its distance";
    }
    // A body reached through its entity (a collider without a receiver of its own) takes the whole-body
    // share through the shared interaction.
    const float before = near->CharacterHealth().CurrentHealth();
    // Visits the body directly with the grenade as the source, without another blast, so only the
    // shared interaction changes its health.
    Core::Entity::InteractionLogic::InteractionCallMeta meta{near->GetTransform().Position(), Vector3(0), 0};
    EXPECT_EQ(near->Visit(*grenade, meta),
              Core::Entity::InteractionLogic::StaticInteractionResultMeta::InteractedBlocked);
    // One visit costs the damage once, 3 points, and not once per limb.
    EXPECT_FLOAT_EQ(near->CharacterHealth().CurrentHealth(), before - DAMAGE);
    EXPECT_EQ(blast->CharacterContext(), near);
    Frames(1, STEP); // the pushes act in the next step
    for (CharacterContext* hit : {near, far})
        for (const auto& limb : hit->Limbs) {
            Physics::Rigidbody* rb = limb->GetGameObject().GetComponent<Physics::Rigidbody>();
            // The direction is taken from the blast's centre to the limb, so the check holds for
            // the bodies on both sides.
            const Vector3 away = Math::Normalize(rb->Position() - centre);
            // The velocity's share along that direction must be above 1 m/s; a limb moving
            // sideways or inwards fails.
            EXPECT_GT(glm::dot(rb->Velocity(), away), 1) << limb->GetGameObject().Name() << " is pushed away";
        }
}

// One setting of the owner rule, with the name shown for the case.
struct OwnerCase {
    const char* name;
    bool hurtOwner;
};

class ExplosionOwnerTest : public ExplosionEntityTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(ExplosionOwnerTest, TheThrowerInsideTheRadiusIsSparedUnlessTheExplosiveHurtsItsOwner) {
    Tune<ExplosionEntity>("grenade", {{"_hurtOwner", GetParam().hurtOwner},
                                      {"_explosionRadius", 3},
                                      {"_spawnDebris", false},
                                      {"_explosionArgs", {{"Damage", 10}}}});
    // Thrower and bystander stand 1 m to either side of the blast, both inside the 3 m radius, so
    // only the owner rule can treat them differently.
    RecordingEntity* thrower = Prop(Vector3(1, 0, 0), 21);
    RecordingEntity* bystander = Prop(Vector3(-1, 0, 0), 22);
    Frames(1, STEP);
    auto* grenade = Throw("grenade", Vector3(0), Vector3(0), thrower);
    ASSERT_NE(grenade, nullptr);
    // SelfOwner names the entity the blast spares and is credited to. With the owner hurt, it is
    // the grenade itself, so the thrower loses that protection. The cast gives both branches the
    // same pointer type.
    EXPECT_EQ(grenade->SelfOwner(), GetParam().hurtOwner ? static_cast<EntityContext*>(grenade) : thrower);
    grenade->ExplosionVFX();

    // The bystander is hit in both cases, which shows that a spared thrower isn't simply the
    // result of a blast that hit nobody.
    ASSERT_EQ(bystander->Sources.size(), 1u);
    EXPECT_EQ(bystander->Sources[0], grenade->SelfOwner());
    if (GetParam().hurtOwner) {
        ASSERT_EQ(thrower->Sources.size(), 1u) << "the thrower is hurt";
        EXPECT_EQ(thrower->Sources[0], grenade) << "the explosive is named as the source";
    } else {
        EXPECT_TRUE(thrower->Damages.empty()) << "the thrower is untouched";
    }
}

INSTANTIATE_TEST_SUITE_P(Owner, ExplosionOwnerTest,
                         ::testing::Values(OwnerCase{"Spared", false}, OwnerCase{"Hurt", true}),
                         [](const ::testing::TestParamInfo<OwnerCase>& paramInfo) { return paramInfo.param.name; });

TEST_F(ExplosionEntityTest, DebrisTurnsAwayFromANearWallAndFliesThreeSecondsAtMost) {
    constexpr int COUNT = 40;
    // With a radius of 0.1 the blast itself reaches neither the wall nor the thrower, so only the
    // debris matters.
    Tune<ExplosionEntity>("grenade", {{"_spawnDebris", true}, {"_debrisCount", COUNT}, {"_explosionRadius", 0.1f}});
    Wall(Vector3(0, 0, 0.8f), Vector3(20, 20, 0.2f)); // its face 0.7 m ahead of the grenade
    Frames(1, STEP);
    RecordingEntity* thrower = Prop(Vector3(0, 0, -5), 31);
    auto* grenade = Throw("grenade", Vector3(0), Vector3(0), thrower);
    ASSERT_NE(grenade, nullptr);
    grenade->ExplosionVFX();

    // The pieces are created within the call, so they can be inspected before a frame moves them.
    ASSERT_EQ(Projectiles().Links().size(), static_cast<std::size_t>(COUNT));
    int towardsWall = 0, reversed = 0;
    for (const auto& link : Projectiles().Links()) {
        const Vector3 d = link->CreationData.Direction;
        EXPECT_LE(Math::Magnitude(d), 1 + 1e-5f) << "a point inside the unit sphere scales the speed";
        EXPECT_FALSE(Physics::Raycast(Vector3(0), d, ExplosionEntity::DEBRIS_PROBE_LENGTH, Physics::ALL_LAYERS))
            << "no debris leaves towards the wall it would meet within a metre";
        // Pieces with a positive z head for the wall's plane but meet it beyond a metre. At 60
        // degrees from the straight line the path is 0.7 / 0.5 = 1.4 m, so such a direction is
        // kept.
        towardsWall += d.z > 0;
        // A hit in the opposite direction means that the piece was first aimed at the near wall
        // and then turned round.
        reversed += Physics::Raycast(Vector3(0), -d, ExplosionEntity::DEBRIS_PROBE_LENGTH, Physics::ALL_LAYERS);
        EXPECT_FLOAT_EQ(link->InitialLifeTime, ExplosionEntity::DEBRIS_LIFE_TIME);
        EXPECT_EQ(link->Source.Get(), thrower);
    }
    EXPECT_GT(reversed, 0) << "some of the 40 directions had to be turned round";
    EXPECT_GT(towardsWall, 0) << "directions that miss the wall within a metre are kept";

    // The debris that was not stopped by the wall expires after its life time.
    for (float t = 0; t < ExplosionEntity::DEBRIS_LIFE_TIME - 0.1f; t += STEP) Frames(1, STEP);
    // Checked about 0.1 s before the end of the life time; the ten frames that follow carry the
    // rest past it.
    EXPECT_FALSE(Projectiles().Links().empty()) << "debris flying away from the wall still lives";
    Frames(10, STEP);
    EXPECT_TRUE(Projectiles().Links().empty());
}

TEST_F(ExplosionEntityTest, TheSpiderGrenadesOwnMaterialGlowsUpToItsEndColourOverTheFuseUntilItIsDisabled) {
    using Core::Inventory::Items::Weapon::SpiderGranadaEntity;
    Tune<SpiderGranadaEntity>("spider_grenade", {{"_explosionDelay", 1}, {"end", {1, 0, 0, 1}}});
    // The template's own renderer, kept to show at the end that the copies' glow didn't write into
    // its material.
    auto* shared = TemplateOf<SpiderGranadaEntity>("spider_grenade")
                       ->GetTransform()
                       .Find("Body")
                       ->GetGameObject()
                       .GetComponent<Render::MeshRenderer>();
    const int id = Utils::Constants::ShHash::EmissionColor;
    // Reads the red part through the grenade's current material. Only red rises, because the end
    // colour set above is pure red.
    auto glow = [id](SpiderGranadaEntity* g) {
        auto* renderer = g->GetTransform().Find("Body")->GetGameObject().GetComponent<Render::MeshRenderer>();
        return renderer->SharedMaterial()->GetColor(id);
    };
    auto* grenade = Throw<SpiderGranadaEntity>("spider_grenade", Vector3(0, 5, 0));
    // A second grenade, disabled halfway, shows that each one glows on its own.
    auto* other = Throw<SpiderGranadaEntity>("spider_grenade", Vector3(3, 5, 0));
    ASSERT_NE(grenade, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NEAR(glow(grenade).r, 0, 1e-4f) << "from the material's own emission";

    Frames(25, STEP);
    // The bounds are wide because the test asks only that the glow is under way at mid-fuse, not
    // that it follows a certain curve.
    const float half = glow(grenade).r;
    EXPECT_GT(half, 0.05f);
    EXPECT_LT(half, 0.95f);
    other->GetGameObject().SetActive(false);
    // Taken right after disabling, so any later change would mean that the glow still runs.
    const float stopped = glow(other).r;
    Frames(24, STEP);
    EXPECT_GT(glow(grenade).r, half);
    EXPECT_NEAR(glow(other).r, stopped, 1e-6f) << "a disabled grenade's glow stops";
    EXPECT_NEAR(shared->SharedMaterial()->GetColor(id).r, 0, 1e-6f) << "the template's material is untouched";
    // Stops in the frame of the blast, while the grenade and its material can still be read.
    ASSERT_TRUE(RunUntil([grenade] { return grenade->IsExploded(); }, 5));
    EXPECT_NEAR(glow(grenade).r, 1, 0.02f) << "at the end colour when the fuse runs out";
}

// Each test starts with a wall in place and a mine tuned to a short arming time, so the whole
// cycle of sticking, arming and tripping takes few frames.
class LaserMineTest : public ExplosionEntityTest {
protected:
    static constexpr float ARMED_TIME = 0.5f;

    void SetUp() override {
        ExplosionEntityTest::SetUp();
        Tune<LaserExplosionEntity>("laser_mine", {{"_armedTime", ARMED_TIME}, {"_spawnDebris", false}});
        wall = Wall(Vector3(0, 1, 0), Vector3(4, 2, 0.2f)); // its face towards -z at z = -0.1
        Frames(1, STEP);
    }
    /// A mine thrown at the wall's face from 1 m away; runs until it sticks.
    LaserExplosionEntity* StickMine() {
        auto* mine = Throw<LaserExplosionEntity>("laser_mine", Vector3(0, 1, -1), Vector3(0, 0, 3));
        if (!mine) return nullptr;
        auto* snap = mine->GetGameObject().GetComponent<SnapObject>();
        // A mine that doesn't stick marks the test as failed but is still returned, so the
        // caller's null check covers only a failed throw.
        EXPECT_TRUE(RunUntil([snap] { return snap->IsAttached(); }, 50)) << "the mine sticks to the wall";
        return mine;
    }
    // The line sits on the template's child named "Beam", which has to exist because the chain
    // doesn't check for it.
    Render::LineRenderer* LineOf(LaserExplosionEntity* mine) {
        return mine->GetTransform().Find("Beam")->GetGameObject().GetComponent<Render::LineRenderer>();
    }

    GameObject* wall = nullptr;
};

TEST_F(LaserMineTest, AMineFacingOpenSpaceArmsAfterItsTimeWithAThousandMetreBeamAndTripsWhenCrossed) {
    LaserExplosionEntity* mine = StickMine();
    ASSERT_NE(mine, nullptr);
    EXPECT_FALSE(LineOf(mine)->Enabled()) << "the line is hidden until the mine arms";
    // Stops three frames short of the arming time; the wait below allows six, so arming must fall
    // within three frames either side of it.
    Frames(static_cast<int>(ARMED_TIME / STEP) - 3, STEP);
    EXPECT_FALSE(mine->IsArmed());
    EXPECT_TRUE(RunUntil([mine] { return mine->IsArmed(); }, 6));
    EXPECT_NEAR(mine->RayDistance(), 1000, 1e-3f) << "nothing within 1000 m";
    EXPECT_TRUE(LineOf(mine)->Enabled());
    // Point 1 is the far end. It is given in the origin's own frame, so a straight beam has its
    // whole length in z and nothing in x or y.
    const Vector3 tip = LineOf(mine)->GetPosition(1);
    EXPECT_NEAR(tip.z, 1000, 1e-2f) << "the line's far point, in the origin's frame";
    EXPECT_NEAR(Math::Magnitude(Vector3(tip.x, tip.y, 0)), 0, 1e-2f);

    Frames(10, STEP);
    // The beam stays at 1000 m during these frames, so arming alone or an unchanged measurement
    // must not set the mine off.
    EXPECT_FALSE(mine->IsExploded()) << "an unchanged beam does not trip";
    ChangeInStepWatch watch(ExplodedOrGone(mine));
    // The mine looks along -z, so a block 2 m out cuts the beam from 1000 m to less than 2 m.
    Wall(mine->GetTransform().Position() + Vector3(0, 0, -2), Vector3(0.3f), "Objects"); // steps into the beam
    EXPECT_TRUE(RunUntil([mine] { return mine->IsExploded(); }, 3));
    EXPECT_FALSE(watch.ChangedInCallbacks) << "the beam is tested after the physics step";
    // Exploding also disarms the mine, so its beam can't trip it again in the frame before it is
    // freed.
    EXPECT_FALSE(mine->IsArmed());
    EXPECT_EQ(Blasts(), 1);
}

TEST_F(LaserMineTest, OnlyABeamChangeAboveATenthOfAMetreTripsTheMine) {
    GameObject* back = Wall(Vector3(0, 1, -3), Vector3(4, 2, 0.2f)); // the beam's end, 2.8 m out
    Frames(1, STEP);
    LaserExplosionEntity* mine = StickMine();
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(RunUntil([mine] { return mine->IsArmed(); }, 40));
    const float measured = mine->RayDistance();
    EXPECT_LT(measured, 3);

    // The predicate goes through a handle, because the mine may already be freed when the three
    // frames after the second shift are over.
    const auto exploded = ExplodedOrGone(mine);
    // Both shifts count from the first position, so the wall stands at z = -3.05 and then at -3.2.
    // The beam grows by 0.05 m, below the limit of 0.1 m, and then by 0.2 m, above it.
    for (auto [shift, trips] : {std::pair{0.05f, false}, std::pair{0.2f, true}}) {
        SCOPED_TRACE(shift);
        back->GetTransform().SetPosition(Vector3(0, 1, -3 - shift));
        Frames(3, STEP);
        EXPECT_EQ(exploded(), trips);
    }
}

TEST_F(LaserMineTest, AShotBlowsUpAMineThatIsNotArmedYet) {
    LaserExplosionEntity* mine = StickMine();
    ASSERT_NE(mine, nullptr);
    // The mine must still be unarmed here, otherwise the test couldn't show that a shot works
    // without arming.
    ASSERT_FALSE(mine->IsArmed());
    auto* receiver = mine->GetGameObject().GetComponent<EntityDamagable>();
    ASSERT_NE(receiver, nullptr) << "the template's damage receiver";
    DamageArgs bullet(nullptr, 5, 0, 0, 0, 1, 0, 0);
    // The shot goes to the receiver directly, so the outcome depends neither on a projectile nor
    // on its aim.
    receiver->DoDamageBullet(bullet, mine->GetTransform().Position(), Math::Up, Math::Forward);
    EXPECT_TRUE(mine->IsExploded());
    EXPECT_EQ(Blasts(), 1);
    // Runs past the moment at which the mine would have armed, so a wait that was still pending
    // would have had time to act.
    Frames(static_cast<int>(ARMED_TIME / STEP) + 5, STEP);
    EXPECT_EQ(Blasts(), 1) << "the arming wait ends with the mine";
}

TEST_F(LaserMineTest, AMineStuckAgainMeasuresItsBeamAfreshAfterItsWholeArmingTime) {
    LaserExplosionEntity* mine = StickMine();
    ASSERT_NE(mine, nullptr);
    auto* snap = mine->GetGameObject().GetComponent<SnapObject>();
    // Half of the arming time passes before the grab. If that wait lived on, it would end well
    // before the second one.
    Frames(static_cast<int>(ARMED_TIME / STEP) / 2, STEP);
    // Grabbed before it armed, carried off the wall, released and tossed at a floor.
    snap->Detach();
    // Puts the mine 1.5 m in front of the wall, clear of it, so that the next surface it meets is
    // the floor.
    mine->TargetRigidbody()->SetPosition(Vector3(0, 0, -1.5f));
    // The floor's top lies at y = -0.4 and faces up, so a mine stuck there points its beam into
    // the open sky.
    Wall(Vector3(0, -0.5f, -1.5f), Vector3(2, 0.2f, 2));
    Frames(1, STEP);
    snap->AllowAttach();
    mine->TargetRigidbody()->SetVelocity(Vector3(0, -3, 0));
    ASSERT_TRUE(RunUntil([snap] { return snap->IsAttached(); }, 50)) << "it sticks to the floor";
    // The count starts anew at the second sticking. Together with the half already spent, these
    // frames exceed one arming time, so a leftover first wait would have armed the mine by now.
    Frames(static_cast<int>(ARMED_TIME / STEP) - 3, STEP);
    EXPECT_FALSE(mine->IsArmed()) << "the first sticking's wait was given up";
    ASSERT_TRUE(RunUntil([mine] { return mine->IsArmed(); }, 6));
    EXPECT_GT(mine->GetTransform().Up().y, 0.99f);
    EXPECT_NEAR(mine->RayDistance(), 1000, 1e-3f) << "measured from the floor, up into open space";
    EXPECT_FALSE(mine->IsExploded());
}

class RemoteChargeTest : public ExplosionEntityTest {};

TEST_F(RemoteChargeTest, ABulletSetsOffTheShippedChargeThroughItsReceiver) {
    Tune<RemoteExplosionEntity>("remote_charge", {{"_spawnDebris", false}});
    auto* charge = Throw<RemoteExplosionEntity>("remote_charge", Vector3(0, 1, 0));
    ASSERT_NE(charge, nullptr);
    Frames(1, STEP);
    // Fired along +z at the charge 2 m away, with no source entity, so no owner rule comes into
    // play.
    Projectiles().CreateProjectile(Core::Projectile::ProjectileCreationData(Vector3(0, 1, -2), Vector3(0, 0, 1), 20,
                                                                            nullptr, "debris", 2, Vector3(0)));
    EXPECT_TRUE(RunUntil([charge] { return charge->IsExploded(); }, 30));
    EXPECT_EQ(Blasts(), 1);
}

TEST_F(RemoteChargeTest, AChargeRemovedWithoutItsBlastTellsOfItsDestructionAndNeverExplodes) {
    Tune<RemoteExplosionEntity>("remote_charge", {{"_spawnDebris", false}});
    auto* charge = Throw<RemoteExplosionEntity>("remote_charge", Vector3(0, 1, 0));
    ASSERT_NE(charge, nullptr);
    Body(Vector3(0.3f, 0, 0), 7); // touching an organic body does not set a charge off
    std::vector<RemoteExplosionEntity*> destroyed;
    // The state is read inside the callback, at the moment of the notice, when the charge must
    // still count as not exploded.
    auto subscription = charge->OnDestroyed().Subscribe([&](RemoteExplosionEntity* c) {
        destroyed.push_back(c);
        EXPECT_FALSE(c->IsExploded());
    });
    Frames(60, STEP);
    EXPECT_FALSE(charge->IsExploded()) << "a charge has no fuse and no touch trigger";

    // The delete tool's way: the entity leaves the registry, then its object is destroyed.
    Core::Entity::InteractionLogic::EntityDestroyInteractable remover;
    // The remover is given its target first, since Destroy takes only the repository and works on
    // the entity set here.
    remover.SetEntityContext(charge);
    remover.Destroy(Repository());
    Frames(1, STEP);
    // Exactly one notice, which is also what makes reading the first element below valid.
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0], charge);
    EXPECT_EQ(Blasts(), 0);
    EXPECT_EQ(Active("Explosion"), 0);
    // The callback refers to a local of this test by reference, so it is ended before that local
    // goes out of scope.
    subscription->Dispose();
}

TEST_F(RemoteChargeTest, ADetonatedChargeBlowsUpTellsSpecialReceiversAndThenItsDestruction) {
    Tune<RemoteExplosionEntity>("remote_charge", {{"_spawnDebris", false}, {"_explosionRadius", 2}});
    // The tank is 1 m from the charge, inside the 2 m radius, on a layer of its own choosing for
    // the blast to find.
    GameObject* tank = Wall(Vector3(1, 0, 0), Vector3(0.4f), "Heads");
    auto* tankEntity = tank->AddComponent<RecordingEntity>();
    tankEntity->SetUid(40);
    auto* special = tank->AddComponent<SpecialReceiver>();
    // The receiver passes its damage on to this entity, so one blast can be checked on both: the
    // damage there, the special reaction here.
    special->TargetContext = tankEntity;
    special->BehaviourData = std::make_shared<DamageBehaviourData>();
    auto* provider = tank->AddComponent<MonoInteractProvider>();
    provider->SetContext(tankEntity);
    // The receiver is listed in the provider's slots beside the entity, which is how the blast
    // gets from the collider to it.
    provider->Interactions().push_back(MonoSlot(special));
    Frames(1, STEP);

    auto* charge = Throw<RemoteExplosionEntity>("remote_charge", Vector3(0));
    ASSERT_NE(charge, nullptr);
    int destructions = 0;
    auto subscription = charge->OnDestroyed().Subscribe([&](RemoteExplosionEntity*) { ++destructions; });
    charge->RemoteDetonate();
    EXPECT_TRUE(charge->IsExploded());
    EXPECT_EQ(tankEntity->Damages.size(), 1u);
    EXPECT_EQ(special->Handled, 1) << "a charge's blast asks the special receiver to react";
    // Detonation and destruction are separate moments: the notice is still missing right after the
    // blast and comes once the object is removed in the following frames.
    EXPECT_EQ(destructions, 0);
    Frames(2, STEP);
    EXPECT_EQ(destructions, 1);
    subscription->Dispose();
}

TEST_F(ExplosionEntityTest,
       ABlastSetsOffTheChargeAndTheMineItReachesInTheSameCallEachOnceAndStillReachesWhatLiesBeyond) {
    for (const char* key : {"grenade", "remote_charge", "laser_mine"})
        Tune<ExplosionEntity>(
            key, {{"_spawnDebris", false}, {"_explosionRadius", 1.5f}, {"_explosionArgs", {{"Damage", 1}}}});
    // Only the grenade's radius grows to 3, so it reaches the prop at 2.5 m. The prop is 3.5 m
    // from the charge and about 2.7 m from the mine, both beyond their 1.5 m.
    Tune<ExplosionEntity>("grenade", {{"_explosionRadius", 3}});
    // The charge and the mine lie on the floor (the ray-cast-only layer of stuck charges), made first so
    // the grenade's query meets them before the prop; the prop is out of their reach.
    auto* charge = Throw<RemoteExplosionEntity>("remote_charge", Vector3(-1, 0, 0));
    // Charge and mine are each 1 m from the grenade and about 1.41 m from one another, so their
    // blasts reach each other as well. Each must therefore count as exploded before its own blast
    // runs, or they would set each other off without end.
    auto* mine = Throw<LaserExplosionEntity>("laser_mine", Vector3(0, 0, -1));
    ASSERT_NE(charge, nullptr);
    ASSERT_NE(mine, nullptr);
    for (ExplosionEntity* e : {static_cast<ExplosionEntity*>(charge), static_cast<ExplosionEntity*>(mine)}) {
        e->GetGameObject().SetLayer(Layer("OnlyRaycast"));
        // Kinematic bodies stay where they were put, so the distances still hold when the grenade
        // goes off.
        e->TargetRigidbody()->SetIsKinematic(true);
    }
    RecordingEntity* beyond = Prop(Vector3(2.5f, 0, 0), 50, Vector3(0.2f));
    Frames(1, STEP);
    auto* grenade = Throw("grenade", Vector3(0));
    ASSERT_NE(grenade, nullptr);

    // No frame runs between this call and the checks, so charge and mine must have gone off inside
    // it.
    grenade->ExplosionVFX();
    EXPECT_TRUE(charge->IsExploded());
    EXPECT_TRUE(mine->IsExploded());
    EXPECT_EQ(Blasts(), 3) << "each explosive goes off exactly once";
    // The one hit can only be the grenade's own. It shows that the nested blasts didn't cut short
    // or spoil the list of what the grenade found.
    EXPECT_EQ(beyond->Damages.size(), 1u) << "the grenade's walk goes on past the nested blasts";
    for (ExplosionEntity* e : {static_cast<ExplosionEntity*>(grenade), static_cast<ExplosionEntity*>(charge),
                               static_cast<ExplosionEntity*>(mine)})
        EXPECT_FALSE(Registered(e));
    Frames(2, STEP);
    EXPECT_EQ(Blasts(), 3);
    EXPECT_TRUE(SceneManager::FindObjectsOfType<ExplosionEntity>(true).empty()) << "their objects are gone";
}

} // namespace
