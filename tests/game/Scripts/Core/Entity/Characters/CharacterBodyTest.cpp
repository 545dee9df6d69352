// The humanoid body: death and the ragdoll switch, whole-body damage over the limbs, the throttled hurt
// cry, footsteps, the impact-ignore timer, its AI target and its removal.
#include "BodyFixture.h"

#include "Scripts/Core/Entity/Ai/EntityTarget.h"
#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"

#include "engine/ragdoll/ProceduralLegs.h"

namespace {

using namespace BodyFixture;
using Engine::Ragdoll::BalanceState;
using Manager = Core::Entity::Characters::CharacterRagDollManager;

// Every wait below is expressed in this duration, so the tests keep their meaning if the manager's
// lerp time is changed.
constexpr float LERP = Manager::WEIGHT_LERP_DURATION;

class CharacterBodyTest : public BodyTest {
protected:
    // Pin and muscle weight both run from 0, fully limp, to 1, fully held by the animation. The
    // tests read them separately because `SetPuppetWeight` can set them apart.
    static float Pin(const CharacterContext* body) { return body->Ragdoll()->PinWeight; }
    static float Muscle(const CharacterContext* body) { return body->Ragdoll()->MuscleWeight; }
    static BalanceState Balance(const CharacterContext* body) { return body->RagdollBehaviour->State(); }
    // Counts plays recorded under this clip name; tests call `audio.Clear()` where earlier sounds
    // must not be counted.
    int Played(const std::string& clip) const { return audio.Count(clip); }
};

// Death is reached through damage, then provoked again in three ways: another hit, a direct
// `Death()` and a ragdoll release. None of them may repeat the sound or raise the weights.
TEST_F(CharacterBodyTest, DeathGoesLimpWithinTheLerpSoundsOnceAndAReleaseDoesNotStandItUp) {
    CharacterContext* body = MakeBody(1);
    Simulate(0.2f);
    ASSERT_FLOAT_EQ(Pin(body), 1);
    // A body starts with 100 health, so 150 kills in one hit.
    DamageArgs lethal = Hit(150);
    body->DoDamage(lethal, DamageType::Range);

    EXPECT_TRUE(body->RagDollManager()->IsDeath());
    EXPECT_FALSE(body->Ragdoll()->IsAlive()) << "the ragdoll itself is killed";
    // The balance state switches at once, before any simulation step; only the weights take time
    // to follow.
    EXPECT_EQ(Balance(body), BalanceState::Unpinned);
    ASSERT_EQ(Played("death"), 1);
    const auto& record = audio.Records().back();
    ASSERT_TRUE(record.Position.has_value());
    EXPECT_LT(Math::Distance(*record.Position, body->MainTransform()->Position()), 1e-4f);
    EXPECT_FLOAT_EQ(record.SpatialBlend, 1);

    Simulate(LERP / 2);
    EXPECT_GT(Pin(body), 0) << "the weights fall over the lerp, not at once";
    EXPECT_LT(Pin(body), 1);
    EXPECT_FLOAT_EQ(Pin(body), Muscle(body)) << "both weights go together";
    // The two waits add up to the full lerp plus 0.02 s, which makes sure that the last step of
    // the tween has run before the weights are compared with exactly 0.
    Simulate(LERP / 2 + 0.02f);
    EXPECT_FLOAT_EQ(Pin(body), 0);
    EXPECT_FLOAT_EQ(Muscle(body), 0);

    DamageArgs more = Hit(50);
    body->DoDamage(more, DamageType::Melee);
    body->RagDollManager()->Death();
    // For a living body this call starts the rise back to full weight. Once the body is dead it
    // must leave the state and both weights alone.
    body->RagDollManager()->DisableRagDoll();
    // Twice the lerp is long enough for a wrongly started rise to show.
    Simulate(LERP * 2);
    EXPECT_EQ(Played("death"), 1) << "a body dies once";
    EXPECT_EQ(Balance(body), BalanceState::Unpinned) << "a released dead body is not pinned again";
    EXPECT_FLOAT_EQ(Pin(body), 0);
    EXPECT_FLOAT_EQ(Muscle(body), 0);
}

// The balance state changes immediately on each switch and the weights follow over the lerp. A new
// switch has to stop the tween in progress, otherwise two tweens would drive the same weights in
// opposite directions.
TEST_F(CharacterBodyTest, EnableAndDisableRagdollRoundTripAndALateSwitchReplacesTheRunningLerp) {
    CharacterContext* body = MakeBody(1);
    Simulate(0.2f);
    Manager& manager = *body->RagDollManager();

    manager.EnableRagDoll();
    EXPECT_EQ(Balance(body), BalanceState::Unpinned);
    Simulate(LERP + 0.02f);
    EXPECT_FLOAT_EQ(Pin(body), 0);
    EXPECT_FLOAT_EQ(Muscle(body), 0);

    manager.DisableRagDoll();
    EXPECT_EQ(Balance(body), BalanceState::Puppet);
    Simulate(LERP + 0.02f);
    EXPECT_FLOAT_EQ(Pin(body), 1);
    EXPECT_FLOAT_EQ(Muscle(body), 1);
    EXPECT_TRUE(body->Ragdoll()->IsAlive());

    // Grabbed and let go again before the body went fully limp: it stands up from where it was.
    manager.EnableRagDoll();
    Simulate(LERP / 2);
    // Kept as the reference for the reversal: the next reading must be above it, which fails both
    // if the limp tween goes on and if the rise starts again from 0.
    const float halfway = Pin(body);
    ASSERT_GT(halfway, 0);
    ASSERT_LT(halfway, 1);
    manager.DisableRagDoll();
    // A short step is enough to see the direction of change, and leaves the rise far from
    // finished.
    Simulate(0.02f);
    EXPECT_GT(Pin(body), halfway) << "the limp tween is gone; the weights rise from where they were";
    Simulate(LERP);
    EXPECT_FLOAT_EQ(Pin(body), 1);
    EXPECT_FLOAT_EQ(Muscle(body), 1);
}

TEST_F(CharacterBodyTest, SetPuppetWeightWithoutSmoothingSetsBothAtOnce) {
    CharacterContext* body = MakeBody(1);
    // The arguments are pin first, then muscle. Different values show that the two are not mixed
    // up, and with smoothing off the result is there without a simulation step, whatever duration
    // is passed.
    body->RagDollManager()->SetPuppetWeight(0, 1, false, LERP);
    EXPECT_FLOAT_EQ(Pin(body), 0);
    EXPECT_FLOAT_EQ(Muscle(body), 1);
}

// Each limb's share is the previous one divided by 1.4: 14, then 14 / 1.4 = 10, 10 / 1.4 =
// 7.142857 and 7.142857 / 1.4 = 5.102041. Limb order in `Limbs` therefore decides who loses most.
TEST_F(CharacterBodyTest, MassDamageSharesDismembermentOverTheLimbsOnACopyOfTheRecord) {
    CharacterContext* body = MakeBody(1);
    Simulate(0.02f); // the limbs start with full dismember health
    std::vector<float> before;
    for (const auto& limb : body->Limbs) before.push_back(limb->DismemberHealth());

    // The first number is the damage to health, the second the dismember damage that is shared out
    // over the limbs.
    DamageArgs blast = Hit(30, 14);
    body->DoMassDamage(blast);

    const float expected[4] = {14, 10, 7.142857f, 5.102041f};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(before[i] - body->Limbs[i]->DismemberHealth(), expected[i], 1e-3f) << "limb " << i;
    EXPECT_FLOAT_EQ(blast.DismemberDamage, 14) << "the caller's record is left as it was";
    EXPECT_FLOAT_EQ(blast.Damage, 30);
    // From 100 health, one deduction of 30 leaves 70. Passing the damage on through each limb as
    // well would take it several times.
    EXPECT_FLOAT_EQ(body->Health().CurrentHealth(), 70) << "the body takes the blast's damage once, unscaled";
}

TEST_F(CharacterBodyTest, MassDamageSkipsAMissingLimbButStillThinsTheShare) {
    CharacterContext* body = MakeBody(1);
    Simulate(0.02f);
    // An empty handle stands for a limb that is gone. The loop has to step over it and still
    // divide the share by 1.4 for its place, so the third limb receives 14 / 1.4 / 1.4 = 7.142857
    // and not the 10 of the second place.
    body->Limbs[1] = Handle<CharacterPartDamagable>();
    body->DoMassDamage(Hit(0, 14));
    EXPECT_NEAR(100 - body->Limbs[2]->DismemberHealth(), 7.142857f, 1e-3f) << "the third limb gets the third share";
}

// Each case is two one-point hits on the same part, `Gap` seconds apart, with the number of cries
// expected from both together.
struct HurtCase {
    const char* Name;
    PartType Part;
    bool DeadFirst;
    /// Seconds between the two hits.
    float Gap;
    int Cries;

    friend void PrintTo(const HurtCase& c, std::ostream* os) { *os << c.Name; }
};

class HurtSoundTest : public CharacterBodyTest, public ::testing::WithParamInterface<HurtCase> {};

TEST_P(HurtSoundTest, TrunkHitsCryOncePerCooldownAndNeverWhenDead) {
    const HurtCase& c = GetParam();
    CharacterContext* body = MakeBody(7);
    // `ForceDeath` marks the body dead without lowering its health, so the count still starts from
    // 100 in the dead case.
    if (c.DeadFirst) body->Health().ForceDeath();
    audio.Clear();
    DamageArgs first = Hit(1);
    body->DoDamageFromPart(first, c.Part);
    Simulate(c.Gap);
    DamageArgs second = Hit(1);
    body->DoDamageFromPart(second, c.Part);
    EXPECT_EQ(Played("hurt"), c.Cries);
    // Both branches come to 98: 100 less two hits of 1. Neither the cooldown nor death holds back
    // the damage, only the cry.
    EXPECT_FLOAT_EQ(body->Health().CurrentHealth(), c.DeadFirst ? 100 - 2 : 98) << "every hit still hurts";
}

// The first two cases put the cooldown between 0.06 s and 0.14 s. The other two use the longer
// gap, so their silence comes from the part or from death and not from the cooldown.
INSTANTIATE_TEST_SUITE_P(Cases, HurtSoundTest,
                         ::testing::Values(HurtCase{"WithinCooldown", PartType::Body, false, 0.06f, 1},
                                           HurtCase{"AfterCooldown", PartType::Body, false, 0.14f, 2},
                                           HurtCase{"HeadDoesNotCry", PartType::Head, false, 0.14f, 0},
                                           HurtCase{"DeadBody", PartType::Body, true, 0.14f, 0}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(CharacterBodyTest, EachBodyCriesForItselfAtItsPositionInThreeD) {
    CharacterContext* first = MakeBody(1);
    // Standing three units away from the first body, the second one gives a position that can be
    // told apart when the last record is checked.
    CharacterContext* second = MakeBody(2, {3, 0, 0});
    audio.Clear();
    DamageArgs a = Hit(1), b = Hit(1);
    first->DoDamageFromPart(a, PartType::Body);
    second->DoDamageFromPart(b, PartType::Body);
    ASSERT_EQ(Played("hurt"), 2) << "the cooldown is per body";
    const auto& record = audio.Records().back();
    EXPECT_LT(Math::Distance(record.Handle.Position(), second->MainTransform()->Position()), 1e-4f);
    EXPECT_FLOAT_EQ(record.Handle.SpatialBlend(), 1);
}

// The hit is applied before the cry is decided, so a blow that takes the last health finds the
// body already dead: the death sound plays and the hurt cry does not.
TEST_F(CharacterBodyTest, AKillingTrunkHitDoesNotCry) {
    CharacterContext* body = MakeBody(1);
    audio.Clear();
    DamageArgs lethal = Hit(500);
    body->DoDamageFromPart(lethal, PartType::Body);
    EXPECT_EQ(Played("hurt"), 0);
    EXPECT_EQ(Played("death"), 1);
}

TEST_F(CharacterBodyTest, AFootstepPlaysAQuietThreeDStepAtTheBodyHeardWithinFiveMetres) {
    // This body is put together by hand because its legs component must be assigned to the context
    // before `Inject` and `Created` run.
    GameObject* walker = B::Build({5, 0, 0}).Root;
    auto* walkerLegs = walker->AddComponent<Engine::Ragdoll::ProceduralLegs>();
    auto* walkerBody = walker->AddComponent<CharacterContext>();
    walkerBody->ProceduralLegs = walkerLegs;
    walkerBody->CharacterData = data;
    container->Inject(*walkerBody);
    walkerBody->Created(*container);
    audio.Clear();
    // Raises the step event directly, so no walking has to be simulated. The sound that follows
    // shows that the context was listening once `Created` had returned.
    walkerLegs->Step.Invoke(Engine::Ragdoll::LegStep{});
    ASSERT_EQ(Played("step"), 1);
    const auto& record = audio.Records().back();
    EXPECT_FLOAT_EQ(record.Volume, 0.25f);
    EXPECT_FLOAT_EQ(record.SpatialBlend, 1);
    ASSERT_TRUE(record.Position.has_value());
    EXPECT_LT(Math::Distance(*record.Position, walkerBody->MainTransform()->Position()), 1e-4f);
    EXPECT_EQ(record.Handle.Rolloff(), Engine::Audio::RolloffMode::Linear) << "steps fade out within a few metres";
    EXPECT_FLOAT_EQ(record.Handle.MaxDistance(), 5);
}

// The timer goes on falling after it runs out: 0.1 - 0.2 = -0.1. Code that reads it has to compare
// against zero and not test for equality.
TEST_F(CharacterBodyTest, ImpactIgnoreWindowCountsDownPastZeroAndRestarts) {
    CharacterContext* body = MakeBody(1);
    body->SetCurrentImpactIgnoreTime(0.1f);
    Simulate(0.2f);
    EXPECT_NEAR(body->CurrentImpactIgnoreTime(), -0.1f, 1e-4f) << "no lower bound";
    // A physical impact sets the timer back to the full configured window, with nothing carried
    // over from the negative remainder.
    body->PhysicImpact();
    EXPECT_FLOAT_EQ(body->CurrentImpactIgnoreTime(), body->ImpactIgnoreTime());
}

TEST_F(CharacterBodyTest, TheAiTargetIsMadeOnceAndRefusedWhenDead) {
    CharacterContext* body = MakeBody(9);
    std::shared_ptr<Core::Entity::Ai::IAiTarget> first, second;
    ASSERT_TRUE(body->TryGetAiTarget(first));
    ASSERT_TRUE(body->TryGetAiTarget(second));
    EXPECT_EQ(first, second) << "every asker shares one target";
    EXPECT_EQ(first->Uid(), 9u);
    EXPECT_FLOAT_EQ(first->AgentRadius(), 0.7f);
    EXPECT_FLOAT_EQ(first->AgentHeight(), 1.9f);

    body->Health().ForceDeath();
    // Filled with a live target beforehand, so the null check proves that a refused request clears
    // the output parameter.
    std::shared_ptr<Core::Entity::Ai::IAiTarget> dead = first;
    EXPECT_FALSE(body->TryGetAiTarget(dead));
    EXPECT_EQ(dead, nullptr);
    // The target handed out earlier turns inactive by itself when the body dies, so holders can
    // poll it without asking the body again.
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(body->TargetIsActive()) << "the camera stops following a dead body";
}

TEST_F(CharacterBodyTest, RemovalFlagsTheTargetLeavesTheRegistryAndUnbindsTheController) {
    CharacterContext* body = MakeBody(4);
    Repository().AddEntity(body);
    Repository().AddGenericEntity<CharacterContext>(body);
    auto* controller =
        GameObject::Create("Controller")->AddComponent<Core::Entity::Characters::Adapters::AiCharacterAdapter>();
    // `Init` has to come before the binding, because it creates the stream on which bindings are
    // announced.
    controller->Init();
    controller->SetEntityContext(body);
    std::shared_ptr<Core::Entity::Ai::IAiTarget> target;
    ASSERT_TRUE(body->TryGetAiTarget(target));

    // Calls the removal step directly without destroying the object. The target, the registry and
    // the controller must all be released by this call and not by the object's later destruction.
    body->OnDestroyed(Repository());
    EXPECT_FALSE(target->IsActive()) << "a removed body is no target even while its object still lives";
    EXPECT_EQ(Repository().GetGenericEntities<CharacterContext>().Count(), 0u);
    EXPECT_EQ(controller->CurrentContext(), nullptr);
    // The flag stays set after the controller has let go, which keeps a removed body from being
    // bound again.
    EXPECT_TRUE(body->IsOcupiedByAdapter) << "a body is bound once";
}

TEST_F(CharacterBodyTest, InteractionsAreToldTheBodyAsABody) {
    // Implements both setters so the test can tell which one `SetContext` picks: the
    // character-specific one has to be called and the general one left alone.
    struct Recorder : Core::Entity::InteractionLogic::IInteractableContexted {
        std::uint32_t Uid() const override { return 0; }
        // Required by the interface but not used in this test, hence the empty result.
        Core::Entity::InteractionLogic::InteractionResultMeta
        Visit(Core::Entity::InteractionLogic::IInteractorVisiter&,
              Core::Entity::InteractionLogic::InteractionCallMeta&) override {
            return {};
        }
        void SetCharContext(CharacterContext* b) override { body = b; }
        void SetEntityContext(Core::Entity::EntityContext* e) override { entity = e; }
        CharacterContext* body = nullptr;
        Core::Entity::EntityContext* entity = nullptr;
    } recorder;
    CharacterContext* body = MakeBody(1);
    body->SetContext(recorder);
    EXPECT_EQ(recorder.body, body);
    EXPECT_EQ(recorder.entity, nullptr);
}

} // namespace
