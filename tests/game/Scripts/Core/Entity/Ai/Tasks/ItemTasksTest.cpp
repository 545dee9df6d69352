// The AI's item tasks: choosing an item of the blackboard list, using it for the right time, and
// measuring the distance against its range. Items are ScriptedItem stand-ins that record their calls.
#include "TaskFixture.h"

#include "Scripts/Core/Entity/Ai/AiItem/Data/AiItemData.h"
#include "Scripts/Core/Entity/Ai/AiItem/IAiItem.h"

#include "engine/core/Random.h"

#include <set>
#include <vector>

namespace {

using namespace TaskFixture;
using Bt::Status;
using Core::Entity::Ai::AiItem::AiItemList;
using Core::Entity::Ai::AiItem::IAiItem;
using Core::Entity::Ai::AiItem::Data::AiItemDataAsset;
using Core::Entity::Ai::AiItem::Data::IAiItemData;

/// An item whose priority, range and self-ending the test sets; a self-ending one ends its use when told.
class ScriptedItem : public IAiItem {
public:
    // The settings go into a real data asset, and the range and duration getters read them back
    // from there, so tasks get the same numbers from the item and from its data.
    ScriptedItem(std::uint32_t uid, float priority, bool selfEnd = false, float duration = 1)
        : Uid(uid), Priority(priority), _data(std::make_shared<AiItemDataAsset>()) {
        _data->_selfEnd = selfEnd;
        _data->_useItemDuration = duration;
        // The same for every item; the distance written by the selection and the range condition
        // are both checked against this 5.
        _data->_attackRange = 5;
    }
    std::uint32_t ItemUid() const override { return Uid; }
    bool InUse() const override { return Using; }
    float UseRange() const override { return _data->AttackRange(); }
    float UseActionDuration() const override { return _data->UseItemDuration(); }
    // Returns a reference, so the pointer of interface type has to be a member. Converting _data
    // in the return statement would hand out a reference to a temporary.
    const std::shared_ptr<IAiItemData>& AiItemData() const override { return _asInterface; }
    void Use(const std::shared_ptr<IAiTarget>& target) override {
        Using = true;
        UsedOn = target;
        ++Uses;
    }
    void Tick(float dt) override { Ticked += dt; }
    float GetPriority(const std::shared_ptr<IAiTarget>&) override { return Priority; }
    bool IsValidItem(const std::shared_ptr<IAiTarget>&) override { return true; }
    void OnAnimEvent(const std::string&) override {}
    // Counts calls whatever the success flag says, which lets a test tell an end requested by the
    // action from one where it cleared Using itself.
    void EndUse(bool success) override {
        Using = false;
        ++Ends;
    }
    void Disable() override {}
    void Dispose() override {}

    std::uint32_t Uid;
    float Priority;
    // What InUse reports. A test sets it to false from outside to play an item that finishes by
    // itself.
    bool Using = false;
    std::shared_ptr<IAiTarget> UsedOn;
    int Uses = 0;
    int Ends = 0;
    float Ticked = 0;

private:
    std::shared_ptr<AiItemDataAsset> _data;
    // Declared after _data because members are initialised in order of declaration, and this one
    // copies _data. Both then own the same asset, so what the constructor's body sets is visible
    // through the interface too.
    std::shared_ptr<IAiItemData> _asInterface = _data;
};

constexpr const char* ITEM_VARS =
    R"([{"name": "AiTarget", "type": "IAiTarget"}, {"name": "Items", "type": "AiItemList"},
    {"name": "Selected", "type": "IAiItem"}, {"name": "Distance", "type": "float"}])";
constexpr const char* PRIORITY_SELECT = R"({"task": "PrioritySelectItemAction", "params": {"AiItems": {"bb": "Items"},
    "SelectedAiItem": {"bb": "Selected"}, "SelectedTarget": {"bb": "AiTarget"}, "ItemDistance": {"bb": "Distance"}}})";
constexpr const char* USE = R"({"task": "UseAiItemAction", "params": {"SelectedItem": {"bb": "Selected"},
    "AiTarget": {"bb": "AiTarget"}}})";

class ItemTasksTest : public TaskTest {
protected:
    // The list is a shared pointer to a vector, so the blackboard and a test that keeps the
    // pointer look at the same elements.
    AiItemList List(std::vector<std::shared_ptr<IAiItem>> items) {
        return std::make_shared<std::vector<std::shared_ptr<IAiItem>>>(std::move(items));
    }
    // 0 stands for an empty selection, so items in these tests take uids from 1 upwards.
    std::uint32_t SelectedUid() const {
        auto item = Get<std::shared_ptr<IAiItem>>("Selected");
        return item ? item->ItemUid() : 0;
    }
};

TEST_F(ItemTasksTest, PrioritySelectTakesTheHighestAndWritesItsRange) {
    Run(PRIORITY_SELECT, ITEM_VARS);
    // The highest priority sits in the middle, so a task that simply took the first or the last
    // item would fail.
    Set("Items", List({std::make_shared<ScriptedItem>(1, 2.0f), std::make_shared<ScriptedItem>(2, 7.0f),
                       std::make_shared<ScriptedItem>(3, -99999.0f)}));
    EXPECT_EQ(Tick(), Status::Success);
    EXPECT_EQ(SelectedUid(), 2u);
    EXPECT_FLOAT_EQ(Get<float>("Distance"), 5);
}

TEST_F(ItemTasksTest, PrioritySelectOnEqualPrioritiesPicksDifferentlyAcrossSeedsAndShufflesTheSharedList) {
    Run(PRIORITY_SELECT, ITEM_VARS);
    // The test keeps its own pointer to the list in order to see the order the task leaves behind.
    AiItemList list = List({std::make_shared<ScriptedItem>(1, 1.0f), std::make_shared<ScriptedItem>(2, 1.0f),
                            std::make_shared<ScriptedItem>(3, 1.0f)});
    Set("Items", list);
    std::set<std::uint32_t> picked;
    // Seeding before each tick makes the shuffles repeatable. One list serves all twelve ticks, so
    // each shuffle starts from the order the previous one left.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Random::Seed(seed);
        ASSERT_EQ(Tick(), Status::Success);
        picked.insert(SelectedUid());
        EXPECT_EQ(SelectedUid(), list->front()->ItemUid()) << "ties go to the first of the shuffled shared list";
    }
    // Asks only that more than one item gets picked over the twelve seeds, not that the picks are
    // evenly spread.
    EXPECT_GE(picked.size(), 2u);
}

TEST_F(ItemTasksTest, SelectingFromAMissingOrEmptyListFails) {
    for (const char* root :
         {PRIORITY_SELECT, R"({"task": "FirstSelectItemAction", "params": {"AiItems": {"bb": "Items"},
        "SelectedAiItem": {"bb": "Selected"}, "SelectedTarget": {"bb": "AiTarget"}, "ItemDistance": {"bb": "Distance"}}})"}) {
        SCOPED_TRACE(root);
        Run(root, ITEM_VARS);
        // A null list and an empty one are separate cases: the first has no vector to look into,
        // the second has one without elements. Both have to fail and leave the selection empty.
        Set<AiItemList>("Items", nullptr);
        EXPECT_EQ(Tick(), Status::Failure);
        Set("Items", List({}));
        EXPECT_EQ(Tick(), Status::Failure);
        EXPECT_EQ(SelectedUid(), 0u);
    }
}

TEST_F(ItemTasksTest, UseRunsForTheDurationUnlessTheItemEndsItselfThenEndsTheUseAndClearsTheSelection) {
    struct Case {
        const char* name;
        bool selfEnd;
        int framesBeforeItemEnds; ///< -1: the item never ends its use by itself
        int expectedFrames;       ///< ticks until the action succeeds (0.125 s each, duration 0.5 s)
    };
    // The duration of 0.5 s is four steps of 0.125 s, and the timed item succeeds on tick 5. The
    // self-ending item is still in use at that point and goes on until its use stops before the
    // tenth tick. The last item stops before the third tick, so the action succeeds there without
    // waiting for the duration. Steps of 0.125 add up exactly in floating point, which keeps these
    // counts stable.
    const Case cases[] = {
        {"timed item ends at its duration", false, -1, 5},
        {"self-ending item outlasts the duration", true, 9, 10},
        {"timed item that ends early", false, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(USE, ITEM_VARS);
        auto item = std::make_shared<ScriptedItem>(4, 0, c.selfEnd, 0.5f);
        auto target = TargetAt({1, 0, 1});
        // Converted to the interface pointer first, so that the value has the type the variable is
        // declared with.
        Set("AiTarget", std::shared_ptr<IAiTarget>(target));
        Set<std::shared_ptr<IAiItem>>("Selected", item);
        int frames = 0;
        Status status = Status::Running;
        // The cap of 50 keeps an action that does not finish from hanging the test; the status is
        // then still Running and the check below fails.
        while (status == Status::Running && frames < 50) {
            // Cleared before the tick, so with 2 the action finds the item unused on its third
            // tick. -1 matches no frame, since the count starts at 0.
            if (frames == c.framesBeforeItemEnds) item->Using = false;
            status = Tick(0.125f);
            ++frames;
        }
        EXPECT_EQ(status, Status::Success);
        EXPECT_EQ(frames, c.expectedFrames);
        EXPECT_EQ(item->Uses, 1);
        EXPECT_EQ(item->UsedOn, target);
        // Clearing Using above does not go through EndUse, so this one call comes from the action,
        // even when the item had already finished.
        EXPECT_EQ(item->Ends, 1) << "the stop ends the item's use";
        EXPECT_EQ(SelectedUid(), 0u) << "the selection is cleared";
    }
}

TEST_F(ItemTasksTest, UseWithoutASelectedItemFails) {
    // Selected is declared but left unset, so the action has nothing to use.
    Run(USE, ITEM_VARS);
    EXPECT_EQ(Tick(), Status::Failure);
}

TEST_F(ItemTasksTest, TheItemDistanceConditionComparesAgainstTheItemsRange) {
    Run(R"({"task": "AiTargetInItemDistance", "params": {"AiTarget": {"bb": "AiTarget"}, "AiItem": {"bb": "Selected"},
        "checkType": "LessOrEqualTo"}})",
        ITEM_VARS);
    Set<std::shared_ptr<IAiItem>>("Selected", std::make_shared<ScriptedItem>(5, 0));
    struct Case {
        float distance;
        Status expected;
    };
    // The item's range is 5 and the check is LessOrEqualTo, so 4 and exactly 5 pass while 5.5 does
    // not.
    for (const Case c : {Case{4.0f, Status::Success}, Case{5.0f, Status::Success}, Case{5.5f, Status::Failure}}) {
        Set<std::shared_ptr<IAiTarget>>("AiTarget", TargetAt({c.distance, 0, 0}));
        EXPECT_EQ(Tick(), c.expected) << c.distance;
    }
    // The item is still selected here, so the failure comes from the empty target alone.
    Set<std::shared_ptr<IAiTarget>>("AiTarget", nullptr);
    EXPECT_EQ(Tick(), Status::Failure) << "an empty target variable is no target in range";
}

} // namespace
