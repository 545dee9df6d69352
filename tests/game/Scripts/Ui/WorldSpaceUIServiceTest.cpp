// Screen markers on a canvas of their own: they sit over their targets' projected points as targets and
// camera move, hide behind the camera, go back to their pools and come out of them again.
#include "Scripts/GameTypes.h"
#include "Scripts/Core/Entity/LifeEntity.h"
#include "Scripts/Ui/WorldSpaceUIService.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;
using Ui::WorldSpaceUI;

namespace {

/// A marker kind of its own, to ask for the wrong type.
class LabelMarker final : public WorldSpaceUI {
public:
    // Names WorldSpaceUI as the reflected base, so the type system knows a LabelMarker is also a
    // marker. SetUp registers the type before MakeTemplate first adds it to an object.
    static void Reflect(TypeBuilder<LabelMarker>& b) { b.Base<WorldSpaceUI>(); }
};

/// The camera rig reduced to its brain on the real camera.
class BrainOnlyCameraService final : public Core::CameraSystem::ICameraService {
public:
    explicit BrainOnlyCameraService(Cameras::CameraBrain* brain) : _brain(brain) {}
    Core::CameraSystem::CameraController* CurrentCameraController() const override { return nullptr; }
    Transform* CameraHolder() const override { return nullptr; }
    // The brain is the one rig object this stub gives out. The controllers and the camera holder
    // are null, so marker placement has to work without them.
    Component* CurrentBrain() const override { return _brain.Get(); }
    const Rx::IReadOnlyReactiveProperty<bool>& IsThirdPersonObservable() const override { return _thirdPerson; }
    Core::CameraSystem::FirstPersonCameraController* FpvCam() const override { return nullptr; }
    Core::CameraSystem::ThirdPersonCameraController* TpvCam() const override { return nullptr; }
    bool IsThirdPerson() const override { return true; }
    void SetTrackedAdapter(Core::Entity::Characters::Adapters::PlayerCharacterAdapter*) override {}
    void SetThirdPerson() override {}
    void SetTrackedTarget(Core::Entity::LifeEntity*) override {}
    void SetZoomStatus(bool) override {}

private:
    Handle<Cameras::CameraBrain> _brain;
    Rx::ReactiveProperty<bool> _thirdPerson{true};
};

struct RectHolder final : Ui::IWorldSpaceUiHolder {
    // Empty until SetUp stores the view's rect in it, which happens before the service that
    // receives this holder is built and started.
    Handle<UI::RectTransform> Rect;
    UI::RectTransform* MarkersParent() const override { return Rect.Get(); }
};

// Builds a camera, a scaled canvas with an inset view, a started service that knows two marker
// kinds, and a target ten units ahead of the camera. No marker is rented here, so a test starts
// with no copies under the view and can count the children it causes.
class WorldSpaceUIServiceTest : public EngineTest {
protected:
    static constexpr const char* BUTTON = "Button";
    static constexpr const char* LABEL = "Label";

    void SetUp() override {
        Game::RegisterTypes();
        // SetUp runs again for each test while the type registry outlives them, so the static flag
        // keeps LabelMarker from being registered a second time in one process.
        static bool registered = false;
        if (!registered) TypeRegistry::RegisterComponent<LabelMarker>("TestLabelMarker");
        registered = true;

        GameObject* cameraObject = GameObject::Create("Main Camera");
        camera = cameraObject->AddComponent<Cameras::Camera>();
        auto* brain = cameraObject->AddComponent<Cameras::CameraBrain>();

        // A canvas scaled from its 1920x1080 reference down to the 1280x720 screen, markers in a view
        // inset from its left and bottom edges, so placement has to undo both scale and offset.
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<UI::Canvas>();
        GameObject* view = GameObject::Create("Markers View");
        view->GetTransform().SetParent(&canvasObject->GetTransform(), false);
        auto* viewRect = view->AddComponent<UI::RectTransform>();
        // With anchors stretched over the whole canvas, the size delta is added to the canvas
        // size: 1920x1080 becomes 1620x930. Moving that by (150, 75) leaves insets of 300 on the
        // left and 150 at the bottom, which are 200 and 100 screen pixels at the 2/3 scale. A
        // placement that forgot the offset would miss by far more than the tests' half pixel.
        viewRect->SetAnchors({0, 0}, {1, 1});
        viewRect->SetSizeDelta({-300, -150});
        viewRect->SetAnchoredPosition({150, 75});
        holder->Rect = viewRect;
        FrameLoop::RunFrame(1.0f / 60.0f); // the first layout pass gives the view its screen rect

        auto data = std::make_shared<Ui::WorldSpaceUISO>();
        // The two keys lead to templates of different types, so a test can ask for a LabelMarker
        // under a key whose template is a plain WorldSpaceUI.
        data->SetUI(
            {{BUTTON, MakeTemplate<WorldSpaceUI>("ButtonMarker")}, {LABEL, MakeTemplate<LabelMarker>("LabelMarker")}});
        service = std::make_unique<Ui::WorldSpaceUIService>(
            data, std::vector<std::shared_ptr<Ui::IWorldSpaceUiHolder>>{holder},
            std::make_shared<BrainOnlyCameraService>(brain));
        service->Start();

        target = GameObject::Create("Crate");
        target->GetTransform().SetPosition({0, 0, 10});
    }

    /// A marker template: a 40x40 rect with a clickable image.
    template <class T>
    static T* MakeTemplate(const char* name) {
        // The object gets no parent, so the template stays off the canvas and only rented copies
        // count in the draw list and the raycasts. The image gives a copy something to draw and to
        // hit.
        GameObject* object = GameObject::Create(name);
        object->AddComponent<UI::RectTransform>()->SetSizeDelta({40, 40});
        object->AddComponent<UI::Image>();
        return object->AddComponent<T>();
    }

    /// One frame of the game as far as markers go: the service's tick, then the rest of the frame with
    /// its layout pass and deferred destroys.
    void Frame() {
        // The tick comes first because it places the markers, and the layout pass that follows
        // turns the placement into the screen rect Centre reads. In the other order Centre would
        // report the placement of the frame before.
        service->Tick();
        FrameLoop::RunFrame(1.0f / 60.0f);
    }

    /// Where the marker's centre should be on the screen, in the UI's top-left pixels.
    Vector2 ExpectedCentre(const WorldSpaceUI& marker) const {
        // The projected point counts y up from the bottom edge while the UI counts down from the
        // top, hence the flip: on the 720 pixel high screen a projected y of 200 becomes 520. The
        // marker must have a living target, since its position is read without a check.
        const Vector3 p = camera->WorldToScreenPoint(marker.Target->Position() + marker.Offset);
        return {p.x, UI::UiSystem::ScreenSize().y - p.y};
    }
    static Vector2 Centre(const WorldSpaceUI& marker) {
        return marker.GetGameObject().GetComponent<UI::RectTransform>()->ScreenRect().Center();
    }
    // Tells whether the service still counts the marker as rented, which is not the same as
    // visible: a marker hidden behind the camera is still found here.
    bool IsActive(const WorldSpaceUI* marker) const {
        for (const auto& h : service->ActiveUIs())
            if (h.Get() == marker) return true;
        return false;
    }

    Cameras::Camera* camera = nullptr;
    std::shared_ptr<RectHolder> holder = std::make_shared<RectHolder>();
    std::unique_ptr<Ui::WorldSpaceUIService> service;
    GameObject* target = nullptr;
};

TEST_F(WorldSpaceUIServiceTest, AMarkerStaysOverItsTargetsProjectedPointAsTargetAndCameraMove) {
    WorldSpaceUI* marker = service->GetUI<WorldSpaceUI>(BUTTON);
    ASSERT_NE(marker, nullptr);
    marker->Target = &target->GetTransform();
    marker->Offset = {0, 1.5f, 0};

    // Each step sets the full pose of target and camera, so steps don't build on each other's
    // movement, and the text names the failing step in the output.
    struct Step {
        const char* what;
        Vector3 targetPosition;
        Vector3 cameraPosition;
        float cameraYaw;
    };
    const Step steps[] = {
        {"straight ahead", {0, 0, 10}, {0, 0, 0}, 0},
        {"the target moves right and closer", {3, -1, 6}, {0, 0, 0}, 0},
        {"the camera steps left and back", {3, -1, 6}, {-2, 1, -4}, 0},
        {"the camera turns towards the target", {3, -1, 6}, {-2, 1, -4}, 25},
    };
    // Starts just outside the screen, so the first step's check for movement passes for a marker
    // near the middle. Later steps compare with the step before, which proves that the pose change
    // really shifted the marker and that a frozen one could not pass.
    Vector2 previous{-1, -1};
    for (const Step& step : steps) {
        target->GetTransform().SetPosition(step.targetPosition);
        camera->GetTransform().SetPosition(step.cameraPosition);
        camera->GetTransform().SetRotation(Math::Euler(0, step.cameraYaw, 0));
        Frame();
        EXPECT_TRUE(marker->IsShown()) << step.what;
        const Vector2 expected = ExpectedCentre(*marker);
        // Half a pixel leaves room for rounding on the way through the canvas scale and the view's
        // offset.
        EXPECT_NEAR(Centre(*marker).x, expected.x, 0.5f) << step.what;
        EXPECT_NEAR(Centre(*marker).y, expected.y, 0.5f) << step.what;
        EXPECT_GT(glm::distance(Centre(*marker), previous), 5.0f) << step.what << ": the marker moved";
        previous = Centre(*marker);
    }
    EXPECT_EQ(UI::UiSystem::Raycast(Centre(*marker)), &marker->GetGameObject())
        << "the marker takes pointers where it is drawn";
}

TEST_F(WorldSpaceUIServiceTest, BehindTheCameraAMarkerIsHiddenInsteadOfMirroredAndShowsAgainInFront) {
    WorldSpaceUI* marker = service->GetUI<WorldSpaceUI>(BUTTON);
    marker->Target = &target->GetTransform();
    Frame();
    ASSERT_TRUE(marker->IsShown());

    // Dividing by the negative depth flips both signs: 0.5 / -10 and 0.2 / -10 give a point
    // slightly left of and below the centre. It lies well inside the screen, so a check against
    // the screen edges alone would not hide the marker.
    target->GetTransform().SetPosition({0.5f, 0.2f, -10}); // behind: the projection would mirror it on screen
    Frame();
    EXPECT_FALSE(marker->IsShown());
    EXPECT_TRUE(IsActive(marker)) << "hidden, not given back: its owner still holds it";
    // The rect keeps a centre while the marker is hidden, so this probes the very spot where it
    // would otherwise take the pointer.
    EXPECT_EQ(UI::UiSystem::Raycast(Centre(*marker)), nullptr) << "a hidden marker lets pointers through";
    EXPECT_EQ(UI::UiSystem::BuildDrawList().quads.size(), 0u) << "nothing of it is drawn";

    camera->GetTransform().SetRotation(Math::Euler(0, 180, 0)); // turn round to face it
    Frame();
    EXPECT_TRUE(marker->IsShown());
    const Vector2 expected = ExpectedCentre(*marker);
    EXPECT_NEAR(Centre(*marker).x, expected.x, 0.5f);
    EXPECT_NEAR(Centre(*marker).y, expected.y, 0.5f);
    EXPECT_EQ(UI::UiSystem::Raycast(Centre(*marker)), &marker->GetGameObject());
}

TEST_F(WorldSpaceUIServiceTest, AMarkerGivenBackIsRentedAgainFreshWhileOnesStillHeldStayOut) {
    WorldSpaceUI* first = service->GetUI<WorldSpaceUI>(BUTTON);
    WorldSpaceUI* second = service->GetUI<WorldSpaceUI>(BUTTON);
    ASSERT_NE(first, second);
    first->Target = second->Target = &target->GetTransform();
    Frame();

    // Setting the flag is how an owner gives a marker back. Nothing happens until the next tick,
    // which takes the marker off the active list and stores it.
    first->IsInactive = true;
    target->GetTransform().SetPosition({2, 0, 10});
    Frame();
    EXPECT_FALSE(IsActive(first));
    EXPECT_TRUE(IsActive(second));
    EXPECT_FALSE(first->GetGameObject().ActiveSelf()) << "stored in its pool";

    WorldSpaceUI* again = service->GetUI<WorldSpaceUI>(BUTTON);
    EXPECT_EQ(again, first) << "the stored copy is reused";
    EXPECT_FALSE(again->IsInactive);
    EXPECT_EQ(again->Key, BUTTON);
    EXPECT_TRUE(again->GetGameObject().ActiveSelf());
    // Stored copies stay under the holder, so the count covers rented and pooled ones alike: two
    // rentals made two children, and the third rental reused one of them.
    EXPECT_EQ(holder->Rect->GetTransform().ChildCount(), 2) << "no third copy was made";
    EXPECT_EQ(service->GetUI<WorldSpaceUI>("NoSuchMarker"), nullptr);
}

TEST_F(WorldSpaceUIServiceTest, AMarkerWhoseTargetIsDestroyedGoesBackTheFrameAfter) {
    WorldSpaceUI* marker = service->GetUI<WorldSpaceUI>(BUTTON);
    marker->Target = &target->GetTransform();
    Frame();
    SceneManager::Destroy(target);
    // Destroy is deferred to the end of a frame. The frame is run without the service's tick, so
    // the two ticks below can be checked one at a time.
    FrameLoop::RunFrame(1.0f / 60.0f);

    service->Tick();
    EXPECT_TRUE(marker->IsInactive) << "found without a target, it is marked";
    EXPECT_TRUE(IsActive(marker)) << "and stays out one more frame";
    // The first tick only set the flag. This one finds it set, returns the marker to its pool and
    // clears the flag, so the next GetUI hands out the same copy ready for use.
    service->Tick();
    EXPECT_FALSE(IsActive(marker));
    EXPECT_FALSE(marker->IsInactive) << "cleared for the next owner";
    EXPECT_EQ(service->GetUI<WorldSpaceUI>(BUTTON), marker);
}

TEST_F(WorldSpaceUIServiceTest, AskingForTheWrongMarkerTypeGivesNothingAndTheMarkerGoesStraightBack) {
    EXPECT_EQ(service->GetUI<LabelMarker>(BUTTON), nullptr);
    EXPECT_TRUE(testLog.Contains("marker \"Button\" is not a", LogLevel::Error));
    EXPECT_TRUE(service->ActiveUIs().empty()) << "no marker is left out with nobody to give it back";
    // A copy was made before its type was found to be wrong, so one child exists. It must be
    // inactive, or it would stay on screen without an owner.
    ASSERT_EQ(holder->Rect->GetTransform().ChildCount(), 1);
    EXPECT_FALSE(holder->Rect->GetTransform().GetChild(0)->GetGameObject().ActiveSelf()) << "not shown";

    LabelMarker* label = service->GetUI<LabelMarker>(LABEL);
    ASSERT_NE(label, nullptr) << "the right type is handed out";
    WorldSpaceUI* button = service->GetUI<WorldSpaceUI>(BUTTON);
    EXPECT_EQ(&button->GetGameObject(), &holder->Rect->GetTransform().GetChild(0)->GetGameObject())
        << "the copy given back is the one rented next";
}

} // namespace
