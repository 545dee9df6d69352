/*
 * Drives a character health through its blood loss, with a pooled stream effect standing for each
 * running bleed. The fixture builds a body with a limb under it, installs a fresh health through
 * Blood(), starts bleeds at the limb through Bleed() and advances time with Frames(). Tests then
 * compare two views of the same bleed: the blood level left in the health and the number of active
 * streams in the factory's pool. Blood() has to come before Bleed(), since it replaces the health
 * and initialises it.
 */
#include "game/Scripts/Core/Factory/VFXFactory/EffectFixture.h"
#include "game/Scripts/Db/FieldJson.h"

#include "Scripts/Core/Entity/LifeEntity.h"
#include "Scripts/Core/HealthSystem/CharacterHealth.h"

#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"

namespace {

using namespace EffectFixture;
using Core::HealthSystem::CharacterHealth;
using Core::HealthSystem::DamageArgs;

/// A body that owns a health with blood and ends it with its object, as bodies and heads do.
class Bleeder final : public Core::Entity::LifeEntity {
public:
    void OnDestroy() override { OwnHealth.Dispose(); }
    Core::HealthSystem::ILifeEntityHealth& Health() override { return OwnHealth; }
    CharacterHealth OwnHealth;
};

// Direct damage is 0, so a change in blood or health after this record comes from the bleed and
// not from a hit.
DamageArgs Bleeding(float perSecond, float seconds) { return DamageArgs(nullptr, 0, perSecond, seconds, 0, 0, 0, 0); }

class CharacterHealthBleedTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        // The row allows 3 streams at once, the limit that the test of refused bleeds runs into.
        Build({Row("Stream", MakeEffect<::VFXData::VFXBloodStream>("Stream", 1), 3)});
        Di::ContainerBuilder builder;
        builder.RegisterInstance(factory).As<Core::Factory::VFXFactory::IVFXFactory>();
        container = builder.Build();
        body = GameObject::Create("Body");
        limb = GameObject::Create("Limb");
        // The limb hangs under the body, so destroying the body would take along an effect still
        // parented to the limb.
        limb->GetTransform().SetParent(&body->GetTransform());
        owner = body->AddComponent<Bleeder>();
        container->Inject(*owner);
    }
    void TearDown() override {
        container->Dispose();
        EffectTest::TearDown();
    }

    /// Gives the body a health with `maxBlood` blood that does or does not die from losing it.
    CharacterHealth& Blood(float maxBlood, bool dieFromBloodLoss) {
        owner->OwnHealth = reader.Record<CharacterHealth>({{"_maxHealth", 100},
                                                           {"_currentHealth", 100},
                                                           {"_dieFromBloodLoss", dieFromBloodLoss},
                                                           {"_maxBloodLevel", maxBlood},
                                                           {"BloodLossParticleKey", "Stream"}});
        // Init() follows the assignment because the assigned record replaces the whole health, and
        // its events exist only once Init() has run on it.
        owner->OwnHealth.Init();
        owner->OwnHealth.SetCharacterContext(owner);
        return owner->OwnHealth;
    }
    void Bleed(CharacterHealth& health, const DamageArgs& args) {
        health.StartBloodLoss(args, Vector3(0, 1, 0), Math::Up, &limb->GetTransform());
    }
    int Streams() const { return factory->PoolOf("Stream")->ActiveCount(); }

    FieldJson::Reader reader;
    std::shared_ptr<Di::Container> container;
    GameObject* body = nullptr;
    GameObject* limb = nullptr;
    Bleeder* owner = nullptr;
};

TEST_F(CharacterHealthBleedTest, BleedsRunSideBySideEachWithItsOwnEffect) {
    CharacterHealth& health = Blood(100, true);
    Bleed(health, Bleeding(2, 10));
    Bleed(health, Bleeding(2, 10));
    EXPECT_EQ(Streams(), 2);
    // Ten frames of 0.1 s make one second, so two bleeds of 2 per second take 100 down to 96.
    Frames(10);
    EXPECT_NEAR(health.CurrentBloodLevel(), 96, 1e-3) << "two bleeds of 2 per second drain 4 per second";
    EXPECT_FALSE(health.IsDeath());
}

TEST_F(CharacterHealthBleedTest, ABleedEndsWhenItsTimeIsUpAndGivesItsEffectBack) {
    CharacterHealth& health = Blood(100, true);
    // The bleed lasts about three frames of 0.1 s. Five frames are surely past its end, and the
    // exact level is left open because float rounding may decide the last step.
    Bleed(health, Bleeding(10, 0.3f));
    Frames(5);
    EXPECT_EQ(Streams(), 0);
    const float level = health.CurrentBloodLevel();
    EXPECT_LT(level, 100);
    Frames(5);
    EXPECT_FLOAT_EQ(health.CurrentBloodLevel(), level);
}

class BloodLossDeathTest : public CharacterHealthBleedTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BloodLossDeathTest, RunningDryKillsOnlyBodiesThatDieFromBloodLossAndStopsFurtherBleeds) {
    const bool dies = GetParam();
    CharacterHealth& health = Blood(1, dies);
    int deaths = 0;
    auto subscription = health.OnDeath().Subscribe([&] { ++deaths; });
    Bleed(health, Bleeding(4, 10));
    // At 4 per second a frame takes 0.4, so the level goes 1, 0.6, 0.2, -0.2 and is below 0 in the
    // third of the four frames.
    Frames(4);
    EXPECT_LT(health.CurrentBloodLevel(), 0) << "the level may run below 0";
    EXPECT_EQ(Streams(), 0) << "the bleed ends once the blood is gone";
    EXPECT_EQ(health.IsDeath(), dies);
    EXPECT_EQ(deaths, dies ? 1 : 0);
    // Death by blood loss also empties the health value, while a body that survives it keeps its
    // full 100.
    EXPECT_FLOAT_EQ(health.CurrentHealth(), dies ? 0 : 100);

    Bleed(health, Bleeding(4, 10));
    EXPECT_EQ(Streams(), 0) << "below 0 no bleed starts";
    subscription->Dispose();
}

INSTANTIATE_TEST_SUITE_P(DieFromBloodLoss, BloodLossDeathTest, ::testing::Bool());

TEST_F(CharacterHealthBleedTest, WithoutItsEffectABleedDoesNothing) {
    CharacterHealth& health = Blood(100, true);
    Bleed(health, Bleeding(0, 10));
    Bleed(health, Bleeding(5, 0));
    EXPECT_EQ(Streams(), 0) << "a record without blood loss starts no bleed";

    // The flag is static and would carry over into later tests, so it is set back right after the
    // one bleed it must suppress.
    Ui::CheatPanel::CheatSettings::ViolanceStatus = true;
    Bleed(health, Bleeding(5, 10));
    Ui::CheatPanel::CheatSettings::ViolanceStatus = false;
    for (int i = 0; i < 3; ++i) Bleed(health, Bleeding(1, 10));
    Bleed(health, Bleeding(50, 10));
    EXPECT_EQ(Streams(), 3) << "the fourth is refused at the name's maximum";
    Frames(1);
    // Three bleeds of 1 per second take 0.3 in one frame. The refused bleed of 50 per second would
    // have taken 5 more.
    EXPECT_NEAR(health.CurrentBloodLevel(), 100 - 3 * 0.1f, 1e-4) << "neither refused bleed drained anything";
}

TEST_F(CharacterHealthBleedTest, DisposingStopsTheBleedsAndGivesTheirEffectsBack) {
    CharacterHealth& health = Blood(100, true);
    Bleed(health, Bleeding(2, 10));
    Frames(2);
    health.Dispose();
    EXPECT_EQ(Streams(), 0);
    const float level = health.CurrentBloodLevel();
    Frames(3);
    EXPECT_FLOAT_EQ(health.CurrentBloodLevel(), level);
}

TEST_F(CharacterHealthBleedTest, WhenTheBodyGoesAwayItsBleedingEffectGoesBackToThePoolAndSurvives) {
    CharacterHealth& health = Blood(100, true);
    Bleed(health, Bleeding(2, 10));
    ASSERT_EQ(limb->GetTransform().ChildCount(), 1) << "the stream hangs under the limb";
    // A handle can still be asked whether its object is alive after the destruction, which a plain
    // pointer could not.
    Handle<GameObject> effect = &limb->GetTransform().GetChild(0)->GetGameObject();
    Frames(1);

    SceneManager::Destroy(body);
    Frames(1);
    ASSERT_TRUE(effect.IsAlive()) << "given back during the body's destruction, the effect is not destroyed with it";
    EXPECT_EQ(effect->GetTransform().Parent(), factory->Holder());
    EXPECT_EQ(Streams(), 0);
}

} // namespace
