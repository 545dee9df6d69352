/*
 * Checks what an animator writes to bones and sends to receivers: sampled keys, fades, layers,
 * blend trees, swapped clips, clip events and the frame hook, plus loading from content and the
 * older clip player. Most tests build a controller, step the animator by a chosen time and compare
 * a bone's yaw with a value worked out by hand. Clips mostly turn a bone evenly over one second,
 * so yaw is the full angle times the elapsed fraction.
 */
#include "AnimFixtures.h"

#include "../content/ContentFixtures.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace AnimFixtures;
using ::testing::ElementsAre;

namespace {

/// Local yaw in (-180, 180].
float YawOf(const Transform& t) {
    // fmod keeps the sign, so y lies between -360 and 360 and one correction is enough: 350
    // becomes -10 and -190 becomes 170.
    const float y = std::fmod(Math::EulerAngles(t.LocalRotation()).y, 360.0f);
    return y > 180 ? y - 360 : (y <= -180 ? y + 360 : y);
}

// Sits on the animator's own object and keeps the event names in the order they arrive, repeats
// included.
class EventLog : public Component, public IAnimationEventReceiver {
public:
    std::vector<std::string> Names;
    void OnAnimationEvent(const std::string& name) override { Names.push_back(name); }
};

TEST_F(AnimatorTest, ClipKeysInEulerOrQuaternionSlerpBetween) {
    BoneCurve curve;
    curve.Bone = "Head";
    // One key is given in Euler angles and the other as a quaternion, so sampling between them has
    // to bring both to one form.
    RotationKey a{0, Vector3(0), {}, {}};
    // 90 degrees about Y as [x, y, z, w].
    RotationKey b{1, std::nullopt, {0, 0.70710678f, 0, 0.70710678f}, {}};
    curve.Rotation = {a, b};
    curve.Position = {PositionKey{0, Vector3(0, 1, 0)}, PositionKey{1, Vector3(0, 2, 0)}};
    auto clip = MakeClip(1, false, {}, {curve});
    // Halfway between the keys: yaw 0 to 90 gives 45, and height 1 to 2 gives 1.5.
    const BonePose half = AnimationClip::Sample(clip->Bones[0], 0.5f);
    EXPECT_NEAR(Math::EulerAngles(*half.Rotation).y, 45, 1e-3);
    EXPECT_NEAR(half.Position->y, 1.5f, 1e-5);
    // Time 3 lies past the last key at 1; sampling neither wraps nor extrapolates.
    const BonePose after = AnimationClip::Sample(clip->Bones[0], 3);
    EXPECT_NEAR(Math::EulerAngles(*after.Rotation).y, 90, 1e-3) << "held after the last key";
}

TEST_F(AnimatorTest, PoseIsWrittenToBonesFoundByNameUnderTheObject) {
    auto controller = MakeController({}, {MakeState("A", TurnClip("Head", 80), false)}, {});
    Animator* a = MakeAnimator(controller, {"Hips"});
    // Head hangs below Hips, not directly below the animated object, so the search has to go
    // deeper than the first level of children.
    GameObject* head = GameObject::Create("Head");
    head->GetTransform().SetParent(a->GetTransform().Find("Hips"), false);
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Head), head->transform());
    // A body without that bone yields null, not an error.
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::LeftFoot), nullptr);
    a->Update(0.25f);
    // A quarter of the 1 s clip that turns 80 degrees: 20.
    EXPECT_NEAR(YawOf(head->GetTransform()), 20, 1e-3);
}

TEST_F(AnimatorTest, CrossFadeBlendsTheTwoPoses) {
    StateTransition t = MakeTransition("A", "B", {{"go", ConditionMode::If, 0}});
    t.Duration = 1;
    // The duration is in seconds here, not a fraction of the source clip's length.
    t.FixedDuration = true;
    BoneCurve still;
    still.Bone = "Head";
    // A single key holds its value at any time, so B always asks for yaw 60.
    still.Rotation = {RotationKey{0, Vector3(0, 60, 0), {}, {}}};
    auto controller = MakeController(
        {{"go", ParameterType::Bool, 0}},
        {MakeState("A", TurnClip("Head", 0), false), MakeState("B", MakeClip(1, true, {}, {still}), false)}, {t});
    Animator* a = MakeAnimator(controller, {"Head"});
    a->SetBool("go", true);
    // The update in which the condition first holds only starts the fade. The next one moves it
    // 0.5 s into its 1 s, so the weights are 0.5 each: between 0 and 60 that is 30.
    a->Update(0.25f); // starts
    a->Update(0.5f);  // half-way
    EXPECT_NEAR(YawOf(*a->FindBone("Head")), 30, 1e-2);
}

TEST_F(AnimatorTest, UpperLayerBlendsOnlyItsBonesByWeight) {
    BoneCurve headUp, armUp;
    headUp.Bone = "Head";
    // The base pose is Head 80 and LeftHand 20; the upper layer animates Head alone, towards 0.
    headUp.Rotation = {RotationKey{0, Vector3(0, 80, 0), {}, {}}};
    armUp.Bone = "LeftHand";
    armUp.Rotation = {RotationKey{0, Vector3(0, 20, 0), {}, {}}};
    auto controller = MakeController({}, {MakeState("Base", MakeClip(1, true, {}, {headUp, armUp}), false)}, {});
    BoneCurve headSide;
    headSide.Bone = "Head";
    headSide.Rotation = {RotationKey{0, Vector3(0, 0, 0), {}, {}}};
    AnimatorLayer upper;
    upper.Weight = 0.25f;
    upper.States = {MakeState("Look", MakeClip(1, true, {}, {headSide}), false)};
    // Added before the animator is created, so it sees both layers from the start.
    controller->Layers.push_back(upper);
    Animator* a = MakeAnimator(controller, {"Head", "LeftHand"});
    ASSERT_EQ(a->LayerCount(), 2);
    a->Update(0.1f);
    // Weight 0.25 of the upper layer: 80 * 0.75 + 0 * 0.25 = 60.
    EXPECT_NEAR(YawOf(*a->FindBone("Head")), 60, 1e-2);
    EXPECT_NEAR(YawOf(*a->FindBone("LeftHand")), 20, 1e-2) << "bones the layer leaves alone keep the base pose";
    // At full weight the upper layer replaces the base pose for its own bone.
    a->SetLayerWeight(1, 1);
    a->Update(0.1f);
    EXPECT_NEAR(YawOf(*a->FindBone("Head")), 0, 1e-2);
}

TEST_F(AnimatorTest, BlendTreeWeights) {
    BlendTree line;
    // Thresholds 0, 1 and 3 are unevenly spaced on purpose: weights depend on the distance between
    // neighbours, not on the child's index.
    line.Children = {{nullptr, 0, Vector2(0), 1}, {nullptr, 1, Vector2(0), 1}, {nullptr, 3, Vector2(0), 1}};
    // A value outside the thresholds goes entirely to the nearest end child, here and for 9 below.
    EXPECT_THAT(line.Weights(-1, 0), ElementsAre(1, 0, 0));
    EXPECT_THAT(line.Weights(0.25f, 0), ElementsAre(0.75f, 0.25f, 0));
    // 2 lies midway between thresholds 1 and 3, so those two children share it equally.
    EXPECT_THAT(line.Weights(2, 0), ElementsAre(0, 0.5f, 0.5f));
    EXPECT_THAT(line.Weights(9, 0), ElementsAre(0, 0, 1));

    BlendTree plane;
    plane.Type = BlendTreeType::Freeform2D;
    // Children sit at (0, 0), (0, 1) and (1, 0). The one-dimensional threshold, the second value
    // of each row, plays no part here.
    plane.Children = {{nullptr, 0, Vector2(0, 0), 1}, {nullptr, 0, Vector2(0, 1), 1}, {nullptr, 0, Vector2(1, 0), 1}};
    EXPECT_THAT(plane.Weights(0, 1), ElementsAre(0, 1, 0)) << "on a child, only that child";
    // (0, 0.5) is midway between the first two children, and the third, off to the side, must not
    // leak in.
    const auto w = plane.Weights(0, 0.5f);
    EXPECT_NEAR(w[0], 0.5f, 1e-5);
    EXPECT_NEAR(w[1], 0.5f, 1e-5);
    EXPECT_NEAR(w[2], 0, 1e-5);
}

TEST_F(AnimatorTest, BlendTreeStateBlendsChildPosesByParameter) {
    // Built by hand, since MakeState makes states that play a single clip.
    AnimatorState s;
    s.Name = "Move";
    BlendTree tree;
    tree.Parameter = "speed";
    BoneCurve left, right;
    left.Bone = right.Bone = "Head";
    left.Rotation = {RotationKey{0, Vector3(0, 0, 0), {}, {}}};
    right.Rotation = {RotationKey{0, Vector3(0, 40, 0), {}, {}}};
    tree.Children = {{MakeClip(1, true, {}, {left}), 0, Vector2(0), 1},
                     {MakeClip(1, true, {}, {right}), 1, Vector2(0), 1}};
    s.Tree = tree;
    Animator* a = MakeAnimator(MakeController({{"speed", ParameterType::Float, 0}}, {s}, {}), {"Head"});
    // Speed 0.75 between thresholds 0 and 1 weighs the children 0.25 and 0.75: 0 * 0.25 + 40 *
    // 0.75 = 30.
    a->SetFloat("speed", 0.75f);
    a->Update(0.1f);
    EXPECT_NEAR(YawOf(*a->FindBone("Head")), 30, 1e-2);
}

TEST_F(AnimatorTest, OverrideControllerSwapsClipsWithoutResettingTheMachine) {
    auto base = TurnClip("Head", 40, 1, true);
    // Turns the opposite way, so the sign of the yaw tells which clip is playing.
    auto replacement = TurnClip("Head", -40, 1, true);
    auto controller = MakeController({{"flag", ParameterType::Bool, 0}},
                                     {MakeState("Idle", MakeClip(1, true)), MakeState("Action", base)}, {});
    Animator* a = MakeAnimator(controller, {"Head"});
    a->SetBool("flag", true);
    a->Play("Action");
    // Applies the queued Play and then advances: 0.5 s of the 40 degree turn gives 20.
    a->Update(0.5f);
    ASSERT_NEAR(YawOf(*a->FindBone("Head")), 20, 1e-3);

    auto over = std::make_shared<AnimatorOverrideController>(controller);
    auto overrides = over->GetOverrides();
    // One entry per clip of the controller, in state order: Idle's clip, then `base` at index 1. A
    // null second value means no replacement yet.
    ASSERT_EQ(overrides.size(), 2u);
    EXPECT_EQ(overrides[1].first, base);
    EXPECT_EQ(overrides[1].second, nullptr);
    overrides[1].second = replacement;
    over->ApplyOverrides(overrides);
    a->SetRuntimeAnimatorController(over);
    // Drops the entries made so far, so that an exit or enter caused by the swap would stand out.
    Recorder::Log().clear();
    // Time goes on from 0.5 to 0.75, and -40 * 0.75 = -30.
    a->Update(0.25f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Action"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.75f) << "time kept";
    EXPECT_TRUE(a->GetBool("flag")) << "parameters kept";
    EXPECT_THAT(Recorder::Log(), ElementsAre("Action:update@0.75")) << "no exit or enter";
    EXPECT_NEAR(YawOf(*a->FindBone("Head")), -30, 1e-3) << "the replacement clip plays";

    // This controller isn't built on the one playing, so there is no state to carry over and the
    // animator begins in its first state.
    a->SetRuntimeAnimatorController(MakeController({}, {MakeState("Other", MakeClip(1, true))}, {}));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Other")) << "another machine starts over";
}

TEST_F(AnimatorTest, ClipEventsReachReceiversOncePerPass) {
    auto clip = MakeClip(1, true, {{0.0f, "Start"}, {0.5f, "Mid"}});
    Animator* a = MakeAnimator(MakeController({}, {MakeState("A", clip, false)}, {}));
    auto* log = a->gameObject()->AddComponent<EventLog>();
    // Three steps reach 0.25, 0.5 and 0.75. The first fires the event at time 0, the second the
    // one at 0.5 on landing exactly on it, and the third must not fire it again.
    a->Update(0.25f);
    a->Update(0.25f);
    a->Update(0.25f);
    EXPECT_THAT(log->Names, ElementsAre("Start", "Mid"));
    a->Update(0.5f); // wraps: 0.75 -> 1.25
    a->Update(1.0f); // a full loop: 1.25 -> 2.25
    // The step to 1.25 passes 1.0 and adds "Start"; the step to 2.25 passes 1.5 and 2.0 and adds
    // "Mid" and "Start".
    EXPECT_THAT(log->Names, ElementsAre("Start", "Mid", "Start", "Mid", "Start"));
}

// Sets a parameter from inside a state callback, so a test can tell that a behaviour named in
// content really ran.
class ToggleOnEnter : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override { animator.SetBool("entered", true); }
};

TEST_F(AnimatorTest, FrameLoopStepsEnabledAnimatorsAndReinstallsItsHook) {
    auto controller = MakeController({}, {MakeState("A", TurnClip("Head", 100, 1, true), false)}, {});
    Animator* on = MakeAnimator(controller, {"Head"});
    Animator* off = MakeAnimator(controller, {"Head"});
    // Two ways to be left out of the frame step: a disabled component, and below an enabled one on
    // an inactive object.
    off->SetEnabled(false);
    Animator* hidden = MakeAnimator(controller, {"Head"});
    hidden->gameObject()->SetActive(false);
    FrameLoop::RunFrame(0.1f);
    FrameLoop::RunFrame(0.1f);
    EXPECT_NEAR(on->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.2f, 1e-4);
    EXPECT_FLOAT_EQ(off->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0);
    EXPECT_FLOAT_EQ(hidden->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0);

    // Removes the animators' frame hook along with the others. Creating the next animator has to
    // install it again, and just once: with two hooks, `on` would go from 0.2 to 0.4 instead of
    // 0.3.
    PhaseHooks::Clear();
    Animator* later = MakeAnimator(controller, {"Head"});
    FrameLoop::RunFrame(0.1f);
    EXPECT_NEAR(later->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.1f, 1e-4) << "hook added again";
    EXPECT_NEAR(on->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.3f, 1e-4) << "exactly one hook";
}

class BodyContentTest : public ContentFixtures::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        RegisterFixtureTypes();
        // Content refers to behaviours by registered name, so this has to happen before a
        // controller naming it is loaded.
        StateBehaviourRegistry::Register<ToggleOnEnter>("ToggleOnEnter");
    }
};

TEST_F(BodyContentTest, ControllerBehavioursAndOverridesLoadFromContent) {
    content.Write("anim/A", R"({"type": "AnimationClip", "fields": {"length": 0.5, "loop": true,
        "bones": [{"bone": "Head", "rotation": [{"time": 0, "euler": [0, 10, 0]}]}]}})");
    // Clip B is 2 s long against 0.5 s for clip A, so a state's reported length shows which of
    // them it plays.
    content.Write("anim/B", R"({"type": "AnimationClip", "fields": {"length": 2,
        "events": [{"time": 1, "name": "SwapAction"}]}})");
    content.Write("anim/C", R"({"type": "AnimatorController", "fields": {
        "parameters": [{"name": "entered", "type": "Bool"}],
        "layers": [{"defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "anim/A", "behaviours": [{"type": "Recorder", "fields": {"tag": "idle"}}, {"type": "ToggleOnEnter"}]},
            {"name": "Action", "clip": "anim/A"}]}]}})");
    content.Write("anim/O", R"({"type": "AnimatorOverrideController", "fields": {
        "controller": "anim/C", "overrides": [{"original": "anim/A", "override": "anim/B"}]}})");
    // Only the override asset is asked for; the controller and both clips are loaded through its
    // references.
    auto over = Content::ContentLoader::LoadAsset<AnimatorOverrideController>("anim/O");
    ASSERT_TRUE(over) << ::testing::PrintToString(Content::ContentLoader::LastErrors());
    // Put together by hand, because MakeAnimator belongs to the other fixture.
    Animator* a = [&] {
        GameObject* go = GameObject::Create("Body");
        auto* anim = go->AddComponent<Animator>();
        anim->Controller = over;
        return anim;
    }();
    // Behaviour instances exist before the first update, with the fields given in content already
    // filled in.
    ASSERT_EQ(a->GetBehaviours<Recorder>().size(), 1u);
    EXPECT_EQ(a->GetBehaviours<Recorder>()[0]->Tag, "idle");
    a->Update(0.1f);
    EXPECT_TRUE(a->GetBool("entered"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).Length, 2) << "the override's clip";
}

TEST_F(BodyContentTest, UnknownBehaviourAndStateNamesAreContentErrors) {
    content.Write("anim/Bad", R"({"type": "AnimatorController", "fields": {
        "layers": [{"states": [{"name": "Idle", "behaviours": [{"type": "NoSuchBehaviour"}]}]}]}})");
    // Has to exist before the loads, as it picks up what they log.
    LogCapture capture;
    // A behaviour type nobody registered makes the whole controller fail to load.
    EXPECT_FALSE(Content::ContentLoader::LoadAsset("anim/Bad"));
    EXPECT_TRUE(capture.Contains("unknown state behaviour type \"NoSuchBehaviour\""));

    content.Write("anim/Dangling", R"({"type": "AnimatorController", "fields": {
        "layers": [{"states": [{"name": "Idle"}], "transitions": [{"from": "Idle", "to": "Nowhere", "hasExitTime": true}]}]}})");
    // For a transition to a missing state, only the logged message is checked, not the result of
    // the load.
    Content::ContentLoader::LoadAsset("anim/Dangling");
    EXPECT_TRUE(capture.Contains("transition to unknown state \"Nowhere\""));
}

TEST_F(AnimatorTest, LegacyAnimationPlaysNamedClipsByWrapMode) {
    GameObject* go = GameObject::Create("Hands");
    GameObject::Create("Head")->GetTransform().SetParent(go->transform(), false);
    auto* player = go->AddComponent<LegacyAnimation>();
    // A clip put straight into Clips is played under its own name, "TurnHead", while AddClip below
    // gives its clip another one.
    player->Clips = {TurnClip("Head", 40, 1, false)};
    player->AddClip(TurnClip("Head", -40, 1, true), "Sway");
    LogCapture capture;
    // An unknown name is refused with false, and nothing starts playing.
    EXPECT_FALSE(player->Play("Missing"));
    EXPECT_TRUE(player->Play("TurnHead"));
    EXPECT_TRUE(player->IsPlaying("TurnHead"));
    player->Update(0.5f);
    EXPECT_NEAR(YawOf(*go->GetTransform().Find("Head")), 20, 1e-3);
    // 1.1 s in all, past the end of the 1 s clip. The pose stays at the full 40 degrees rather
    // than going back to the start.
    player->Update(0.6f);
    EXPECT_FALSE(player->IsPlaying()) << "a once clip stops at its end";
    EXPECT_NEAR(YawOf(*go->GetTransform().Find("Head")), 40, 1e-3) << "on its last frame";

    // With ClampForever the clip also holds its last frame, but still counts as playing long after
    // its end.
    player->Wrap = WrapMode::ClampForever;
    player->Play("TurnHead");
    player->Update(2);
    EXPECT_TRUE(player->IsPlaying());

    // Default leaves looping to the clip itself: "Sway" was made as a loop, "TurnHead" was not.
    player->Wrap = WrapMode::Default;
    player->CrossFade("Sway", 1);
    player->Update(0.5f);
    // Half-way through the fade: between the held 40 and the sway's -20 at 0.5 s.
    EXPECT_NEAR(YawOf(*go->GetTransform().Find("Head")), 10, 1e-2);
    // 1.5 s since the cross-fade began, beyond both the 1 s fade and one pass of the 1 s clip.
    player->Update(1.0f);
    EXPECT_TRUE(player->IsPlaying("Sway")) << "looping clip keeps playing";
}

} // namespace
