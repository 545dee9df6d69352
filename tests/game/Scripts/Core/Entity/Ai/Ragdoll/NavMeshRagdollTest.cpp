// The navigation-mesh ragdoll of a walking head: free physics while ragdolled or dragged, standing up
// three seconds after a ragdolled head hits something, and nothing more after its death.
#include "game/Scripts/Core/Entity/Head/HeadFixture.h"

#include "Scripts/Core/Entity/Ai/Ragdoll/NavMeshRagdoll.h"

#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace {

using namespace HeadFixture;
using Core::Entity::Ai::Ragdoll::NavMeshRagdoll;
using Core::Entity::Characters::RagdollState;

// Each test drives the ragdoll through SetState and lets frames run, then judges the result by
// State together with the agent, the body and the blackboard flag, which must all change together.
class NavMeshRagdollTest : public HeadTest {
protected:
    /// A hungry head over a flat mesh whose controller is a ball 2 m above a floor.
    void SetUp() override {
        HeadTest::SetUp();
        ASSERT_TRUE(BuildFlatNavMesh());
        // The floor is 1 unit high and centred at y = -0.5, so its top lies at y = 0. The ball of
        // radius 0.5 starts centred at y = 2 and has 1.5 units to fall before it touches.
        Wall(Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
        made = MakeHead("templates/heads/HungryHead", Vector3(0, 2, 0));
        // A fatal failure here ends SetUp and keeps the test body from running, so nothing below
        // dereferences a head that was not made.
        ASSERT_NE(made.Head, nullptr);
        body = made.Adapter->GetGameObject().GetComponent<Physics::Rigidbody>();
        body->SetUseGravity(true);
        made.Adapter->GetGameObject().AddComponent<Physics::SphereCollider>()->SetRadius(0.5f);
        ragdoll = std::make_unique<NavMeshRagdoll>(made.Agent, body, made.Adapter);
    }

    // Not the negation of Free: each of the two checks all three signs, so a half-made switch,
    // such as an enabled agent over a body that is still dynamic, satisfies neither.
    bool Controlled() const {
        return made.Agent->Enabled() && body->IsKinematic() && !made.Blackboard->GetValue<bool>("InDrag");
    }
    // InDrag is expected for a plain ragdoll as well as for a real drag, so this holds in both
    // states.
    bool Free() const {
        return !made.Agent->Enabled() && !body->IsKinematic() && made.Blackboard->GetValue<bool>("InDrag");
    }
    /// Ragdolls the head and lets it fall until it has hit the floor.
    void FallOntoTheFloor() {
        ragdoll->SetState(RagdollState::Ragdoll);
        ASSERT_TRUE(Free());
        ASSERT_TRUE(RunUntil([&] { return ragdoll->StandUpPending(); }, 150)) << "the fall ends on the floor";
    }

    MadeHead made;
    Physics::Rigidbody* body = nullptr;
    std::unique_ptr<NavMeshRagdoll> ragdoll;
};

TEST_F(NavMeshRagdollTest, ARagdolledHeadThatHitsTheFloorStandsUpThreeSecondsLaterOnItsAgent) {
    FallOntoTheFloor();
    // A condition that is never true makes RunUntil spend its whole frame budget. 2.8 s here plus
    // at most 0.4 s below puts the stand-up between 2.8 and 3.2 s after the landing.
    RunUntil([] { return false; }, static_cast<int>(2.8f / STEP));
    EXPECT_EQ(ragdoll->State(), RagdollState::Ragdoll) << "still lying just before three seconds";
    EXPECT_TRUE(RunUntil([&] { return ragdoll->State() == RagdollState::Normal; }, static_cast<int>(0.4f / STEP)));
    EXPECT_TRUE(Controlled());
    EXPECT_GT(glm::dot(made.Adapter->GetTransform().Up(), Math::Up), 0.999f) << "it stands upright";
}

struct InterruptCase {
    const char* name;
    /// 0: dragged before it stands up, 1: dies before it stands up.
    int interrupt;
};

class NavMeshRagdollInterruptTest : public NavMeshRagdollTest, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(NavMeshRagdollInterruptTest, ADragOrADeathBeforeTheStandUpKeepsTheHeadFree) {
    FallOntoTheFloor();
    if (GetParam().interrupt == 0) {
        ragdoll->SetState(RagdollState::Drag);
        EXPECT_FALSE(ragdoll->StandUpPending()) << "dragging cancels the stand-up";
    } else {
        ragdoll->Death();
    }
    // Half a second more than the stand-up delay, so a stand-up that had survived the drag or the
    // death would have run by now.
    RunUntil([] { return false; }, static_cast<int>(3.5f / STEP));
    EXPECT_NE(ragdoll->State(), RagdollState::Normal);
    EXPECT_TRUE(Free());
}

// The case name becomes the suffix of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, NavMeshRagdollInterruptTest,
                         ::testing::Values(InterruptCase{"Dragged", 0}, InterruptCase{"Died", 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(NavMeshRagdollTest, ADeadHeadTakesNoFurtherStateAndADisposedOneNoLongerListens) {
    ragdoll->SetState(RagdollState::Drag);
    ragdoll->Death();
    // The refused state leaves both sides as they were: State still reports Drag and the body
    // stays free.
    ragdoll->SetState(RagdollState::Normal);
    EXPECT_EQ(ragdoll->State(), RagdollState::Drag);
    EXPECT_TRUE(Free());

    auto fresh = std::make_unique<NavMeshRagdoll>(made.Agent, body, made.Adapter);
    fresh->SetState(RagdollState::Ragdoll);
    fresh->Dispose();
    // Four seconds cover the fall and the delay after it, so a listener left behind would have
    // shown itself.
    RunUntil([] { return false; }, static_cast<int>(4.f / STEP));
    EXPECT_FALSE(fresh->StandUpPending()) << "a disposed ragdoll ignores the landing";
    EXPECT_EQ(fresh->State(), RagdollState::Ragdoll);
}

} // namespace
