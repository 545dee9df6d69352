/*
 * Loads a camera rig from a JSON template, instantiates it and compares the components of the copy
 * with the values in the text. One manual update of the brain then shows that the virtual camera's
 * settings reach the real camera. A second test feeds an unknown axis mode and expects a logged
 * error. The camera types have to be registered before a template that names them is loaded, which
 * the fixture's set-up takes care of.
 */
#include "../content/ContentFixtures.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraTypes.h"
#include "engine/camera/DistanceFollowBody.h"
#include "engine/camera/PanTiltAim.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"

using namespace Engine;
using namespace Engine::Cameras;

namespace {

// The camera has a field of view of 50 and the virtual camera one of 45, so the test can tell
// whose value is in force. VerticalAxis leaves out Invert on purpose of the defaults check; adding
// it here would make that check meaningless.
const char* RIG = R"json({
  "name": "Rig",
  "children": [
    {"name": "Brain", "tag": "MainCamera", "components": [
      {"type": "Camera", "fields": {"FieldOfView": 50, "NearClipPlane": 0.3, "FarClipPlane": 500}},
      {"type": "CameraBrain", "fields": {"IgnoreTimeScale": true}}]},
    {"name": "Target"},
    {"name": "ThirdPerson", "components": [
      {"type": "VirtualCamera", "fields": {"Priority": 3, "FieldOfView": 45, "Follow": {"ref": "Target"}}},
      {"type": "DistanceFollowBody", "fields": {"CameraDistance": 6, "ShoulderOffset": [0.4, 0.2, 0],
        "CameraSide": 0.75, "SidewaysDamping": 0.3, "VerticalDamping": 0.2, "DepthDamping": 0.6}},
      {"type": "PanTiltAim", "fields": {
        "HorizontalAxis": {"Speed": 2, "SpeedMode": "InputValueGain"},
        "VerticalAxis": {"MinValue": -40, "MaxValue": 60, "Wrap": false}}}]}
  ]
})json";

class CameraContentTest : public ContentFixtures::ContentTest {
protected:
    void SetUp() override {
        Cameras::RegisterTypes();
        ContentTest::SetUp();
    }
};

TEST_F(CameraContentTest, ARigTemplateLoadsEveryDesignerField) {
    content.Write("templates/Rig", RIG);
    // Has to exist before the load to catch the messages the load writes.
    LogCapture log;
    GameObject* source = Content::ContentLoader::LoadTemplate("templates/Rig");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The checks below look at this copy, not at the loaded source, so they cover loading and
    // copying together.
    GameObject* rig = SceneManager::Instantiate(*source);
    Transform* brainObject = rig->GetTransform().Find("Brain");
    Transform* target = rig->GetTransform().Find("Target");
    ASSERT_TRUE(brainObject && target);

    auto* camera = brainObject->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 50);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 500);
    // The source holds a Camera with the same tag, yet the main camera must be the one in the
    // copy.
    EXPECT_EQ(Camera::Main(), camera);
    EXPECT_TRUE(brainObject->GetComponent<CameraBrain>()->IgnoreTimeScale());

    auto* vcam = rig->GetTransform().Find("ThirdPerson")->GetComponent<VirtualCamera>();
    EXPECT_EQ(vcam->Priority(), 3);
    EXPECT_FLOAT_EQ(vcam->FieldOfView(), 45);
    EXPECT_EQ(vcam->Follow(), target) << "the reference points into the copy";
    auto* body = vcam->GetStage<DistanceFollowBody>();
    ASSERT_NE(body, nullptr);
    // Looking a stage up by its type and by its kind must lead to the same component.
    EXPECT_EQ(vcam->GetStage(CameraStageKind::Body), body);
    EXPECT_FLOAT_EQ(body->CameraDistance, 6);
    EXPECT_EQ(body->ShoulderOffset, Vector3(0.4f, 0.2f, 0));
    EXPECT_FLOAT_EQ(body->CameraSide, 0.75f);
    EXPECT_FLOAT_EQ(body->SidewaysDamping, 0.3f);
    EXPECT_FLOAT_EQ(body->VerticalDamping, 0.2f);
    EXPECT_FLOAT_EQ(body->DepthDamping, 0.6f);
    auto* aim = vcam->GetStage<PanTiltAim>();
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->HorizontalAxis().SpeedMode, AxisSpeedMode::InputValueGain);
    EXPECT_FLOAT_EQ(aim->HorizontalAxis().Speed, 2);
    EXPECT_FLOAT_EQ(aim->VerticalAxis().MinValue, -40);
    EXPECT_FLOAT_EQ(aim->VerticalAxis().MaxValue, 60);
    EXPECT_TRUE(aim->VerticalAxis().Invert) << "fields the file leaves out keep their defaults";

    // Must follow the checks above, since it overwrites the camera's field of view: 50 from the
    // template becomes 45 from the active virtual camera.
    brainObject->GetComponent<CameraBrain>()->ManualUpdate();
    EXPECT_EQ(brainObject->GetComponent<CameraBrain>()->ActiveVirtualCamera(), vcam);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 45);
}

// Judges the outcome by the log alone and ignores what LoadTemplate returns, so it does not settle
// whether a faulty template still gives an object.
TEST_F(CameraContentTest, AWrongAxisModeIsAContentError) {
    content.Write("templates/BadRig", R"json({"name": "Bad", "components": [
      {"type": "PanTiltAim", "fields": {"HorizontalAxis": {"SpeedMode": "Fast"}}}]})json");
    LogCapture log;
    Content::ContentLoader::LoadTemplate("templates/BadRig");
    EXPECT_TRUE(log.Contains("unknown value \"Fast\"", LogLevel::Error));
}

} // namespace
