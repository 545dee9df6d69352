// Balance: keeping a pinned stand, losing balance to a hard push, getting up again, and dead bodies.
#include "RagdollFixture.h"

#include "engine/ragdoll/BalanceBehaviour.h"
#include "engine/rx/IDisposable.h"

#include <vector>

namespace RagdollTests {
namespace {

// Adds the balance component to the standing ragdoll and counts its three events, so tests can
// check how often each was raised as well as the state.
class BalanceBehaviourTest : public RagdollTest {
protected:
    void SetUp() override {
        RagdollTest::SetUp();
        // Needs the base SetUp to have run, because it attaches to the root object built there.
        Balance = Human.Root->AddComponent<BalanceBehaviour>();
        _subs.push_back(Balance->OnLoseBalance().Subscribe([this](Rx::Unit) { ++Lost; }));
        _subs.push_back(Balance->OnGetUpProne().Subscribe([this](Rx::Unit) { ++Prone; }));
        _subs.push_back(Balance->OnGetUpSupine().Subscribe([this](Rx::Unit) { ++Supine; }));
    }
    void TearDown() override {
        // The handlers capture this fixture, so they are disposed before the base tears the scene
        // down.
        for (auto& s : _subs) s->Dispose();
        RagdollTest::TearDown();
    }
    /// A hard shove on the chest, from behind (+Z) or the front.
    void Push(float zImpulse) { Body(B::SPINE)->AddForce({0, 0, zImpulse}, Physics::ForceMode::Impulse); }
    /// Simulates until the state is reached or `seconds` pass; returns whether it was reached.
    bool SimulateUntil(BalanceState state, float seconds) {
        // The state is read before each step, so one already held costs no simulated time; the
        // return line reads it once more after the last step.
        for (float t = 0; t < seconds; t += Time::FixedDeltaTime()) {
            if (Balance->State() == state) return true;
            Simulate(Time::FixedDeltaTime());
        }
        return Balance->State() == state;
    }

    BalanceBehaviour* Balance = nullptr;
    int Lost = 0, Prone = 0, Supine = 0;

private:
    std::vector<Rx::DisposablePtr> _subs;
};

TEST_F(BalanceBehaviourTest, KeepsItsBalanceStandingForAMinute) {
    Simulate(60);
    EXPECT_EQ(Balance->State(), BalanceState::Puppet);
    EXPECT_EQ(Lost, 0);
    EXPECT_LT(HipsError(), 0.03f);
}

TEST_F(BalanceBehaviourTest, SmallNudgeDoesNotKnockItOut) {
    Simulate(0.5f);
    Push(60);
    Simulate(2);
    EXPECT_EQ(Lost, 0);
    EXPECT_LT(HipsError(), 0.03f);
}

// One push and the side it should land on; the sign of the impulse sets its direction along Z.
struct PushCase {
    const char* Name;
    float Impulse;
    bool Prone;
};

class BalancePushTest : public BalanceBehaviourTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(BalancePushTest, HardPushKnocksItDownAndItGetsUpAgain) {
    Simulate(0.5f);
    Push(GetParam().Impulse);
    ASSERT_TRUE(SimulateUntil(BalanceState::Unpinned, 1)) << "the push knocks it out";
    EXPECT_EQ(Lost, 1);
    // The behaviour drives the ragdoll's overall pin weight, so it is already 0 once the state has
    // changed.
    EXPECT_EQ(Human.Ragdoll->PinWeight, 0);
    // Starts far above any height the hips reach, so the first sample replaces it. The loop waits
    // up to 10 s and stops as soon as the body leaves the unpinned state.
    float lowest = 10;
    for (int i = 0; i < 100 && Balance->State() == BalanceState::Unpinned; ++i) {
        Simulate(0.1f);
        lowest = std::min(lowest, Hips().y);
    }
    EXPECT_LT(lowest, 0.4f) << "it falls to the ground";
    ASSERT_EQ(Balance->State(), BalanceState::GetUp) << "it gets up once it comes to rest";
    EXPECT_EQ(Lost, 1) << "losing balance is raised once";
    EXPECT_EQ(Prone, GetParam().Prone ? 1 : 0);
    EXPECT_EQ(Supine, GetParam().Prone ? 0 : 1);
    // A small margin on top of the get-up time allows for whole physics steps.
    ASSERT_TRUE(SimulateUntil(BalanceState::Puppet, Balance->GetUpTime + 0.1f));
    Simulate(1);
    EXPECT_NEAR(Hips().y, B::HIPS_HEIGHT, 0.05f) << "standing again";
    EXPECT_LT(HipsError(), 0.05f);
    EXPECT_EQ(Balance->State(), BalanceState::Puppet);
    EXPECT_EQ(Lost, 1);
}

INSTANTIATE_TEST_SUITE_P(Pushes, BalancePushTest,
                         ::testing::Values(PushCase{"FromBehindFallsProne", 200, true},
                                           PushCase{"FromTheFrontFallsSupine", -200, false}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(BalanceBehaviourTest, TheSameHitKnocksItOutOnlyWhenItUnpinsTheChest) {
    // The order matters because the counter is not reset between rounds: no unpinning must leave
    // it at 0, then full unpinning must bring it to 1.
    for (const float unpin : {0.0f, 1.0f}) {
        SCOPED_TRACE(unpin);
        // Puts the body back on its target, so both rounds start from the same stand.
        Human.Ragdoll->Teleport({0, 0, 0}, Math::Identity());
        Simulate(0.5f);
        ASSERT_EQ(Balance->State(), BalanceState::Puppet);
        const Vector3 chest = Body(B::SPINE)->Position();
        Human.Ragdoll->Hit({B::SPINE, unpin, {0, 0, 60}, chest + Vector3(0, 0.15f, 0)});
        Simulate(1);
        EXPECT_EQ(Lost, unpin > 0 ? 1 : 0);
    }
}

TEST_F(BalanceBehaviourTest, SwitchedUnpinnedItStaysLimpUntilSwitchedBack) {
    // Set before the switch, so the body cannot start to rise by itself while the test waits.
    Balance->CanGetUp = false;
    Balance->SetState(BalanceState::Unpinned);
    // The test sets the weights itself here, and puts them back itself after the switch to Puppet
    // below.
    Human.Ragdoll->PinWeight = 0;
    Human.Ragdoll->MuscleWeight = 0;
    Simulate(5);
    EXPECT_LT(Hips().y, 0.4f);
    EXPECT_EQ(Balance->State(), BalanceState::Unpinned) << "no getting up while it may not";
    EXPECT_EQ(Lost + Prone + Supine, 0) << "a switch raises no events";
    Balance->SetState(BalanceState::Puppet);
    Human.Ragdoll->PinWeight = 1;
    Human.Ragdoll->MuscleWeight = 1;
    // At the switch the body still lies far from its target, which would otherwise count as losing
    // balance. It gets 4 s to be pulled up, and the push afterwards shows that the knock-out works
    // again.
    Simulate(4);
    EXPECT_EQ(Balance->State(), BalanceState::Puppet) << "the knock-out waits until the pins pull it back";
    EXPECT_EQ(Lost, 0);
    EXPECT_LT(HipsError(), 0.05f);
    Push(200);
    Simulate(0.5f);
    EXPECT_EQ(Lost, 1) << "back in place, it can be knocked out again";
}

TEST_F(BalanceBehaviourTest, SwitchedToGetUpItRisesWithTheEvent) {
    Balance->CanGetUp = false;
    Balance->LoseBalance();
    Simulate(4);
    ASSERT_EQ(Balance->State(), BalanceState::Unpinned);
    // Getting up is still disallowed at this point, so an explicit switch works regardless of that
    // flag.
    Balance->SetState(BalanceState::GetUp);
    // Which of the two events comes depends on how the body happens to lie, so the sum is checked.
    EXPECT_EQ(Prone + Supine, 1);
    ASSERT_TRUE(SimulateUntil(BalanceState::Puppet, Balance->GetUpTime + 0.1f));
    Simulate(1);
    EXPECT_NEAR(Hips().y, B::HIPS_HEIGHT, 0.05f);
}

TEST_F(BalanceBehaviourTest, DeadBodyFallsAndNeverGetsUp) {
    Simulate(0.5f);
    Human.Ragdoll->Kill();
    Simulate(10);
    EXPECT_LT(Hips().y, 0.3f);
    EXPECT_EQ(Prone + Supine, 0);
    EXPECT_EQ(Balance->State(), BalanceState::Puppet) << "the balance stays out of a dead body";
}

TEST_F(BalanceBehaviourTest, SeveredLimbDoesNotCountAsStraying) {
    Simulate(0.5f);
    // The arm drops far from its target, yet over 3 s that distance must not cost the body its
    // balance.
    Human.Ragdoll->SeverMuscle(B::LEFT_UPPER_ARM);
    Simulate(3);
    EXPECT_EQ(Lost, 0);
}

} // namespace
} // namespace RagdollTests
