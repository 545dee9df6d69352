// A body's animator wrapper on a real animator: attack clips in the "Action" state, the trigger-key
// events, the attack's time-out in game time, and the "Impact" reaction.
#include "../../AnimationTriggers/AnimatorGlueFixture.h"

#include "Scripts/Core/AnimationTriggers/AnimationStateBehaviourTrigger.h"
#include "Scripts/Core/Entity/Characters/CharacterAnimator.h"
#include "Scripts/Utils/Constants/AHash.h"

#include "engine/core/Errors.h"

#include <gmock/gmock.h>

using namespace AnimatorGlue;
using Core::AnimationTriggers::AnimationStateBehaviourTrigger;
using Core::Entity::Characters::CharacterAnimator;

namespace {

// The JSON threshold of 0.9 is only a starting value: `PlayAttackAction` overwrites it with its
// own trigger time before the state plays. The key has to read "SwapAction" exactly, because the
// attack looks the trigger up by that string.
const char* SWAP_AT_90 =
    R"({"type": "AttackStateBehTrigger", "fields": {"_normalizedTime": 0.9, "_animationTriggerKey": "SwapAction"}})";
// No key is given here. Events from this behaviour arrive under its type name,
// "LandingExitTriggerBehaviour", which the observed-events test relies on.
const char* LANDING_AT_HALF = R"({"type": "LandingExitTriggerBehaviour", "fields": {"_normalizedTime": 0.5}})";

/// What a body's three events delivered.
struct EventLog {
    // One entry per delivery, so a trigger that fires on three updates leaves three equal keys.
    std::vector<std::string> Keys;
    // States are stored as short-name hashes, so expectations compare them with `StringToHash` of
    // the bare state name.
    std::vector<int> Entered;
    std::vector<int> Exited;
    Rx::CompositeDisposable Subscriptions;

    // The callbacks capture `this`, so a log must stay at its address while subscribed; copying or
    // moving it would leave them writing to the old object. Events raised before construction are
    // missed, so where a test creates the log decides what it can see.
    explicit EventLog(const CharacterAnimator& character) {
        Subscriptions.Add(
            character.AnimationTrigger().Subscribe([this](const std::string& key) { Keys.push_back(key); }));
        Subscriptions.Add(character.AnimationTriggerEnter().Subscribe(
            [this](const AnimatorStateInfo& info) { Entered.push_back(info.ShortNameHash); }));
        Subscriptions.Add(character.AnimationTriggerExit().Subscribe(
            [this](const AnimatorStateInfo& info) { Exited.push_back(info.ShortNameHash); }));
    }
    bool Empty() const { return Keys.empty() && Entered.empty() && Exited.empty(); }
};

class CharacterAnimatorTest : public AnimatorGlueTest {
protected:
    /// A body as content builds it: the wrapper on the root, the animator on a child, the placeholder clip
    /// in "Action" with `actionBehaviours`.
    CharacterAnimator* MakeBody(std::vector<BehaviourSpec> actionBehaviours, Animator* animator = nullptr) {
        // The body stays inactive until `Animator` and `ClipToOverride` are both assigned below,
        // so the wrapper is activated with its fields already in place.
        body = GameObject::Create("Body");
        body->SetActive(false);
        // A caller that passes its own animator also brings its own controller, and
        // `actionBehaviours` is then ignored. That animator is not parented to the body, so
        // destroying the body leaves it running.
        if (!animator) {
            GameObject* skeleton = GameObject::Create("CharacterController");
            skeleton->GetTransform().SetParent(body->transform(), false);
            animator = skeleton->AddComponent<Animator>();
            // Idle comes first and is the state the animator starts in. The "Impact" trigger
            // parameter is declared so that `Impact()` has something to set.
            animator->Controller = Controller({State("Idle", Clip("Idle", 1, true)),
                                               State("Action", placeholder, std::move(actionBehaviours)),
                                               State("Landing", Clip("Land", 1, false), {Behaviour(LANDING_AT_HALF)})},
                                              {{"Impact", ParameterType::Trigger, 0}});
        }
        auto* character = body->AddComponent<CharacterAnimator>();
        character->Animator = animator;
        // This is the same clip object that sits in the "Action" state. Overrides are matched by
        // that identity, so a different clip here would make `OverrideClip` do nothing.
        character->ClipToOverride = placeholder;
        body->SetActive(true);
        return character;
    }
    // Returns the first trigger whose key matches exactly, or null when there is none. Callers
    // that dereference the result need a body built with `SWAP_AT_90`.
    static AnimationStateBehaviourTrigger* Swap(Animator& animator) {
        for (auto* t : animator.GetBehaviours<AnimationStateBehaviourTrigger>())
            if (t->AnimationTriggerKey() == "SwapAction") return t;
        return nullptr;
    }

    std::shared_ptr<AnimationClip> placeholder = Clip("Action", 1, false);
    // Holds the body built last, so tests can destroy it without reaching through the wrapper.
    GameObject* body = nullptr;
};

// Follows one attack on a bound body from the call to its result: threshold and clip are set at
// once, the state changes on a later update, and the relayed "SwapAction" key completes the task
// with true.
TEST_F(CharacterAnimatorTest, PlayAttackActionPlaysTheClipAndAnswersTrueAtItsTriggerTime) {
    CharacterAnimator* character = MakeBody({Behaviour(SWAP_AT_90)});
    character->ObserveAnimationEvents();
    Animator& animator = *character->Animator;
    Frames(1);
    EventLog events(*character);
    // The start value of -1 makes the lower-bound check below fail if the key never arrives.
    float firedAt = -1;
    auto probe = character->AnimationTrigger().Subscribe(
        [&](const std::string&) { firedAt = animator.GetCurrentAnimatorStateInfo(0).NormalizedTime; });

    // With DT at 1/16 s, one update moves this clip by 0.0625 / 1.6 = 0.0390625. Ten updates reach
    // 0.3906 and eleven reach 0.4297, so the key is due at 0.4297, and stepping back one update
    // lands below 0.4 again.
    auto punch = Clip("Punch", 1.6f, false);
    Async::Task<bool> attack = character->PlayAttackAction(punch, 0.4f);
    EXPECT_FLOAT_EQ(Swap(animator)->NormalizedTime, 0.4f) << "set before the state plays";
    // No frame has run since the call, so the animator still reports the old state although the
    // play request is already made.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(animator.Controller->Resolve(placeholder), punch) << "the placeholder plays the attack clip";

    // Forty frames are 2.5 s, longer than the attack's two-second time-out. A lost trigger
    // therefore ends in a completed task holding false, which the result check catches, and the
    // loop stays bounded either way.
    for (int i = 0; i < 40 && !attack.IsCompleted(); ++i) Frames(1);
    ASSERT_TRUE(attack.IsCompletedSuccessfully());
    EXPECT_TRUE(attack.Result());
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Action"));
    // One update of the 1.6 s clip advances it by DT / 1.6: the key comes in the first update past 40 %.
    EXPECT_GE(firedAt, 0.4f);
    EXPECT_LT(firedAt - DT / 1.6f, 0.4f);
    EXPECT_EQ(events.Keys, std::vector<std::string>{"SwapAction"});
    EXPECT_EQ(events.Entered, std::vector<int>{StringToHash("Action")});
    // The probe writes to the local `firedAt` by reference, so its subscription is ended before
    // that variable goes out of scope.
    probe->Dispose();
}

// Two ways of lacking the trigger: an attack trigger whose key differs only in the case of its
// first letter, and a behaviour of another type with another key. The first shows that the key
// comparison is case-sensitive.
TEST_F(CharacterAnimatorTest, PlayAttackActionFailsWithoutASwapActionTrigger) {
    for (const char* json :
         {R"({"type": "AttackStateBehTrigger", "fields": {"_animationTriggerKey": "swapAction"}})", LANDING_AT_HALF}) {
        // Clears the scene between the two rounds, so the second one starts without the first
        // round's body.
        SceneManager::Reset();
        CharacterAnimator* character = MakeBody({Behaviour(json)});
        character->ObserveAnimationEvents();
        Async::Task<bool> attack = character->PlayAttackAction(Clip("Punch", 1, false), 0.5f);
        // The task is already faulted when it is returned. The error travels inside it and is not
        // thrown at the caller, so the call above needs no guard.
        ASSERT_TRUE(attack.IsFaulted()) << json;
        try {
            std::rethrow_exception(attack.Exception());
        } catch (const InvalidOperationException& e) {
            // The message must name both the missing key and the body's object, so that a wrongly
            // set up animator can be found from the log.
            EXPECT_THAT(e.what(), ::testing::HasSubstr("\"SwapAction\""));
            EXPECT_THAT(e.what(), ::testing::HasSubstr("\"Body\""));
        }
        EXPECT_FALSE(character->Animator->GetCurrentAnimatorStateInfo(0).IsName("Action")) << "nothing played";
    }
}

// Frame counts follow from DT = 0.0625 s: 32 × 0.0625 × 1 = 2 s at normal speed and 64 × 0.0625 ×
// 0.5 = 2 s at half speed. A time-out measured in unscaled time would end the second case after 32
// frames.
struct TimeoutCase {
    const char* Name;
    float TimeScale;
    /// Frames of DT after which two seconds of game time have passed.
    int Frames;
    friend void PrintTo(const TimeoutCase& c, std::ostream* os) { *os << c.Name; }
};

class AttackTimeoutTest : public CharacterAnimatorTest, public ::testing::WithParamInterface<TimeoutCase> {};

// `ObserveAnimationEvents` is deliberately not called. The animator's trigger goes off but no key
// reaches the waiting attack, which leaves the time-out as the only way for it to end.
TEST_P(AttackTimeoutTest, AnUnboundBodyAnswersFalseAfterTwoSecondsOfGameTime) {
    CharacterAnimator* character = MakeBody({Behaviour(SWAP_AT_90)});
    EventLog events(*character);
    Time::SetTimeScale(GetParam().TimeScale);
    // Ten per cent of a 0.5 s clip is 0.05 s, less than one frame at normal speed, so the trigger
    // point is passed long before the time-out.
    Async::Task<bool> attack = character->PlayAttackAction(Clip("Punch", 0.5f, false), 0.1f);
    // Stops one frame short of the limit: 31 frames give 1.9375 s at normal speed, and 63 give
    // 1.96875 s at half speed.
    Frames(GetParam().Frames - 1);
    EXPECT_FALSE(attack.IsCompleted()) << "the trigger fired long ago, but nothing relays it";
    Frames(1);
    // Running out of time is an ordinary completion with the value false, unlike the fault for a
    // missing trigger or the cancellation when the body is destroyed.
    ASSERT_TRUE(attack.IsCompletedSuccessfully());
    EXPECT_FALSE(attack.Result());
    EXPECT_TRUE(events.Empty()) << "a body never bound raises none of the three events";
}

INSTANTIATE_TEST_SUITE_P(Table, AttackTimeoutTest,
                         ::testing::Values(TimeoutCase{"NormalSpeed", 1, 32}, TimeoutCase{"HalfSpeed", 0.5f, 64}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

// Two frames are only 0.125 s, well before both the trigger at 0.9 s and the time-out, so the
// attack is still pending when the body goes. The frame after `Destroy` gives the removal time to
// take effect.
TEST_F(CharacterAnimatorTest, DestroyingTheBodyCancelsAPendingAttack) {
    CharacterAnimator* character = MakeBody({Behaviour(SWAP_AT_90)});
    Async::Task<bool> attack = character->PlayAttackAction(Clip("Punch", 1, false), 0.9f);
    Frames(2);
    SceneManager::Destroy(body);
    Frames(1);
    EXPECT_TRUE(attack.IsCanceled());
}

TEST_F(CharacterAnimatorTest, ObservedEventsFollowEveryTriggerUntilTheBodyIsDestroyed) {
    // The animator lives apart from the body, so it plays on after the body is gone.
    Animator* animator = MakeAnimator(
        Controller({State("Idle", Clip("Idle", 1, true)), State("Action", placeholder, {Behaviour(SWAP_AT_90)}),
                    State("Landing", Clip("Land", 1, false), {Behaviour(LANDING_AT_HALF)})}));
    // The behaviour list is empty because the passed animator already has its own; `MakeBody`
    // would not use one here.
    CharacterAnimator* character = MakeBody({}, animator);
    character->ObserveAnimationEvents();
    EventLog events(*character);
    animator->Play("Landing");
    Frames(10); // up to 62.5 %: three updates at or past the threshold
    animator->Play("Idle");
    Frames(1);
    // The landing trigger fires on every update at or past its threshold, here at 50, 56.25 and
    // 62.5 %, while entering and leaving the state are each reported once.
    EXPECT_EQ(events.Keys, std::vector<std::string>(3, "LandingExitTriggerBehaviour"));
    EXPECT_EQ(events.Entered, std::vector<int>{StringToHash("Landing")});
    EXPECT_EQ(events.Exited, std::vector<int>{StringToHash("Landing")});

    SceneManager::Destroy(body);
    Frames(1);
    animator->Play("Landing");
    // Twelve frames carry the landing clip to 75 %, past its 50 % threshold, so a subscription
    // that was still alive would have added keys and a second entry.
    Frames(12);
    EXPECT_EQ(events.Keys.size(), 3u) << "the subscriptions ended with the body";
    EXPECT_EQ(events.Entered.size(), 1u);
}

// Overrides are stored against the original clip. The second call therefore still finds the
// placeholder although it already resolves to "Punch", and replaces that entry.
TEST_F(CharacterAnimatorTest, OverrideClipReplacesOnlyThePlaceholder) {
    CharacterAnimator* character = MakeBody({Behaviour(SWAP_AT_90)});
    RuntimeAnimatorController& controller = *character->Animator->Controller;
    auto first = Clip("Punch", 1, false);
    auto second = Clip("Kick", 1, false);
    character->OverrideClip(first);
    character->OverrideClip(second);
    EXPECT_EQ(controller.Resolve(placeholder), second) << "a later override replaces an earlier one";

    auto idle = controller.Machine()->Layers[0].States[0].Clip;
    // Pointing the wrapper at a clip the controller does not hold turns `OverrideClip` into a
    // no-op: the earlier "Kick" override stays and the idle clip still resolves to itself.
    character->ClipToOverride = Clip("NotInTheController", 1, false);
    character->OverrideClip(first);
    EXPECT_EQ(controller.Resolve(placeholder), second) << "without the placeholder nothing changes";
    EXPECT_EQ(controller.Resolve(idle), idle);
}

TEST_F(CharacterAnimatorTest, ImpactSetsTheImpactTrigger) {
    CharacterAnimator* character = MakeBody({Behaviour(SWAP_AT_90)});
    Frames(1);
    character->Impact();
    // The trigger is read by the hash constant while `MakeBody` declares it by name, so this also
    // ties `AHash::Impact` to the parameter called "Impact".
    EXPECT_TRUE(character->Animator->GetTrigger(Utils::Constants::AHash::Impact));
}

} // namespace
