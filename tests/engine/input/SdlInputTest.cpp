/*
 * Sends hand-built device events through SdlInput::Dispatch and checks what reaches Controls, the
 * screen size and the on-screen buttons. Tests follow one order: Send the events, run a Frame,
 * then query Controls, because input takes effect there with the next frame. SdlInputTest installs
 * the shipped key mapping, and TouchRoutingTest adds a canvas with two buttons so that fingers and
 * mouse meet the UI first. FingerPointersTest needs none of this and tests the table from finger
 * ids to pointer numbers alone.
 */
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Controls.h"
#include "engine/input/InputMap.h"
#include "engine/input/SdlInput.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/touch/TouchButton.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

using namespace Engine;
using namespace Engine::Input;

namespace {

using Type = DeviceEvent::Type;

// Copies the code but not the device from the binding, so name must be a keyboard key. An unknown
// name throws in Binding.
DeviceEvent Key(Type type, const char* name, bool repeat = false) {
    DeviceEvent e;
    e.What = type;
    e.Code = InputMap::Binding(name).Code;
    e.Repeat = repeat;
    return e;
}

// Under the shipped mapping button 1 is MainAction and 3 is Aim. The defaults let motion and
// button events share one helper.
DeviceEvent Mouse(Type type, Vector2 position = Vector2(0), Vector2 delta = Vector2(0), int button = 1) {
    DeviceEvent e;
    e.What = type;
    e.Code = button;
    e.Position = position;
    e.Delta = delta;
    return e;
}

// The id is the device's own 64-bit number and may be any value; tests pick large, unrelated ones
// to show that it is not used as an index.
DeviceEvent Finger(Type type, std::int64_t id, Vector2 position) {
    DeviceEvent e;
    e.What = type;
    e.FingerId = id;
    e.Position = position;
    return e;
}

/// The shipped desktop mapping installed over fresh controls, driven by the frame loop.
class SdlInputTest : public EngineTest {
protected:
    void SetUp() override {
        for (const char* b : {"Jump", "Sprint", "Aim", "MainAction", "ActionOne", "ActionTwo", "ActionThird",
                              "Camera_Switch", "SwitchWeapon", "Restart", "Interact"})
            Controls::DeclareButton(b);
        // The controls are declared here rather than loaded, so the expected numbers below rest on
        // these rates: 5 per second, or 0.5 in a frame of 0.1 s.
        Controls::DeclareAxis("Horizontal", 5, 5);
        Controls::DeclareAxis("Vertical", 5, 5);
        // Rates of 0 go with the mouse axes, which the tests expect to jump to their value at once
        // and drop to 0 a frame later.
        for (const char* a : {"Mouse X", "Mouse Y", "Scroll Wheel", "DistanceChange"}) Controls::DeclareAxis(a, 0, 0);
        Controls::Install();
        SdlInput::Install();
        SdlInput::SetUiTarget(&UI::UiSystem::InputTarget());
    }
    // The screen size is static and outlives a test; without this the 640 by 480 of the resize
    // test would carry over.
    void TearDown() override { Screen::SetSize(1280, 720); }
    // Dispatch answers false for Quit, so that event must be dispatched directly instead of
    // through here.
    static void Send(const DeviceEvent& e) { EXPECT_TRUE(SdlInput::Dispatch(e)); }
    // Runs the whole loop. Nothing in this fixture calls Controls::Sample; after Controls::Install
    // the sampling happens inside the frame.
    static void Frame(float dt = 0.1f) { FrameLoop::RunFrame(dt); }

    // Groups the three answers so one comparison covers them. PrintTo makes a failure show the
    // fields by name instead of raw bytes.
    struct ButtonState {
        bool down, held, up;
        bool operator==(const ButtonState&) const = default;
        friend void PrintTo(const ButtonState& b, std::ostream* os) {
            *os << "{down " << b.down << ", held " << b.held << ", up " << b.up << "}";
        }
    };
    static ButtonState Button(const char* name) {
        return {Controls::GetButtonDown(name), Controls::GetButton(name), Controls::GetButtonUp(name)};
    }
};

TEST_F(SdlInputTest, KeysBecomeTheirButtonsFromTheNextFrame) {
    const std::pair<const char*, const char*> keys[] = {
        {"Space", "Jump"},      {"Left Shift", "Sprint"}, {"E", "ActionOne"}, {"Q", "ActionTwo"}, {"F", "ActionThird"},
        {"V", "Camera_Switch"}, {"Tab", "SwitchWeapon"},  {"G", "Interact"},  {"F5", "Restart"},
    };
    // A key goes through a full cycle of four frames and ends at rest, so the next key starts from
    // a clean state.
    for (const auto& [key, control] : keys) {
        Send(Key(Type::KeyDown, key));
        Frame();
        EXPECT_EQ(Button(control), (ButtonState{true, true, false})) << key;
        // If the repeat counted as a new press, down would be true again in this frame.
        Send(Key(Type::KeyDown, key, true)); // auto-repeat changes nothing
        Frame();
        EXPECT_EQ(Button(control), (ButtonState{false, true, false})) << key;
        Send(Key(Type::KeyUp, key));
        Frame();
        EXPECT_EQ(Button(control), (ButtonState{false, false, true})) << key;
        Frame();
        EXPECT_EQ(Button(control), (ButtonState{false, false, false})) << key;
    }
}

TEST_F(SdlInputTest, APressAndReleaseBetweenTwoFramesStillCountsForOneFrame) {
    Send(Key(Type::KeyDown, "Space"));
    // The key is already up when the frame samples it. The press must still be seen, so the
    // release is held back: down on the first frame, up on the second.
    Send(Key(Type::KeyUp, "Space"));
    Frame();
    EXPECT_EQ(Button("Jump"), (ButtonState{true, true, false}));
    Frame();
    EXPECT_EQ(Button("Jump"), (ButtonState{false, false, true}));
}

TEST_F(SdlInputTest, MouseButtonsAreAimAndMainAction) {
    Send(Mouse(Type::MouseButtonDown, {10, 10}, {}, 3));
    Send(Mouse(Type::MouseButtonDown, {10, 10}, {}, 1));
    Frame();
    EXPECT_TRUE(Controls::GetButtonDown("Aim"));
    EXPECT_TRUE(Controls::GetButtonDown("MainAction"));
    // Releasing one button must leave the other held.
    Send(Mouse(Type::MouseButtonUp, {10, 10}, {}, 3));
    Frame();
    EXPECT_TRUE(Controls::GetButtonUp("Aim"));
    EXPECT_TRUE(Controls::GetButton("MainAction"));
}

TEST_F(SdlInputTest, KeyPairsDriveTheStickAndItReturnsToExactlyZero) {
    Send(Key(Type::KeyDown, "D"));
    Send(Key(Type::KeyDown, "Up"));
    Frame(0.1f);
    EXPECT_EQ(Controls::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(Controls::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_NEAR(Controls::GetAxis("Horizontal"), 0.5f, 1e-5f) << "smoothed at 5 per second";
    // D is still down. Left belongs to the arrow pair and D to the letter pair, but both feed
    // Horizontal, so the sum is 1 - 1 = 0.
    Send(Key(Type::KeyDown, "Left")); // opposite keys cancel
    Frame(0.1f);
    EXPECT_EQ(Controls::GetAxisRaw("Horizontal"), 0.0f);
    Send(Key(Type::KeyUp, "Left"));
    Send(Key(Type::KeyUp, "D"));
    // S goes down before Up is lifted; after both events S alone is held, which gives -1.
    Send(Key(Type::KeyDown, "S"));
    Send(Key(Type::KeyUp, "Up"));
    Frame(0.1f);
    EXPECT_EQ(Controls::GetAxisRaw("Vertical"), -1.0f);
    Send(Key(Type::KeyUp, "S"));
    // A step is 5 * 0.07 = 0.35, which does not divide the way back evenly: from 0.5 it goes to
    // 0.15 and would then pass to -0.2. The axis has to stop at exactly 0, hence EXPECT_EQ below.
    for (int i = 0; i < 10; ++i) Frame(0.07f);
    EXPECT_EQ(Controls::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Controls::GetAxis("Vertical"), 0.0f);
}

TEST_F(SdlInputTest, MouseMotionAndWheelAreOneFrameDeltasWithoutBound) {
    // Motion within a frame adds up: x is 30 + 20 = 50, y is 10 - 30 = -20. At 0.1 per pixel, with
    // y flipped, that gives 5 and 2.
    Send(Mouse(Type::MouseMotion, {100, 100}, {30, 10}));
    Send(Mouse(Type::MouseMotion, {120, 90}, {20, -30}));
    DeviceEvent wheel;
    wheel.What = Type::MouseWheel;
    wheel.Delta = {0, 2};
    // One wheel event feeds two controls with different sensitivities: 2 becomes 0.2 for Scroll
    // Wheel and 2 for DistanceChange.
    Send(wheel);
    Frame();
    EXPECT_FLOAT_EQ(Controls::GetAxis("Mouse X"), 5.0f) << "50 pixels at 0.1, not clamped to 1";
    EXPECT_FLOAT_EQ(Controls::GetAxis("Mouse Y"), 2.0f) << "moving up (negative screen y) is positive";
    EXPECT_FLOAT_EQ(Controls::GetAxis("Scroll Wheel"), 0.2f);
    EXPECT_FLOAT_EQ(Controls::GetAxis("DistanceChange"), 2.0f);
    Frame();
    EXPECT_EQ(Controls::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Controls::GetAxis("Scroll Wheel"), 0.0f);
}

TEST_F(SdlInputTest, LosingFocusReleasesEverythingAndQuitEndsThePump) {
    Send(Key(Type::KeyDown, "Left Shift"));
    Send(Key(Type::KeyDown, "W"));
    Frame();
    ASSERT_TRUE(Controls::GetButton("Sprint"));
    DeviceEvent focus;
    focus.What = Type::FocusLost;
    // No key-up events are sent. The focus event must release the held keys itself, and Sprint
    // still gets its normal up frame.
    Send(focus);
    Frame();
    EXPECT_TRUE(Controls::GetButtonUp("Sprint"));
    EXPECT_EQ(Controls::GetAxisRaw("Vertical"), 0.0f);
    DeviceEvent quit;
    quit.What = Type::Quit;
    EXPECT_FALSE(SdlInput::Dispatch(quit));
}

TEST_F(SdlInputTest, ResizingSetsTheScreenOfCamerasAndUi) {
    DeviceEvent resize;
    resize.What = Type::WindowResized;
    // A resize event carries the new width and height in Position.
    resize.Position = {640, 480};
    Send(resize);
    // No frame runs in between: the size changes inside Dispatch.
    EXPECT_EQ(Screen::Width(), 640);
    EXPECT_EQ(Screen::Height(), 480);
    EXPECT_EQ(UI::UiSystem::ScreenSize(), Vector2(640, 480));
}

TEST_F(SdlInputTest, BadMappingFileIsLoggedWithItsEntryAndLeavesKeysUnmapped) {
    const std::string dir = ::testing::TempDir() + "/sdl_input_bad_map";
    std::filesystem::create_directories(dir + "/config");
    // Overwriting lets the test run again when the folder is left from an earlier run; copy_file
    // would otherwise throw.
    std::filesystem::copy_file(Content::ContentLoader::DefaultRoot() + "/config/Layers.json",
                               dir + "/config/Layers.json", std::filesystem::copy_options::overwrite_existing);
    {
        // The enclosing block closes the stream, so the text is on disk before Install reads it.
        std::ofstream out(dir + "/config/InputMap.json");
        out << R"({"buttons": [{"control": "Jump", "keys": ["Spacebar"]}]})";
    }
    // SetUp has already installed the shipped mapping. It is removed first so that Install reads
    // the map again, now from the new root.
    SdlInput::Uninstall();
    Content::ContentLoader::SetRoot(dir);
    LogCapture log;
    SdlInput::Install();
    EXPECT_TRUE(log.Contains("InputMap.json: buttons[0] (\"Jump\"): unknown key name \"Spacebar\"", LogLevel::Error));
    // Space is Jump in the shipped mapping, so a leftover of the old map would show here.
    Send(Key(Type::KeyDown, "Space"));
    Frame();
    EXPECT_FALSE(Controls::GetButton("Jump"));
    // The content root is static and would otherwise point later tests at the temporary folder.
    Content::ContentLoader::SetRoot(Content::ContentLoader::DefaultRoot());
}

using FingerPointersTest = EngineTest;

TEST_F(FingerPointersTest, EachFingerKeepsTheLowestFreePointerFromDownToUp) {
    FingerPointers fingers;
    EXPECT_EQ(fingers.Down(9001), 0);
    EXPECT_EQ(fingers.Down(42), 1);
    EXPECT_EQ(fingers.Down(9001), 0) << "a finger already down keeps its pointer";
    // Up returns the pointer it frees. Finger 42 keeps pointer 1; the others are not renumbered.
    EXPECT_EQ(fingers.Up(9001), 0);
    EXPECT_EQ(fingers.Find(42), 1);
    EXPECT_EQ(fingers.Down(7), 0) << "the freed pointer is reused";
    // Pointers 0 and 1 are taken by fingers 7 and 42, so 2 is the lowest free one.
    EXPECT_EQ(fingers.Down(8), 2);
    EXPECT_EQ(fingers.Pointers(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(fingers.Up(12345), -1);
    EXPECT_EQ(fingers.Find(12345), -1);
}

/// Two on-screen buttons, "Jump" on the left and "Aim" on the right of a pixel canvas.
class TouchRoutingTest : public SdlInputTest {
protected:
    // The base SetUp comes first because it declares the controls and connects the UI target. The
    // final Layout gives the buttons their rectangles before any event arrives, since tests send
    // input before their first Frame.
    void SetUp() override {
        SdlInputTest::SetUp();
        UI::RegisterTypes();
        UI::UiSystem::SetScreenSize({800, 600});
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<UI::RectTransform>();
        // With constant pixel size the button rectangles and the event positions use the same
        // units.
        canvas->AddComponent<UI::Canvas>()->SetScaleMode(UI::CanvasScaleMode::ConstantPixelSize);
        MakeButton(canvas, "Jump", 0);
        MakeButton(canvas, "Aim", 200);
        UI::UiSystem::Layout();
    }
    static void MakeButton(GameObject* canvas, const char* control, float x) {
        GameObject* go = GameObject::Create(control);
        go->GetTransform().SetParent(&canvas->GetTransform(), false);
        // The buttons are 100 wide and placed at x 0 and 200, which leaves a gap between them. The
        // OVER_ points below depend on these numbers.
        go->AddComponent<UI::RectTransform>()->SetFixed({0, 1}, {x, 0}, {100, 100});
        go->AddComponent<UI::Image>();
        go->AddComponent<UI::Touch::TouchButton>()->SetButtonName(control);
    }
    static constexpr Vector2 OVER_JUMP{50, 50};
    static constexpr Vector2 OVER_AIM{250, 50};
    static constexpr Vector2 OVER_NOTHING{500, 400};
};

TEST_F(TouchRoutingTest, TwoFingersAreEachCapturedByTheButtonTheyWentDownOn) {
    Send(Finger(Type::FingerDown, 1001, OVER_JUMP));
    Send(Finger(Type::FingerDown, 2002, OVER_AIM));
    Frame();
    EXPECT_TRUE(Controls::GetButtonDown("Jump"));
    EXPECT_TRUE(Controls::GetButtonDown("Aim"));

    // Each finger slides over the other button: neither changes hands.
    Send(Finger(Type::FingerMotion, 1001, OVER_AIM));
    Send(Finger(Type::FingerMotion, 2002, OVER_JUMP));
    Frame();
    EXPECT_EQ(Button("Jump"), (ButtonState{false, true, false}));
    EXPECT_EQ(Button("Aim"), (ButtonState{false, true, false}));

    // Lifting the second finger over "Jump" releases "Aim", the button it held.
    Send(Finger(Type::FingerUp, 2002, OVER_JUMP));
    Frame();
    EXPECT_EQ(Button("Aim"), (ButtonState{false, false, true}));
    EXPECT_EQ(Button("Jump"), (ButtonState{false, true, false}));
    Send(Finger(Type::FingerUp, 1001, OVER_AIM));
    Frame();
    EXPECT_EQ(Button("Jump"), (ButtonState{false, false, true}));
}

TEST_F(TouchRoutingTest, AMouseClickOnTheUiIsNotAlsoTheMainAction) {
    Send(Mouse(Type::MouseButtonDown, OVER_JUMP));
    // On empty ground this 10 pixel move would turn Mouse X by 1.0, as the second half shows; here
    // the UI holds the press and keeps it.
    Send(Mouse(Type::MouseMotion, {60, 50}, {10, 0}));
    Frame();
    EXPECT_TRUE(Controls::GetButton("Jump")) << "the mouse presses on-screen buttons";
    EXPECT_FALSE(Controls::GetButton("MainAction"));
    EXPECT_EQ(Controls::GetAxis("Mouse X"), 0.0f) << "dragging on the UI does not look around";
    // Ends the UI's hold on the mouse, so the second half starts as a new press.
    Send(Mouse(Type::MouseButtonUp, {60, 50}));
    Frame();
    EXPECT_FALSE(Controls::GetButton("Jump"));

    Send(Mouse(Type::MouseButtonDown, OVER_NOTHING));
    Send(Mouse(Type::MouseMotion, {510, 400}, {10, 0}));
    Frame();
    EXPECT_TRUE(Controls::GetButtonDown("MainAction"));
    EXPECT_FLOAT_EQ(Controls::GetAxis("Mouse X"), 1.0f);
}

TEST_F(TouchRoutingTest, LosingFocusLiftsEveryFinger) {
    Send(Finger(Type::FingerDown, 5, OVER_JUMP));
    Frame();
    ASSERT_TRUE(Controls::GetButton("Jump"));
    DeviceEvent focus;
    focus.What = Type::FocusLost;
    // No FingerUp follows, so the button can come up through the focus event alone.
    Send(focus);
    Frame();
    EXPECT_FALSE(Controls::GetButton("Jump"));
}

} // namespace
