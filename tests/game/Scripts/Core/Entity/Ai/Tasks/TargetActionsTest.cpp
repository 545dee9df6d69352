// The AI's target bookkeeping actions: remembering the last seen point and clearing the target.
#include "TaskFixture.h"

namespace {

using namespace TaskFixture;
using Bt::Status;
using Core::Entity::Ai::Faction;

constexpr const char* VARS = R"([{"name": "AiTarget", "type": "IAiTarget"}, {"name": "LastSeen", "type": "Vector3"}])";

class TargetActionsTest : public TaskTest {};

TEST_F(TargetActionsTest, SaveLastSeenPointWritesTheMovePointOrZeroAndSucceeds) {
    // The tree is built once and ticked again for each case, so the action must start afresh after
    // it has succeeded.
    Run(R"({"task": "SaveLastSeenPoint", "params": {"AiTarget": {"bb": "AiTarget"}, "LastSeen": {"bb": "LastSeen"}}})",
        VARS);
    auto live = TargetAt({3, 0, 4});
    auto gone = TargetAt({5, 0, 5});
    // An inactive PointTarget returns zero from MovePoint while Point stays (5, 0, 5), so an
    // action that took the raw point would be caught.
    gone->Active = false;
    struct Case {
        const char* name;
        std::shared_ptr<IAiTarget> target;
        Vector3 expected;
    };
    const Case cases[] = {
        {"active", live, {3, 0, 4}},
        {"inactive", gone, {0, 0, 0}},
        {"empty variable", nullptr, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value that no case expects is written first, so the zero results prove that the action
        // wrote the variable and did not just leave it alone.
        Set("LastSeen", Vector3(9, 9, 9));
        Set("AiTarget", c.target);
        EXPECT_EQ(Tick(), Status::Success);
        EXPECT_EQ(Get<Vector3>("LastSeen"), c.expected);
    }
}

TEST_F(TargetActionsTest, ClearTargetFailsAlwaysAndKeepsOnlyATargetOfExactlyTheKeptFaction) {
    struct Case {
        const char* name;
        bool dontClear;
        Faction kept;
        Faction targetFaction;
        bool cleared;
    };
    // In the last row the kept faction is All and the target's is Heads. A test for common bits
    // would keep that target, while a test for equality clears it.
    const Case cases[] = {
        {"plain clear", false, Faction::Heads, Faction::Heads, true},
        {"kept faction", true, Faction::Heads, Faction::Heads, false},
        {"other faction", true, Faction::Heads, Faction::Shooter, true},
        {"a shared flag is not equality", true, Faction::All, Faction::Heads, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new tree because the flag and faction are part of its JSON. The
        // blackboard stays on the agent between cases, so the target is set again below. The
        // faction text knows just Heads and All; another kept faction needs its own branch here.
        Run(std::string(
                R"({"task": "AiClearTargetAction", "params": {"AiTarget": {"bb": "AiTarget"}, "DontClearTarget": )") +
                (c.dontClear ? "true" : "false") + R"(, "TargetFaction": ")" +
                (c.kept == Faction::Heads ? "Heads" : "All") + R"("}})",
            VARS);
        auto target = std::make_shared<PointTarget>(Vector3(1, 0, 0), c.targetFaction);
        Set<std::shared_ptr<IAiTarget>>("AiTarget", target);
        EXPECT_EQ(Tick(), Status::Failure) << "the clear reports failure also when it cleared";
        // The status is Failure in every case, so the variable itself is what tells a cleared
        // target from a kept one.
        EXPECT_EQ(Get<std::shared_ptr<IAiTarget>>("AiTarget") == nullptr, c.cleared);
    }
}

} // namespace
