// A scripted shooter in the sandbox, headless, with the shipped content: bullets through the projectile
// service at standing "pistolman" bodies made by the object factory. What a hit does depends on the limb
// it lands on (damage, bleeding, the impact reaction, severing); a severed leg kills, a dead body goes
// limp and stays down; a whole-body blast spreads dismemberment over the limbs.
#include "HeadlessGameFixture.h"

#include "Scripts/Core/Entity/Characters/CharacterAnimator.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/InteractionLogic/CharacterPartDamagable.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/HealthSystem/DamageArgs.h"
#include "Scripts/Core/HealthSystem/DamageBehaviourData.h"
#include "Scripts/Core/Projectile/IProjectileService.h"
#include "Scripts/Core/Projectile/ProjectileEntity.h"
#include "Scripts/Utils/Constants/Layers.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/BalanceBehaviour.h"
#include "engine/ragdoll/MuscleLink.h"
#include "engine/runtime/Application.h"
#include "engine/rx/IDisposable.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace Engine;
using Core::Entity::Characters::CharacterContext;
using Core::Entity::InteractionLogic::CharacterPartDamagable;
using Core::Entity::InteractionLogic::PartType;
using Core::HealthSystem::DamageArgs;
using Core::HealthSystem::DamageType;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr const char* BODY_KEY = "pistolman";
constexpr const char* BULLET_KEY = "simple_bullet";
/// Metres between the shooter's muzzle and the body it shoots.
constexpr float RANGE = 4;
constexpr float BULLET_SPEED = 120;
constexpr float BULLET_LIFE = 2;
/// Sweep radius of the shipped simple bullet.
constexpr float BULLET_RADIUS = 0.05f;

int Frames(float seconds) { return static_cast<int>(std::ceil(seconds / FRAME)); }

Vector3 PositionOf(const CharacterPartDamagable& limb) {
    if (auto* rb = limb.GetComponent<Physics::Rigidbody>()) return rb->Position();
    return limb.GetTransform().Position();
}

/// Fires through the projectile service as a firearm does, with another body as the shooter (its own
/// limbs would let its bullets pass). It fires from RANGE metres off the limb aimed at, from the first
/// side with a clear line to it: the body's front, back, either flank, or above.
struct ScriptedShooter {
    Core::Projectile::IProjectileService* Service = nullptr;
    Core::Entity::EntityContext* Source = nullptr;

    /// One bullet at the limb; false (and fired from above) when no side had a clear line.
    bool FireAt(const CharacterContext& body, const CharacterPartDamagable& limb) const {
        const Vector3 target = PositionOf(limb);
        const Quaternion facing = body.GetTransform().Rotation();
        const Vector3 sides[] = {facing * Math::Forward, -(facing * Math::Forward), facing * Math::Right,
                                 -(facing * Math::Right), Math::Up};
        for (const Vector3& side : sides) {
            const Vector3 muzzle = target + side * RANGE;
            if (!ClearLine(muzzle, limb)) continue;
            Fire(muzzle, target);
            return true;
        }
        Fire(target + Math::Up * RANGE, target);
        return false;
    }

private:
    /// Whether a sweep of the bullet's size from the muzzle meets the limb before anything else.
    static bool ClearLine(const Vector3& muzzle, const CharacterPartDamagable& limb) {
        std::array<Physics::RaycastHit, 16> hits{};
        const Vector3 target = PositionOf(limb);
        const int n = Physics::SphereCastNonAlloc(muzzle, BULLET_RADIUS, Math::Normalize(target - muzzle), hits,
                                                  RANGE + 1, Utils::Constants::LayerMasks::HitObjectMask());
        return n > 0 && hits[0].Collider && &hits[0].Collider->GetGameObject() == &limb.GetGameObject();
    }
    void Fire(const Vector3& muzzle, const Vector3& target) const {
        Service->CreateProjectile(
            {muzzle, Math::Normalize(target - muzzle), BULLET_SPEED, Source, BULLET_KEY, BULLET_LIFE, Vector3(0)});
    }
};

class ShooterScenarioTest : public HeadlessGameFixture {
protected:
    void SetUp() override {
        HeadlessGameFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(EnterSandbox());
        auto sandbox = Sandbox();
        factory = sandbox->Resolve<Core::Factory::IObjectFactory>();
        repository = sandbox->Resolve<Core::Entity::Repository::IEntityRepository>();
        projectiles = sandbox->Resolve<Core::Projectile::IProjectileService>();
        ClearLevel();
        // The shooter stands off the firing lines, across the arena from the targets.
        shooter.Service = projectiles.get();
        shooter.Source = factory->CreateObject(BODY_KEY, {-20, 0, 20}, Math::AngleAxis(180, Math::Up));
        ASSERT_NE(shooter.Source, nullptr);
    }

    /// The level's own bodies and props go, so only this scenario's bodies act.
    void ClearLevel() {
        std::vector<Core::Entity::EntityContext*> level;
        for (auto* e : repository->EntityContexts())
            if (!dynamic_cast<Core::Projectile::ProjectileEntity*>(e)) level.push_back(e);
        for (auto* e : level) Core::Factory::DiscardEntity(*e, *repository);
        RunFrames(1);
    }

    /// A standing body facing +Z, settled for a second.
    CharacterContext* MakeBody(const Vector3& at) {
        auto* body = dynamic_cast<CharacterContext*>(factory->CreateObject(BODY_KEY, at));
        EXPECT_NE(body, nullptr) << "\"" << BODY_KEY << "\" makes a body";
        if (!body) return nullptr;
        EXPECT_NE(body->Ragdoll(), nullptr);
        EXPECT_FALSE(body->Limbs.empty());
        RunFrames(Frames(1));
        return body;
    }

    static CharacterPartDamagable* FirstLimb(const CharacterContext& body, PartType type) {
        for (const auto& limb : body.Limbs)
            if (limb && limb->PartType == type) return limb.Get();
        return nullptr;
    }
    static float HipsHeight(const CharacterContext& body) {
        const Ragdoll::ActiveRagdoll* ragdoll = body.Ragdoll();
        if (!ragdoll || ragdoll->Muscles.empty()) return 0;
        const auto* hips = ragdoll->Muscles[0].Body.Get();
        return hips ? hips->Position().y : 0;
    }
    static bool InImpact(CharacterContext& body) {
        auto* animator = body.CharacterAnimator ? body.CharacterAnimator->Animator.Get() : nullptr;
        if (!animator) return false;
        return animator->GetCurrentAnimatorStateInfo(0).IsName("Impact") ||
               animator->GetNextAnimatorStateInfo(0).IsName("Impact");
    }
    /// Shoots the limb and runs frames until the bullet lands on it (its dismember health drops); false
    /// when it has not within a few frames.
    bool ShootLimb(const CharacterContext& body, const CharacterPartDamagable& limb) {
        EXPECT_TRUE(shooter.FireAt(body, limb)) << "a clear line to " << limb.GetGameObject().Name();
        const float before = limb.DismemberHealth();
        for (int i = 0; i < 8; ++i) {
            RunFrames(1);
            if (limb.DismemberHealth() < before) return true;
        }
        return false;
    }
    /// Runs frames until every limb of the body has nearly stopped (at most `seconds`), so a shot aimed
    /// now meets the limb where it is.
    void WaitUntilStill(const CharacterContext& body, float seconds = 3) {
        for (int i = 0; i < Frames(seconds); ++i) {
            bool still = true;
            for (const auto& limb : body.Limbs)
                if (auto* rb = limb ? limb->GetComponent<Physics::Rigidbody>() : nullptr)
                    still = still && glm::length(rb->Velocity()) < 0.1f;
            if (still) return;
            RunFrames(1);
        }
    }

    std::shared_ptr<Core::Factory::IObjectFactory> factory;
    std::shared_ptr<Core::Entity::Repository::IEntityRepository> repository;
    std::shared_ptr<Core::Projectile::IProjectileService> projectiles;
    ScriptedShooter shooter;
};

struct LimbCase {
    const char* Name;
    PartType Part;
    /// Whether the limb plays the body's impact reaction when hit (set per limb in content).
    bool Impact;
};

TEST_F(ShooterScenarioTest, EachHitCostsHealthByLimbBleedsAndReactsWhereTheLimbDoes) {
    const LimbCase cases[] = {
        {"head", PartType::Head, true},
        {"trunk", PartType::Body, true},
        {"arm", PartType::Arms, false},
    };
    LogCapture log;
    float lost[3] = {};
    for (int i = 0; i < 3; ++i) {
        const LimbCase& c = cases[i];
        SCOPED_TRACE(c.Name);
        CharacterContext* body = MakeBody({-12.0f + 8.0f * static_cast<float>(i), 0, -15});
        ASSERT_NE(body, nullptr);
        CharacterPartDamagable* limb = FirstLimb(*body, c.Part);
        ASSERT_NE(limb, nullptr);
        auto& health = body->Health();
        const float health0 = health.CurrentHealth(), blood0 = health.CurrentBloodLevel();
        EXPECT_FALSE(InImpact(*body)) << "a standing body is not reacting yet";

        ASSERT_TRUE(ShootLimb(*body, *limb)) << "the bullet lands on the limb aimed at";
        lost[i] = health0 - health.CurrentHealth();
        EXPECT_GT(lost[i], 0);
        EXPECT_FALSE(health.IsDeath()) << "one bullet does not kill";
        bool impact = InImpact(*body);
        for (int f = 0; f < 10 && !impact; ++f) {
            RunFrames(1);
            impact = InImpact(*body);
        }
        EXPECT_EQ(impact, c.Impact) << "the animator's \"Impact\" state";

        RunFrames(Frames(1));
        EXPECT_LT(health.CurrentBloodLevel(), blood0) << "the hit bleeds";
    }
    EXPECT_GT(lost[0], lost[2]) << "a head hit costs more health than an arm hit";
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ShooterScenarioTest, ABurstIntoTheChestKnocksALivingBodyOffBalance) {
    CharacterContext* body = MakeBody({4, 0, -15});
    ASSERT_NE(body, nullptr);
    auto* balance = body->RagdollBehaviour.Get();
    ASSERT_NE(balance, nullptr);
    ASSERT_EQ(balance->State(), Ragdoll::BalanceState::Puppet) << "the body stands pinned";
    int lostBalance = 0;
    bool aliveWhenLost = false;
    Rx::DisposablePtr sub = balance->OnLoseBalance().Subscribe([&](const Rx::Unit&) {
        ++lostBalance;
        aliveWhenLost = !body->Health().IsDeath();
    });
    const float standing = HipsHeight(*body);

    // The highest trunk limb gives the push the most leverage.
    CharacterPartDamagable* chest = nullptr;
    for (const auto& limb : body->Limbs)
        if (limb->PartType == PartType::Body && (!chest || PositionOf(*limb).y > PositionOf(*chest).y))
            chest = limb.Get();
    ASSERT_NE(chest, nullptr);
    for (int shot = 0; shot < 3; ++shot) {
        EXPECT_TRUE(shooter.FireAt(*body, *chest));
        RunFrames(1);
    }
    float lowest = standing;
    for (int i = 0; i < Frames(1.5f); ++i) {
        RunFrames(1);
        lowest = std::min(lowest, HipsHeight(*body));
    }
    EXPECT_EQ(lostBalance, 1) << "the pushed body loses its balance";
    EXPECT_TRUE(aliveWhenLost) << "knocked over, not killed by the bullets";
    EXPECT_LT(lowest, standing - 0.3f) << "it falls";
    sub->Dispose();
}

TEST_F(ShooterScenarioTest, AFallFromStandingHurtsButLeavesMostOfTheHealth) {
    // Limbs take impact damage when they hit the ground; a body knocked over where it stands must
    // come out of it alive and mostly whole, whichever limbs land first.
    for (const float push : {150.0f, 400.0f}) {
        CharacterContext* body = MakeBody({4, 0, -15});
        ASSERT_NE(body, nullptr);
        const int chest = body->Ragdoll()->FindMuscle("Chest");
        ASSERT_GE(chest, 0);
        body->Ragdoll()->Muscles[static_cast<std::size_t>(chest)].Body->AddForce({0, 0, push},
                                                                                 Physics::ForceMode::Impulse);
        float lowest = HipsHeight(*body);
        for (int i = 0; i < Frames(3); ++i) {
            RunFrames(1);
            lowest = std::min(lowest, HipsHeight(*body));
        }
        EXPECT_LT(lowest, 0.5f) << "push " << push << " knocks it over";
        EXPECT_FALSE(body->Health().IsDeath()) << "push " << push;
        EXPECT_GT(body->Health().PercentHealth(), 0.7f) << "push " << push;
        Core::Factory::DiscardEntity(*body, *repository);
        RunFrames(1);
    }
}

TEST_F(ShooterScenarioTest, ShotLegIsSeveredAndKillsOnceThenTheBodyGoesLimpAndStaysDown) {
    CharacterContext* body = MakeBody({-4, 0, -15});
    ASSERT_NE(body, nullptr);
    CharacterPartDamagable* leg = FirstLimb(*body, PartType::Legs);
    ASSERT_NE(leg, nullptr);
    Ragdoll::ActiveRagdoll* ragdoll = body->Ragdoll();
    ASSERT_NE(ragdoll, nullptr);
    int deaths = 0;
    int deathFrame = -1;
    Rx::DisposablePtr sub = body->Health().OnDeath().Subscribe([&](const Rx::Unit&) {
        ++deaths;
        deathFrame = Time::FrameCount();
    });

    // A tough body (health to spare for every shot and fall) shows that the leg coming off is what kills it.
    body->Health().SetCurrentHealth(10 * body->Health().MaxHealth());
    for (int shot = 0; shot < 20 && leg->IsConnected(); ++shot) {
        WaitUntilStill(*body);
        ASSERT_TRUE(ShootLimb(*body, *leg)) << "shot " << shot << " lands on the leg";
        if (leg->IsConnected()) {
            EXPECT_FALSE(body->Health().IsDeath()) << "alive while the leg holds (shot " << shot << ")";
        }
    }
    ASSERT_FALSE(leg->IsConnected()) << "the leg is severed once its dismember health runs out";
    EXPECT_LT(leg->DismemberHealth(), 0);
    auto* muscle = leg->GetComponent<Ragdoll::MuscleLink>();
    ASSERT_NE(muscle, nullptr);
    EXPECT_TRUE(muscle->IsSevered()) << "its muscle left the ragdoll";
    EXPECT_TRUE(body->Health().IsDeath()) << "a severed leg kills";
    EXPECT_GT(body->Health().CurrentHealth(), 0) << "with health left";
    EXPECT_EQ(deaths, 1);

    // Limp within the weight tween's 0.35 s of the killing hit (one frame of slack for the tween's start).
    ASSERT_GE(deathFrame, 0);
    const int limpBy = deathFrame + Frames(0.35f) + 1;
    while (Time::FrameCount() < limpBy && (ragdoll->PinWeight > 0 || ragdoll->MuscleWeight > 0)) RunFrames(1);
    EXPECT_EQ(ragdoll->PinWeight, 0) << "at frame " << Time::FrameCount() - deathFrame << " after the death";
    EXPECT_EQ(ragdoll->MuscleWeight, 0);
    EXPECT_FALSE(ragdoll->IsAlive());

    // More bullets into the dead body: still hit, no second death, and it stays down for seconds.
    WaitUntilStill(*body);
    const float health = body->Health().CurrentHealth();
    CharacterPartDamagable* trunk = FirstLimb(*body, PartType::Body);
    ASSERT_NE(trunk, nullptr);
    ASSERT_TRUE(ShootLimb(*body, *trunk));
    EXPECT_LT(body->Health().CurrentHealth(), health) << "the dead body is still hit";
    float highest = 0;
    for (int i = 0; i < Frames(4); ++i) {
        RunFrames(1);
        highest = std::max(highest, HipsHeight(*body));
    }
    EXPECT_LT(highest, 0.5f) << "the dead body does not get up";
    EXPECT_EQ(ragdoll->PinWeight, 0);
    EXPECT_EQ(deaths, 1) << "OnDeath once";
    sub->Dispose();
}

TEST_F(ShooterScenarioTest, MassDamageSpreadsDismemberDamageOverTheLimbsInOrder) {
    CharacterContext* body = MakeBody({12, 0, -15});
    ASSERT_NE(body, nullptr);
    ASSERT_GE(body->Limbs.size(), 4u);
    auto factorOf = [](const CharacterPartDamagable& limb) {
        return limb.BehaviourData ? limb.BehaviourData->GetBehaviour(DamageType::ExplosionFromBody).DismemberMultiply
                                  : 1.0f;
    };
    // Small enough that no limb comes off, so every limb shows its share.
    float dismember = 1e9f;
    std::vector<float> before;
    for (const auto& limb : body->Limbs) {
        before.push_back(limb->DismemberHealth());
        dismember = std::min(dismember, 0.5f * limb->DismemberHealth() / std::max(factorOf(*limb), 1e-3f));
    }
    ASSERT_GT(dismember, 0);
    const float health = body->Health().CurrentHealth();

    body->DoMassDamage(DamageArgs(nullptr, 7, 0, 0, 0, 0, 0, dismember));
    EXPECT_FLOAT_EQ(body->Health().CurrentHealth(), health - 7) << "the body takes the blast's damage";
    float share = dismember;
    for (std::size_t i = 0; i < body->Limbs.size(); ++i) {
        CharacterPartDamagable& limb = *body->Limbs[i];
        SCOPED_TRACE("limb " + std::to_string(i) + " " + limb.GetGameObject().Name());
        EXPECT_NEAR(before[i] - limb.DismemberHealth(), share * factorOf(limb), 1e-3f * std::max(1.0f, share));
        EXPECT_TRUE(limb.IsConnected());
        share /= 1.4f;
    }
    EXPECT_FALSE(body->Health().IsDeath());
}

TEST_F(ShooterScenarioTest, DeadBodiesInAPileComeToRestAndSleepUntilShot) {
    std::vector<CharacterContext*> pile;
    for (int i = 0; i < 3; ++i) {
        CharacterContext* body = MakeBody({-4, 0.1f + 0.5f * static_cast<float>(i), -15});
        ASSERT_NE(body, nullptr);
        body->Health().ForceDeath();
        pile.push_back(body);
    }
    auto asleep = [&] {
        for (auto* body : pile)
            for (const auto& m : body->Ragdoll()->Muscles)
                if (!m.Body->IsSleeping()) return false;
        return true;
    };
    bool rested = false;
    for (int i = 0; i < Frames(12) && !rested; ++i) {
        RunFrames(1);
        rested = asleep();
    }
    ASSERT_TRUE(rested) << "the dead pile stops trembling and sleeps";
    RunFrames(Frames(2));
    EXPECT_TRUE(asleep()) << "and stays asleep";

    CharacterPartDamagable* chest = nullptr;
    for (const auto& limb : pile.back()->Limbs)
        if (limb->PartType == PartType::Body && (!chest || PositionOf(*limb).y > PositionOf(*chest).y))
            chest = limb.Get();
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(shooter.FireAt(*pile.back(), *chest));
    // The bullet waits a frame, flies 2 m a frame, and is swept only in a frame that has a physics step
    // (at 60 frames per second one in six has none): six frames cover the flight whatever the phase.
    RunFrames(6);
    EXPECT_FALSE(asleep()) << "a bullet wakes the body it hits";
}
} // namespace
