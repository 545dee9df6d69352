// Procedural legs: feet stay planted, step under a moving body one at a time, raise step events, and the
// hip-height blend follows the feet.
#include "RagdollFixture.h"

#include "engine/ragdoll/BalanceBehaviour.h"
#include "engine/ragdoll/ProceduralLegs.h"
#include "engine/rx/IDisposable.h"

#include <vector>

namespace RagdollTests {
namespace {

/// Records the steps it is told of through a bound listener.
class StepRecorder : public Component, public IStepListener {
public:
    // Filled by the override below, in call order, so it can be compared with the list the fixture
    // collects on its own.
    std::vector<LegStep> Steps;
    void LegAnimatorStepEvent(const LegStep& step) override { Steps.push_back(step); }
};

// The fixture's `Steps` gathers what comes through the observable and is not cleared between
// phases, so an emptiness check covers the whole test up to that point.
class ProceduralLegsTest : public RagdollTest {
protected:
    // The base set-up must run first because it builds `Human`. The foot and hip values are muscle
    // indexes, the same ones `Body()` and `TargetOf()` take.
    void SetUp() override {
        RagdollTest::SetUp();
        Legs = Human.Root->AddComponent<ProceduralLegs>();
        Legs->LeftFoot = B::LEFT_FOOT;
        Legs->RightFoot = B::RIGHT_FOOT;
        Legs->Hips = B::PELVIS;
        Legs->StepBody = Body(B::PELVIS);
        // The callback captures this fixture, so the subscription has to end before the fixture
        // does. `TearDown` disposes it ahead of the base tear-down.
        _sub = Legs->Step.AsObservable().Subscribe([this](const LegStep& s) { Steps.push_back(s); });
    }
    void TearDown() override {
        _sub->Dispose();
        RagdollTest::TearDown();
    }
    /// Moves the target root by `delta` over `seconds`, a little each step.
    void Walk(const Vector3& delta, float seconds) {
        // Rounds down, and each move is the delta divided by this count, so the full distance is
        // covered whatever the rounding. `seconds` must span at least one fixed step, or nothing
        // moves.
        const int steps = static_cast<int>(seconds / Time::FixedDeltaTime());
        for (int i = 0; i < steps; ++i) {
            Human.Target->GetTransform().Translate(delta / static_cast<float>(steps));
            Simulate(Time::FixedDeltaTime());
        }
    }
    // Distance on the ground plane: height is dropped, so a hip and a foot can be compared.
    static float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector3(a.x - b.x, 0, a.z - b.z)); }

    ProceduralLegs* Legs = nullptr;
    std::vector<LegStep> Steps;

private:
    Rx::DisposablePtr _sub;
};

TEST_F(ProceduralLegsTest, StandingStillTakesNoSteps) {
    Simulate(5);
    EXPECT_TRUE(Steps.empty());
    EXPECT_LT(HipsError(), 0.03f);
    EXPECT_LT(glm::distance(Body(B::LEFT_FOOT)->Position(), Legs->PlantedPosition(0)), 0.03f);
}

TEST_F(ProceduralLegsTest, FeetStepAfterAMovingBodyAndRaiseStepEvents) {
    // Two routes are compared: the recorder sits in the event's listener list, while the fixture's
    // own list is fed by the observable.
    auto* recorder = Human.Root->AddComponent<StepRecorder>();
    Legs->Step.Listeners.push_back(recorder);
    Simulate(0.5f);
    // Read after half a second of settling, as the reference for both the landing height and the
    // distance covered.
    const Vector3 leftStart = Legs->PlantedPosition(0);
    Walk({0, 0, 1.2f}, 2);
    // A second without movement lets the last step finish, which the `IsStepping` check below
    // relies on.
    Simulate(1);
    ASSERT_GE(Steps.size(), 4u) << "a 1.2 m walk takes several steps";
    EXPECT_EQ(recorder->Steps.size(), Steps.size()) << "bound listeners hear every step too";
    for (std::size_t i = 1; i < Steps.size(); ++i)
        EXPECT_NE(Steps[i].IsRight, Steps[i - 1].IsRight) << "feet alternate, step " << i;
    for (const LegStep& s : Steps) {
        EXPECT_EQ(s.IsRight, s.Leg == 1);
        EXPECT_GT(s.Power, 0);
        EXPECT_LE(s.Power, 1);
        EXPECT_NEAR(s.Position.y, leftStart.y, 1e-4f) << "feet land at the height they left";
    }
    EXPECT_FALSE(Legs->IsStepping());
    // A foot at rest may lag its ideal spot by up to the threshold, so that is the bound, plus a
    // millimetre of slack.
    for (int leg = 0; leg < 2; ++leg)
        EXPECT_LT(Flat(Legs->PlantedPosition(leg), Legs->IdealPosition(leg)), Legs->StepThreshold + 1e-3f);
    // The body moved 1.2 m, so a planted foot may trail it by up to 0.3 m.
    EXPECT_GT(Legs->PlantedPosition(0).z, leftStart.z + 0.9f);
    EXPECT_LT(glm::distance(Body(B::RIGHT_FOOT)->Position(), Legs->PlantedPosition(1)), 0.05f)
        << "the foot body follows its planted target";
}

TEST_F(ProceduralLegsTest, TeleportReplantsTheFeetWithoutSteps) {
    Simulate(0.5f);
    Walk({0, 0, 0.15f}, 0.3f); // leaves the feet a little behind, not yet stepping
    const Vector3 before = Legs->PlantedPosition(1);
    Human.Ragdoll->Teleport({20, 0, 0}, Math::Identity());
    // No frame runs between the teleport and this check, so the feet must be replanted by the
    // teleport itself. The walk ran along z, which leaves the x shift at the teleport's 20.
    EXPECT_NEAR(Legs->PlantedPosition(1).x, before.x + 20, 0.02f);
    Simulate(2);
    EXPECT_TRUE(Steps.empty()) << "the feet do not walk back from the old spot";
    EXPECT_LT(glm::distance(Body(B::RIGHT_FOOT)->Position(), Legs->PlantedPosition(1)), 0.05f);
    EXPECT_LT(HipsError(), 0.03f);
}

TEST_F(ProceduralLegsTest, GettingUpWhereItFellReplantsTheFeetThere) {
    auto* balance = Human.Root->AddComponent<BalanceBehaviour>();
    Simulate(0.5f);
    const Vector3 start = Hips();
    Body(B::SPINE)->AddForce({0, 0, 200}, Physics::ForceMode::Impulse);
    Simulate(1);
    // Without this stop a push too weak to knock it over would leave the loop below nothing to
    // wait for.
    ASSERT_EQ(balance->State(), BalanceState::Unpinned);
    // Waits at most 200 × 0.05 = 10 seconds of simulation and ends early once the puppet state is
    // back.
    for (int i = 0; i < 200 && balance->State() != BalanceState::Puppet; ++i) Simulate(0.05f);
    EXPECT_TRUE(Steps.empty()) << "the feet do not walk over from where it stood";
    ASSERT_EQ(balance->State(), BalanceState::Puppet);
    Simulate(1);
    // Rules out the trivial case: had it risen on the spot, feet left at the old place would pass
    // the checks below too.
    ASSERT_GT(Flat(Hips(), start), 0.5f) << "it got up away from where it stood";
    for (int leg = 0; leg < 2; ++leg) {
        EXPECT_LT(Flat(Legs->PlantedPosition(leg), Hips()), 0.3f) << "feet planted under the risen body";
        const int foot = leg == 0 ? B::LEFT_FOOT : B::RIGHT_FOOT;
        EXPECT_LT(glm::distance(Body(foot)->Position(), Legs->PlantedPosition(leg)), 0.05f);
    }
    EXPECT_NEAR(Hips().y, B::HIPS_HEIGHT, 0.05f);
}

TEST_F(ProceduralLegsTest, HipHeightBlendLowersTheHipsTargetTowardsTheFeet) {
    Simulate(0.2f);
    Legs->HipHeight = 0.8f; // 0.2 m lower than the standing pose
    // Taken while the blend has not been set yet, so it is the unblended height the expected value
    // starts from.
    const float animated = TargetOf(B::PELVIS).y;
    Legs->HipHeightBlend = 0.5f;
    Simulate(0.02f);
    // The hip height is measured from the lower foot. With an animated height of 1 and that foot
    // at 0.1, the goal is 0.9 and a blend of 0.5 gives 0.95.
    const float feet = std::min(Legs->PlantedPosition(0).y, Legs->PlantedPosition(1).y);
    EXPECT_NEAR(TargetOf(B::PELVIS).y, Math::Lerp(animated, feet + 0.8f, 0.5f), 1e-4f);
}

} // namespace
} // namespace RagdollTests
