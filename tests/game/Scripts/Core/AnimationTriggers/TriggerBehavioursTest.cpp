// The trigger behaviours on real animators: when each kind fires, how often, and which threshold it reads.
#include "AnimatorGlueFixture.h"

#include "Scripts/Core/AnimationTriggers/AttackStateBehTrigger.h"
#include "Scripts/Core/AnimationTriggers/LandingExitTriggerBehaviour.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace AnimatorGlue;
using Core::AnimationTriggers::AnimationStateBehaviourTrigger;

namespace {

// Small animator controllers are built in code, with trigger behaviours read from JSON, and played
// in fixed frames to see what fires. Behaviour parses the JSON, MakeAnimator plays the controller,
// OnlyTrigger fetches that animator's own trigger and Firings subscribes to it. The animator tests
// run a frame before asking for the trigger, and subscribe before the frame in which the first
// firing is due. The last test needs no animator and checks only the errors of the field reader.
const char* ATTACK_AT_HALF =
    R"({"type": "AttackStateBehTrigger", "fields": {"_normalizedTime": 0.5, "_animationTriggerKey": "SwapAction"}})";

/// The keys a trigger fired, each with the state's normalised time at that moment.
struct Firings {
    // Keys and Times grow together, so entries at the same index belong to one firing.
    std::vector<std::string> Keys;
    std::vector<float> Times;
    Rx::DisposablePtr Subscription;

    // The callback holds this object's address and a reference to the animator, so a Firings must
    // stay where it was built and the animator must outlive it. Layer 0 is the only layer that
    // Controller() creates.
    Firings(AnimationStateBehaviourTrigger& trigger, Animator& animator) {
        Subscription = trigger.Trigger().Subscribe([this, &animator](const std::string& key) {
            Keys.push_back(key);
            Times.push_back(animator.GetCurrentAnimatorStateInfo(0).NormalizedTime);
        });
    }
    // The animator lives longer than this object, so without the disposal a later firing would
    // write into destroyed vectors.
    ~Firings() { Subscription->Dispose(); }
};

// A function returning a reference cannot use ASSERT, so the count is only expected; with no
// trigger, at(0) then throws instead of reading past the end.
AnimationStateBehaviourTrigger& OnlyTrigger(Animator& animator) {
    auto triggers = animator.GetBehaviours<AnimationStateBehaviourTrigger>();
    EXPECT_EQ(triggers.size(), 1u);
    return *triggers.at(0);
}

class TriggerBehavioursTest : public AnimatorGlueTest {};

TEST_F(TriggerBehavioursTest, LandingExitFiresItsFixedKeyOnEveryUpdateFromTheThresholdOn) {
    Animator* animator = MakeAnimator(Controller(
        {State("Landing", Clip("Land", 1, false),
               {Behaviour(R"({"type": "LandingExitTriggerBehaviour", "fields": {"_normalizedTime": 0.8}})")})}));
    Frames(1);
    // Subscribed after the first frame, just before the loop starts recording, so both lists cover
    // the same updates.
    Firings firings(OnlyTrigger(*animator), *animator);
    std::vector<float> updates;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        updates.push_back(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime);
    }
    std::vector<float> expected;
    // With a one-second clip, times advance in steps of 0.0625: 0.75 is still below the threshold
    // and 0.8125 is the first to pass it.
    for (float t : updates)
        if (t >= 0.8f) expected.push_back(t);
    // More than one expected update is needed, or a trigger that fires only once would pass too.
    ASSERT_GT(expected.size(), 1u);
    EXPECT_EQ(firings.Times, expected) << "every update at or past 80 %, none before";
    // The JSON gives no key, so the fired key comes from the behaviour itself.
    EXPECT_THAT(firings.Keys, ::testing::Each(std::string("LandingExitTriggerBehaviour")));
}

TEST_F(TriggerBehavioursTest, AttackFiresOncePerEntryEvenWhenItsStateLoops) {
    Animator* animator =
        MakeAnimator(Controller({State("Idle", Clip("Idle", 1, true)),
                                 State("Attack", Clip("Swing", 0.5f, true), {Behaviour(ATTACK_AT_HALF)})}));
    animator->Play("Attack");
    Frames(1);
    // Half of the half-second clip is four frames, so subscribing after one frame misses no
    // firing.
    Firings firings(OnlyTrigger(*animator), *animator);
    Frames(48); // six loops of the half-second clip
    // The normalised time keeps counting over loops instead of wrapping at 1, which proves that
    // the clip did repeat.
    ASSERT_GT(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, 5.0f);
    EXPECT_EQ(firings.Keys, std::vector<std::string>{"SwapAction"}) << "once in six loops";

    animator->Play("Idle");
    Frames(2);
    animator->Play("Attack");
    // Sixteen frames are two whole loops, yet they add one firing per entry: 1 + 1 + 1 = 3.
    Frames(16);
    animator->Play("Attack"); // playing the same state again is a new entry too
    Frames(16);
    EXPECT_EQ(firings.Keys.size(), 3u) << "each entry re-arms it";
}

struct ThresholdCase {
    const char* Name;
    const char* Json;
    /// Set on NormalizedTime before the state plays; negative leaves it as created.
    float RunTime;
    /// The state's normalised time of the first update that fires.
    float FirstFiring;
    friend void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.Name; }
};

class TriggerThresholdTest : public AnimatorGlueTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(TriggerThresholdTest, FiresFirstAtTheThresholdItsKindReads) {
    const ThresholdCase& c = GetParam();
    Animator* animator = MakeAnimator(Controller(
        {State("Idle", Clip("Idle", 1, true)), State("Marked", Clip("Clip", 1, false), {Behaviour(c.Json)})}));
    // The idle state plays first, so the trigger's run-time threshold can be changed before its
    // own state is entered.
    Frames(1);
    AnimationStateBehaviourTrigger& trigger = OnlyTrigger(*animator);
    if (c.RunTime >= 0) trigger.NormalizedTime = c.RunTime;
    Firings firings(trigger, *animator);
    animator->Play("Marked");
    Frames(20);
    // Reading front() of an empty vector is undefined, so the test has to stop here when nothing
    // fired.
    ASSERT_FALSE(firings.Times.empty());
    // Only the first firing is compared, because the landing exit goes on firing after it.
    EXPECT_FLOAT_EQ(firings.Times.front(), c.FirstFiring);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TriggerThresholdTest,
    ::testing::Values(
        // a new animator's copy takes its run-time threshold from the asset's value
        ThresholdCase{"AttackAsAuthored", ATTACK_AT_HALF, -1, 0.5f},
        // the attack reads the run-time threshold that code set
        ThresholdCase{"AttackRunTime", ATTACK_AT_HALF, 0.25f, 0.25f},
        // the landing exit reads only the asset's value
        ThresholdCase{"LandingIgnoresRunTime",
                      R"({"type": "LandingExitTriggerBehaviour", "fields": {"_normalizedTime": 0.75}})", 0.25f, 0.75f},
        // without a threshold it fires on the state's first update
        ThresholdCase{"AttackAtStart",
                      R"({"type": "AttackStateBehTrigger", "fields": {"_animationTriggerKey": "Hit"}})", -1, DT}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(TriggerBehavioursTest, EachAnimatorHasItsOwnTriggerCopy) {
    // Both animators play this one controller, so a threshold written to shared data would show up
    // in the other.
    auto controller = Controller({State("Attack", Clip("Swing", 1, false), {Behaviour(ATTACK_AT_HALF)})});
    Animator* first = MakeAnimator(controller, "First");
    Animator* second = MakeAnimator(controller, "Second");
    Frames(1);
    OnlyTrigger(*first).NormalizedTime = 0.25f;
    Firings firstFirings(OnlyTrigger(*first), *first);
    Firings secondFirings(OnlyTrigger(*second), *second);
    // After five frames at most 0.3125 of the clip has played, past the first threshold of 0.25
    // but short of the second's 0.5. The four frames that follow bring the second to its own
    // threshold.
    Frames(4);
    EXPECT_EQ(firstFirings.Keys.size(), 1u);
    EXPECT_TRUE(secondFirings.Keys.empty()) << "neither the threshold nor the command is shared";
    Frames(4);
    EXPECT_EQ(secondFirings.Keys.size(), 1u);
    EXPECT_FLOAT_EQ(OnlyTrigger(*second).NormalizedTime, 0.5f);
}

using TriggerContentTest = EngineTest;

TEST_F(TriggerContentTest, WrongFieldsAreErrorsNamingTheField) {
    // This suite is based on EngineTest directly, so the type registration done in
    // AnimatorGlueTest::SetUp has to be repeated.
    Game::RegisterTypes();
    struct Case {
        const char* Json;
        const char* Field;
    };
    // Three kinds of mistake: a field name that does not exist, a number where a string belongs,
    // and a key given to a behaviour that takes none.
    for (const Case& c : {
             Case{R"({"type": "AttackStateBehTrigger", "fields": {"_normalisedTime": 0.5}})", "_normalisedTime"},
             Case{R"({"type": "AttackStateBehTrigger", "fields": {"_animationTriggerKey": 3}})",
                  "_animationTriggerKey"},
             Case{R"({"type": "LandingExitTriggerBehaviour", "fields": {"_animationTriggerKey": "Land"}})",
                  "_animationTriggerKey"},
         }) {
        // A fresh reader per case keeps the error count separate. The helper Behaviour() is no use
        // here, since it turns reader errors into test failures.
        ErrorReader reader;
        BehaviourSpec parsed;
        FieldTraits<BehaviourSpec>::Read(parsed, Json::parse(c.Json), reader);
        ASSERT_EQ(reader.Errors.size(), 1u) << c.Json;
        EXPECT_THAT(reader.Errors[0], ::testing::HasSubstr(c.Field)) << c.Json;
    }
}

} // namespace
