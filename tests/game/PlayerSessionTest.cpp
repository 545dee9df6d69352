// A scripted session of the shipped game, headless, fed by the timeline tests/game/scripts/
// player_session.json through --script as a player's device would be: turn round, walk forward for
// 3 s, turn, sprint, jump and land. The game state must show the body moved at least as far as its
// walk speed carries it in those 3 s, left the ground and came back, and stayed standing.
#include "game/ScriptedSessionFixture.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Player/MovementFSM/PlayerMovementStateMachine.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerJumpingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerSprintingState.h"

#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/BalanceBehaviour.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;

namespace {

constexpr int SESSION_FRAMES = 480;
/// The frames of the timeline during which forward is held, before any turn: 3 s.
constexpr float WALK_SECONDS = 3;

class PlayerSessionTest : public ScriptedSessionFixture {
protected:
    void SetUp() override { StartSession("player_session.json", 7); }
};

TEST_F(PlayerSessionTest, TheScriptedPlayerWalksSprintsJumpsAndLandsStanding) {
    Vector3 start{0};
    float ground = 0, highest = -1000;
    bool started = false, sprinted = false, jumped = false;
    for (int frame = 1; frame <= SESSION_FRAMES; ++frame) {
        Application::Frame(1.0f / 60.0f);
        auto* controller = Controller();
        if (!controller || !controller->CurrentContext()) continue;
        const Vector3 at = controller->GetTransform().Position();
        if (!started && frame >= 59) {
            started = true;
            start = at;
            ground = at.y;
        }
        if (!started) continue;
        highest = std::max(highest, at.y);
        auto* fsm = controller->MovementStateMachine();
        sprinted |= fsm->CurrentState() == fsm->SprintingState.get();
        jumped |= fsm->CurrentState() == fsm->JumpingState.get();
    }
    auto* controller = Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(started) << "the player had a body before the script moved it";
    auto* body = controller->CurrentContext();
    ASSERT_NE(body, nullptr);
    const auto& grounded = controller->MovementStateMachine()->Data->PlayerGroundedData;
    const Vector3 end = controller->GetTransform().Position();
    const float walkDistance = grounded.BaseSpeed * grounded.WalkData.SpeedModifier * WALK_SECONDS;
    EXPECT_GE(glm::distance(Vector3(end.x, 0, end.z), Vector3(start.x, 0, start.z)), walkDistance);
    EXPECT_TRUE(sprinted) << "holding forward ran into a sprint";
    EXPECT_TRUE(jumped);
    EXPECT_GT(highest - ground, 0.3f) << "the body left the ground";
    EXPECT_NEAR(end.y, ground, 0.1f) << "and came back";
    EXPECT_FALSE(body->Health().IsDeath());
    EXPECT_EQ(body->RagdollBehaviour->State(), Ragdoll::BalanceState::Puppet) << "it kept its balance";
    EXPECT_GT(body->Ragdoll()->Muscles[0].Body->Position().y - end.y, 0.7f) << "and stands";
}

} // namespace
