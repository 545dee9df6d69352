// The shipped touch-control template: it loads like every template, instantiates, lays out for a
// landscape phone and drives the named controls.
#include "UiFixture.h"

#include "engine/content/ContentLoader.h"
#include "engine/ui/touch/Joystick.h"
#include "engine/ui/touch/LookPad.h"
#include "engine/ui/touch/TouchButton.h"
#include "engine/ui/touch/TouchControlsPanel.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace UiTest {
namespace {

using namespace Engine::UI::Touch;
using Input::Controls;

const std::set<std::string> BUTTON_NAMES{"Jump",      "Sprint",      "Aim",           "MainAction",   "ActionOne", "ActionTwo",
                                         "ActionThird", "Camera_Switch", "SwitchWeapon", "Restart", "Interact"};

class UiTemplateTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Content::ContentLoader::SetRoot(ContentDir());
        for (const auto& name : BUTTON_NAMES) Controls::DeclareButton(name);
        for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) Controls::DeclareAxis(axis, 0, 0);
    }
    static std::string ContentDir() {
        if (const char* dir = std::getenv("CONTENT_DIR")) return dir;
        return (std::filesystem::path(__FILE__).parent_path() / "../../../content").lexically_normal().string();
    }
    GameObject* Instantiate() {
        GameObject* source = Content::ContentLoader::LoadTemplate("templates/ui/TouchControls");
        for (const auto& e : Content::ContentLoader::LastErrors()) ADD_FAILURE() << e;
        return source ? SceneManager::Instantiate(*source) : nullptr;
    }
    void Sample() {
        Time::BeginFrame(1.0f / 60);
        Controls::Sample();
    }
};

TEST_F(UiTemplateTest, TouchControlsTemplateHoldsEveryNamedControlOfTheGame) {
    GameObject* controls = Instantiate();
    ASSERT_NE(controls, nullptr);
    auto* panel = controls->GetComponent<TouchControlsPanel>();
    ASSERT_NE(panel, nullptr);
    std::set<std::string> names;
    for (TouchButton* button : panel->Buttons()) {
        names.insert(button->ButtonName());
        EXPECT_TRUE(button->GetTransform().IsChildOf(&controls->GetTransform())) << "points into the copy";
        EXPECT_EQ(panel->FindButton(button->ButtonName()), button);
    }
    EXPECT_EQ(names, BUTTON_NAMES);
    ASSERT_NE(panel->GetJoystick(), nullptr);
    EXPECT_EQ(panel->GetJoystick()->HorizontalAxis(), "Horizontal");
    EXPECT_EQ(panel->GetJoystick()->VerticalAxis(), "Vertical");
    ASSERT_NE(panel->GetJoystick()->Knob(), nullptr);
    ASSERT_NE(panel->GetLookPad(), nullptr);
    EXPECT_EQ(panel->GetLookPad()->HorizontalAxis(), "Mouse X");
    EXPECT_EQ(panel->GetLookPad()->VerticalAxis(), "Mouse Y");
}

TEST_F(UiTemplateTest, PanelLaysOutALandscapePhoneScreen) {
    GameObject* controls = Instantiate();
    ASSERT_NE(controls, nullptr);
    auto* panel = controls->GetComponent<TouchControlsPanel>();
    UiSystem::SetScreenSize({1920, 1080});
    UiSystem::Layout();
    EXPECT_TRUE(RectNear(RectOf(&panel->GetJoystick()->GetGameObject()), {48, 672, 360, 360}));
    EXPECT_TRUE(RectNear(RectOf(&panel->GetLookPad()->GetGameObject()), {960, 0, 960, 1080}));
    EXPECT_TRUE(RectNear(RectOf(&panel->Buttons()[0]->GetGameObject()), {1722, 882, 150, 150})) << "first slot in the corner";
    EXPECT_TRUE(RectNear(RectOf(&panel->Buttons()[1]->GetGameObject()), {1548, 882, 150, 150})) << "then leftwards";
    EXPECT_TRUE(RectNear(RectOf(&panel->Buttons()[4]->GetGameObject()), {1722, 708, 150, 150})) << "then the row above";

    // A 20:9 phone: the corners keep their margins at the canvas scale.
    UiSystem::SetScreenSize({2400, 1080});
    UiSystem::Layout();
    const float k = std::sqrt(2400.0f / 1920.0f);
    const Rect stick = RectOf(&panel->GetJoystick()->GetGameObject());
    EXPECT_NEAR(stick.x, 48 * k, 1e-2f);
    EXPECT_NEAR(stick.YMax(), 1080 - 48 * k, 1e-2f);
    const Rect corner = RectOf(&panel->Buttons()[0]->GetGameObject());
    EXPECT_NEAR(corner.XMax(), 2400 - 48 * k, 1e-2f);
    EXPECT_NEAR(corner.YMax(), 1080 - 48 * k, 1e-2f);
}

TEST_F(UiTemplateTest, InstantiatedControlsDriveTheNamedControlsWithTheMouse) {
    GameObject* controls = Instantiate();
    ASSERT_NE(controls, nullptr);
    auto* panel = controls->GetComponent<TouchControlsPanel>();
    UiSystem::SetScreenSize({1920, 1080});
    UiSystem::Layout();
    const Vector2 jump = RectOf(&panel->FindButton("Jump")->GetGameObject()).Center();
    UiSystem::PointerDown(MOUSE_POINTER_ID, jump);
    Sample();
    EXPECT_TRUE(Controls::GetButtonDown("Jump"));
    UiSystem::PointerUp(MOUSE_POINTER_ID, jump);

    const Vector2 stick = RectOf(&panel->GetJoystick()->GetGameObject()).Center();
    UiSystem::PointerDown(MOUSE_POINTER_ID, stick);
    UiSystem::PointerMove(MOUSE_POINTER_ID, stick + Vector2(500, 0));
    Sample();
    EXPECT_FALSE(Controls::GetButton("Jump"));
    EXPECT_FLOAT_EQ(Controls::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(Controls::GetAxisRaw("Mouse X"), 0.0f) << "the joystick's pointer is not the look pad's";
}

} // namespace
} // namespace UiTest
