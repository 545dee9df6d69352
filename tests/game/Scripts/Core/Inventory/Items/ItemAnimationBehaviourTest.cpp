// The first-person sequencer of a held item, driven on real first-person animators, item clip player and
// grip rigs: queueing, restarts, return to idle, cancelling, waiting for an animation's event, stopping,
// and the content rules of its entries.
#include "../../AnimationTriggers/AnimatorGlueFixture.h"
#include "engine/content/ContentFixtures.h"

#include "Scripts/Core/Inventory/Items/ItemAnimationBehaviour.h"
#include "Scripts/Core/Inventory/Items/ItemContext.h"

#include "engine/anim/LegacyAnimation.h"
#include "engine/content/ContentLoader.h"
#include "engine/rigging/Rig.h"

#include <gmock/gmock.h>

using namespace AnimatorGlue;
using Core::AnimationRigging::MonoRigProvider;
using Core::Inventory::Items::AnimationBehaviour;
using Core::Inventory::Items::AnimatorSelect;
using Core::Inventory::Items::ItemAnimationBehaviour;
using ::testing::HasSubstr;

namespace {

// Builds the JSON of a state behaviour that fires the given key at a fraction of the clip. With
// the one-second clips used here, 0.5 means half a second after the state starts.
std::string Attack(const std::string& key, float time) {
    return R"({"type": "AttackStateBehTrigger", "fields": {"_normalizedTime": )" + std::to_string(time) +
           R"(, "_animationTriggerKey": ")" + key + R"("}})";
}

/// The first-person rig's grips and item holder; the rigs start off and tween in one frame.
const char* FPV_RIG = R"({"name": "Fpv", "children": [
    {"name": "Grips", "components": [{"type": "MonoRigProvider", "fields": {"_rigSetupData": [
        {"Key": "firstGrip", "Data": {"Rig": {"ref": "Rigs/First"}, "EnableTime": 0.0625, "DisableTime": 0.0625}},
        {"Key": "secondGrip", "Data": {"Rig": {"ref": "Rigs/Second"}, "EnableTime": 0.0625, "DisableTime": 0.0625}}]}}]},
    {"name": "Rigs", "children": [
        {"name": "First", "components": [{"type": "Rig", "fields": {"weight": 0}}]},
        {"name": "Second", "components": [{"type": "Rig", "fields": {"weight": 0}}]}]},
    {"name": "ItemHolder", "components": [{"type": "LegacyAnimation", "fields": {"playAutomatically": false}}]}]})";

// Used both to build the hands controller and to turn state hashes back into names. "Empty" has a
// state but no sequencer entry, since Stop fades to it directly. "LegAttack" is absent, because
// only the legs have that state.
const std::vector<std::string> HAND_STATES = {"isIdling", "isRunning", "Shoot", "Reload", "Inspect", "Hit1", "Empty"};

// Leaves AnimatorType at its default, which stands for the hands, so these entries need no clip of
// their own.
AnimationBehaviour Hands(const std::string& key, float exitTime, bool returnToIdle = false, bool canCancel = false) {
    AnimationBehaviour entry;
    entry.Key = key;
    entry.CanCancel = canCancel;
    entry.ExitTime = exitTime;
    entry.ReturnToIdle = returnToIdle;
    return entry;
}

// Starts as a hands entry and is switched to the item animator. The clip doesn't loop and is named
// after the key, which is also the name the item player plays it under.
AnimationBehaviour Item(const std::string& key, float exitTime, bool enableIK) {
    AnimationBehaviour entry = Hands(key, exitTime);
    entry.EnableIK = enableIK;
    entry.AnimatorType = AnimatorSelect::ItemAnimator;
    entry.Clip = Clip(key, 1, false);
    return entry;
}

class ItemAnimationBehaviourTest : public AnimatorGlueTest {
protected:
    void SetUp() override {
        AnimatorGlueTest::SetUp();
        // Layers and template have to be on disk before the loader is pointed at the directory and
        // reads the template.
        content.Write("config/Layers", ContentFixtures::LAYERS_JSON);
        content.Write("templates/Fpv", FPV_RIG);
        Content::ContentLoader::SetRoot(content.Dir());
        GameObject* source = Content::ContentLoader::LoadTemplate("templates/Fpv");
        // A fatal failure ends SetUp here, so a template that doesn't load isn't dereferenced
        // below.
        ASSERT_NE(source, nullptr);
        // The tests change weights and transforms on this instance, not on the loaded template.
        rig = SceneManager::Instantiate(*source);
        std::vector<AnimatorState> states;
        // Only the idle and running clips loop. Hit1 alone carries a trigger, "Punch1" at half its
        // clip, so this is the one event the hands can raise.
        for (const auto& name : HAND_STATES)
            states.push_back(
                State(name, Clip(name, 1, name == "isIdling" || name == "isRunning"),
                      name == "Hit1" ? std::vector{Behaviour(Attack("Punch1", 0.5f))} : std::vector<BehaviourSpec>{}));
        hands = MakeAnimator(Controller(std::move(states)), "Hands");
        // The legs share isIdling with the hands and have LegAttack for themselves, whose
        // "FPVKick" event the hands can't raise. The other hands entries find no state here.
        legs =
            MakeAnimator(Controller({State("isIdling", Clip("LegsIdle", 1, true)),
                                     State("LegAttack", Clip("Kick", 1, false), {Behaviour(Attack("FPVKick", 0.5f))})}),
                         "Legs");
        // A step is 0.0625 s, so 0.5 s holds for 8 steps and 0.25 s for 4. Only the idle and
        // running entries can be cut short; running needs that, as its 10 s would otherwise block
        // the queue for 160 steps. Reload and Inspect are the two that go back when they end.
        sequencer.Behaviours = {Hands("isIdling", 0.0625f, false, true),
                                Hands("isRunning", 10, false, true),
                                Hands("Shoot", 0.5f),
                                Hands("Reload", 0.5f, true),
                                Hands("Inspect", 0.5f, true),
                                Hands("Hit1", 1),
                                Hands("LegAttack", 1),
                                Item("Aim", 0.25f, true),
                                Item("Holster", 0.25f, false)};
        Frames(1);
    }

    // Kept out of SetUp because Init checks the entries and hands the item clips to the player, so
    // a test that adds entries must do so before calling it.
    void Init() {
        sequencer.Init(ItemPlayer(), hands, legs,
                       rig->GetTransform().Find("Grips")->GetGameObject().GetComponent<MonoRigProvider>());
    }
    Anim::LegacyAnimation* ItemPlayer() const {
        return rig->GetTransform().Find("ItemHolder")->GetGameObject().GetComponent<Anim::LegacyAnimation>();
    }
    float GripWeight(const std::string& path) const {
        return rig->GetTransform().Find(path)->GetGameObject().GetComponent<Rigging::Rig>()->Weight();
    }
    /// The sequencer's late update followed by a frame, as the held item runs it.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The sequencer runs before the animators advance, so a state started in this step has
            // already moved on by one step when Step returns.
            sequencer.Update(DT);
            Frames(1);
        }
    }
    /// The hands state being faded to, or else the one playing.
    std::string HandsState() const {
        // During a fade the target state counts, so a newly started entry shows at once and not
        // only when the fade is over. State info carries only hashes, hence the search through the
        // names.
        const int hash = hands->IsInTransition(0) ? hands->GetNextAnimatorStateInfo(0).ShortNameHash
                                                  : hands->GetCurrentAnimatorStateInfo(0).ShortNameHash;
        for (const auto& name : HAND_STATES)
            if (Anim::StringToHash(name) == hash) return name;
        return "?";
    }
    // The current entry is null before Init and after Stop, and reads as "none" then.
    std::string CurrentKey() const {
        return sequencer.CurrentHandAnimation() ? sequencer.CurrentHandAnimation()->Key : "none";
    }

    ContentFixtures::TempContent content;
    GameObject* rig = nullptr;
    Animator* hands = nullptr;
    Animator* legs = nullptr;
    // A plain member and not a component, so nothing updates it except Step.
    ItemAnimationBehaviour sequencer;
};

TEST_F(ItemAnimationBehaviourTest, InitStartsIdleAndGivesTheItemClipsToTheItemPlayer) {
    Step(1);
    EXPECT_FALSE(sequencer.IsInited());
    EXPECT_EQ(sequencer.CurrentHandAnimation(), nullptr) << "nothing plays before Init";
    Init();
    ASSERT_TRUE(sequencer.IsInited());
    EXPECT_TRUE(sequencer.IsPlaying());
    // Init starts the sequencer, but the idle entry is checked only after the first update, when
    // it has become current.
    Step(1);
    EXPECT_EQ(CurrentKey(), "isIdling");
    EXPECT_EQ(HandsState(), "isIdling");
    ASSERT_NE(sequencer.CurrentHandAnimation(), nullptr);
    EXPECT_EQ(sequencer.CurrentHandAnimation()->HashedKey, Anim::StringToHash("isIdling"));

    // Item and hands entries run on separate tracks, each with its own current and next entry, so
    // Aim can start while idle goes on.
    sequencer.PlayAnim("Aim");
    Step(1);
    ASSERT_NE(sequencer.CurrentItemAnimation(), nullptr);
    EXPECT_EQ(sequencer.CurrentItemAnimation()->Key, "Aim");
    EXPECT_TRUE(ItemPlayer()->IsPlaying("Aim")) << "the clip plays under its key";
    EXPECT_EQ(CurrentKey(), "isIdling") << "an item entry leaves the hands alone";
}

TEST_F(ItemAnimationBehaviourTest, AnUnknownIdChangesNothingButThePlayingFlag) {
    Init();
    Step(2);
    // Stopping first clears both tracks, so an entry that shows up later could only come from the
    // unknown id.
    sequencer.Stop();
    sequencer.PlayAnim("Missing");
    EXPECT_TRUE(sequencer.IsPlaying());
    EXPECT_EQ(sequencer.NextHandAnimation(), nullptr);
    EXPECT_EQ(sequencer.NextItemAnimation(), nullptr);
    // Setting the flag again doesn't bring idle back: with no entry found, the hands track stays
    // empty over several updates.
    Step(4);
    EXPECT_EQ(sequencer.CurrentHandAnimation(), nullptr);
}

TEST_F(ItemAnimationBehaviourTest, QueueingThePlayingHandsEntryRestartsItInsteadOfFading) {
    Init();
    Step(2);
    sequencer.PlayAnim("Shoot");
    // Nine steps are 0.5625 s, so the entry is free to be replaced and the restart below isn't
    // delayed by its exit time.
    Step(9); // past the fade and Shoot's 0.5 s exit time
    ASSERT_EQ(HandsState(), "Shoot");
    ASSERT_FALSE(hands->IsInTransition(0));
    ASSERT_GT(hands->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.4f);

    sequencer.PlayAnim("Shoot");
    Step(1);
    EXPECT_FALSE(hands->IsInTransition(0)) << "the same state is not faded to";
    // After one step of 0.0625 s a one-second clip stands at 0.0625, which shows that the restart
    // happened in this very step.
    EXPECT_FLOAT_EQ(hands->GetCurrentAnimatorStateInfo(0).NormalizedTime, DT) << "it restarted from its beginning";
    // The full 0.5 s is left although a step has passed: the step that starts an entry doesn't
    // count against its exit time.
    EXPECT_FLOAT_EQ(sequencer.CurrentHandAnimation()->CurrentExitTime, 0.5f) << "its exit time starts again";

    // Eight steps use up the renewed 0.5 s, so Reload starts on the next step without waiting.
    Step(8);
    sequencer.PlayAnim("Reload");
    Step(1);
    EXPECT_TRUE(hands->IsInTransition(0)) << "another state is faded to";
    EXPECT_EQ(HandsState(), "Reload");
}

struct ReturnCase {
    const char* Name;
    std::vector<const char*> Queue; // queued two frames apart, so each comes while the one before holds
    std::vector<std::string> Plays; // the hands entries that follow one another from the start
};
void PrintTo(const ReturnCase& c, std::ostream* out) { *out << c.Name; }

class ReturnToIdle : public ItemAnimationBehaviourTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnToIdle, PlaysTheExpectedEntriesAndSettles) {
    Init();
    std::vector<std::string> plays;
    auto record = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(1);
            // Repeats are collapsed, so an entry that is replayed over itself appears once in the
            // list.
            if (plays.empty() || plays.back() != CurrentKey()) plays.push_back(CurrentKey());
        }
    };
    record(2);
    for (const char* key : GetParam().Queue) {
        sequencer.PlayAnim(key);
        record(2);
    }
    // Sixty steps are 3.75 s, enough for the half-second entries to run out and for a return to
    // happen, yet well short of running's 10 s.
    record(60);
    EXPECT_EQ(plays, GetParam().Plays);
    EXPECT_EQ(HandsState(), GetParam().Plays.back());
    EXPECT_EQ(sequencer.NextHandAnimation(), nullptr) << "nothing more is queued";
}

// A returning entry goes back to the one before it unless that one returns as well. Reload after
// running returns to running. After Reload, Reload or Reload, Inspect, the entry before is itself
// a returning one, so going back would bounce between them, and idle is chosen. Shoot has no
// return flag and stays current after its exit time.
INSTANTIATE_TEST_SUITE_P(
    Sequencer, ReturnToIdle,
    ::testing::Values(ReturnCase{"ReturnsToTheEntryBeforeIt",
                                 {"isRunning", "Reload"},
                                 {"isIdling", "isRunning", "Reload", "isRunning"}},
                      ReturnCase{"ReturnsToIdleWhenReplayedOverItself",
                                 {"isRunning", "Reload", "Reload"},
                                 {"isIdling", "isRunning", "Reload", "isIdling"}},
                      ReturnCase{"TwoDifferentOnesBackToBackEndInIdle",
                                 {"isRunning", "Reload", "Inspect"},
                                 {"isIdling", "isRunning", "Reload", "Inspect", "isIdling"}},
                      ReturnCase{"AnEntryWithoutItStays", {"isRunning", "Shoot"}, {"isIdling", "isRunning", "Shoot"}}),
    [](const ::testing::TestParamInfo<ReturnCase>& paramInfo) { return std::string(paramInfo.param.Name); });

struct CancelCase {
    const char* Name;
    const char* Current;
    // Steps counted from the moment Hit1 is queued, including the one in which it becomes current.
    int FramesBeforeQueuedPlays;
};
void PrintTo(const CancelCase& c, std::ostream* out) { *out << c.Name; }

class Cancelling : public ItemAnimationBehaviourTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(Cancelling, AQueuedEntryWaitsForTheExitTimeUnlessTheCurrentOneCanCancel) {
    Init();
    Step(2);
    sequencer.PlayAnim(GetParam().Current);
    // This step makes the entry current and leaves its exit time untouched, so the count below
    // starts with the full time.
    Step(1);
    ASSERT_EQ(CurrentKey(), GetParam().Current);
    sequencer.PlayAnim("Hit1");
    int frames = 0;
    // The bound turns an entry that never gives way into a failed comparison and not an endless
    // loop.
    while (CurrentKey() != "Hit1" && frames < 100) {
        Step(1);
        ++frames;
    }
    EXPECT_EQ(frames, GetParam().FramesBeforeQueuedPlays);
}

// Running gives way on the next step however much time it has left. Shoot holds for 0.5 / 0.0625 =
// 8 steps, and Hit1 takes over on the eighth.
INSTANTIATE_TEST_SUITE_P(Sequencer, Cancelling,
                         ::testing::Values(CancelCase{"CanCancelWithTenSecondsLeft", "isRunning", 1},
                                           CancelCase{"HoldsItsHalfSecond", "Shoot", 8}),
                         [](const ::testing::TestParamInfo<CancelCase>& paramInfo) {
                             return std::string(paramInfo.param.Name);
                         });

TEST_F(ItemAnimationBehaviourTest, ItemEntriesHoldTheGripsExactlyWhenTheyEnableIKAndHandsEntriesLetGo) {
    Init();
    Step(2);
    sequencer.PlayAnim("Aim");
    // Three steps cover the start of the entry and the rigs' tween of a single step.
    Step(3);
    EXPECT_FLOAT_EQ(GripWeight("Rigs/First"), 1);
    EXPECT_FLOAT_EQ(GripWeight("Rigs/Second"), 1);
    sequencer.PlayAnim("Shoot");
    Step(3);
    EXPECT_FLOAT_EQ(GripWeight("Rigs/First"), 0) << "a hands entry lets go of the grips";
    sequencer.PlayAnim("Aim");
    // Six steps also outlast Aim's exit time of 0.25 s, or four steps, so Holster doesn't have to
    // wait when it is queued next.
    Step(6);
    ASSERT_FLOAT_EQ(GripWeight("Rigs/First"), 1);
    // Holster is an item entry without IK, so it must release both grips by itself, with no hands
    // entry involved.
    sequencer.PlayAnim("Holster");
    Step(3);
    EXPECT_TRUE(ItemPlayer()->IsPlaying("Holster"));
    EXPECT_FALSE(ItemPlayer()->IsPlaying("Aim")) << "one item clip at a time";
    EXPECT_FLOAT_EQ(GripWeight("Rigs/First"), 0);
    EXPECT_FLOAT_EQ(GripWeight("Rigs/Second"), 0);
}

TEST_F(ItemAnimationBehaviourTest, PlayAnimAsyncAnswersWithTheEventOfTheHandsOrElseTheLegs) {
    Init();
    Step(2);
    struct Case {
        const char* Key;
        const char* Event;
    };
    // The event is looked for on the hands first and then on the legs: "Punch1" comes from the
    // hands' Hit1 state, "FPVKick" only from the legs' LegAttack state.
    for (const Case& c : {Case{"Hit1", "Punch1"}, Case{"LegAttack", "FPVKick"}}) {
        auto wait = sequencer.PlayAnimAsync(c.Key, c.Event);
        int frames = 0;
        while (!wait.IsCompleted() && frames < 100) {
            Step(1);
            ++frames;
        }
        ASSERT_TRUE(wait.IsCompletedSuccessfully()) << c.Key;
        EXPECT_EQ(wait.Result(), ItemAnimationBehaviour::TriggerResult(true, std::string(c.Event))) << c.Key;
        // The trigger sits at half of a one-second clip, about 8 steps in, while the exit time
        // would take 16. Finishing below 16 shows that the event ended the wait and not the
        // timeout.
        EXPECT_LT(frames, 16) << c.Key << ": the event at half the clip comes before the 1 s exit time";
        // Twenty steps are 1.25 s, past the 1 s exit time, so the next key in the loop starts
        // without waiting for this one.
        Step(20);
    }
    // LegAttack was the last key of the loop. The legs don't return to idle by themselves, so they
    // are still in that state.
    EXPECT_EQ(legs->GetCurrentAnimatorStateInfo(0).ShortNameHash, Anim::StringToHash("LegAttack"))
        << "the legs follow the hands entries they have a state for";
}

struct TimeoutCase {
    const char* Name;
    const char* Key;
    // The step on which the wait must end; one step earlier it must still be pending.
    int Frames; // of DT
};
void PrintTo(const TimeoutCase& c, std::ostream* out) { *out << c.Name; }

class EventTimeout : public ItemAnimationBehaviourTest, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(EventTimeout, PlayAnimAsyncGivesUpAtTheExitTime) {
    Init();
    Step(2);
    // "Punch1" is an event the hands have, through Hit1, but neither key raises it. An event that
    // no animator has would be answered immediately and never reach the timeout.
    auto wait = sequencer.PlayAnimAsync(GetParam().Key, "Punch1");
    Step(GetParam().Frames - 1);
    EXPECT_FALSE(wait.IsCompleted());
    Step(1);
    ASSERT_TRUE(wait.IsCompletedSuccessfully());
    // Running out of time is a normal result of false with no event name, not a failed or
    // cancelled task.
    EXPECT_EQ(wait.Result(), ItemAnimationBehaviour::TriggerResult(false, std::nullopt));
}

// Shoot is a hands entry, so its own 0.5 s is the limit: 8 steps. Aim has no hands entry, so its
// 0.25 s isn't used and the wait lasts 3 s, which is 3 / 0.0625 = 48 steps.
INSTANTIATE_TEST_SUITE_P(Sequencer, EventTimeout,
                         ::testing::Values(TimeoutCase{"OfTheHandsEntry", "Shoot", 8},
                                           TimeoutCase{"OfThreeSecondsWithoutOne", "Aim", 48}),
                         [](const ::testing::TestParamInfo<TimeoutCase>& paramInfo) {
                             return std::string(paramInfo.param.Name);
                         });

TEST_F(ItemAnimationBehaviourTest, PlayAnimAsyncWithAnEventNeitherAnimatorHasAnswersAtOnce) {
    Init();
    auto wait = sequencer.PlayAnimAsync("Shoot", "Reloaded");
    // No step has run since the call, so the answer can't depend on an update.
    ASSERT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_FALSE(wait.Result().first);
    EXPECT_EQ(sequencer.NextHandAnimation()->Key, "Shoot") << "the entry is still queued";
}

TEST_F(ItemAnimationBehaviourTest, DisposeCancelsAPendingWait) {
    Init();
    Step(2);
    auto wait = sequencer.PlayAnimAsync("Hit1", "Punch1");
    // Two steps are well before the event at half a second, so the wait is still pending when the
    // sequencer is disposed.
    Step(2);
    sequencer.Dispose();
    // Cancelled, and so distinguishable from a timeout, which completes with false.
    EXPECT_TRUE(wait.IsCanceled());
}

TEST_F(ItemAnimationBehaviourTest, StopResetsTheHolderPlaysEmptyAndForgetsTheEntries) {
    Init();
    Step(2);
    // Aim and Shoot go to different tracks, so a single step makes both current and Stop has to
    // clear two entries.
    sequencer.PlayAnim("Aim");
    sequencer.PlayAnim("Shoot");
    Step(1);
    Transform& holder = ItemPlayer()->GetTransform();
    // Moves the holder away from its rest pose so that the reset in Stop can be observed.
    holder.SetLocalPosition(Vector3(0.1f, -0.2f, 0.3f));
    holder.SetLocalRotation(Math::Euler(10, 20, 30));
    // Shoot still has its exit time to run, so Reload is waiting when Stop is called and has to be
    // dropped with the rest.
    sequencer.PlayAnim("Reload");

    sequencer.Stop();
    EXPECT_FALSE(ItemPlayer()->IsPlaying());
    EXPECT_EQ(holder.LocalPosition(), Vector3(0));
    EXPECT_EQ(holder.LocalRotation(), Math::Identity());
    EXPECT_FALSE(sequencer.IsPlaying());
    EXPECT_EQ(sequencer.CurrentHandAnimation(), nullptr);
    EXPECT_EQ(sequencer.NextHandAnimation(), nullptr);
    EXPECT_EQ(sequencer.CurrentItemAnimation(), nullptr);
    EXPECT_EQ(sequencer.NextItemAnimation(), nullptr);
    Step(3);
    // "Empty" is played on the animator without an entry behind it, which is why the current entry
    // stays null while this state shows.
    EXPECT_EQ(HandsState(), "Empty");
    EXPECT_EQ(sequencer.CurrentHandAnimation(), nullptr) << "the dropped Reload never plays";

    // Init isn't needed again after Stop; queueing an entry is enough to start the sequencer.
    sequencer.PlayAnim("Shoot");
    Step(1);
    EXPECT_EQ(CurrentKey(), "Shoot") << "with nothing current, a queued entry plays at once";
}

TEST_F(ItemAnimationBehaviourTest, EntriesThatBreakTheContentRulesAreLoggedOnceAndDoNothing) {
    AnimationBehaviour unknown = Hands("Odd", 1);
    // A number outside the enum, as content with a wrong value could supply.
    unknown.AnimatorType = static_cast<AnimatorSelect>(7);
    // Its exit time of 2 differs from the first Shoot's 0.5, so the test can tell which of the two
    // is in use.
    AnimationBehaviour secondShoot = Hands("Shoot", 2);
    sequencer.Behaviours.push_back(Hands("Jam", 0));
    sequencer.Behaviours.push_back(unknown);
    sequencer.Behaviours.push_back(secondShoot);
    sequencer.Behaviours.push_back(Item("Shoot", 0.25f, false)); // the same key on the other animator is fine
    Init();
    // One error for each of the three broken entries; the item entry named Shoot adds none,
    // because keys have to be unique only per animator.
    EXPECT_EQ(testLog.Count(LogLevel::Error), 3);
    EXPECT_TRUE(testLog.Contains("\"Jam\": ExitTime must be above 0", LogLevel::Error));
    EXPECT_TRUE(testLog.Contains("\"Odd\": unknown AnimatorType 7", LogLevel::Error));
    EXPECT_TRUE(testLog.Contains("\"Shoot\": the key is used twice", LogLevel::Error));

    Step(2);
    for (const char* key : {"Jam", "Odd"}) {
        sequencer.PlayAnim(key);
        Step(2);
        // The rejected entries are ignored when asked for, so the playing idle isn't disturbed.
        EXPECT_EQ(CurrentKey(), "isIdling") << key;
    }
    // One call queues the entries of both animators that share the key, so the hands and the item
    // start together.
    sequencer.PlayAnim("Shoot");
    Step(1);
    ASSERT_EQ(CurrentKey(), "Shoot");
    EXPECT_FLOAT_EQ(sequencer.CurrentHandAnimation()->ExitTime, 0.5f) << "the first Shoot entry holds";
    ASSERT_NE(sequencer.CurrentItemAnimation(), nullptr);
    EXPECT_EQ(sequencer.CurrentItemAnimation()->Key, "Shoot");
    Step(20);
    EXPECT_EQ(testLog.Count(LogLevel::Error), 3) << "nothing more is logged at run time";
}

// ---- content rules at load ------------------------------------------------------------------------------

/// Reads fields as the loader does, answering every asset with a clip.
class ClipReader final : public ILoadContext {
public:
    void ResolveReference(const std::string& path, const std::type_info&, std::function<bool(Object*)>) override {
        // No case needs a reference or a template, so either request is recorded as an error and
        // breaks the expected count.
        Errors.push_back("unexpected reference " + path);
    }
    GameObject* LoadTemplate(const std::string& path) override {
        Errors.push_back("unexpected template " + path);
        return nullptr;
    }
    // Answers each path with a clip, so an entry can only lack one by not naming it.
    std::shared_ptr<Asset> LoadAsset(const std::string& path) override { return Clip(path, 1, false); }
    void Error(const std::string& message) override {
        std::string path;
        // Each field is followed by a dot, and a space comes before the message. That is why the
        // expected texts read like "Behaviours.[1].ExitTime. must be above 0".
        for (const auto& field : _fields) path += field + ".";
        Errors.push_back(path + " " + message);
    }
    void PushField(const std::string& name) override { _fields.push_back(name); }
    void PopField() override { _fields.pop_back(); }
    Object* ComponentOf(GameObject*, const std::type_info&, const std::function<bool(Object*)>&) override {
        return nullptr;
    }

    std::vector<std::string> Errors;

private:
    // Stack of the fields being read, outermost first. Error joins it into the path, so each push
    // needs its matching pop.
    std::vector<std::string> _fields;
};

struct ContentCase {
    const char* Name;
    const char* Entries;
    std::vector<std::string> Errors; // each a substring of one reported error, in order
};
void PrintTo(const ContentCase& c, std::ostream* out) { *out << c.Name; }

class EntryRules : public AnimatorGlueTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(EntryRules, AreReportedAtLoadWithTheField) {
    ClipReader reader;
    ItemAnimationBehaviour read;
    // Reads the entries without calling Init, so only the rules applied while loading are tested
    // here.
    FieldTraits<ItemAnimationBehaviour>::Read(
        read, Json::parse(std::string(R"({"Behaviours": )") + GetParam().Entries + "}"), reader);
    // The sizes must match before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(reader.Errors.size(), GetParam().Errors.size()) << ::testing::PrintToString(reader.Errors);
    for (std::size_t i = 0; i < reader.Errors.size(); ++i)
        EXPECT_THAT(reader.Errors[i], HasSubstr(GetParam().Errors[i]));
}

// AnimatorType may be a number or a name, and each form has its own message for an unknown value.
// A missing ExitTime reads as 0 and breaks the same rule as an explicit 0. The duplicate is
// reported at the later entry, index 2, and names the first holder of the key, index 0.
INSTANTIATE_TEST_SUITE_P(
    Content, EntryRules,
    ::testing::Values(
        ContentCase{
            "ValidEntries",
            R"([{"Key": "Shoot", "ExitTime": 0.5}, {"Key": "Shoot", "ExitTime": 0.5, "AnimatorType": "ItemAnimator", "Clip": "anim/clips/Shoot"},
                        {"Key": "isIdling", "ExitTime": 0.1, "AnimatorType": 0, "CanCancel": true}])",
            {}},
        ContentCase{"ExitTimeZero",
                    R"([{"Key": "Shoot", "ExitTime": 0.5}, {"Key": "Jam", "ExitTime": 0}])",
                    {"Behaviours.[1].ExitTime. must be above 0"}},
        ContentCase{"ExitTimeMissing", R"([{"Key": "Jam"}])", {"Behaviours.[0].ExitTime. must be above 0"}},
        ContentCase{
            "DuplicateKeyForOneAnimator",
            R"([{"Key": "Shoot", "ExitTime": 0.5}, {"Key": "Hit1", "ExitTime": 0.5}, {"Key": "Shoot", "ExitTime": 1}])",
            {"Behaviours.[2].Key. \"Shoot\" is already the key of Behaviours[0] for the same animator"}},
        ContentCase{"UnknownAnimatorNumber",
                    R"([{"Key": "Shoot", "ExitTime": 0.5, "AnimatorType": 2}])",
                    {"Behaviours.[0].AnimatorType. unknown animator 2"}},
        ContentCase{"UnknownAnimatorName",
                    R"([{"Key": "Shoot", "ExitTime": 0.5, "AnimatorType": "Legs"}])",
                    {"Behaviours.[0].AnimatorType. unknown value \"Legs\""}},
        ContentCase{"ItemEntryWithoutClip",
                    R"([{"Key": "Aim", "ExitTime": 0.5, "AnimatorType": "ItemAnimator"}])",
                    {"Behaviours.[0].Clip. an ItemAnimator entry needs a clip"}}),
    [](const ::testing::TestParamInfo<ContentCase>& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(ItemAnimationBehaviourTest, AnItemTemplateWithBrokenEntriesIsReportedWithItsFileAndField) {
    // Two faults in one template: entry 1 has an exit time of 0 and entry 2 repeats the key of
    // entry 0. Both must be reported, so reading goes on after the first error.
    content.Write("templates/BadGun", R"({"name": "BadGun", "components": [{"type": "ItemContext", "fields": {
        "_animationBehaviour": {"Behaviours": [{"Key": "Shoot", "ExitTime": 0.5}, {"Key": "Jam", "ExitTime": 0},
                                               {"Key": "Shoot", "ExitTime": 1}]}}}]})");
    Content::ContentLoader::LoadTemplate("templates/BadGun");
    const auto& errors = Content::ContentLoader::LastErrors();
    // Fatal on a mismatch, because the checks below index both errors directly.
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    for (const auto& e : errors) EXPECT_THAT(e, HasSubstr(content.File("templates/BadGun"))) << e;
    // The errors come in entry order, the exit time of entry 1 before the repeated key of entry 2.
    EXPECT_THAT(errors[0], HasSubstr("_animationBehaviour"));
    EXPECT_THAT(errors[0], HasSubstr("ExitTime"));
    EXPECT_THAT(errors[1], HasSubstr("Key"));
    EXPECT_THAT(errors[1], HasSubstr("Behaviours[0]"));
}

} // namespace
