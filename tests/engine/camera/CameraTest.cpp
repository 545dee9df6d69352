/*
 * Checks how a camera maps world points to screen pixels and back, and which camera counts as the
 * main one. Each test builds its cameras as components of fresh game objects and reads the results
 * through the camera's public calls. The expected pixel values rest on the 800 by 600 screen that
 * the fixture sets before each test, so a test that resizes the screen has to work out its own
 * numbers.
 */
#include "engine/camera/Camera.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Cameras;

namespace {

class CameraTest : public EngineTest {
protected:
    // Puts the centre of the view at (400, 300). The size is global state, so TearDown sets 1280
    // by 720 again for the tests that follow.
    void SetUp() override { Screen::SetSize(800, 600); }
    void TearDown() override { Screen::SetSize(1280, 720); }

    static Camera* MakeCamera(const std::string& name, const Vector3& position = Vector3(0),
                              const Vector3& euler = Vector3(0)) {
        auto* go = GameObject::Create(name);
        go->GetTransform().SetPositionAndRotation(position, Math::Euler(euler));
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ScreenPointsHaveTheOriginBottomLeftAndDepthAlongForward) {
    Camera* camera = MakeCamera("Camera");
    const Vector3 ahead = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(ahead.x, 400, 1e-3);
    EXPECT_NEAR(ahead.y, 300, 1e-3);
    EXPECT_NEAR(ahead.z, 10, 1e-4);

    const Vector3 rightAndUp = camera->WorldToScreenPoint({1, 1, 10});
    EXPECT_GT(rightAndUp.x, 400);
    EXPECT_GT(rightAndUp.y, 300);
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0) << "a point behind the camera has negative depth";

    // The top edge of the view lies half the vertical field of view above the axis.
    const float topY = 10 * std::tan(30.0f * Math::DEG2RAD);
    // A new camera has a vertical field of view of 60 degrees, so at depth 10 the edge is 10 *
    // tan(30°) = 5.77 above the axis and lands on y = 600.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, topY, 10}).y, 600, 1e-2);
}

TEST_F(CameraTest, ScreenPointToRayAndScreenToWorldPointInvertWorldToScreenPoint) {
    struct Case {
        Vector3 position, euler, inView; // inView: the point in the camera's own axes
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {2, -1, 7}},
        {{3, 2, -4}, {20, 135, 0}, {-2, 1, 9}},
        {{-1, 5, 2}, {-40, -60, 10}, {3, 2.5f, 5}},
    };
    for (const auto& c : cases) {
        Camera* camera = MakeCamera("Camera", c.position, c.euler);
        // Turns the point from the camera's axes into world space; its screen depth must then
        // equal `inView.z` whatever the pose.
        const Vector3 world = c.position + Math::Euler(c.euler) * c.inView;
        const Vector3 screen = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.z, c.inView.z, 1e-3f);
        const Ray ray = camera->ScreenPointToRay(screen);
        EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-5f);
        // The direction has length 1, so this dot product is the distance along the ray to the
        // point nearest `world`.
        const float along = glm::dot(world - ray.Origin, ray.Direction);
        const Vector3 closest = ray.GetPoint(along);
        EXPECT_NEAR(glm::distance(closest, world), 0.0f, 1e-3f) << "ray misses the point it was built from";
        EXPECT_NEAR(glm::distance(camera->ScreenToWorldPoint(screen), world), 0.0f, 1e-3f);
        SceneManager::DestroyImmediate(&camera->GetGameObject());
    }
}

TEST_F(CameraTest, ProjectionFollowsFieldOfViewAndScreenAspect) {
    Camera* camera = MakeCamera("Camera");
    const float edgeX = camera->WorldToScreenPoint({1, 0, 10}).x;
    camera->SetFieldOfView(30);
    // The point moves from about x = 452 at 60 degrees to about 512 at 30.
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 10}).x, edgeX) << "a narrower view magnifies";
    Screen::SetSize(1600, 600);
    EXPECT_FLOAT_EQ(camera->Aspect(), 1600.0f / 600.0f);
    camera->SetFieldOfView(500);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 179.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstEnabledCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* plain = MakeCamera("Plain");
    Camera* tagged = MakeCamera("Tagged");
    EXPECT_EQ(Camera::Main(), plain);
    tagged->GetGameObject().SetTag(Camera::MAIN_CAMERA_TAG);
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), plain);
    // `tagged` is still disabled here, so switching off the other camera's object leaves no
    // candidate.
    plain->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    tagged->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), tagged);
}

} // namespace
