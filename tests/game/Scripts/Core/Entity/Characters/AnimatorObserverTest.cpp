// Awaiting the trigger behaviours of a first-person animator: lookups by key, waits that succeed, time
// out in game time, or end with the observer.
#include "../../AnimationTriggers/AnimatorGlueFixture.h"

#include "Scripts/Core/Entity/Characters/AnimatorObserver.h"

using namespace AnimatorGlue;
using Core::AnimationTriggers::AnimationStateBehaviourTrigger;
using Core::Entity::Characters::AnimatorObserver;

namespace {

// The time is printed with six decimals, so 0.5f becomes 0.500000 in the JSON. The key is inserted
// without escaping and must not contain quotes or backslashes.
std::string Attack(const std::string& key, float time) {
    return R"({"type": "AttackStateBehTrigger", "fields": {"_normalizedTime": )" + std::to_string(time) +
           R"(, "_animationTriggerKey": ")" + key + R"("}})";
}

class AnimatorObserverTest : public AnimatorGlueTest {
protected:
    void SetUp() override {
        AnimatorGlueTest::SetUp();
        // "Swap" is used in both Equip and Shoot, so a lookup by that key has two candidates and
        // the order of the behaviours decides between them.
        hands = MakeAnimator(Controller({
            State("Idle", Clip("Idle", 1, true)),
            State("Equip", Clip("Equip", 1, false),
                  {Behaviour(Attack("Equipped", 0.5f)), Behaviour(Attack("Swap", 0.25f))}),
            State("Shoot", Clip("Shoot", 1, false), {Behaviour(Attack("Swap", 0.75f))}),
        }));
        Frames(1);
    }

    Animator* hands = nullptr;
};

TEST_F(AnimatorObserverTest, LooksUpTheFirstTriggerWithExactlyTheKey) {
    AnimatorObserver observer(hands);
    auto all = hands->GetBehaviours<AnimationStateBehaviourTrigger>();
    ASSERT_EQ(all.size(), 3u);
    struct Case {
        const char* Key;
        AnimationStateBehaviourTrigger* Expected;
    };
    for (const Case& c : {Case{"Equipped", all[0]}, Case{"Swap", all[1]}, Case{"swap", nullptr}, Case{"Swap ", nullptr},
                          Case{"", nullptr}}) {
        // The output starts as the second "Swap" trigger. A failed lookup must therefore set it to
        // null, and a successful one must replace it with the first match.
        AnimationStateBehaviourTrigger* found = all[2];
        EXPECT_EQ(observer.TryGetBehaviour(c.Key, found), c.Expected != nullptr) << c.Key;
        EXPECT_EQ(found, c.Expected) << c.Key;
        EXPECT_EQ(observer.HasBehaviour(c.Key), c.Expected != nullptr) << c.Key;
    }
}

TEST_F(AnimatorObserverTest, AMissingKeyAnswersAtOnce) {
    AnimatorObserver observer(hands);
    // The five-second limit shows that a missing key does not wait for the time-out; the answer is
    // there before a frame has run.
    auto wait = observer.TryAwaitTrigger("Reload", 5);
    ASSERT_TRUE(wait.IsCompletedSuccessfully()) << "no frame is waited for";
    EXPECT_EQ(wait.Result(), AnimatorObserver::TriggerResult(false, std::nullopt));
}

TEST_F(AnimatorObserverTest, AWaitAnswersWithTheKeyInTheFrameTheTriggerFires) {
    AnimatorObserver observer(hands);
    auto wait = observer.TryAwaitTrigger("Equipped", 5);
    hands->Play("Equip");
    // A frame advances the one-second clip by 6.25 %, so the trigger at 0.5 is reached in the
    // eighth frame and not in the seventh.
    Frames(7); // 43.75 %
    EXPECT_FALSE(wait.IsCompleted());
    Frames(1); // 50 %
    ASSERT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_EQ(wait.Result(), AnimatorObserver::TriggerResult(true, std::string("Equipped")));
}

TEST_F(AnimatorObserverTest, AWaitTimesOutInGameTime) {
    AnimatorObserver observer(hands);
    // At half speed a frame adds 0.03125 s of game time, so 0.25 s takes eight frames. A limit
    // counted in unscaled time would run out after four and fail the check at seven.
    Time::SetTimeScale(0.5f);
    auto wait = observer.TryAwaitTrigger("Equipped", 0.25f); // eight frames of DT at half speed
    Frames(7);
    EXPECT_FALSE(wait.IsCompleted());
    Frames(1);
    ASSERT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_EQ(wait.Result(), AnimatorObserver::TriggerResult(false, std::nullopt));

    // The observer still works after a time-out: the next wait sees the trigger.
    Time::SetTimeScale(1);
    // Full speed is needed here: eight frames at half speed would bring the clip only to 25 %,
    // short of the trigger at 0.5.
    auto next = observer.TryAwaitTrigger("Equipped", 5);
    hands->Play("Equip");
    Frames(8);
    ASSERT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_TRUE(next.Result().first);
}

TEST_F(AnimatorObserverTest, DisposingTheObserverCancelsItsWaits) {
    AnimatorObserver observer(hands);
    auto equip = observer.TryAwaitTrigger("Equipped", 5);
    auto swap = observer.TryAwaitTrigger("Swap", 5);
    Frames(2);
    observer.Dispose();
    EXPECT_TRUE(equip.IsCanceled());
    EXPECT_TRUE(swap.IsCanceled());
    EXPECT_TRUE(observer.TryAwaitTrigger("Swap", 5).IsCanceled()) << "a disposed observer waits no more";
    hands->Play("Equip");
    // Ten frames take the clip to 62.5 %, past both triggers at 0.25 and 0.5, so a wait still
    // attached to them would have had its chance to complete.
    Frames(10);
    EXPECT_TRUE(equip.IsCanceled());
}

} // namespace
