// The renderer draws through the main camera: its view puts every point on the pixel the camera's own
// conversions name, so what is drawn and what a screen ray hits agree.
#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/render/View.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Render;

namespace {

// Compares two separate routes from world to pixels: the camera's own conversions and the View
// built from the main camera. Each test places cameras in the scene, and View::Main finds them
// there without being handed one. The screen size set in SetUp must equal the size passed to
// View::Main in the pixel comparison, or the two routes would scale differently.
class ViewTest : public EngineTest {
protected:
    void SetUp() override { Screen::SetSize(1280, 720); }

    static Cameras::Camera* MakeCamera(const std::string& name, const Vector3& position, const Vector3& euler,
                                       float fov, const std::string& tag = "Untagged") {
        auto* go = GameObject::Create(name);
        go->SetTag(tag);
        go->GetTransform().SetPositionAndRotation(position, Math::Euler(euler));
        auto* camera = go->AddComponent<Cameras::Camera>();
        camera->SetFieldOfView(fov);
        return camera;
    }
};

TEST_F(ViewTest, DrawsEachPointOnThePixelTheCameraNamesAndItsScreenRayHitsIt) {
    struct Case {
        Vector3 position, euler;
        float fov;
    };
    const Case cases[] = {
        {{0, 6, -9}, {25, 0, 0}, 60}, {{4, 2, 3}, {-10, 140, 5}, 75}, {{-3, 12, 8}, {70, -45, 0}, 40}};
    const Vector3 points[] = {{0, 0, 4}, {2, 1, 5}, {-3, 0.5f, 12}, {1, 0, 0}};
    for (const Case& c : cases) {
        // Removes the previous case's camera; otherwise two cameras would carry the main tag and
        // the view could follow the old one.
        SceneManager::Reset();
        Cameras::Camera* camera =
            MakeCamera("Main Camera", c.position, c.euler, c.fov, Cameras::Camera::MAIN_CAMERA_TAG);
        const View view = View::Main(1280, 720);
        EXPECT_EQ(view.Position, c.position);
        EXPECT_FLOAT_EQ(view.FieldOfView, c.fov);
        for (const Vector3& p : points) {
            const Vector3 expected = camera->WorldToScreenPoint(p);
            if (expected.z <= camera->NearClipPlane()) continue; // behind the camera: not drawn
            const Vector3 drawn = view.ProjectToPixels(p);
            EXPECT_NEAR(drawn.x, expected.x, 0.05f);
            EXPECT_NEAR(drawn.y, expected.y, 0.05f);
            EXPECT_NEAR(drawn.z, expected.z, 1e-3f);
            // The ray through that pixel passes through the point.
            const Cameras::Ray ray = camera->ScreenPointToRay(drawn);
            // The dot product is the distance along the ray to the point nearest p, provided
            // Direction has unit length.
            const Vector3 closest = ray.GetPoint(glm::dot(p - ray.Origin, ray.Direction));
            // The tolerance grows with depth because the same pixel error covers more world space
            // farther away: 0.01 at depth 10.
            EXPECT_LT(glm::distance(closest, p), 1e-3f * expected.z);
        }
    }
}

TEST_F(ViewTest, PrefersTheTaggedMainCameraAndFallsBackWithoutAny) {
    // Must come before any camera is made, since it checks the fallback.
    const View none = View::Main(640, 480);
    EXPECT_GT(none.Position.y, 0) << "without a camera the view looks down on the origin from above";
    EXPECT_GT(none.ProjectToPixels(Vector3(0)).z, 0) << "the origin is in front of the fallback view";
    EXPECT_EQ(none.Width, 640);

    // Made first and left untagged, so taking simply the first camera found would give (9, 9, 9)
    // and fail below.
    MakeCamera("Other", {9, 9, 9}, {0, 0, 0}, 50);
    MakeCamera("Main Camera", {0, 6, -9}, {25, 0, 0}, 60, Cameras::Camera::MAIN_CAMERA_TAG);
    EXPECT_EQ(View::Main(1280, 720).Position, Vector3(0, 6, -9));
}

} // namespace
