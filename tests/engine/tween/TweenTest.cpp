/*
 * Drives the tween library by hand and checks the values, callbacks and lifetimes that result. The
 * fixture owns a float with counting accessors; a test creates tweens on it or on locals, advances
 * them with explicit time steps and compares the value, the counters or the event log. Tweens live
 * in global library state, so the fixture clears that state before and after a test. Two tests go
 * through the frame hooks instead of updating directly, to check that Init connects the library to
 * the Update phase.
 */
#include "engine/core/AnimationCurve.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Tween;

namespace {

/// A float target that counts its reads and writes, with the library reset around each test.
class TweenTest : public EngineTest {
protected:
    float _value = 0;
    int _reads = 0;
    int _writes = 0;
    std::vector<std::string> _events;

    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    // Tweens are global and their lambdas capture the fixture, so leftovers must be killed before
    // it goes away. The update passes zero time and so moves nothing forward. Init comes last
    // because some tests shut the library down or clear its hooks, and the next test needs it
    // running again.
    static void Reset() {
        Tweens::KillAll();
        Tweens::Update(0, 0);
        Tweens::Init();
    }

    // Takes no start value: the tween gets it from the getter, whose calls _reads counts, when it
    // first steps. Both lambdas capture this, so the tween must not outlive the fixture.
    TweenHandle ToValue(float end, float duration) {
        return Tweens::To(
            [this] {
                ++_reads;
                return _value;
            },
            [this](float v) {
                ++_writes;
                _value = v;
            },
            end, duration);
    }

    // Gives scaled and unscaled time the same step, so SetUnscaled makes no difference here. Tests
    // that need the two to differ call Tweens::Update with separate arguments or go through Time.
    void Step(float seconds) { Tweens::Update(seconds, seconds); }
};

} // namespace

using EaseTest = EngineTest;

TEST_F(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on the enumerators being contiguous, with Linear first and InOutBounce last; an ease
    // added after InOutBounce would not be covered until this bound moves.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-6f) << "ease " << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-6f) << "ease " << e;
    }
}

TEST_F(TweenTest, ValueAtFractionsOfTheDurationFollowsTheEase) {
    struct Case {
        Ease ease;
        float fraction;
        float expected;
    };
    // Expected values are eased progress, not the tweened value. OutBack exceeds 1 at half time
    // because it overshoots: 10 + 20 * 1.0876975 = 31.75, beyond the end value 30.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.25f, 0.0625f},        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},      {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},    {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InOutSine, 0.25f, 0.14644661f}, {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (auto c : cases) {
        _value = 10;
        ToValue(30, 2).SetEase(c.ease);
        Step(2 * c.fraction);
        EXPECT_NEAR(_value, 10 + 20 * c.expected, 1e-4f) << "ease " << static_cast<int>(c.ease) << " at " << c.fraction;
        // The tween is still unfinished here; left alive, it would go on writing _value during the
        // next case.
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, DefaultEaseIsTheSettingsOne) {
    ToValue(1, 1);
    Step(0.5f);
    // Running from 0 to 1 makes the value equal to the eased progress: OutQuad at 0.5 is 1 - 0.5 *
    // 0.5 = 0.75.
    EXPECT_NEAR(_value, Evaluate(Ease::OutQuad, 0.5f), 1e-6f);
}

TEST_F(TweenTest, CurveEasingMapsProgressOntoTheCurvesTimes) {
    // The curve runs over 0..2 and peaks at 1: half the tween is the peak.
    auto curve = AnimationCurve::FromKeys({{0, 0, 0, 0}, {1, 2, 0, 0}, {2, 1, 0, 0}});
    ToValue(10, 4).SetEase(curve);
    // Progress 2 / 4 = 0.5 lands on curve time 1, whose value 2 is not clamped to 1: 0 + 10 * 2 =
    // 20. At the end the curve gives 1, so the value comes back to 10.
    Step(2);
    EXPECT_NEAR(_value, 20, 1e-4f);
    Step(2);
    EXPECT_NEAR(_value, 10, 1e-4f);
}

TEST_F(TweenTest, DelayReadsNothingAndCarriesItsLeftoverIntoTheTween) {
    auto tween = ToValue(10, 1).SetEase(Ease::Linear).SetDelay(1);
    Step(0.5f);
    EXPECT_EQ(_reads + _writes, 0);
    EXPECT_TRUE(tween.IsPlaying());
    _value = 2; // changed during the delay: the tween starts from here
    // Total time is now 1.25, so 0.25 is left over once the delay of 1 has passed. The start is
    // read in this step, after the change to 2, and Elapsed counts the delay too.
    Step(0.75f);
    EXPECT_EQ(_reads, 1);
    EXPECT_NEAR(_value, 2 + 8 * 0.25f, 1e-5f);
    EXPECT_NEAR(tween.Elapsed(), 1.25f, 1e-6f);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    struct Case {
        int loops;
        LoopType type;
        float time;
        float expected;
        bool complete;
    };
    // Under Yoyo odd-numbered passes, counting from 0, run backwards: at 1.25 the tween is 0.25
    // into pass 1, giving 0.75. An even loop count therefore ends on the start value. A count of
    // -1 never completes; at 101.25 it is in pass 101, again a backward one.
    const Case cases[] = {
        {3, LoopType::Yoyo, 0.5f, 0.5f, false},   {3, LoopType::Yoyo, 1.25f, 0.75f, false},
        {3, LoopType::Yoyo, 2.25f, 0.25f, false}, {3, LoopType::Yoyo, 3.5f, 1, true},
        {2, LoopType::Yoyo, 2.5f, 0, true},       {2, LoopType::Restart, 1.25f, 0.25f, false},
        {2, LoopType::Restart, 5, 1, true},       {-1, LoopType::Yoyo, 101.25f, 0.75f, false},
    };
    for (auto c : cases) {
        _value = 0;
        int completions = 0;
        ToValue(1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        // Quarter steps add up exactly in binary, so a time of 1.25 takes five steps. Times past
        // the end keep stepping a finished tween, which must not complete a second time.
        for (float t = 0; t + 0.25f <= c.time + 1e-4f; t += 0.25f) Step(0.25f);
        EXPECT_NEAR(_value, c.expected, 1e-4f) << c.loops << " loops at " << c.time;
        EXPECT_EQ(completions, c.complete ? 1 : 0) << c.loops << " loops at " << c.time;
        // Endless and unfinished tweens must go before completions, which their callback captures
        // by reference, leaves scope.
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, CompletionAppliesTheExactEndThenCallsOnCompleteAndOnKillOnce) {
    auto tween = ToValue(7, 0.75f)
                     .OnUpdate([&] { _events.push_back("update"); })
                     .OnComplete([&] { _events.push_back("complete:" + std::to_string(_value)); })
                     .OnKill([&] { _events.push_back("kill"); });
    Step(0.25f);
    Step(0.25f);
    Step(0.5f); // overshoots: the end value exactly, once
    Step(0.5f);
    EXPECT_EQ(_value, 7.0f);
    // The overshooting step still reports an update before completing, and the setter has already
    // run when OnComplete reads _value, hence 7.000000 in the log. The fourth step adds nothing.
    EXPECT_EQ(_events, (std::vector<std::string>{"update", "update", "update", "complete:7.000000", "kill"}));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroStopsGameTimeTweensButNotUnscaledOnes) {
    Time::Reset(std::make_shared<ManualClock>());
    Tweens::Shutdown();
    // Counted after Shutdown so that the library's own hook is not in the baseline; the two Init
    // calls below may then add one hook between them.
    const auto hooksBefore = PhaseHooks::Count(FramePhase::Update);
    Tweens::Init();
    Tweens::Init();
    EXPECT_EQ(PhaseHooks::Count(FramePhase::Update), hooksBefore + 1) << "Init is idempotent";

    float unscaled = 0;
    ToValue(1, 1).SetEase(Ease::Linear);
    Tweens::FromTo(0.0f, 1.0f, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUnscaled();
    Time::SetTimeScale(0);
    // With a time scale of 0 this frame has a game delta of 0 and an unscaled delta of 0.1, so one
    // tween stays put while the other moves.
    Time::BeginFrame(0.1f);
    PhaseHooks::RunAfter(FramePhase::Update);
    EXPECT_EQ(_value, 0);
    EXPECT_NEAR(unscaled, 0.1f, 1e-6f);

    Time::SetTimeScale(0.5f);
    Time::BeginFrame(0.1f);
    PhaseHooks::RunAfter(FramePhase::Update);
    // Half scale turns the 0.1 frame into 0.05 of game time, while the unscaled tween adds another
    // full 0.1.
    EXPECT_NEAR(_value, 0.05f, 1e-6f);
    EXPECT_NEAR(unscaled, 0.2f, 1e-6f);
    Time::Reset(std::make_shared<ManualClock>());
}

TEST_F(TweenTest, KillingInsideCallbacksIsSafe) {
    // A tween that kills itself in its first update: no further step, no completion.
    TweenHandle self = ToValue(1, 1);
    // The callbacks capture the handle by reference, so it must be a named variable that exists
    // before they are attached and lives as long as they can run.
    self.OnUpdate([&] { self.Kill(); }).OnComplete([&] { _events.push_back("self complete"); });
    self.OnKill([&] { _events.push_back("self kill"); });
    // One that completes on kill from inside its own update.
    float other = 0;
    TweenHandle finisher = Tweens::FromTo(0.0f, 5.0f, 1, [&](float v) { other = v; });
    // Kill(true) jumps to the end before killing, so other becomes 5 although just a quarter of
    // the duration has passed.
    finisher.OnUpdate([&] { finisher.Kill(true); }).OnComplete([&] { _events.push_back("finisher complete"); });
    // A zero-length tween whose completion kills a tween that comes later in the same update.
    float victim = 0;
    // Declared before the delayed call so that its lambda can capture it, but filled afterwards,
    // so that the victim is created later and comes later in the update.
    TweenHandle victimTween;
    Tweens::DelayedCall(0, [&] { victimTween.Kill(); });
    victimTween = Tweens::FromTo(0.0f, 1.0f, 1, [&](float v) { victim = v; });

    Step(0.25f);
    // The second step would expose a tween that survived its kill: self would write again and the
    // victim would leave 0.
    Step(0.25f);
    EXPECT_EQ(_writes, 1);
    EXPECT_EQ(other, 5);
    EXPECT_EQ(victim, 0);
    EXPECT_EQ(_events, (std::vector<std::string>{"self kill", "finisher complete"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, ThrowingSetterKillsAndLogsThrowingCallbackOnlyLogs) {
    LogCapture log;
    bool killed = false;
    auto broken = Tweens::FromTo(0.0f, 1.0f, 1, [](float) { throw std::runtime_error("setter failed"); }).OnKill([&] {
        killed = true;
    });
    auto noisy = ToValue(1, 0.5f).OnUpdate([] { throw std::runtime_error("update failed"); });
    Step(0.25f);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_TRUE(killed);
    EXPECT_TRUE(noisy.IsActive());
    Step(0.25f);
    EXPECT_EQ(_value, 1);
    EXPECT_TRUE(log.Contains("setter failed", LogLevel::Exception));
    // The broken setter throws once, since it kills its tween in the first step; the noisy
    // callback throws in both steps, which makes 1 + 2 = 3.
    EXPECT_EQ(log.Count(LogLevel::Exception), 3);
}

TEST_F(TweenTest, LinkedTokenKillsWithoutCompletingAndIsReleasedOnCompletion) {
    CancellationSource source;
    auto linked =
        ToValue(1, 1).SetEase(Ease::Linear).SetLink(source.Token()).OnComplete([&] { _events.push_back("complete"); });
    linked.OnKill([&] { _events.push_back("kill"); });
    Step(0.5f);
    // Cancelled halfway: the value stays at 0.5 rather than jumping to the end, and the log gets
    // the kill without a completion.
    source.Cancel();
    Step(0.5f);
    EXPECT_EQ(_value, 0.5f);
    EXPECT_EQ(_events, (std::vector<std::string>{"kill"}));

    // Bound to a cancelled token: dead at once.
    EXPECT_FALSE(ToValue(1, 1).SetLink(source.Token()).IsActive());

    // A tween that completes drops its registration.
    CancellationSource other;
    ToValue(1, 0.1f).SetLink(other.Token());
    // A token may outlive many tweens, so a registration kept after completion would pile up
    // there.
    EXPECT_EQ(other.Token().RegistrationCount(), 1u);
    Step(0.2f);
    EXPECT_EQ(other.Token().RegistrationCount(), 0u);
}

TEST_F(TweenTest, KeptDelayedCallCanBePausedAndRestartedFromItsDelay) {
    int calls = 0;
    // Auto-kill is off so that the handle stays usable after the call has fired; otherwise the
    // second Restart would have no live tween to act on.
    auto call = Tweens::DelayedCall(1, [&] { ++calls; }).SetUnscaled().SetAutoKill(false);
    call.Pause();
    Tweens::Update(0, 5);
    EXPECT_EQ(calls, 0);
    // Restart also lifts the pause. The two updates add up to 1.2, passing the delay of 1 in the
    // second, so the call fires once.
    call.Restart();
    Tweens::Update(0, 0.6f);
    Tweens::Update(0, 0.6f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(call.IsActive());
    EXPECT_TRUE(call.IsComplete());
    // Restarting a completed call waits for the whole delay again: 0.75 is too little, 0.75 + 0.25
    // reaches it.
    call.Restart();
    Tweens::Update(0, 0.75f);
    EXPECT_EQ(calls, 1);
    Tweens::Update(0, 0.25f);
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, ColourAlphaAndScaleTweens) {
    Color colour{1, 0, 0, 1};
    auto getColour = [&] { return colour; };
    auto setColour = [&](Color c) { colour = c; };
    Tweens::To(getColour, setColour, Color{0, 0, 1, 1}, 1).SetEase(Ease::Linear);
    // Created after the colour tween, whose end alpha is 1 and which writes all channels; the fade
    // has to write after it in a step for alpha to end up at 0.5.
    Tweens::ToAlpha(getColour, setColour, 0, 1).SetEase(Ease::Linear);
    Vector3 scale{2, 2, 2};
    Tweens::ToScale([&] { return scale; }, [&](Vector3 s) { scale = s; }, 4, 1).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(colour.r, 0.5f, 1e-6f);
    EXPECT_NEAR(colour.b, 0.5f, 1e-6f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-6f) << "the fade keeps the channels the colour tween wrote";
    EXPECT_EQ(scale, Vector3(3));
}

TEST_F(TweenTest, SequencePlaysAppendedJoinedAndIntervalItemsOnOneTimeline) {
    float a = 0, b = 0;
    auto sequence = Tweens::CreateSequence();
    // Timeline: a runs over 0 to 1, the gap ends at 1.5, where the callback sits, and b runs from
    // 1.5 to 2.5. Join starts its item together with b, so the delayed call of 0.5 fires at 2.0
    // and does not lengthen the total.
    sequence.Append(Tweens::FromTo(0.0f, 1.0f, 1, [&](float v) { a = v; }).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { _events.push_back("callback b=" + std::to_string(b)); })
        .Append(Tweens::FromTo(0.0f, 2.0f, 1, [&](float v) { b = v; }).SetEase(Ease::Linear))
        .Join(Tweens::DelayedCall(0.5f, [&] { _events.push_back("joined"); }));
    sequence.OnComplete([&] { _events.push_back("done"); });
    EXPECT_EQ(sequence.Duration(), 2.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1u) << "nested tweens belong to the sequence";
    EXPECT_THROW(sequence.Append(sequence), ArgumentException);

    Step(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-6f);
    EXPECT_EQ(b, 0);
    Step(1.0f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(_events, (std::vector<std::string>{"callback b=0.000000"}));
    Step(0.5f);
    EXPECT_NEAR(b, 1, 1e-6f);
    // Goes from 2.0 to 3.0, past the end at 2.5. The sequence then kills itself, which is why the
    // later append throws.
    Step(1.0f);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(_events, (std::vector<std::string>{"callback b=0.000000", "joined", "done"}));
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_THROW(sequence.AppendInterval(1), InvalidOperationException);
}

TEST_F(TweenTest, KillingASequenceKillsItsTweens) {
    int kills = 0;
    auto inner = ToValue(1, 1).OnKill([&] { ++kills; });
    auto sequence = Tweens::CreateSequence();
    sequence.Append(inner);
    Step(0.5f);
    sequence.Kill();
    Step(0.5f);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(kills, 1);
    // One write from the step before the kill; the step after it must not reach the nested tween.
    EXPECT_EQ(_writes, 1);
}

TEST_F(TweenTest, LoopingSequenceRewindsItsTweensOnTheSameValue) {
    // Two tweens on one value: 0 -> 1, then on to 3 from wherever the first left it.
    auto sequence = Tweens::CreateSequence();
    sequence.Append(ToValue(1, 1).SetEase(Ease::Linear)).Append(ToValue(3, 1).SetEase(Ease::Linear));
    sequence.SetLoops(2, LoopType::Restart);
    struct Sample {
        float step;
        float expected;
    };
    // Running totals are 0.5, 1.5, 2.25, 3.25 and 4.25, with a pass lasting 2. At 3.25 the second
    // pass is 1.25 in, so the second tween gives 1 + 2 * 0.25 = 1.5. Had the first tween read its
    // start again on the rewind, it would not begin from 0.
    const Sample samples[] = {{0.5f, 0.5f}, {1.0f, 2.0f}, {0.75f, 0.25f}, {1.0f, 1.5f}, {1.0f, 3.0f}};
    for (auto s : samples) {
        Step(s.step);
        EXPECT_NEAR(_value, s.expected, 1e-5f) << "at " << sequence.Elapsed();
    }
    EXPECT_EQ(_reads, 2) << "each tween reads its start once, on its first step";
    EXPECT_FALSE(sequence.IsActive());
}

namespace {

TEST_F(TweenTest, TweensRunAgainAfterTheFrameHooksWereCleared) {
    // An application shutdown clears every frame hook; the next start-up's Init must put the
    // tween hook back instead of trusting its old id.
    PhaseHooks::Clear();
    EXPECT_FALSE(Tweens::IsInitialized());
    Tweens::Init();
    EXPECT_TRUE(Tweens::IsInitialized());
    ToValue(1, 1);
    Time::BeginFrame(Time::MAX_FRAME_STEP);
    PhaseHooks::Run(FramePhase::Update);
    // Checks just that the value moved, because the amount depends on MAX_FRAME_STEP and the
    // default ease.
    EXPECT_GT(_value, 0) << "the hook advanced the tween";
}

} // namespace
