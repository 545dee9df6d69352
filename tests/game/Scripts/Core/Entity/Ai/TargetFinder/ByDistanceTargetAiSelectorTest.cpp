// The target selector: which candidate it writes and when, how priorities age and add up, and that
// inactive candidates are dropped and never written.
#include "Scripts/Core/Entity/Ai/TargetFinder/ByDistanceTargetAiSelector.h"

#include "engine/async/Scheduler.h"
#include "engine/bt/Blackboard.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <memory>

namespace {

using namespace Engine;
using Core::Entity::Ai::Faction;
using Core::Entity::Ai::IAiTarget;
using Core::Entity::Ai::TargetFinder::ByDistanceTargetAiSelector;

/// A scripted candidate: a point that is active until told otherwise.
class PointTarget : public IAiTarget {
public:
    // The uid stays fixed, while At and Active are public so that a test can move or switch off a
    // target the selector already holds.
    PointTarget(std::uint32_t uid, Vector3 at) : _uid(uid), At(at) {}
    bool IsActive() const override { return Active; }
    // The return type is spelled in full because this method hides the enum's name inside the
    // class. In the body, a name before :: is looked up only among namespaces and types, so
    // Faction::Heads still finds the enum.
    Core::Entity::Ai::Faction Faction() const override { return Faction::Heads; }
    // An inactive target reports the origin here while its look-at points keep At, so code that
    // reads the point without asking IsActive gets a place where the target is not.
    Vector3 MovePoint() const override { return Active ? At : Vector3(0); }
    Vector3 LookAtPoint() const override { return At; }
    Vector3 PredictedLookAtPoint() const override { return At; }
    float AgentRadius() const override { return 1; }
    float AgentHeight() const override { return 1; }
    std::uint32_t Uid() const override { return _uid; }
    Core::Entity::InteractionLogic::InteractionResultMeta
    Visit(Core::Entity::InteractionLogic::IInteractorVisiter&,
          Core::Entity::InteractionLogic::InteractionCallMeta&) override {
        return {};
    }

    std::uint32_t _uid;
    Vector3 At;
    bool Active = true;
};

class SelectorTest : public EngineTest {
protected:
    // The variable type is registered before Declare refers to it by name, and the selector gets
    // its parameter name and blackboard before a test runs the first frame.
    SelectorTest() {
        Async::Scheduler::Install();
        Bt::RegisterVariableType<std::shared_ptr<IAiTarget>>("IAiTarget");
        GameObject* ai = GameObject::Create("Ai");
        blackboard = ai->AddComponent<Bt::Blackboard>();
        blackboard->Declare("AiTarget", "IAiTarget");
        selector = ai->AddComponent<ByDistanceTargetAiSelector>();
        selector->_parameterName = "AiTarget";
        selector->_blackboard = blackboard;
    }
    std::shared_ptr<IAiTarget> Chosen() const { return blackboard->GetValue<std::shared_ptr<IAiTarget>>("AiTarget"); }
    // Returns the concrete type, not the interface, so that tests can change At and Active
    // afterwards.
    static std::shared_ptr<PointTarget> At(std::uint32_t uid, Vector3 p) {
        return std::make_shared<PointTarget>(uid, p);
    }
    // With the default step, five frames make up the half second between two recalculations.
    void Frames(int count, float step = 0.1f) {
        for (int i = 0; i < count; ++i) FrameLoop::RunFrame(step);
    }

    Bt::Blackboard* blackboard = nullptr;
    ByDistanceTargetAiSelector* selector = nullptr;
};

TEST_F(SelectorTest, TheNearestOfCandidatesFoundTogetherIsWrittenTwiceASecond) {
    auto far = At(1, {10, 0, 0});
    auto near = At(2, {3, 0, 0});
    selector->AddTarget(far);
    selector->AddTarget(near);
    Frames(1); // first frame: the selector starts its timer
    EXPECT_EQ(Chosen(), nullptr) << "nothing is written before the first half second";
    Frames(5);
    EXPECT_EQ(Chosen(), near);
    // The nearer candidate goes from distance 3 to 20, so the one at distance 10 is now the
    // closest, without either being added again.
    near->At = {20, 0, 0};
    Frames(5);
    EXPECT_EQ(Chosen(), far) << "the next recalculation follows the candidates' moves";
}

TEST_F(SelectorTest, ScoresAreStoredPriorityMinusDistanceWithTiesToTheEarlierCandidate) {
    struct Case {
        const char* Name;
        float BonusOfFar; // retaliation bonus given to the farther candidate
        bool FarWins;
    };
    // The candidates stand at distances 1 and 5. Without a bonus the scores are -1 and -5. A bonus
    // of 3.5 gives the farther one 3.5 - 5 = -1.5, which still loses to -1, and 4.5 gives -0.5,
    // which wins. The half point on either side of the gap of 4 leaves room for the slight ageing
    // of one frame.
    for (const Case& c : {Case{"no bonus", 0, false}, Case{"bonus just short of the gap", 3.5f, false},
                          Case{"bonus beyond the gap", 4.5f, true}}) {
        ByDistanceTargetAiSelector* own = GameObject::Create("Other")->AddComponent<ByDistanceTargetAiSelector>();
        auto near = At(1, {1, 0, 0});
        auto far = At(2, {5, 0, 0});
        own->AddTarget(near);
        own->AddTargetPriority(far, c.BonusOfFar);
        own->_blackboard = blackboard;
        own->_parameterName = "AiTarget";
        // Lets the selector start before it is called directly. The whole test runs four frames,
        // 0.4 s, which is short of the half second, so selectors left from earlier cases do not
        // write to the shared variable on their own timers.
        Frames(1);
        own->RecalculateTarget();
        EXPECT_EQ(Chosen(), c.FarWins ? std::shared_ptr<IAiTarget>(far) : std::shared_ptr<IAiTarget>(near)) << c.Name;
    }

    // Both stand at distance 2 and score -2. The first one added has the larger uid, so choosing
    // the lower uid would give the wrong candidate.
    auto first = At(7, {0, 0, 2});
    auto second = At(3, {2, 0, 0});
    ByDistanceTargetAiSelector* tie = GameObject::Create("Tie")->AddComponent<ByDistanceTargetAiSelector>();
    tie->_blackboard = blackboard;
    tie->_parameterName = "AiTarget";
    tie->AddTarget(first);
    tie->AddTarget(second);
    Frames(1);
    tie->RecalculateTarget();
    EXPECT_EQ(Chosen(), first) << "equal scores go to the candidate added first, whatever the uids";
}

// No frame runs here, so ageing does not enter the sums: 2 stays 2 after the plain add, and the
// bonus makes it 2 + 1.5 = 3.5.
TEST_F(SelectorTest, AddingAPresentTargetKeepsItsPriorityAndABonusAddsToIt) {
    auto target = At(4, {0, 0, 0});
    selector->AddTargetPriority(target, 2);
    selector->AddTarget(target);
    ASSERT_EQ(selector->Targets().size(), 1u);
    EXPECT_FLOAT_EQ(selector->Targets()[0].second.CurrentPriority, 2);
    selector->AddTargetPriority(target, 1.5f);
    EXPECT_FLOAT_EQ(selector->Targets()[0].second.CurrentPriority, 3.5f);
}

TEST_F(SelectorTest, TheFirstDecayCountsFromTheFirstFrameNotFromTheClocksZero) {
    Frames(100); // ten seconds of game time before the AI appears
    ByDistanceTargetAiSelector* late = GameObject::Create("Late")->AddComponent<ByDistanceTargetAiSelector>();
    late->_blackboard = blackboard;
    late->_parameterName = "AiTarget";
    auto target = At(5, {1, 0, 0});
    late->AddTarget(target);
    Frames(1);
    late->RecalculateTarget();
    // The tolerance admits one frame of 0.1 s and a little rounding. Ageing counted from the
    // clock's zero would include the ten seconds run beforehand and fall far outside it.
    EXPECT_NEAR(late->Targets()[0].second.CurrentPriority, 0, 0.11f)
        << "a candidate found at once has been known for at most a frame";
}

TEST_F(SelectorTest, InactiveCandidatesAreDroppedAndAnEmptySetLeavesTheVariable) {
    auto held = At(9, {1, 0, 0});
    // This target is put straight into the variable and is not given to the selector, whose
    // candidate set is therefore empty at the first recalculation.
    blackboard->SetValue<std::shared_ptr<IAiTarget>>("AiTarget", held);
    Frames(1);
    selector->RecalculateTarget();
    EXPECT_EQ(Chosen(), held) << "no candidate: the variable is left as it was";

    auto dead = At(1, {1, 0, 0});
    auto alive = At(2, {30, 0, 0});
    selector->AddTarget(dead);
    selector->AddTarget(alive);
    // Switched off after being added, and at distance 1 against 30 it would win if it were still
    // scored.
    dead->Active = false;
    selector->RecalculateTarget();
    EXPECT_EQ(Chosen(), alive) << "the dead candidate is never written";
    ASSERT_EQ(selector->Targets().size(), 1u);
    // The first half of an entry is the target's uid, so 2 identifies the survivor.
    EXPECT_EQ(selector->Targets()[0].first, 2u);

    alive->Active = false;
    selector->RecalculateTarget();
    EXPECT_TRUE(selector->Targets().empty());
    // The variable may therefore hold an inactive target, and whoever reads it has to check
    // IsActive.
    EXPECT_EQ(Chosen(), alive) << "the selector never clears the variable";
}

} // namespace
