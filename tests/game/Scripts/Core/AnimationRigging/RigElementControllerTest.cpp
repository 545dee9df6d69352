// Switching a rig on and off by tweening its weight: replaced tweens, delays, the Try variants and disposal.
#include "../AnimationTriggers/AnimatorGlueFixture.h"

#include "Scripts/Core/AnimationRigging/RigElementController.h"

#include "engine/rigging/Rig.h"

#include <gmock/gmock.h>

using namespace AnimatorGlue;
using Core::AnimationRigging::RigData;
using Core::AnimationRigging::RigElementController;

namespace {

// A rig's weight is tweened by a controller while frames are stepped by hand, and the tests
// compare what was reported with where the weight ended. The fixture puts a rig at weight 0 under
// a body; Make builds a controller on it and subscribes two recorders that fill `completions` and
// `weights`. Nothing moves until Frames runs, so a test requests a change, steps some frames and
// then looks. With half-second tweens and frames of 0.0625 s, a whole tween is 8 frames.
class RigElementControllerTest : public AnimatorGlueTest {
protected:
    // The base runs first because it registers the game types and installs the scheduler and the
    // tweens that the controller depends on.
    void SetUp() override {
        AnimatorGlueTest::SetUp();
        GameObject* body = GameObject::Create("Body");
        GameObject* aim = GameObject::Create("AimRig");
        aim->GetTransform().SetParent(body->transform(), false);
        rig = aim->AddComponent<Rigging::Rig>();
        rig->SetWeight(0);
        target = GameObject::Create("AimTarget")->transform();
    }
    /// A controller whose tweens each take half a second after the given delays.
    std::unique_ptr<RigElementController> Make(float enableDelay = 0, float disableDelay = 0) {
        RigData data;
        data.Rig = rig;
        data.Target = target;
        data.EnableTime = 0.5f;
        data.DisableTime = 0.5f;
        data.EnableDelay = enableDelay;
        data.DisableDelay = disableDelay;
        auto controller = std::make_unique<RigElementController>(data, target);
        // Both handlers write into the fixture, which outlives the controller because the test
        // body holds it.
        controller->OnComplete.Add([this](bool full) { completions.push_back(full); });
        controller->OnSetWeight.Add([this](float w) { weights.push_back(w); });
        return controller;
    }

    Rigging::Rig* rig = nullptr;
    Transform* target = nullptr;
    // One entry per finished tween, in order: true for a finished enable, false for a finished
    // disable.
    std::vector<bool> completions;
    std::vector<float> weights;
};

TEST_F(RigElementControllerTest, DisablingHalfwayStartsFromTheReachedWeightAndReportsOnlyZero) {
    auto controller = Make();
    EXPECT_EQ(controller->RigTarget.Get(), target);
    Tween::TweenHandle enabling = controller->EnableRig();
    Frames(4); // half the enable time
    const float half = rig->Weight();
    // Wide bounds only ask that the tween is well under way, without fixing the shape of its
    // curve.
    ASSERT_GT(half, 0.1f);
    ASSERT_LT(half, 0.9f);
    EXPECT_FLOAT_EQ(weights.back(), half) << "each tweened value goes through OnSetWeight to the rig";

    // Emptied so that front() is the first value of the disable tween and not of the enable.
    weights.clear();
    controller->DisableRig();
    EXPECT_FALSE(enabling.IsActive()) << "the enable tween is cancelled";
    Frames(12);
    ASSERT_FALSE(weights.empty());
    EXPECT_LT(weights.front(), half) << "the disable tween starts from the half weight";
    // One frame is an eighth of the disable time, so a first value at or below half of the start
    // would mean a jump.
    EXPECT_GT(weights.front(), 0.5f * half);
    // Reverse iterators turn the ascending check into one that the values never rise.
    EXPECT_TRUE(std::is_sorted(weights.rbegin(), weights.rend())) << "falling all the way";
    EXPECT_FLOAT_EQ(rig->Weight(), 0);
    EXPECT_EQ(completions, std::vector<bool>{false}) << "the cancelled enable never completes; zero is reported once";
}

TEST_F(RigElementControllerTest, NothingIsAppliedDuringTheDelayAndTheTweenStartsFromTheWeightThen) {
    // The delay of 0.25 s is four frames. Three frames stay inside it, and fifteen in all (0.94 s)
    // pass the 0.75 s of delay and tween together.
    auto controller = Make(0.25f);
    controller->EnableRig();
    Frames(3);
    EXPECT_TRUE(weights.empty());
    rig->SetWeight(0.6f); // moved by someone else during the delay
    Frames(12);
    ASSERT_FALSE(weights.empty());
    // A start weight read at the EnableRig call would be 0 and give a first value well below 0.6.
    EXPECT_GE(weights.front(), 0.6f);
    EXPECT_FLOAT_EQ(rig->Weight(), 1);
    EXPECT_EQ(completions, std::vector<bool>{true});
}

enum class Call { Enable, Disable, TryEnable, TryDisable };

struct SequenceCase {
    const char* Name;
    Call First;
    /// Frames of DT between the calls (8 is a whole tween).
    int Between;
    Call Second;
    /// OnComplete calls four frames after the second call, and at the end.
    std::vector<bool> Completions;
    std::vector<bool> AllCompletions;
    float FinalWeight;
    // Lets a failing case print its name instead of the raw bytes of the struct.
    friend void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.Name; }
};

class RigRequestTest : public RigElementControllerTest, public ::testing::WithParamInterface<SequenceCase> {};

// The check four frames after the second call tells the outcomes apart. An enable left running
// since frame 0 is at 4 + 4 = 8 frames and has completed, while one restarted at frame 4 has run
// only half its time and has reported nothing.
TEST_P(RigRequestTest, ARequestReplacesOrKeepsTheRunningTween) {
    const SequenceCase& c = GetParam();
    auto controller = Make();
    auto call = [&](Call what) {
        switch (what) {
        case Call::Enable: controller->EnableRig(); break;
        case Call::Disable: controller->DisableRig(); break;
        case Call::TryEnable: controller->TryEnable(); break;
        case Call::TryDisable: controller->TryDisable(); break;
        }
    };
    call(c.First);
    Frames(c.Between);
    call(c.Second);
    // Four frames finish a tween left running, not one restarted from the half weight.
    Frames(4);
    EXPECT_EQ(completions, c.Completions);
    // Twelve frames after the second call, a restarted tween of eight frames has finished too.
    Frames(8);
    EXPECT_EQ(completions, c.AllCompletions);
    EXPECT_FLOAT_EQ(rig->Weight(), c.FinalWeight);
}

// A finished enable does not count as running: after 8 frames TryEnable starts a new tween
// although the weight is already 1, which is why `true` is reported twice. The case names become
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, RigRequestTest,
    ::testing::Values(
        SequenceCase{"TryEnableKeepsARunningEnable", Call::Enable, 4, Call::TryEnable, {true}, {true}, 1},
        SequenceCase{"EnableRestartsARunningEnable", Call::Enable, 4, Call::Enable, {}, {true}, 1},
        SequenceCase{"TryDisableTurnsAnEnableBack", Call::Enable, 4, Call::TryDisable, {}, {false}, 0},
        SequenceCase{
            "TryEnableAfterAFinishedEnableRunsAgain", Call::Enable, 8, Call::TryEnable, {true}, {true, true}, 1},
        SequenceCase{"TryDisableKeepsARunningDisable", Call::Disable, 4, Call::TryDisable, {false}, {false}, 0}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(RigElementControllerTest, DisposeStopsTheTweenAndDropsEveryHandler) {
    auto controller = Make();
    controller->EnableRig();
    Frames(2);
    // Weight and count are taken in mid-tween, after 0.125 s of 0.5 s, so a tween that went on
    // would change the weight.
    const float reached = rig->Weight();
    const std::size_t applied = weights.size();
    controller->Dispose();
    Frames(12);
    // The rig is checked as well as the recorder, because dropping the handlers alone would also
    // stop `weights` from growing.
    EXPECT_FLOAT_EQ(rig->Weight(), reached);
    EXPECT_EQ(weights.size(), applied);
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(controller->OnComplete.Empty() && controller->OnSetWeight.Empty() && controller->OnEnable.Empty() &&
                controller->OnDisable.Empty());
}

} // namespace
