// The shipped touch-control template: it loads like every template, instantiates, lays out for a
// landscape phone and drives the named controls.
#include "UiFixture.h"

#include "engine/content/ContentLoader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/touch/Joystick.h"
#include "engine/ui/touch/LookPad.h"
#include "engine/ui/touch/TouchButton.h"
#include "engine/ui/touch/TouchControlsPanel.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace UiTest {
namespace {

using namespace Engine::UI::Touch;
using Input::Controls;

// The one list serves both ends of the test: SetUp declares these buttons, and the template's own
// names are compared with it. As a set it ignores the order in which the panel holds its buttons,
// but a name missing on either side fails the equality.
const std::set<std::string> BUTTON_NAMES{"Jump",         "Sprint",    "Aim",         "MainAction",
                                         "ActionOne",    "ActionTwo", "ActionThird", "Camera_Switch",
                                         "SwitchWeapon", "Restart",   "Interact"};

class UiTemplateTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The root has to be in place before Instantiate, which loads the template by a path
        // relative to it.
        Content::ContentLoader::SetRoot(ContentDir());
        for (const auto& name : BUTTON_NAMES) Controls::DeclareButton(name);
        for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) Controls::DeclareAxis(axis, 0, 0);
    }
    static std::string ContentDir() {
        if (const char* dir = std::getenv("CONTENT_DIR")) return dir;
        // Without the environment variable the folder is found from this source file: three levels
        // up from tests/engine/ui is the project root, and content lies beside tests.
        // lexically_normal only rewrites the text of the path and does not look at the disk, so a
        // wrong folder shows up first as a load error.
        return (std::filesystem::path(__FILE__).parent_path() / "../../../content").lexically_normal().string();
    }
    GameObject* Instantiate() {
        GameObject* source = Content::ContentLoader::LoadTemplate("templates/ui/TouchControls");
        // Each load error becomes a failure of its own without ending the test, so all of them are
        // reported. A null result is passed on, and the callers stop on it with ASSERT_NE.
        for (const auto& e : Content::ContentLoader::LastErrors()) ADD_FAILURE() << e;
        return source ? SceneManager::Instantiate(*source) : nullptr;
    }
    void Sample() {
        // The new frame begins before the sampling, so pointer events sent since the last call are
        // read as input of this frame.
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
        // Two buttons with one name would merge into a single entry of the set and go unnoticed
        // there. FindButton can give back only one of them, so this check fails for the other.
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
    // The y axis runs downwards: 740 + 300 = 1040, which leaves 40 below the stick on a 1080 high
    // screen, the same as its left margin.
    EXPECT_TRUE(RectNear(RectOf(&panel->GetJoystick()->GetGameObject()), {40, 740, 300, 300}));
    EXPECT_TRUE(RectNear(RectOf(&panel->GetLookPad()->GetGameObject()), {960, 0, 960, 1080}));
    EXPECT_TRUE(RectNear(RectOf(&panel->Buttons()[0]->GetGameObject()), {1760, 920, 120, 120}))
        << "first slot in the corner";
    // The step between slots is 140, a 120 wide button and a gap of 20: 1760 - 140 = 1620. Button
    // 4 is back in the right column at 920 - 140 = 780, so a row is expected to hold four.
    EXPECT_TRUE(RectNear(RectOf(&panel->Buttons()[1]->GetGameObject()), {1620, 920, 120, 120})) << "then leftwards";
    EXPECT_TRUE(RectNear(RectOf(&panel->Buttons()[4]->GetGameObject()), {1760, 780, 120, 120})) << "then the row above";

    // A 20:9 phone: the corners keep their margins at the canvas scale.
    UiSystem::SetScreenSize({2400, 1080});
    UiSystem::Layout();
    // The factor equals the geometric mean of the width ratio 2400 / 1920 = 1.25 and the height
    // ratio 1, about 1.118. A margin of 40 units therefore becomes about 44.7 pixels.
    const float k = std::sqrt(2400.0f / 1920.0f);
    const Rect stick = RectOf(&panel->GetJoystick()->GetGameObject());
    EXPECT_NEAR(stick.x, 40 * k, 1e-2f);
    EXPECT_NEAR(stick.YMax(), 1080 - 40 * k, 1e-2f);
    const Rect corner = RectOf(&panel->Buttons()[0]->GetGameObject());
    EXPECT_NEAR(corner.XMax(), 2400 - 40 * k, 1e-2f);
    EXPECT_NEAR(corner.YMax(), 1080 - 40 * k, 1e-2f);
}

/// Whether two screen rectangles share any area.
bool Overlap(const Rect& a, const Rect& b) {
    // The comparisons are strict, so rectangles that only touch do not overlap: with one ending at
    // x = 10 and the next starting there, 10 < 10 is false.
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

TEST_F(UiTemplateTest, ControlsNeverOverlapInPortraitOrLandscapeAndEachTakesItsOwnPointer) {
    GameObject* controls = Instantiate();
    ASSERT_NE(controls, nullptr);
    auto* panel = controls->GetComponent<TouchControlsPanel>();
    // The same copy is laid out again for each size, so anything a layout leaves behind from the
    // previous screen would show in the next one.
    const Vector2 screens[] = {{720, 1280}, {1080, 2400}, {1280, 720}, {2400, 1080}};
    for (const Vector2 screen : screens) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        UiSystem::SetScreenSize(screen);
        UiSystem::Layout();
        // The joystick has to stay at index 0: the press check below tells it from the buttons by
        // i == 0, and the look pad check after the loop reads rects[0].
        std::vector<std::pair<std::string, Rect>> rects{{"Joystick", RectOf(&panel->GetJoystick()->GetGameObject())}};
        for (TouchButton* button : panel->Buttons())
            rects.emplace_back(button->ButtonName(), RectOf(&button->GetGameObject()));
        const Rect lookPad = RectOf(&panel->GetLookPad()->GetGameObject());
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const auto& [name, r] = rects[i];
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.XMax() <= screen.x && r.YMax() <= screen.y)
                << name << " lies on the screen";
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(Overlap(r, rects[j].second)) << name << " overlaps " << rects[j].first;
            // A press anywhere on the control (its centre and near its edges) goes to it.
            for (const Vector2 p : {r.Center(), Vector2(r.x + r.width * 0.2f, r.Center().y),
                                    Vector2(r.Center().x, r.YMax() - r.height * 0.2f)}) {
                GameObject* hit = UiSystem::Raycast(p);
                EXPECT_TRUE(hit && (hit->GetComponent<TouchButton>() || hit->GetComponent<Joystick>()) &&
                            (i == 0 ? hit == &panel->GetJoystick()->GetGameObject()
                                    : hit->GetComponent<TouchButton>()->ButtonName() == name))
                    << name << " does not take a press at " << p.x << "," << p.y;
            }
        }
        // Only the stick is kept clear of the look pad. The buttons may lie on it, as at
        // 1920x1080, where the pad covers x from 960 to 1920 and the first button starts at 1760;
        // for them the raycasts above prove that the button takes the press.
        EXPECT_FALSE(Overlap(rects[0].second, lookPad)) << "a drag from the stick never starts on the look pad";
    }
}

TEST_F(UiTemplateTest, TheKnobStaysInsideItsRoundPadAndAHeldButtonLooksPressed) {
    GameObject* controls = Instantiate();
    ASSERT_NE(controls, nullptr);
    auto* panel = controls->GetComponent<TouchControlsPanel>();
    UiSystem::SetScreenSize({1080, 2400});
    UiSystem::Layout();
    Joystick* stick = panel->GetJoystick();
    const Rect pad = RectOf(&stick->GetGameObject());
    const float padRadius = std::min(pad.width, pad.height) * 0.5f;
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * 0.785398f;
        UiSystem::PointerDown(0, pad.Center());
        // The drag goes far past the edge of the pad in steps of 45 degrees (0.785398 rad), so the
        // knob has to be held back in every direction tried.
        UiSystem::PointerMove(0, pad.Center() + Vector2(std::cos(a), std::sin(a)) * 1000.0f);
        UiSystem::Layout();
        const Rect knob = RectOf(&stick->Knob()->GetGameObject());
        // The knob is treated as a circle around its centre. With a pad radius of 150 and a knob
        // 120 wide, for example, the centre may travel 90 before the rim touches the edge.
        const float reach = glm::distance(knob.Center(), pad.Center()) + std::max(knob.width, knob.height) * 0.5f;
        EXPECT_LE(reach, padRadius + 0.5f) << "the knob leaves its pad at " << k * 45 << " degrees";
        EXPECT_NEAR(glm::length(stick->Value()), 1, 1e-4f) << "the value still reaches the full deflection";
        UiSystem::PointerUp(0, pad.Center());
    }

    TouchButton* jump = panel->FindButton("Jump");
    auto* graphic = jump->GetComponent<Graphic>();
    ASSERT_NE(graphic, nullptr);
    const Rect before = RectOf(&jump->GetGameObject());
    UiSystem::PointerDown(1, before.Center());
    UiSystem::Layout();
    // The parentheses around the colour are needed: the preprocessor does not group by braces, so
    // the commas would split it into extra macro arguments.
    EXPECT_NE(graphic->Tint(), (Color{1, 1, 1, 1})) << "a held button is tinted";
    EXPECT_LT(RectOf(&jump->GetGameObject()).width, before.width) << "and shrinks under the finger";
    UiSystem::PointerUp(1, before.Center());
    UiSystem::Layout();
    EXPECT_EQ(graphic->Tint(), (Color{1, 1, 1, 1}));
    EXPECT_TRUE(RectNear(RectOf(&jump->GetGameObject()), before));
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
    // The stick spans x from 40 to 340, so the pointer goes from 190 to 690, outside the stick but
    // still left of the look pad at 960. The axis must read full deflection although the pointer
    // has left the control it pressed.
    UiSystem::PointerMove(MOUSE_POINTER_ID, stick + Vector2(500, 0));
    Sample();
    EXPECT_FALSE(Controls::GetButton("Jump"));
    EXPECT_FLOAT_EQ(Controls::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(Controls::GetAxisRaw("Mouse X"), 0.0f) << "the joystick's pointer is not the look pad's";
}

} // namespace
} // namespace UiTest
