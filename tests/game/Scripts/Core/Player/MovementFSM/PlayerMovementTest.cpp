// The player's movement in the shipped level, headless, driven through the named controls as a
// device would: standing, running into a sprint, turning with the camera, jumping and landing,
// falls with their light, hard and too-long endings.
#include "game/PlayerGameFixture.h"

#include "Scripts/Core/Player/MovementFSM/PlayerMovementStateMachine.h"
#include "Scripts/Core/Player/MovementFSM/States/HardFallingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerAirborneState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerFallingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerIdlingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerJumpingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerLandingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerRunningState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerSprintingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerStoppingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerWalkingState.h"
#include "Scripts/Core/Player/MovementFSM/States/StationaryAttackState.h"
#include "Scripts/Core/Player/MovementFSM/States/UnpinnedPuppetState.h"

#include "Scripts/Core/Entity/Characters/CharacterAnimator.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Projectile/ProjectileEntity.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/ProceduralLegs.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Engine;
using Core::Player::MovementFSM::PlayerMovementStateMachine;

namespace {

// Converts seconds to frames of 1/60 s, rounding up so that a part frame is still run: 0.51 s is
// 30.6 frames and gives 31, while 1/60 s gives exactly one.
int Frames(float seconds) { return static_cast<int>(std::ceil(seconds / (1.0f / 60.0f))); }

// Plays the level's own player through the input axes and held buttons. Play advances the frames
// and collects the state path and the highest point; the tests then read them through State,
// Visited and Path.
class PlayerMovementTest : public PlayerGameFixture {
protected:
    void SetUp() override {
        PlayerGameFixture::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use Body() and
        // fsm without checking them again.
        ASSERT_NE(Body(), nullptr);
        fsm = Controller()->MovementStateMachine();
        ASSERT_NE(fsm, nullptr);
        // Done before the settling frames, so the player comes to rest in the emptied level and
        // not against something that is then removed.
        ClearLevel();
        RunFrames(Frames(1)); // settle on the ground
    }

    /// The level's props and AI go, so the player runs a clear field.
    void ClearLevel() {
        auto repository = Sandbox()->Resolve<Core::Entity::Repository::IEntityRepository>();
        // The entities are gathered first, so the repository's list is not being walked while
        // entities are discarded from it.
        std::vector<Core::Entity::EntityContext*> level;
        for (auto* e : repository->EntityContexts())
            if (!dynamic_cast<Core::Projectile::ProjectileEntity*>(e) && e != Body()) level.push_back(e);
        for (auto* e : level) Core::Factory::DiscardEntity(*e, *repository);
    }

    std::string State() const {
        // The current state is identified by comparing pointers with the machine's own state
        // objects, so a state outside this table reads as "other".
        const StateMachine::IState* s = fsm->CurrentState();
        const std::pair<const StateMachine::IState*, const char*> names[] = {
            {fsm->IdlingState.get(), "Idling"},
            {fsm->WalkingState.get(), "Walking"},
            {fsm->RunningState.get(), "Running"},
            {fsm->SprintingState.get(), "Sprinting"},
            {fsm->JumpingState.get(), "Jumping"},
            {fsm->FallingState.get(), "Falling"},
            {fsm->HardFallingState.get(), "HardFalling"},
            {fsm->LightLandingState.get(), "LightLanding"},
            {fsm->HardLandingState.get(), "HardLanding"},
            {fsm->UnpinnedPuppetState.get(), "UnpinnedPuppet"},
            {fsm->StationaryAttackState.get(), "StationaryAttack"}};
        for (const auto& [state, name] : names)
            if (state == s) return name;
        return s ? "other" : "none";
    }
    /// Runs `seconds` of frames, writing down each state change.
    void Play(float seconds) {
        // The state is sampled after each frame, so one that is entered and left within a single
        // frame goes unrecorded.
        for (int i = 0; i < Frames(seconds); ++i) {
            RunFrames(1);
            const std::string now = State();
            // Repeats are dropped, so many idle frames make one entry. The list is not cleared
            // between Play calls, so it holds the path of the whole test.
            if (states.empty() || states.back() != now) states.push_back(now);
            const float y = Controller()->GetTransform().Position().y;
            highest = std::max(highest, y);
        }
    }
    bool Visited(const std::string& name) const {
        return std::find(states.begin(), states.end(), name) != states.end();
    }
    std::string Path() const {
        std::string out;
        for (const auto& s : states) out += s + " ";
        return out;
    }
    Vector3 Position() const { return Controller()->GetTransform().Position(); }
    /// Moves the controller and its body `height` metres up at once, as off a ledge.
    void LiftPlayer(float height) {
        // The ragdoll and the controller's rigidbody are moved separately, so both get the same
        // target; moving one alone would pull the body and its controller apart.
        const Vector3 to = Position() + Vector3(0, height, 0);
        Body()->Ragdoll()->Teleport(to, Controller()->GetTransform().Rotation());
        Controller()->Rigidbody()->SetPosition(to);
    }
    // Takes the first muscle as the hips. The tests use this height to tell a standing body from a
    // collapsed one.
    float HipsHeight() const { return Body()->Ragdoll()->Muscles[0].Body->Position().y; }

    PlayerMovementStateMachine* fsm = nullptr;
    std::vector<std::string> states;
    // Starts far below the ground, so the first sampled frame replaces it.
    float highest = -1000;
};

TEST_F(PlayerMovementTest, AStandingPlayerIdlesOnTheGroundWithoutVelocity) {
    EXPECT_EQ(State(), "Idling");
    EXPECT_NEAR(Position().y, 0, 0.05f) << "the capsule floats with the controller's origin on the ground";
    const Vector3 v = Controller()->Velocity();
    // Only the horizontal part is compared.
    EXPECT_LT(glm::length(Vector3(v.x, 0, v.z)), 0.05f) << "(the float lift's vertical speed only cancels gravity)";
    EXPECT_GT(HipsHeight(), 0.8f) << "the body stands";
    auto* animator = Body()->CharacterAnimator->Animator.Get();
    EXPECT_NEAR(animator->GetFloat("playerVelocityX"), 0, 1e-3f);
    EXPECT_NEAR(animator->GetFloat("playerVelocityY"), 0, 1e-3f);
}

TEST_F(PlayerMovementTest, HoldingForwardRunsThenSprintsOnTheRunTimerAndReleasingGoesBackThroughRunning) {
    const auto& grounded = fsm->Data->PlayerGroundedData;
    const float runToSprint = grounded.PlayerSprintData.RunToSprintTime;
    input->Axes["Vertical"] = 1;
    // Stops 0.25 s short of the sprint time; the 0.5 s played next ends 0.25 s past it. Neither
    // check sits on the exact frame of the change.
    Play(runToSprint - 0.25f);
    EXPECT_EQ(State(), "Running") << Path();
    const float runSpeed = grounded.BaseSpeed * grounded.RunData.SpeedModifier;
    EXPECT_NEAR(glm::length(Controller()->Velocity()), runSpeed, 0.2f * runSpeed);
    Play(0.5f);
    EXPECT_EQ(State(), "Sprinting") << Path();
    EXPECT_TRUE(fsm->ReusableData.ShouldSprint);
    Play(0.5f);
    const Vector3 v = Controller()->Velocity();
    const float sprintSpeed = grounded.BaseSpeed * grounded.PlayerSprintData.SpeedModifier;
    EXPECT_NEAR(glm::length(Vector3(v.x, 0, v.z)), sprintSpeed, 0.1f * sprintSpeed);
    // A share of 0.9 of the full speed keeps the direction within about 26 degrees of +Z.
    EXPECT_GT(v.z, 0.9f * glm::length(v)) << "forward is along the camera's heading (+Z at start)";
    input->Axes.clear();
    Play(1);
    // Guards the end() - 3 below, which would be invalid on a shorter list.
    ASSERT_GE(states.size(), 3u);
    // Only the tail is compared, so whatever states led up to the sprint do not matter here.
    EXPECT_EQ(std::vector<std::string>(states.end() - 3, states.end()),
              (std::vector<std::string>{"Sprinting", "Running", "Idling"}))
        << Path();
    EXPECT_FALSE(fsm->ReusableData.ShouldSprint) << "entering a grounded state without stick input clears the latch";
    EXPECT_GT(HipsHeight(), 0.7f) << "the body stayed standing";
}

TEST_F(PlayerMovementTest, TheStickIsMeasuredFromTheCameraHeading) {
    // At 90 degrees forward turns from +Z to +X, so a stick read in world axes would show up as
    // movement along z.
    cameraService->TpvCam()->OptiqaPov()->HorizontalAxis().Value = 90;
    RunFrames(2);
    const Vector3 start = Position();
    input->Axes["Vertical"] = 1;
    Play(0.6f);
    const Vector3 moved = Position() - start;
    // This asks for an average of 2.5 m/s over the 0.6 s, including the start from rest.
    EXPECT_GT(moved.x, 1.5f) << "the camera looks along +X";
    EXPECT_LT(std::abs(moved.z), 0.3f);
    const float yaw = Math::EulerAngles(Controller()->GetTransform().Rotation()).y;
    EXPECT_NEAR(yaw, 90, 5) << "the body turned toward the heading";
}

TEST_F(PlayerMovementTest, AimingInThirdPersonWalksAndFacesTheCamera) {
    Controller()->SetAimState(Core::Entity::Characters::Adapters::AimState::Aim);
    // No frame has run yet, so the aim must reach the shared data at once.
    EXPECT_TRUE(fsm->ReusableData.IsAiming());
    cameraService->TpvCam()->OptiqaPov()->HorizontalAxis().Value = 45;
    // Strafing tells the two facings apart: a body turned toward its movement would show 45 + 90 =
    // 135 degrees, one turned to the camera shows 45.
    input->Axes["Horizontal"] = 1; // strafe right
    Play(0.6f);
    EXPECT_EQ(State(), "Walking") << Path();
    const auto& grounded = fsm->Data->PlayerGroundedData;
    EXPECT_NEAR(glm::length(Controller()->Velocity()), grounded.BaseSpeed * grounded.WalkData.SpeedModifier, 0.3f);
    EXPECT_NEAR(Math::EulerAngles(Controller()->GetTransform().Rotation()).y, 45, 5)
        << "facing the camera while strafing";
    // The stick is still held, so the player goes on to running and not to idling.
    Controller()->SetAimState(Core::Entity::Characters::Adapters::AimState::Default);
    Play(0.2f);
    EXPECT_EQ(State(), "Running") << "lowering the aim ends the walk: " << Path();
}

TEST_F(PlayerMovementTest, AJumpLeavesTheGroundWithTheLegsInTheAirAndLandsLightly) {
    const float ground = Position().y;
    // Held for a single frame: the jump has to start on that frame, and the released button cannot
    // cause another one after landing.
    input->Held.insert("Jump");
    Play(1.0f / 60.0f);
    input->Held.clear();
    ASSERT_EQ(State(), "Jumping");
    Play(0.1f);
    EXPECT_TRUE(Body()->Legs()->IsAirborne()) << "no foot stays planted in the air";
    Play(2);
    // Uses the highest sample of all frames, since the player is back on the ground by now.
    EXPECT_GT(highest - ground, 0.4f) << Path();
    EXPECT_TRUE(Visited("Falling") && Visited("LightLanding")) << Path();
    EXPECT_EQ(State(), "Idling") << Path();
    EXPECT_FALSE(Body()->Legs()->IsAirborne());
    EXPECT_NEAR(Position().y, ground, 0.05f);
    EXPECT_GT(HipsHeight(), 0.7f);
}

// One drop: the height in metres, the landing state it must pass through, and whether it lasts
// long enough for the hard fall and its damage.
struct FallCase {
    const char* Name;
    float Height;
    const char* Landing;
    bool Hurt;
};

class FallTest : public PlayerMovementTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, AFallEndsByItsHeightAndItsLength) {
    LogCapture log;
    const float health = Body()->Health().CurrentHealth();
    LiftPlayer(GetParam().Height);
    // A 14 m drop takes about 1.7 s at 9.81 m/s², which leaves over two seconds for the landing to
    // show.
    Play(4);
    EXPECT_TRUE(Visited("Falling")) << Path();
    EXPECT_TRUE(Visited(GetParam().Landing)) << Path();
    if (GetParam().Hurt) {
        EXPECT_TRUE(Visited("HardFalling")) << Path();
        // An upper bound with one point of slack, so a landing that costs extra health still
        // passes.
        EXPECT_LE(Body()->Health().CurrentHealth(),
                  health - Core::Player::MovementFSM::States::HardFallingState::HARD_FALL_DAMAGE + 1)
            << "the hard fall's damage";
    } else {
        EXPECT_FALSE(Visited("HardFalling")) << Path();
        // A landing may cost some health, so the check allows any loss below 50 points.
        EXPECT_GT(Body()->Health().CurrentHealth(), health - 50) << "a landing alone does not take the fall's damage";
    }
    EXPECT_EQ(log.Count(LogLevel::Exception), 0) << "damage without a source is handled";
}

// At 9.81 m/s² the drops last about 0.55 s, 1 s and 1.7 s, so only the last one passes the 1.5 s
// rule. The names become part of the test names, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Heights, FallTest,
                         ::testing::Values(FallCase{"LowLedge", 1.5f, "LightLanding", false},
                                           // About 1 s in the air: hard, but short of the 1.5 s rule.
                                           FallCase{"HighLedge", 5, "HardLanding", false},
                                           FallCase{"LongerThanTheHardFallTime", 14, "UnpinnedPuppet", true}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(PlayerMovementTest, LosingBalanceLeavesTheBodyUnpinnedUntilItGetsUp) {
    // Called directly, so the state has to change before any frame runs.
    Body()->RagdollBehaviour->LoseBalance();
    EXPECT_EQ(State(), "UnpinnedPuppet");
    input->Held.insert("Jump");
    Play(1.0f / 60.0f);
    input->Held.clear();
    // Long enough to cover both the jump and getting up; the final state is read only after that.
    Play(8);
    EXPECT_TRUE(Visited("Jumping")) << "an unpinned body may still jump, with zero force: " << Path();
    EXPECT_EQ(State(), "Idling") << "getting up returns to idling: " << Path();
}

} // namespace
