// The limb receiver on a pinned humanoid body: bullets, blows, dismemberment, bleeding, collisions,
// blood decals and whole-body explosions.
#include "DamageFixture.h"

#include "Scripts/Common/PaintLink.h"
#include "Scripts/Core/Entity/InteractionLogic/GlobalCharacterDamageInteraction.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/decals/DecalPainter.h"
#include "engine/physics/Collision.h"

#include <nlohmann/json.hpp>

namespace {

using namespace DamageFixture;

// Points along +z because PushOf reads the z part of a muscle's velocity; the (0, 0, -1) normal in
// Shoot faces it.
const Vector3 BULLET_VELOCITY{0, 0, 50};

/// A bullet record: damage, a 1 per second bleed for 5 s, hit force, unpin and dismember damage.
DamageArgs Bullet(float damage, float hitForce, float dismember) {
    return DamageArgs(nullptr, damage, 1, 5, 0, hitForce, 0.1f, dismember);
}

class CharacterPartDamagableTest : public DamageTest {
protected:
    /// A behaviour asset for the limb whose Range entry multiplies damage and hit force.
    void ScaleRange(CharacterPartDamagable* limb, float damage, float hitForce) {
        // MakeBody hands one asset to all the limbs, so this limb gets a new one; changing the
        // shared entry would scale the whole body. The new asset has a Range entry and nothing for
        // the other damage types, so it suits bullet tests only.
        auto behaviours = std::make_shared<DamageBehaviourData>();
        DamageBehaviour range = Behaviour(DamageType::Range);
        range.DamageMultiply = damage;
        range.HitForceMultiply = hitForce;
        behaviours->Behaviours.push_back(range);
        limb->BehaviourData = behaviours;
    }
    /// The change of the muscle body's velocity along the bullet that `shoot` causes at once.
    float PushOf(int muscle, const std::function<void()>& shoot) {
        // The shots passed in run no frame between the two readings, so gravity and the pins add
        // nothing and the difference is the shot's own push.
        const float before = BodyOf(muscle)->Velocity().z;
        shoot();
        return BodyOf(muscle)->Velocity().z - before;
    }
    /// Takes the body made last out of the scene.
    void RemoveBody() {
        // With no body yet this does nothing, which lets a loop call it on its first pass.
        // Destroying the root takes the ragdoll parented under it as well, and the frame lets the
        // destruction finish. Limb() must not be used again until MakeBody has refilled the list.
        if (!body) return;
        SceneManager::Destroy(&body->GetGameObject());
        body = nullptr;
        Frames(1, 0.02f);
    }
    // Takes the record by reference, since the receiver scales it in place and tests read the
    // result afterwards.
    void Shoot(int muscle, DamageArgs& args) {
        Limb(muscle)->DoDamageBullet(args, BodyOf(muscle)->Position(), Vector3(0, 0, -1), BULLET_VELOCITY);
    }
};

TEST_F(CharacterPartDamagableTest, ABulletIsScaledByTheLimbAndPushesItsMuscleWithTheScaledForce) {
    MakeBody();
    // Each pass hits a different arm, so the second shot meets a muscle that no bullet has yet
    // pushed or unpinned. Damage is scaled by 1.5 in both passes and hit force by 1 and then 2,
    // which turns a record of 1 into forces of 100 and 200.
    for (float hitForceFactor : {1.0f, 2.0f}) {
        const int muscle = hitForceFactor == 1 ? B::LEFT_LOWER_ARM : B::RIGHT_LOWER_ARM;
        ScaleRange(Limb(muscle), 1.5f, hitForceFactor);
        // Health carries over between the passes: 10 × 1.5 = 15 a shot takes it from 100 to 85 and
        // then to 70.
        const float health = HealthValue();
        DamageArgs args = Bullet(10, 1, 0);
        const float push = PushOf(muscle, [&] { Shoot(muscle, args); });
        // The muscle takes HitForce × 100 as a force along the bullet for one physics step.
        EXPECT_NEAR(push, hitForceFactor * 100 * Engine::Time::FixedDeltaTime() / BodyOf(muscle)->Mass(), 1e-3f)
            << hitForceFactor;
        EXPECT_FLOAT_EQ(HealthValue(), health - 15) << "the body takes the scaled damage";
        EXPECT_FLOAT_EQ(args.Damage, 15) << "the caller's record is scaled in place";
        EXPECT_FLOAT_EQ(args.HitForce, hitForceFactor);
        EXPECT_LT(human.Ragdoll->EffectivePinWeight(muscle), 0.01f) << "unpin 0.1 × 10 lets the muscle go";
    }
    // No frame runs between the two shots, so neither particle has had time to end.
    EXPECT_EQ(Active("Hit"), 2);
    ASSERT_EQ(sounds->Queued.size(), 2u);
    EXPECT_EQ(sounds->Queued[0], "hit_Range@42") << "the hit sound is throttled per body uid";
    EXPECT_FLOAT_EQ(sounds->Cooldowns[0], 0.1f);
    EXPECT_EQ(Bleeds(), 2) << "each bullet starts a bleed";
}

TEST_F(CharacterPartDamagableTest, AHeadIsNotPushedByBullets) {
    MakeBody({{B::HEAD, PartType::Head}});
    // A hit force of 1 pushes an arm with 100, so a push of zero here comes from the part type and
    // not from a weak record.
    DamageArgs args = Bullet(10, 1, 0);
    EXPECT_FLOAT_EQ(PushOf(B::HEAD, [&] { Shoot(B::HEAD, args); }), 0);
    EXPECT_FLOAT_EQ(HealthValue(), 90);
}

TEST_F(CharacterPartDamagableTest, ASeveredLimbStillShowsItsHitsButNoLongerHurtsOrBleedsTheBody) {
    // With a limit of 5, a single bullet carrying 10 dismember damage is enough to sever the arm.
    MakeBody({}, {{"_dismemberMaxHealth", 5}});
    // The factor of 2 tells scaled from unscaled force once the arm is off: a scaled second record
    // would read 2, an untouched one 1.
    ScaleRange(Limb(B::LEFT_UPPER_ARM), 1, 2);
    DamageArgs first = Bullet(10, 1, 10);
    Shoot(B::LEFT_UPPER_ARM, first);
    ASSERT_FALSE(Limb(B::LEFT_UPPER_ARM)->IsConnected());
    EXPECT_TRUE(human.Ragdoll->IsSevered(B::LEFT_UPPER_ARM));
    EXPECT_TRUE(human.Ragdoll->IsSevered(B::LEFT_LOWER_ARM)) << "the muscles below go with it";
    EXPECT_FALSE(human.Ragdoll->IsSevered(B::RIGHT_UPPER_ARM));
    EXPECT_FLOAT_EQ(HealthValue(), 90);
    EXPECT_EQ(Bleeds(), 2) << "the severing bleed and the bullet's own";
    // Two frames of 0.1 s stay below the 0.3 given to the "Hit" effect and the 5 s of a bleed, so
    // the effects of the first shot still count in the checks below.
    Frames(2);

    DamageArgs second = Bullet(10, 1, 10);
    const float push = PushOf(B::LEFT_UPPER_ARM, [&] { Shoot(B::LEFT_UPPER_ARM, second); });
    EXPECT_FLOAT_EQ(HealthValue(), 90) << "a severed limb no longer hurts the body";
    EXPECT_EQ(Bleeds(), 2) << "nor bleeds it";
    EXPECT_FLOAT_EQ(second.HitForce, 1) << "the record is not scaled";
    EXPECT_NEAR(push, 100 * Engine::Time::FixedDeltaTime() / BodyOf(B::LEFT_UPPER_ARM)->Mass(), 1e-3f)
        << "the push uses the unscaled force";
    EXPECT_EQ(sounds->Queued.size(), 2u) << "the hit sound still plays";
    EXPECT_EQ(Active("Hit"), 2) << "and the hit particle";
    EXPECT_LT(Limb(B::LEFT_UPPER_ARM)->DismemberHealth(), 0) << "the limb stays severed";
}

TEST_F(CharacterPartDamagableTest, SeveringALegKillsTheBodyWhileAnArmOnlyBleeds) {
    struct Case {
        PartType type;
        bool dies;
    };
    // Both cases hit the same thigh and change only its part type, so it is the type that decides
    // about death, not the muscle's place in the body.
    for (const Case c : {Case{PartType::Legs, true}, Case{PartType::Arms, false}}) {
        RemoveBody();
        MakeBody({{B::LEFT_UPPER_LEG, c.type}}, {{"_dismemberMaxHealth", 20}});
        int deaths = 0;
        auto watch = body->CharacterHealth().OnDeath().Subscribe([&] { ++deaths; });
        // The effect pool outlives each body, so the count is compared with its value before the
        // blow and not with zero.
        const int bleeds = Bleeds();
        // Zero damage leaves health at 100, while 30 dismember damage is more than the limb's 20.
        DamageArgs blow(nullptr, 0, 1, 5, 0, 0, 0, 30);
        Limb(B::LEFT_UPPER_LEG)->DoDamageMelee(blow, BodyOf(B::LEFT_UPPER_LEG)->Position(), Vector3(0, 0, -1));
        EXPECT_FALSE(Limb(B::LEFT_UPPER_LEG)->IsConnected());
        EXPECT_EQ(body->CharacterHealth().IsDeath(), c.dies);
        EXPECT_EQ(deaths, c.dies ? 1 : 0);
        EXPECT_EQ(human.Ragdoll->IsAlive(), !c.dies) << "a severed leg drops the body dead";
        EXPECT_FLOAT_EQ(HealthValue(), 100) << "the death is forced, not dealt";
        EXPECT_EQ(Bleeds(), bleeds + 1) << "severing bleeds; a blow starts no bleed of its own";
        // Another 30 reaches a limb that is already off; the death event must not fire a second
        // time.
        Limb(B::LEFT_UPPER_LEG)->DismemberDamage(blow);
        EXPECT_EQ(deaths, c.dies ? 1 : 0) << "a severed limb severs once";
        // The handler refers to this pass's counter, so it is removed before the counter goes out
        // of scope.
        watch->Dispose();
    }
}

TEST_F(CharacterPartDamagableTest, ABlowHurtsButNeitherPushesTheMuscleNorBleeds) {
    MakeBody();
    // The record does carry a bleed and a hit force of 0.05, so the zeros below show that a blow
    // leaves them unused, not that there was nothing to apply.
    DamageArgs blow(nullptr, 12, 1, 5, 0, 0.05f, 1, 0);
    const float push =
        PushOf(B::SPINE, [&] { Limb(B::SPINE)->DoDamageMelee(blow, BodyOf(B::SPINE)->Position(), Vector3(0, 0, -1)); });
    EXPECT_FLOAT_EQ(push, 0);
    EXPECT_FLOAT_EQ(HealthValue(), 88);
    EXPECT_EQ(Bleeds(), 0);
    ASSERT_EQ(sounds->Queued.size(), 1u);
    EXPECT_EQ(sounds->Queued[0], "hit_Melee@42");
}

TEST_F(CharacterPartDamagableTest, HardContactsHurtOncePerBodyPerIgnoreWindow) {
    MakeBody({}, {{"_impactSpeed", 4}, {"_impactDamage", 10}});
    // An impulse of speed × mass is what changes this muscle's velocity by `speed`, so the same
    // numbers work for muscles of different mass.
    auto contact = [&](int muscle, float speed) {
        Collision c;
        c.Impulse = Vector3(0, speed * BodyOf(muscle)->Mass(), 0);
        c.Point = BodyOf(muscle)->Position();
        c.Normal = Math::Up;
        Limb(muscle)->OnCollisionEnter(c);
    };
    contact(B::LEFT_FOOT, 3);
    EXPECT_FLOAT_EQ(HealthValue(), 100) << "below the impact speed";
    EXPECT_LE(body->CurrentImpactIgnoreTime(), 0) << "and the window does not start";
    // 8 / 4 × 10 = 20, taken both from the body and from the limb's own dismember health.
    contact(B::LEFT_FOOT, 8);
    EXPECT_FLOAT_EQ(HealthValue(), 80) << "twice the impact speed, twice the impact damage";
    EXPECT_FLOAT_EQ(Limb(B::LEFT_FOOT)->DismemberHealth(), 80) << "the same amount against the limb";
    // The window belongs to the body, so a foot that has not been hit yet is ignored too.
    contact(B::RIGHT_FOOT, 8);
    EXPECT_FLOAT_EQ(HealthValue(), 80) << "a second limb in the same window does nothing";
    EXPECT_EQ(Active("Hit"), 1);
    ASSERT_EQ(sounds->Queued.size(), 1u);
    EXPECT_EQ(sounds->Queued[0], "hit_Impact@42");
    Frames(6); // 0.6 s, past the 0.5 s window
    // A contact at exactly the impact speed already counts: 4 / 4 × 10 = 10, from 80 to 70.
    contact(B::RIGHT_FOOT, 4);
    EXPECT_FLOAT_EQ(HealthValue(), 70);
}

TEST_F(CharacterPartDamagableTest, BloodDecalsAreAskedForOnlyFromBleedingLimbsWithViolenceAllowed) {
    GameObject* painterObject = GameObject::Create("Painter");
    painterObject->AddComponent<Decals::DecalPainter>();
    auto* paint = painterObject->AddComponent<Common::PaintLink>();
    struct Case {
        const char* name;
        bool bloodLoss;
        bool violenceOff;
        bool paints;
    };
    const Case cases[] = {{"bleeding limb", true, false, true},
                          {"limb without blood", false, false, false},
                          {"violence switched off", true, true, false}};
    for (const Case& c : cases) {
        RemoveBody();
        MakeBody({}, {{"_bloodLoss", c.bloodLoss}});
        // The first case leaves the link active. Switching it off and on before each shot keeps
        // that result out of the later cases, which expect no painting.
        paint->SetEnabled(false);
        paint->SetEnabled(true);
        Ui::CheatPanel::CheatSettings::ViolanceStatus = c.violenceOff;
        const int hits = Active("Hit");
        const int bleeds = Bleeds();
        DamageArgs args = Bullet(1, 0, 0);
        Shoot(B::SPINE, args);
        EXPECT_EQ(paint->IsActive(), c.paints) << c.name;
        EXPECT_EQ(Bleeds() - bleeds, c.paints ? 1 : 0) << c.name;
        EXPECT_EQ(Active("Hit") - hits, c.violenceOff ? 0 : 1) << c.name << ": the pool refuses hit particles";
        // The setting is static and outlives the test, so each case puts it back. The checks above
        // are EXPECTs, which do not leave the loop early.
        Ui::CheatPanel::CheatSettings::ViolanceStatus = false;
    }
}

TEST_F(CharacterPartDamagableTest, WithoutAPainterInTheSceneDecalsAreSkippedWithOneError) {
    // The scene had a painter until now.
    GameObject* painter = GameObject::Create("Painter");
    // The link is found once while it exists, so the shots below run after a lookup that succeeded
    // and whose object then went away.
    ASSERT_EQ(Common::PaintLink::Find(), painter->AddComponent<Common::PaintLink>());
    SceneManager::Destroy(painter);
    MakeBody();
    // Capturing starts after the setup, so the count covers just the five shots.
    LogCapture log;
    for (int i = 0; i < 5; ++i) {
        DamageArgs args = Bullet(1, 0, 0);
        Shoot(B::SPINE, args);
    }
    EXPECT_FLOAT_EQ(HealthValue(), 95) << "the hits themselves go on";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("PaintLink", LogLevel::Error));
}

TEST_F(CharacterPartDamagableTest, AnExplosionOnTheBodySharesDismemberDamageOverItsLimbs) {
    MakeBody();
    auto shared = std::make_shared<GlobalCharacterDamageInteraction>();
    shared->SetCharContext(body);
    DamageArgs blast(nullptr, 30, 0, 0, 0, 0, 0, 14);
    // The 30 damage is taken from the body once, not once per limb: 100 - 30 = 70.
    shared->HandleExplosion(blast, Vector3(0), Math::Up, Math::Up);
    EXPECT_FLOAT_EQ(HealthValue(), 70);
    // The shares follow muscle order, each being the one before divided by 1.4: 14, then 14 / 1.4
    // = 10, then 10 / 1.4 = 7.142857. A change to the order of the limbs moves the shares.
    const float expected[] = {14, 10, 7.142857f, 5.102041f};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(100 - limbs[static_cast<std::size_t>(i)]->DismemberHealth(), expected[i], 1e-3f) << i;
    SceneManager::Destroy(&body->GetGameObject());
    Frames(1);
    EXPECT_EQ(shared->CharacterContext(), nullptr);
    shared->HandleExplosion(blast, Vector3(0), Math::Up, Math::Up); // a body gone since: nothing to do
}

} // namespace
