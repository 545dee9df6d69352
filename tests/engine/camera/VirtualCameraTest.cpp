/*
 * Checks how a brain picks one virtual camera and copies its pose and lens to the real camera, and
 * how the body and aim stages compute that pose. Most tests follow one pattern: change the scene,
 * call Frame() to advance the clock, call ManualUpdate() on the brain, then read the brain's
 * transform. The order matters because damping and axis input advance once per frame, so a second
 * update in the same frame adds nothing to them. The first update after a camera becomes live
 * snaps to the goal, which is why many tests spend one update before they measure.
 */
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/Damping.h"
#include "engine/camera/DistanceFollowBody.h"
#include "engine/camera/HardLockBody.h"
#include "engine/camera/PanTiltAim.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <map>

using namespace Engine;
using namespace Engine::Cameras;

namespace {

/// Answers a fixed value per axis and counts the questions.
class FixedAxes final : public IAxisInputProvider {
public:
    // An axis missing from the map reads as 0, because operator[] inserts a zero entry.
    std::map<int, float> Values;
    // Gains an entry only when an axis is asked for, so an empty map proves that no input was
    // read.
    std::map<int, int> Asked;
    float GetAxisValue(int axis) override {
        ++Asked[axis];
        return Values[axis];
    }
};

/// A provider that is a scene component, so it can be destroyed.
class AxisComponent final : public Component, public IAxisInputProvider {
public:
    float GetAxisValue(int) override { return 1.0f; }
};

class VirtualCameraTest : public EngineTest {
protected:
    // Camera and brain sit on the same object, so the pose the brain writes is the real camera's
    // pose. One test calls this again by hand to get a second, fresh set; the three fields then
    // point at the new objects.
    void SetUp() override {
        auto* go = GameObject::Create("Main Camera");
        camera = go->AddComponent<Camera>();
        brain = go->AddComponent<CameraBrain>();
        target = &GameObject::Create("Target")->GetTransform();
    }

    // The camera is enabled from its creation on, so the order of calls to this helper also
    // decides ties in priority.
    static VirtualCamera* MakeVirtualCamera(const std::string& name, int priority, float fov = 60) {
        auto* vcam = GameObject::Create(name)->AddComponent<VirtualCamera>();
        vcam->SetPriority(priority);
        vcam->SetFieldOfView(fov);
        return vcam;
    }
    /// A third-person style camera: pan/tilt aim and a distance-follow body on `target`.
    VirtualCamera* MakeFollowCamera(float damping) {
        VirtualCamera* vcam = MakeVirtualCamera("Follow", 10);
        vcam->SetFollow(target);
        auto* body = vcam->GetGameObject().AddComponent<DistanceFollowBody>();
        body->CameraDistance = 5;
        body->ShoulderOffset = Vector3(0);
        // One value for all three directions: 0 makes the body reach its goal at once, larger
        // values make it lag behind.
        body->SidewaysDamping = body->VerticalDamping = body->DepthDamping = damping;
        vcam->GetGameObject().AddComponent<PanTiltAim>();
        return vcam;
    }
    // Advances time by `dt` seconds. The tests still call ManualUpdate() afterwards to have the
    // brain apply the new state.
    static void Frame(float dt = 0.1f) { FrameLoop::RunFrame(dt); }
    Vector3 CameraPosition() const { return brain->GetTransform().Position(); }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    Transform* target = nullptr;
};

TEST_F(VirtualCameraTest, BrainTakesThePoseAndLensOfTheLiveCameraOfHighestPriority) {
    VirtualCamera* low = MakeVirtualCamera("Low", 5, 40);
    VirtualCamera* high = MakeVirtualCamera("High", 10, 70);
    low->GetTransform().SetPosition({1, 0, 0});
    high->GetTransform().SetPositionAndRotation({0, 2, 0}, Math::Euler(0, 90, 0));
    Frame();
    brain->ManualUpdate();
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    EXPECT_EQ(CameraPosition(), Vector3(0, 2, 0));
    EXPECT_LT(Math::Angle(brain->GetTransform().Rotation(), Math::Euler(0, 90, 0)), 0.01f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 70);

    // Raising the other camera's priority switches at the next update, as a view switch does.
    low->SetPriority(10);
    // Dropping below the other camera leaves no tie at 10, so the result does not depend on which
    // one was enabled last.
    high->SetPriority(-1);
    brain->ManualUpdate();
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);
    EXPECT_EQ(CameraPosition(), Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40);

    // A disabled or inactive camera is not live, whatever its priority.
    high->SetPriority(100);
    // Priority 100 would beat the other camera's 10, so only the disabled state can explain that
    // `low` stays active. The inactive object below is checked in the same way.
    high->SetEnabled(false);
    brain->ManualUpdate();
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);
    high->SetEnabled(true);
    high->GetGameObject().SetActive(false);
    brain->ManualUpdate();
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);
}

TEST_F(VirtualCameraTest, PriorityTiesGoToTheMostRecentlyEnabledCamera) {
    VirtualCamera* first = MakeVirtualCamera("First", 10);
    VirtualCamera* second = MakeVirtualCamera("Second", 10);
    brain->ManualUpdate();
    EXPECT_EQ(brain->ActiveVirtualCamera(), second);
    // Switching off and on again makes this camera the latest to be enabled, which turns the tie
    // around without touching a priority.
    first->SetEnabled(false);
    first->SetEnabled(true);
    brain->ManualUpdate();
    EXPECT_EQ(brain->ActiveVirtualCamera(), first);
}

TEST_F(VirtualCameraTest, BrainWithoutLiveCameraLeavesTheCameraAlone) {
    brain->GetTransform().SetPosition({4, 4, 4});
    VirtualCamera* vcam = MakeVirtualCamera("Only", 10);
    vcam->SetEnabled(false);
    brain->ManualUpdate();
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(CameraPosition(), Vector3(4, 4, 4));
}

TEST_F(VirtualCameraTest, DampingMovesPartwayOncePerFrameAndNotAgainInTheSameFrame) {
    MakeFollowCamera(1.0f);
    Frame();
    brain->ManualUpdate();
    // The target stands at the origin looking along +Z, so a distance of 5 puts the camera at z =
    // -5.
    EXPECT_EQ(CameraPosition(), Vector3(0, 0, -5)) << "the first update snaps behind the target";

    target->SetPosition({10, 0, 0});
    Frame(0.1f);
    brain->ManualUpdate();
    // The goal is 10 units away along X, the damp time is 1 s and the frame lasts 0.1 s. The two
    // checks below make sure the expected step is a real part of the way, so neither a snap nor a
    // standstill could pass.
    const float expected = Damping::Damp(10.0f, 1.0f, 0.1f);
    EXPECT_GT(expected, 0.0f);
    EXPECT_LT(expected, 10.0f);
    EXPECT_NEAR(CameraPosition().x, expected, 1e-4f);
    const Vector3 afterFirst = CameraPosition();

    brain->ManualUpdate();
    EXPECT_EQ(CameraPosition(), afterFirst) << "a second update in the same frame must add nothing";

    // 20 frames of 0.1 s make 2 s, twice the damp time of 1 s. The doubled update checks that
    // repeats stay harmless over a whole run.
    for (int i = 0; i < 20; ++i) {
        Frame(0.1f);
        brain->ManualUpdate();
        brain->ManualUpdate();
    }
    EXPECT_NEAR(CameraPosition().x, 10.0f, 1e-3f) << "after twice the damp time the camera has arrived";
    EXPECT_NEAR(CameraPosition().z, -5.0f, 1e-4f);
}

TEST_F(VirtualCameraTest, DampingCoversTheSameWayWhateverTheFrameRate) {
    // One camera updated at 10 frames per second, then again at 50: after 0.2 s both are equally far.
    MakeFollowCamera(0.5f);
    Frame();
    brain->ManualUpdate();
    target->SetPosition({4, 0, 0});
    // Two frames of 0.1 s and, further down, ten of 0.02 s both make 0.2 s, so only the step size
    // differs between the two runs.
    for (int i = 0; i < 2; ++i) {
        Frame(0.1f);
        brain->ManualUpdate();
    }
    const float coarse = CameraPosition().x;
    target->SetPosition({0, 0, 0});
    // 4 s is eight times the damp time of 0.5 s, enough to bring the camera back to x = 0. The
    // ASSERT after the loop guards this, since the two runs compare only if they start from the
    // same place.
    for (int i = 0; i < 40; ++i) {
        Frame(0.1f);
        brain->ManualUpdate();
    }
    ASSERT_NEAR(CameraPosition().x, 0.0f, 1e-4f);
    target->SetPosition({4, 0, 0});
    for (int i = 0; i < 10; ++i) {
        Frame(0.02f);
        brain->ManualUpdate();
    }
    EXPECT_NEAR(CameraPosition().x, coarse, 1e-3f);
}

TEST_F(VirtualCameraTest, DampingRunsOnGameTimeUnlessTheBrainIgnoresTimeScale) {
    for (bool unscaled : {false, true}) {
        // Builds a new camera, brain and target for each pass while those of the first pass stay
        // in the scene. The old follow camera has priority 10 as well, but the new one was enabled
        // later and so wins the tie.
        SetUp();
        MakeFollowCamera(1.0f);
        brain->SetIgnoreTimeScale(unscaled);
        Frame();
        brain->ManualUpdate();
        target->SetPosition({10, 0, 0});
        // Stops game time but not unscaled time. The scale is still 0 when the second pass starts,
        // which does not matter there because that brain ignores it.
        Time::SetTimeScale(0);
        Frame(0.1f);
        brain->ManualUpdate();
        EXPECT_NEAR(CameraPosition().x, unscaled ? Damping::Damp(10.0f, 1.0f, 0.1f) : 0.0f, 1e-4f)
            << (unscaled ? "unscaled time follows while paused" : "paused game time stops the follow");
    }
}

TEST_F(VirtualCameraTest, ChangingTheBrainsClockSnapsOnce) {
    MakeFollowCamera(1.0f);
    Frame();
    brain->ManualUpdate();
    target->SetPosition({10, 0, 0});
    Frame(0.1f);
    // The clock changes after the target has moved and before the update. With the clock
    // unchanged, this update would cover only part of the 10 units.
    brain->SetIgnoreTimeScale(true);
    brain->ManualUpdate();
    EXPECT_EQ(CameraPosition(), Vector3(10, 0, -5)) << "times of two clocks are not compared";
}

TEST_F(VirtualCameraTest, ACameraThatBecomesLiveSnapsToItsGoal) {
    VirtualCamera* follow = MakeFollowCamera(1.0f);
    VirtualCamera* other = MakeVirtualCamera("Other", 20);
    Frame();
    brain->ManualUpdate();
    EXPECT_EQ(brain->ActiveVirtualCamera(), other);
    // The target moves while `other` is live. When `follow` takes over it must show the full (10,
    // 0, -5) and not a damped step from its old place.
    target->SetPosition({10, 0, 0});
    Frame();
    other->SetPriority(0);
    brain->ManualUpdate();
    EXPECT_EQ(brain->ActiveVirtualCamera(), follow);
    EXPECT_EQ(CameraPosition(), Vector3(10, 0, -5));
}

TEST_F(VirtualCameraTest, DistanceFollowKeepsTheDistanceAlongTheViewAndMirrorsTheShoulder) {
    VirtualCamera* vcam = MakeFollowCamera(0);
    auto* body = vcam->GetStage<DistanceFollowBody>();
    auto* aim = vcam->GetStage<PanTiltAim>();
    aim->HorizontalAxis().Value = 90; // looking along +X
    body->ShoulderOffset = Vector3(1, 0.5f, 0);
    body->CameraSide = 1;
    target->SetPosition({0, 1, 0});
    // Worked through: the view runs along +X, so a distance of 5 gives x = -5. The target's height
    // 1 plus the shoulder's 0.5 gives y = 1.5, and the shoulder's 1 to the right gives z = -1.
    // With CameraSide 0 the sideways part flips to z = 1.
    brain->ManualUpdate();
    // Right of a camera looking along +X is -Z.
    EXPECT_NEAR(glm::distance(CameraPosition(), Vector3(-5, 1.5f, -1)), 0.0f, 1e-4f);
    body->CameraSide = 0;
    Frame();
    brain->ManualUpdate();
    EXPECT_NEAR(glm::distance(CameraPosition(), Vector3(-5, 1.5f, 1)), 0.0f, 1e-4f);
    body->CameraDistance = 8;
    Frame();
    brain->ManualUpdate();
    EXPECT_NEAR(CameraPosition().x, -8.0f, 1e-4f);
}

TEST_F(VirtualCameraTest, PanTiltReadsItsProviderOncePerFrameAndClampsTilt) {
    VirtualCamera* vcam = MakeVirtualCamera("Pov", 10);
    auto* aim = vcam->GetGameObject().AddComponent<PanTiltAim>();
    // The axes hold a pointer to this local object, so it has to outlive the updates that read it.
    FixedAxes input;
    input.Values = {{0, 2.0f}, {1, -3.0f}};
    for (AxisState* axis : {&aim->HorizontalAxis(), &aim->VerticalAxis()}) {
        // In this mode a frame adds input times speed, whatever its length: 2 * 10 = 20 degrees of
        // pan although the frame lasts 0.1 s.
        axis->SpeedMode = AxisSpeedMode::InputValueGain;
        axis->Speed = 10;
    }
    aim->HorizontalAxis().SetInputAxisProvider(0, &input);
    aim->VerticalAxis().SetInputAxisProvider(1, &input);

    brain->ManualUpdate(); // the first update reads no input
    EXPECT_EQ(input.Asked.size(), 0u);
    Frame();
    brain->ManualUpdate();
    brain->ManualUpdate();
    EXPECT_EQ(input.Asked[0], 1);
    EXPECT_EQ(input.Asked[1], 1);
    EXPECT_FLOAT_EQ(aim->HorizontalAxis().Value, 20);
    EXPECT_FLOAT_EQ(aim->VerticalAxis().Value, 30) << "vertical input is inverted: negative looks down";
    EXPECT_LT(Math::Angle(brain->GetTransform().Rotation(), Math::Euler(30, 20, 0)), 0.01f);

    // Five more frames add 5 * 20 to the pan, giving 120. The tilt would reach 30 + 150 = 180 but
    // is held at 70.
    for (int i = 0; i < 5; ++i) {
        Frame();
        brain->ManualUpdate();
    }
    EXPECT_FLOAT_EQ(aim->VerticalAxis().Value, 70) << "tilt stops at its range";
    EXPECT_FLOAT_EQ(aim->HorizontalAxis().Value, 120);

    input.Values[0] = 10; // +100 per frame: 220 wraps to -140
    Frame();
    brain->ManualUpdate();
    EXPECT_FLOAT_EQ(aim->HorizontalAxis().Value, -140);
}

TEST_F(VirtualCameraTest, MaxSpeedAxesTurnBySpeedTimesElapsedTime) {
    VirtualCamera* vcam = MakeVirtualCamera("Pov", 10);
    auto* aim = vcam->GetGameObject().AddComponent<PanTiltAim>();
    FixedAxes input;
    input.Values = {{0, 0.5f}};
    aim->HorizontalAxis().Speed = 100;
    aim->HorizontalAxis().SetInputAxisProvider(0, &input);
    brain->ManualUpdate();
    Frame(0.1f);
    brain->ManualUpdate();
    Frame(0.05f);
    brain->ManualUpdate();
    // The mode is left at its default, where elapsed time counts: 0.5 * 100 * 0.1 = 5 degrees,
    // then 2.5 more for the frame of 0.05 s, 7.5 in all. Frames of different length show that each
    // uses its own time.
    EXPECT_NEAR(aim->HorizontalAxis().Value, 0.5f * 100 * 0.15f, 1e-4f);
}

TEST_F(VirtualCameraTest, ADestroyedProviderIsNoLongerAsked) {
    VirtualCamera* vcam = MakeVirtualCamera("Pov", 10);
    auto* aim = vcam->GetGameObject().AddComponent<PanTiltAim>();
    auto* provider = GameObject::Create("Provider")->AddComponent<AxisComponent>();
    aim->HorizontalAxis().SpeedMode = AxisSpeedMode::InputValueGain;
    aim->HorizontalAxis().Speed = 1;
    aim->HorizontalAxis().SetInputAxisProvider(0, provider);
    brain->ManualUpdate();
    Frame();
    brain->ManualUpdate();
    EXPECT_FLOAT_EQ(aim->HorizontalAxis().Value, 1);
    // Destruction is deferred, so the provider still exists until the next frame has ended. After
    // that the axis must report no provider and keep its value of 1 instead of reading freed
    // memory.
    SceneManager::Destroy(&provider->GetGameObject());
    Frame(); // frees the provider at the end of the frame
    Frame();
    brain->ManualUpdate();
    EXPECT_EQ(aim->HorizontalAxis().InputAxisProvider(), nullptr);
    EXPECT_FLOAT_EQ(aim->HorizontalAxis().Value, 1);
}

TEST_F(VirtualCameraTest, HardLockSnapsToTheTargetOnEveryUpdate) {
    VirtualCamera* vcam = MakeVirtualCamera("Locked", 10);
    vcam->SetFollow(target);
    vcam->GetGameObject().AddComponent<HardLockBody>();
    target->SetPosition({3, 4, 5});
    brain->ManualUpdate();
    EXPECT_EQ(CameraPosition(), Vector3(3, 4, 5));
    target->SetPosition({-1, 0, 2});
    brain->ManualUpdate(); // same frame: no damping to hold it back
    EXPECT_EQ(CameraPosition(), Vector3(-1, 0, 2));
    EXPECT_EQ(vcam->GetTransform().Position(), Vector3(-1, 0, 2)) << "the virtual camera carries its own result";
}

} // namespace
