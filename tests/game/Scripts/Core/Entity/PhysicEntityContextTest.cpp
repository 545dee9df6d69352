// Destructible props and the prop damage receivers, with the effect pool, the sound service and the
// registry of a sandbox-like scope.
#include "game/Scripts/Core/Factory/VFXFactory/EffectFixture.h"
#include "game/Scripts/Db/FieldJson.h"

#include "Scripts/Core/Entity/InteractionLogic/PhysicEntityDamagable.h"
#include "Scripts/Core/Entity/PhysicEntityContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/FactoryData.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/HealthSystem/DamageBehaviourData.h"
#include "Scripts/Core/Services/AudioService.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/msg/MessageBroker.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"

namespace {

using namespace EffectFixture;
using Core::Entity::PhysicEntityContext;
using Core::Entity::InteractionLogic::PhysicEntityDamagable;
using Core::HealthSystem::DamageArgs;
using Core::HealthSystem::DamageBehaviour;
using Core::HealthSystem::DamageType;

struct TestFactoryData final : Core::Factory::IFactoryData {
    std::vector<Core::Factory::FactoryEntityData> Entries;
    // Returns a reference to the list, so entries added later show through the same object.
    const std::vector<Core::Factory::FactoryEntityData>& Objects() const override { return Entries; }
};

// Builds a record from damage and hit force alone, with no attacker and the other numbers zero.
DamageArgs Hit(float damage, float hitForce = 0) { return DamageArgs(nullptr, damage, 0, 0, 0, hitForce, 0, 0); }

/// A breakable box template (30 health, the "Debris" effect and the "break_wood" sound at death) with
/// its prop receiver, made by the object factory of a scope with the effect pool and the sound service.
class PropTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        Build({Row("Debris", MakeEffect("Debris", 1), 4), Row("Spark", MakeEffect("Spark", 0.2f), 8)});

        behaviours = std::make_shared<Core::HealthSystem::DamageBehaviourData>();
        DamageBehaviour range;
        range.ParticleKey = "Spark";
        range.HitSound = Engine::Audio::AudioClips::Get("hit_prop");
        range.DamageMultiply = 2;
        range.HitForceMultiply = 2;
        // The same values serve as fallback, so a lookup that finds no entry still doubles damage
        // and force.
        behaviours->Behaviours = {range};
        behaviours->Fallback = range;

        // Built as a template, so its components are attached with false and come to life in the
        // copies the factory makes.
        GameObject* root = SceneManager::CreateTemplateObject("Box");
        root->SetLayer(LayerTable::Main().NameToLayer("Objects"));
        box = static_cast<PhysicEntityContext*>(root->Attach(std::make_unique<PhysicEntityContext>(), false));
        reader.Apply(*box, {{"VFXKey", "Debris"},
                            {"_deathSound", "break_wood"},
                            {"_health", {{"_maxHealth", 30}, {"_currentHealth", 30}}}});
        receiver = static_cast<PhysicEntityDamagable*>(root->Attach(std::make_unique<PhysicEntityDamagable>(), false));
        receiver->BehaviourData = behaviours;
        // Points to the template's own entity. In a copy it must lead to that copy's entity, which
        // the first test confirms by reading the health of the prop it hit.
        receiver->TargetContext = box;
        // The key "box" is the one Make asks the factory for.
        factoryData->Entries.push_back({"box", box, Core::Factory::EntityType::Object});

        Di::ContainerBuilder builder;
        builder.RegisterInstance(factoryData).As<Core::Factory::IFactoryData>();
        builder.RegisterInstance(factory).As<Core::Factory::VFXFactory::IVFXFactory>();
        builder.Register<Msg::MessageBroker<Core::Entity::Repository::RepositoryEvent>>().AsImplementedInterfaces();
        builder.Register<Core::Services::AudioService>().AsImplementedInterfaces();
        builder.Register<Core::Entity::Repository::EntityRepository>().AsImplementedInterfaces();
        builder.Register<Core::Factory::ObjectFactory>().AsImplementedInterfaces();
        container = builder.Build();
    }
    void TearDown() override {
        // The scope holds the effect factory, so it is disposed before the base tears the effects
        // down.
        container->Dispose();
        EffectTest::TearDown();
    }

    PhysicEntityContext* Make(const Vector3& position = Vector3(0)) {
        // The cast holds because the only entry in the factory data is a PhysicEntityContext.
        return static_cast<PhysicEntityContext*>(
            container->Resolve<Core::Factory::IObjectFactory>()->CreateObject("box", position));
    }
    static PhysicEntityDamagable* ReceiverOf(PhysicEntityContext* prop) {
        return prop->GetComponent<PhysicEntityDamagable>();
    }
    Core::Entity::Repository::IEntityRepository& Repository() {
        return *container->Resolve<Core::Entity::Repository::IEntityRepository>();
    }
    int Active(const std::string& name) const { return factory->PoolOf(name)->ActiveCount(); }
    /// The effect of `name` rented last (the pool's newest copy in use).
    VFXContext* NewestRented(const std::string& name) {
        // Keeps overwriting the result, so the last playing match in child order wins; null means
        // none is playing. The name is compared as a prefix, so a copy with something added after
        // it still matches.
        VFXContext* found = nullptr;
        for (auto* child : factory->Holder()->Children())
            if (auto* e = child->GetGameObject().GetComponent<VFXContext>();
                e && e->ParticleSystem->IsPlaying() && child->GetGameObject().Name().rfind(name, 0) == 0)
                found = e;
        return found;
    }
    /// Gives the template a dynamic body and a collider.
    void WithBody(bool gravity) {
        // Changes the template, so it has to be called before Make; props already made get no
        // body.
        GameObject& root = box->GetGameObject();
        auto* body = static_cast<Physics::Rigidbody*>(root.Attach(std::make_unique<Physics::Rigidbody>(), false));
        body->SetMass(8);
        body->SetUseGravity(gravity);
        // A side of 0.6 puts the centre 0.3 above the underside, which the drop test adds to its
        // height.
        static_cast<Physics::BoxCollider*>(root.Attach(std::make_unique<Physics::BoxCollider>(), false))
            ->SetSize(Vector3(0.6f));
    }

    FieldJson::Reader reader;
    std::shared_ptr<TestFactoryData> factoryData = std::make_shared<TestFactoryData>();
    std::shared_ptr<Core::HealthSystem::DamageBehaviourData> behaviours;
    std::shared_ptr<Di::Container> container;
    PhysicEntityContext* box = nullptr;
    PhysicEntityDamagable* receiver = nullptr;
    Audio::RecordingAudio audio;
};

TEST_F(PropTest, APropHitPastItsHealthPlaysItsEffectAndDeathSoundOnceAndRemovesItself) {
    PhysicEntityContext* prop = Make(Vector3(1, 2, 3));
    // The handle can be asked after the frame whether the object is gone, when the raw pointer may
    // no longer be used.
    Handle<GameObject> object = &prop->GetGameObject();
    // Counted with the prop already registered, so its removal must lower the count by exactly
    // one.
    const std::size_t registered = Repository().EntityContexts().Count();
    PhysicEntityDamagable* hitBox = ReceiverOf(prop);
    DamageArgs first = Hit(20);
    DamageArgs second = Hit(20);
    // 20 doubled is 40, which takes 30 health to -10, so this first hit already kills the prop.
    hitBox->DoDamageBullet(first, Vector3(1, 2, 3), Math::Up, Vector3(0, 0, 5));
    hitBox->DoDamageBullet(second, Vector3(1, 2, 3), Math::Up, Vector3(0, 0, 5));
    EXPECT_FLOAT_EQ(first.Damage, 40) << "the receiver scales the caller's record in place";
    // The second hit still subtracts another 40, since health is not held at zero. The single
    // sound and effect below show that death is not played again.
    EXPECT_FLOAT_EQ(prop->Health().CurrentHealth(), -50);

    EXPECT_EQ(audio.Count("break_wood"), 1);
    for (const auto& r : audio.Records())
        if (r.ClipName == "break_wood") {
            // Guards the read of the optional position in the next line.
            ASSERT_TRUE(r.Position.has_value());
            EXPECT_NEAR(Math::Distance(*r.Position, Vector3(1, 2, 3)), 0, 1e-5);
            EXPECT_FLOAT_EQ(r.SpatialBlend, 1);
        }
    EXPECT_EQ(Active("Debris"), 1);
    // The registry lets go during the hit itself, while the object is checked only after the next
    // frame.
    EXPECT_EQ(Repository().EntityContexts().Count(), registered - 1);
    Frames(1);
    EXPECT_FALSE(object.IsAlive());
}

class PropDamageTypeTest : public PropTest, public ::testing::WithParamInterface<DamageType> {};

TEST_P(PropDamageTypeTest, EveryDamageTypeTakesTheSameHealth) {
    PhysicEntityContext* prop = Make();
    DamageArgs args = Hit(12);
    // Goes straight to the entity and past the receiver, so nothing is doubled: 30 - 12 = 18.
    prop->DoDamage(args, GetParam());
    EXPECT_FLOAT_EQ(prop->Health().CurrentHealth(), 18);
}

INSTANTIATE_TEST_SUITE_P(Types, PropDamageTypeTest,
                         ::testing::Values(DamageType::Range, DamageType::Melee, DamageType::Explosion,
                                           DamageType::Impact));

TEST_F(PropTest, TheHitSoundSoundsOncePerTargetWithinItsCooldown) {
    PhysicEntityContext* a = Make();
    PhysicEntityContext* b = Make();
    Frames(1);
    auto hit = [](PhysicEntityContext* prop) {
        // Zero damage keeps the props alive through all the hits, and the sound is still expected.
        DamageArgs args = Hit(0);
        ReceiverOf(prop)->DoDamageMelee(args, Vector3(0), Math::Up);
    };
    hit(a);
    hit(a);
    hit(b);
    // Two sounds from three hits: the second one on a is refused, and b has a cooldown of its own.
    EXPECT_EQ(audio.Count("hit_prop"), 2) << "refused again for the same target, heard at once for another";
    for (const auto& r : audio.Records()) {
        EXPECT_FLOAT_EQ(r.Handle.Volume(), 0.5f);
        EXPECT_FLOAT_EQ(r.Handle.SpatialBlend(), 1);
    }
    // At 0.05 s the target is still refused. After another 0.06 s, 0.11 s in all, it is heard
    // again, so the cooldown lies between the two.
    Frames(1, 0.05f);
    hit(a);
    EXPECT_EQ(audio.Count("hit_prop"), 2);
    Frames(1, 0.06f);
    hit(a);
    EXPECT_EQ(audio.Count("hit_prop"), 3);
}

TEST_F(PropTest, TheHitParticleFacesIntoTheSurfaceAndForABulletBackAlongItsPath) {
    PhysicEntityContext* prop = Make();
    DamageArgs melee = Hit(0);
    // The surface normal is +X, so the effect has to look the opposite way, into the surface.
    ReceiverOf(prop)->DoDamageMelee(melee, Vector3(0), Vector3(1, 0, 0));
    VFXContext* spark = NewestRented("Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_NEAR(Math::Distance(spark->GetTransform().Forward(), Vector3(-1, 0, 0)), 0, 1e-5);

    // Gives the first spark time to end, because NewestRented looks only at effects that are
    // playing.
    Frames(3);
    DamageArgs bullet = Hit(0);
    ReceiverOf(prop)->DoDamageBullet(bullet, Vector3(0), Vector3(0, 0, 1), Vector3(0, 0, 40));
    spark = NewestRented("Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_NEAR(Math::Distance(spark->GetTransform().Forward(), Vector3(0, 0, -1)), 0, 1e-5)
        << "hit from its back, the particle faces the shooter";
}

TEST_F(PropTest, BulletsAndBlastsPushThePropWithTheScaledForce) {
    // Called before Make so that the copy gets the body; gravity is off to leave the hits as the
    // source of motion.
    WithBody(false);
    PhysicEntityContext* prop = Make();
    Frames(1, 0.02f);
    auto* body = prop->GetComponent<Physics::Rigidbody>();
    DamageArgs bullet = Hit(0, 10);
    ReceiverOf(prop)->DoDamageBullet(bullet, Vector3(0), Math::Up, Vector3(0, 0, 3));
    Frames(1, 0.02f);
    const float pushed = body->Velocity().z;
    // 10 doubled is 20, and one step of 0.02 s gives 0.4. The mass of 8 does not enter, or it
    // would be 0.05, and neither does the bullet's speed of 3, which gives only the direction.
    EXPECT_NEAR(pushed, 20 * 0.02f, 1e-3) << "the doubled force, as an acceleration over one step";

    DamageArgs blast = Hit(0, 10);
    ReceiverOf(prop)->DoDamageExplosion(blast, Vector3(0), Math::Up, Vector3(1, 0, 0));
    Frames(1, 0.02f);
    // Only a lower bound: the blast must push along its own direction, and the exact strength is
    // left open.
    EXPECT_GT(body->Velocity().x, 0.1f);
}

struct DropCase {
    const char* name;
    // The gap between the ground and the underside of the box, not the height of its centre.
    float height;
    bool hurts;
};

class PropDropTest : public PropTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(PropDropTest, OnlyAHardLandingHurts) {
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(LayerTable::Main().NameToLayer("Environment"));
    // The ground is 1 unit thick, so with its centre at -0.5 its top lies at y = 0.
    ground->GetTransform().SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<Physics::BoxCollider>()->SetSize(Vector3(20, 1, 20));
    WithBody(true);
    PhysicEntityContext* prop = Make(Vector3(0, 0.3f + GetParam().height, 0));
    float taken = 0;
    // Adds up all damage over the run and captures a local, so the subscription is disposed at the
    // end.
    auto subscription = prop->Health().OnDamage().Subscribe([&](const DamageArgs& a) { taken += a.Damage; });
    // 3 s in all. Under ordinary gravity a fall of 4 units takes about 0.9 s, which leaves time
    // for the landing and the rest.
    Frames(150, 0.02f);
    EXPECT_EQ(taken > 0, GetParam().hurts) << taken;
    subscription->Dispose();
}

// Under ordinary gravity the low drop lands at about 2 units per second and the high one at nearly
// 9, so the speed at which a landing starts to hurt has to lie between them.
INSTANTIATE_TEST_SUITE_P(Heights, PropDropTest,
                         ::testing::Values(DropCase{"Low", 0.2f, false}, DropCase{"High", 4, true}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
