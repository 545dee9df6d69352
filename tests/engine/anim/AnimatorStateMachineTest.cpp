/*
 * Pins down when an animator changes state: which update starts and ends a fade, in what order
 * behaviours are called, how triggers are used up, and how Play, CrossFade and controller swaps
 * take effect. Small controllers are stepped by a fixed time, and the recorded callbacks or
 * current state are compared after given updates. Expected times are normalised, so 0.125 s in a 1
 * s clip reads 0.125 and in a 2 s clip 0.0625.
 */
#include "AnimFixtures.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>

using namespace AnimFixtures;
using ::testing::ElementsAre;

namespace {

constexpr float DT = 0.125f; // exact in binary, so normalised times land on exit times exactly

// One row of the timing table: a transition from A to B and the updates, counted from 1, at which
// it should start and end. ClipLength and Loop describe A; B is always a looping 1 s clip.
struct TimingCase {
    const char* Name;
    float ClipLength;
    bool Loop;
    bool HasExitTime;
    float ExitTime;
    // Seconds when Fixed, otherwise a fraction of the source clip's length: 0.25 is 0.25 s on a
    // fixed fade, but 0.5 s for a 2 s source.
    float Duration;
    bool Fixed;
    // Normalised time at which B starts.
    float Offset;
    /// Update before which the bool "go" is set (0: set from the start); the transition needs it.
    int GoAtUpdate;
    int StartUpdate; ///< first update after which the animator is in transition (or already in B)
    int EndUpdate;   ///< first update after which B plays alone
};

class TransitionTimingTest : public AnimatorTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TransitionTimingTest, StartsAndEndsOnTheDocumentedUpdate) {
    const TimingCase& c = GetParam();
    // Each row has the condition; rows that don't test it set "go" from the first update, so that
    // it never holds the transition back.
    StateTransition t = MakeTransition("A", "B", {{"go", ConditionMode::If, 0}});
    t.HasExitTime = c.HasExitTime;
    t.ExitTime = c.ExitTime;
    t.Duration = c.Duration;
    t.FixedDuration = c.Fixed;
    t.Offset = c.Offset;
    auto controller =
        MakeController({{"go", ParameterType::Bool, 0}},
                       {MakeState("A", MakeClip(c.ClipLength, c.Loop)), MakeState("B", MakeClip(1, true))}, {t});
    Animator* a = MakeAnimator(controller);
    // -1 means not seen yet; if the loop ends without the change, the comparison at the bottom
    // fails.
    int start = -1, end = -1;
    for (int update = 1; update <= 40 && end < 0; ++update) {
        // Set before the step, so the update with this number is the first that can see it.
        if (update >= c.GoAtUpdate) a->SetBool("go", true);
        a->Update(DT);
        const bool inB = a->GetCurrentAnimatorStateInfo(0).IsName("B");
        // A zero-length fade never shows up as a transition: after that update B is already
        // current, so both cases count as the start.
        if (start < 0 && (a->IsInTransition(0) || inB)) {
            start = update;
            const float destination =
                inB ? a->GetCurrentAnimatorStateInfo(0).NormalizedTime : a->GetNextAnimatorStateInfo(0).NormalizedTime;
            // The update that starts the transition doesn't advance the destination as well.
            EXPECT_FLOAT_EQ(destination, c.Offset) << "the destination starts at the offset";
        }
        // For a cut this is the same update as the start, which is why the table has equal numbers
        // there.
        if (inB && !a->IsInTransition(0)) end = update;
    }
    EXPECT_EQ(start, c.StartUpdate);
    EXPECT_EQ(end, c.EndUpdate);
}

// The last argument names each test after its row, so Name has to be unique and made of letters,
// digits and underscores. In the last row "go" is set at update 3, and a fixed 0.25 s fade takes
// two updates more, ending at 5.
INSTANTIATE_TEST_SUITE_P(
    Table, TransitionTimingTest,
    ::testing::Values(
        // exit time 0.5 of a 1 s clip: reached by the 4th update of 0.125 s; a zero fade switches at once
        TimingCase{"ExitHalfCut", 1, false, true, 0.5f, 0, false, 0, 0, 4, 4},
        // normalised duration 0.25 of a 1 s source is 0.25 s: two more updates
        TimingCase{"ExitHalfFade", 1, false, true, 0.5f, 0.25f, false, 0, 0, 4, 6},
        // a 2 s clip reaches 0.5 after 1 s; a fixed 0.25 s fade takes two updates whatever the length
        TimingCase{"LongClipFixedFade", 2, false, true, 0.5f, 0.25f, true, 0, 0, 8, 10},
        // normalised duration scales with the source length: 0.25 of 2 s is four updates
        TimingCase{"LongClipNormalisedFade", 2, false, true, 0.5f, 0.25f, false, 0, 0, 8, 12},
        // exit time past one cycle of a looping clip
        TimingCase{"ExitAfterLoop", 1, true, true, 1.5f, 0, false, 0, 0, 12, 12},
        // exit time < 1 is tested once per loop: the condition, true only after 0.5 passed, waits for 1.5
        TimingCase{"ConditionMissesExitWaitsForNextLoop", 1, true, true, 0.5f, 0, false, 0, 6, 12, 12},
        // exit time >= 1 passes on any update past it once the condition holds
        TimingCase{"LateConditionPastExitTime", 1, false, true, 1.0f, 0, false, 0, 11, 11, 11},
        // without exit time the condition alone starts it, in the update where it first holds
        TimingCase{"ConditionOnly", 1, false, false, 0, 0.25f, true, 0.5f, 3, 3, 5}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(AnimatorTest, CrossFadeCallsEnterOfDestinationAtStartAndExitOfSourceAtEnd) {
    StateTransition t = MakeTransition("A", "B");
    t.HasExitTime = true;
    t.ExitTime = 0.5f;
    // Normalised, on a 1 s source: the fade lasts 0.25 s, or two updates.
    t.Duration = 0.25f;
    Animator* a =
        MakeAnimator(MakeController({}, {MakeState("A", MakeClip(1, false)), MakeState("B", MakeClip(1, false))}, {t}));
    // Seven updates cover the whole course: A alone for three, the fade starting on the fourth and
    // ending on the sixth, and B alone on the seventh.
    for (int i = 0; i < 7; ++i) a->Update(DT);
    EXPECT_THAT(Recorder::Log(), ElementsAre("A:enter@0", "A:update@0.125",     // first update enters the default state
                                             "A:update@0.25", "A:update@0.375", //
                                             "B:enter@0", "A:update@0.5",       // fade starts; B gets no update yet
                                             "A:update@0.625", "B:update@0.125", // source, then destination
                                             "A:exit@0.75", "B:update@0.25", "B:update@0.375")); // fade ends: A exits
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    const TransitionCondition go{"go", ConditionMode::If, 0};
    auto controller = MakeController(
        {{"go", ParameterType::Trigger, 0}, {"other", ParameterType::Trigger, 0}},
        {MakeState("A", MakeClip(1, true)), MakeState("B", MakeClip(1, true)), MakeState("C", MakeClip(1, true))},
        {MakeTransition("A", "B", {go}), MakeTransition("B", "C", {go})});
    Animator* a = MakeAnimator(controller);
    // Enters A with no trigger set, so the next update tests the transition alone.
    a->Update(DT);
    a->SetTrigger("go");
    a->SetTrigger("other");
    a->Update(DT);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_FALSE(a->GetTrigger(StringToHash("go"))) << "consumed by A -> B";
    EXPECT_TRUE(a->GetTrigger(StringToHash("other"))) << "a trigger no transition used stays set";
    // Another update gives B -> C its chance; with the trigger gone, B stays.
    a->Update(DT);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B")) << "one trigger serves one transition";

    // Set and reset between two updates, so no update ever sees the trigger.
    a->SetTrigger("go");
    a->ResetTrigger("go");
    a->Update(DT);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
}

TEST_F(AnimatorTest, TriggerSetDuringAFadeWaitsForItsEnd) {
    const TransitionCondition go{"go", ConditionMode::If, 0};
    StateTransition ab = MakeTransition("A", "B", {go});
    ab.Duration = 0.25f;
    ab.FixedDuration = true;
    auto controller = MakeController(
        {{"go", ParameterType::Trigger, 0}},
        {MakeState("A", MakeClip(1, true)), MakeState("B", MakeClip(1, true)), MakeState("C", MakeClip(1, true))},
        {ab, MakeTransition("B", "C", {go})});
    Animator* a = MakeAnimator(controller);
    // Used up when the fade starts, so the second SetTrigger below is a new request, not a
    // leftover.
    a->SetTrigger("go");
    a->Update(DT); // A -> B starts
    a->SetTrigger("go");
    // Halfway through the 0.25 s fade: the trigger is neither acted on nor lost.
    a->Update(DT);
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetTrigger(StringToHash("go"))) << "transitions do not interrupt a running one";
    a->Update(DT); // fade ends
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
    // The fade ended on the update before; only now is B -> C considered, and the waiting trigger
    // is used up.
    a->Update(DT);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("C"));
    EXPECT_FALSE(a->GetTrigger(StringToHash("go")));
}

TEST_F(AnimatorTest, AnyStateTransitionSkipsThePlayingStateUnlessAllowed) {
    const TransitionCondition hit{"hit", ConditionMode::If, 0};
    auto controller = MakeController({{"hit", ParameterType::Trigger, 0}},
                                     {MakeState("A", MakeClip(1, true)), MakeState("Hit", MakeClip(1, true))},
                                     {MakeTransition("Any", "Hit", {hit})});
    Animator* a = MakeAnimator(controller);
    a->SetTrigger("hit");
    a->Update(DT);
    a->Update(DT);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Hit"));
    a->SetTrigger("hit");
    a->Update(DT);
    // Hit was entered at 0 by the first of the three updates and moved by the other two: 2 * 0.125
    // = 0.25. A restart would read 0.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).NormalizedTime, 3 * DT - DT) << "not restarted";
    // Stays set because no transition used it, which lets the next step fire without setting it
    // again.
    EXPECT_TRUE(a->GetTrigger(StringToHash("hit")));

    // Changes the shared controller while the animator runs; the next update already follows the
    // new flag.
    controller->Layers[0].Transitions[0].CanTransitionToSelf = true;
    a->Update(DT);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0) << "restarted at the offset";
}

struct ConditionCase {
    ConditionMode Mode;
    float Value;
    float Threshold;
    bool Passes;
};

// Greater and Less are strict: a value equal to the threshold fails both. IfNot passes when the
// value is zero.
TEST_F(AnimatorTest, ConditionModesCompareWithTheThreshold) {
    const ConditionCase cases[] = {
        {ConditionMode::Greater, 1.5f, 1, true}, {ConditionMode::Greater, 1, 1, false},
        {ConditionMode::Less, 0.5f, 1, true},    {ConditionMode::Less, 1, 1, false},
        {ConditionMode::Equals, 2, 2, true},     {ConditionMode::Equals, 3, 2, false},
        {ConditionMode::NotEqual, 3, 2, true},   {ConditionMode::NotEqual, 2, 2, false},
        {ConditionMode::IfNot, 0, 0, true},      {ConditionMode::IfNot, 1, 0, false},
    };
    for (const auto& c : cases) {
        // Clears the scene, so each case runs with only its own animator and no pointer is carried
        // from one round to the next.
        SceneManager::Reset();
        auto controller =
            MakeController({{"v", ParameterType::Float, 0}},
                           {MakeState("A", MakeClip(1, true), false), MakeState("B", MakeClip(1, true), false)},
                           {MakeTransition("A", "B", {{"v", c.Mode, c.Threshold}})});
        Animator* a = MakeAnimator(controller);
        // One float parameter serves all modes, including Equals and IfNot.
        a->SetFloat("v", c.Value);
        a->Update(DT);
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).IsName("B"), c.Passes)
            << "mode " << static_cast<int>(c.Mode) << " value " << c.Value << " threshold " << c.Threshold;
    }
}

TEST_F(AnimatorTest, PlayReplacesTheStateAtTheNextUpdate) {
    auto controller = MakeController({}, {MakeState("A", MakeClip(1, true)), MakeState("B", MakeClip(2, false))}, {});
    Animator* a = MakeAnimator(controller);
    a->Update(DT);
    // The third argument is a normalised start time: 0.25 of B's 2 s clip.
    a->Play("B", 0, 0.25f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A")) << "applied by the next update";
    Recorder::Log().clear();
    a->Update(DT);
    // A leaves at the time it had reached, without another update. B enters at 0.25 and moves on
    // in the same step: 0.125 s of 2 s is 0.0625, giving 0.3125.
    EXPECT_THAT(Recorder::Log(), ElementsAre("A:exit@0.125", "B:enter@0.25", "B:update@0.3125"));
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("B"));
    EXPECT_FLOAT_EQ(info.Length, 2);
    EXPECT_FALSE(info.Loop);
}

TEST_F(AnimatorTest, PlayBeforeTheFirstUpdateReplacesTheDefaultState) {
    Animator* a =
        MakeAnimator(MakeController({}, {MakeState("A", MakeClip(1, true)), MakeState("B", MakeClip(1, true))}, {}));
    // The default state can be queried before it is entered; its enter callback has not run yet.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A")) << "the default state before any update";
    a->Play(StringToHash("B"));
    a->Update(DT);
    // A leaves no entry at all: as it was never entered, it gets no exit either.
    EXPECT_THAT(Recorder::Log(), ElementsAre("B:enter@0", "B:update@0.125"));
}

TEST_F(AnimatorTest, CrossFadeDuringAFadeExitsTheEarlierDestination) {
    Animator* a = MakeAnimator(MakeController(
        {}, {MakeState("A", MakeClip(1, true)), MakeState("B", MakeClip(1, true)), MakeState("C", MakeClip(1, true))},
        {}));
    a->Update(DT);
    a->CrossFade("B", 0.5f);
    // A fade begun by CrossFade advances in the very update that applies it, so B already stands
    // at 0.125 here.
    a->Update(DT);
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("B"));
    Recorder::Log().clear();
    a->CrossFade("C", 0.25f);
    a->Update(DT);
    // The abandoned destination gets its exit before the new one is entered, so enter and exit
    // calls stay paired.
    EXPECT_EQ(Recorder::Log().front(), "B:exit@0.125");
    EXPECT_EQ(Recorder::Log()[1], "C:enter@0");
    // The source of the fade stays A; only the destination changes from B to C.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("C"));
    a->Update(DT);
    // With the update that applied it, 0.375 s have gone into a 0.25 s fade, so C now plays alone.
    a->Update(DT);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("C"));
    EXPECT_FALSE(a->IsInTransition(0));
}

TEST_F(AnimatorTest, UnknownStatesAndParametersWarnAndChangeNothing) {
    Animator* a =
        MakeAnimator(MakeController({{"speed", ParameterType::Float, 2}}, {MakeState("A", MakeClip(1, true))}, {}));
    EXPECT_TRUE(a->HasState(0, StringToHash("A")));
    EXPECT_FALSE(a->HasState(0, StringToHash("Missing")));
    // An index beyond the last layer gives false, like an unknown name.
    EXPECT_FALSE(a->HasState(1, StringToHash("A")));
    // Starts after the HasState checks, so the two warnings counted below belong to Play and
    // SetFloat, one each.
    LogCapture capture;
    a->Play("Missing");
    a->SetFloat("nope", 1);
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 2) << "parameter defaults come from the controller";
    a->Update(DT);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
}

TEST_F(AnimatorTest, StateSpeedAndSpeedParameterScaleTime) {
    AnimatorState s = MakeState("A", MakeClip(2, true), false);
    s.Speed = 2;
    s.SpeedParameter = "mul";
    Animator* a = MakeAnimator(MakeController({{"mul", ParameterType::Float, 1}}, {s}, {}));
    a->SetFloat("mul", 1.5f);
    // The three speed factors multiply. Each differs from 1, so leaving one out would show:
    // without the parameter the result would be 0.5.
    a->Speed = 0.5f;
    a->Update(1);
    // 1 s * animator 0.5 * state 2 * parameter 1.5 = 1.5 s of a 2 s clip.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.75f);
}

TEST_F(AnimatorTest, BehavioursArePerAnimatorInstance) {
    auto controller = MakeController({}, {MakeState("A", MakeClip(1, true))}, {});
    Animator* first = MakeAnimator(controller);
    Animator* second = MakeAnimator(controller);
    // Available before any update, so the copies are made without the state having been entered.
    auto b1 = first->GetBehaviours<Recorder>();
    auto b2 = second->GetBehaviours<Recorder>();
    ASSERT_EQ(b1.size(), 1u);
    ASSERT_EQ(b2.size(), 1u);
    EXPECT_NE(b1[0], b2[0]);
    // Changes the first animator's copy only; a shared instance would pass the new tag on to the
    // second.
    b1[0]->Tag = "changed";
    EXPECT_EQ(b2[0]->Tag, "A") << "copies of the content prototype";
}

} // namespace

namespace {

/// Swaps its animator to another machine from inside the update.
class SwapOnEnter : public StateMachineBehaviour {
public:
    // The controller to switch to, set on the prototype; the animator's own copy still has it when
    // its state is entered.
    std::shared_ptr<AnimatorController> Next;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override {
        animator.SetRuntimeAnimatorController(Next);
    }
};

TEST_F(AnimatorTest, ControllerSwappedByABehaviourTakesEffectAfterTheUpdate) {
    StateBehaviourRegistry::Register<SwapOnEnter>("SwapOnEnter");
    auto proto = std::make_shared<SwapOnEnter>();
    proto->Next = MakeController({}, {MakeState("Other", MakeClip(1, true))}, {});
    AnimatorState a = MakeState("A", MakeClip(1, true));
    // Added after the recorder that MakeState put in, so "A:enter@0" is logged before the swap is
    // asked for.
    a.Behaviours.push_back(BehaviourSpec{"SwapOnEnter", proto});
    Animator* animator = MakeAnimator(MakeController({}, {a}, {}));
    animator->Update(DT);
    // The swap is requested during enter, yet A still gets its update: the old machine isn't
    // replaced while its callbacks are running.
    EXPECT_THAT(Recorder::Log(), ElementsAre("A:enter@0", "A:update@0.125")) << "the running update finishes";
    // By the time Update returns, the new controller is in place and reports its first state.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Other"));
    animator->Update(DT);
    // The new machine starts from 0 and advances by one step, keeping nothing of the time spent in
    // A.
    EXPECT_EQ(Recorder::Log().back(), "Other:update@0.125");
}

} // namespace
