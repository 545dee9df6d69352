// The camera rig in the shipped game, headless: the view switch on "Camera_Switch", what each view
// shows of the body, the view on the body's death, the aim reaction and the follow distance.
#include "game/PlayerGameFixture.h"

#include "Scripts/Core/Entity/Characters/Adapters/AimController.h"

#include "engine/camera/DistanceFollowBody.h"
#include "engine/core/Errors.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

#include <cmath>

using namespace Engine;
using Core::CameraSystem::CameraService;
using Core::Entity::Characters::Adapters::AimState;

namespace {

// The player's game is run frame by frame while the tests press the view switch, kill the body,
// change the aim state or set an extra distance, and then read the camera service and its cameras.
// Values needed for comparison, such as the lens angle or the follow point, are stored before the
// change that affects them. Waits are given in seconds and turned into sixtieths here, rounded up
// so that none is cut short: 0.6 s becomes 36 frames and 2 s becomes 120.
int Frames(float seconds) { return static_cast<int>(std::ceil(seconds / (1.0f / 60.0f))); }

class CameraServiceTest : public PlayerGameFixture {
protected:
    void SetUp() override {
        PlayerGameFixture::SetUp();
        ASSERT_NE(Body(), nullptr);
        // The tests mostly talk to the fixture's own pointer; this cast makes sure that a real
        // CameraService stands behind it.
        service = dynamic_cast<CameraService*>(cameraService.get());
        ASSERT_NE(service, nullptr);
    }
    /// Presses "Camera_Switch" for one frame, as a device would.
    void PressCameraSwitch() {
        // The second frame runs with the key released, so the next call counts as a new press and
        // not as the same one still held.
        input->Held.insert(CameraService::CAMERA_SWITCH);
        RunFrames(1);
        input->Held.erase(CameraService::CAMERA_SWITCH);
        RunFrames(1);
    }
    // Empty entries are skipped and an empty list gives true, so the false expected in first
    // person also proves that there is a renderer to hide.
    bool BodyRenderersEnabled() const {
        for (const auto& r : Body()->BodyRenders)
            if (r && !r->Enabled()) return false;
        return true;
    }
    // Measured at the brain, so it follows whichever camera is current.
    Vector3 BrainPosition() const { return cameraService->CurrentBrain()->GetTransform().Position(); }
    Cameras::DistanceFollowBody* FollowBody() const {
        return cameraService->TpvCam()->OptiqaVCam()->GetComponent<Cameras::DistanceFollowBody>();
    }

    CameraService* service = nullptr;
};

TEST_F(CameraServiceTest, CameraSwitchTogglesTheViewKeepingTheLookAnglesAndHidesTheOwnBodyInFirstPerson) {
    ASSERT_TRUE(cameraService->IsThirdPerson());
    auto* tpvPov = cameraService->TpvCam()->OptiqaPov();
    // The angles are set away from zero so that a view starting at its own defaults would fail the
    // comparison.
    tpvPov->HorizontalAxis().Value = 30;
    tpvPov->VerticalAxis().Value = 15;
    // Must be taken before the switch, because the brain moves to the head afterwards.
    const float thirdPersonDistance = glm::distance(BrainPosition(), Body()->CameraTargetRoot()->Position());

    PressCameraSwitch();
    EXPECT_FALSE(cameraService->IsThirdPerson());
    EXPECT_EQ(cameraService->CurrentCameraController(), cameraService->FpvCam());
    auto* fpvPov = cameraService->FpvCam()->OptiqaPov();
    EXPECT_NEAR(fpvPov->HorizontalAxis().Value, 30, 0.5f);
    EXPECT_NEAR(fpvPov->VerticalAxis().Value, 15, 0.5f);
    EXPECT_FALSE(BodyRenderersEnabled()) << "the own body is invisible in first person";
    EXPECT_LT(glm::distance(BrainPosition(), Body()->CameraTargetRoot()->Position()), 1.0f)
        << "the view is at the head";
    EXPECT_GT(thirdPersonDistance, 2.0f) << "the third-person view stands back";

    PressCameraSwitch();
    EXPECT_TRUE(cameraService->IsThirdPerson());
    // The angles have to survive the way back as well as the way in.
    EXPECT_NEAR(tpvPov->HorizontalAxis().Value, 30, 0.5f);
    EXPECT_TRUE(BodyRenderersEnabled());
    EXPECT_FALSE(cameraService->FpvCam()->FPVHands->GetGameObject().ActiveSelf())
        << "the hands hide on leaving first person";
}

TEST_F(CameraServiceTest, DyingInFirstPersonTurnsTheViewOutwardAndTheFollowPointStaysWhereTheBodyDied) {
    PressCameraSwitch();
    ASSERT_FALSE(cameraService->IsThirdPerson());
    Body()->Health().ForceDeath();
    // No frame has run since the death, so the switch has to happen within ForceDeath itself and
    // not in a later update.
    EXPECT_TRUE(cameraService->IsThirdPerson()) << "at once";
    // One frame lets the outer camera take up its follow point before it is stored.
    RunFrames(1);
    const Vector3 followPoint = cameraService->TpvCam()->CameraTarget()->Position();
    RunFrames(Frames(2)); // the limp body falls
    EXPECT_LT(glm::distance(cameraService->TpvCam()->CameraTarget()->Position(), followPoint), 1e-4f);
    // Without this the check above would also pass for a body that never fell.
    EXPECT_GT(glm::distance(Body()->CameraTargetRoot()->Position(), followPoint), 0.2f) << "the body itself went down";
    PressCameraSwitch();
    EXPECT_TRUE(cameraService->IsThirdPerson()) << "no first person while the body is dead";
}

TEST_F(CameraServiceTest, SniperAimNarrowsTheLensDropsTheDampingAndSlowsTheLookThenDefaultRestores) {
    auto* tpv = cameraService->TpvCam();
    // Lens and damping are read before aiming, since the restore is judged against them and not
    // against fixed numbers.
    const float fov = tpv->OptiqaVCam()->FieldOfView();
    const float sideways = FollowBody()->SidewaysDamping;
    Controller()->AimController->SetAimState(AimState::Sniper);
    // Both transitions get 36 frames to finish before their end values are read.
    RunFrames(Frames(0.6f));
    EXPECT_NEAR(tpv->OptiqaVCam()->FieldOfView(), 10, 0.01f);
    EXPECT_NEAR(FollowBody()->SidewaysDamping, 0, 1e-4f);
    EXPECT_NEAR(FollowBody()->DepthDamping, 0, 1e-4f);
    EXPECT_FLOAT_EQ(tpv->Sensetivity(), 0.25f);
    Controller()->AimController->SetAimState(AimState::Default);
    RunFrames(Frames(0.6f));
    EXPECT_NEAR(tpv->OptiqaVCam()->FieldOfView(), fov, 0.01f);
    EXPECT_NEAR(FollowBody()->SidewaysDamping, sideways, 1e-4f);
    EXPECT_FLOAT_EQ(tpv->Sensetivity(), 1);
}

TEST_F(CameraServiceTest, AnEntitysAdditionalDistancePutsTheThirdPersonCameraFurtherAway) {
    const float base = FollowBody()->CameraDistance;
    Body()->SetAdditionalCameraDistance(10);
    // The extra distance is set before the body is tracked, and no frame runs before the check, so
    // this call must apply it.
    cameraService->SetTrackedTarget(Body());
    EXPECT_FLOAT_EQ(FollowBody()->CameraDistance, base + 10);
}

TEST_F(CameraServiceTest, ALookAxisBeyondTheThreeIsAnArgumentErrorShowingItsNumber) {
    // Caught by hand because the message is compared too. FAIL only records a failure and returns,
    // so the handler does not catch it.
    try {
        cameraService->TpvCam()->GetAxisValue(3);
        FAIL() << "no error";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.Message, "Axis exception 3");
    }
    // Axis 2 is the last valid one, which puts the limit exactly between 2 and 3.
    EXPECT_NO_THROW(cameraService->TpvCam()->GetAxisValue(2));
}

} // namespace
