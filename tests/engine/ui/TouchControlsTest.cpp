// The on-screen touch controls and what the game reads from them through the named controls.
#include "UiFixture.h"

#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SpriteAnimator.h"
#include "engine/ui/touch/Joystick.h"
#include "engine/ui/touch/LookPad.h"
#include "engine/ui/touch/TouchButton.h"
#include "engine/ui/touch/TouchInputSource.h"

namespace UiTest {
namespace {

using namespace Engine::UI::Touch;
using Input::Controls;

/// A pixel canvas with a look pad over the right half of a 1920 x 1080 screen, a joystick of radius 100
/// centred at (200, 800) and a "Jump" button at (1500, 700)-(1600, 800) on top of the look pad.
class TouchControlsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Controls::DeclareButton("Jump");
        Controls::DeclareAxis("Horizontal", 0, 0);
        Controls::DeclareAxis("Vertical", 0, 0);
        Controls::DeclareAxis("Mouse X", 0, 0);
        Controls::DeclareAxis("Mouse Y", 0, 0);
        canvas = PixelCanvas();
        // Created before the "Jump" button because later siblings lie on top; in the other order
        // the pad would cover the button and take its presses.
        GameObject* padObject = Box(canvas, "LookPad", 960, 0, 960, 1080);
        pad = padObject->AddComponent<LookPad>();
        // At this sensitivity 100 pixels of drag make 1.0 on a look axis, which the expected
        // values below rely on.
        pad->SetSensitivity(0.01f);
        GameObject* stickObject = Box(canvas, "Joystick", 100, 700, 200, 200);
        stick = stickObject->AddComponent<Joystick>();
        stick->SetRadius(100);
        GameObject* knob = Widget(stickObject, "Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60});
        stick->SetKnob(knob->GetComponent<RectTransform>());
        GameObject* jumpObject = Box(canvas, "Jump", 1500, 700, 100, 100);
        jumpObject->AddComponent<CanvasGroup>();
        jump = jumpObject->AddComponent<TouchButton>();
        jump->SetButtonName("Jump");
        UiSystem::Layout();
    }
    /// One frame of the named controls.
    void Sample(float dt = 1.0f / 60) {
        // Time moves on before the controls are read, so pointer events sent since the last call
        // all belong to the frame sampled here.
        Time::BeginFrame(dt);
        Controls::Sample();
    }

    GameObject* canvas = nullptr;
    LookPad* pad = nullptr;
    Joystick* stick = nullptr;
    TouchButton* jump = nullptr;
};

TEST_F(TouchControlsTest, JoystickValueFollowsThePointerWithinItsRadiusAndReleasesToZero) {
    struct Case {
        Vector2 pointer;
        Vector2 value;
    };
    const float d = 0.70710678f;
    // Offsets are divided by the radius of 100, with y turned to point up: (250, 800) gives 0.5
    // and (200, 700) gives +1. (400, 800) is 200 pixels out and is held to 1, and the diagonal
    // (100, 100) is cut to length 1, or 0.707 each way. Five pixels, 0.05 of the radius, still
    // count as zero.
    const Case cases[] = {
        {{250, 800}, {0.5f, 0}}, {{200, 700}, {0, 1}}, {{400, 800}, {1, 0}},
        {{300, 900}, {d, -d}},   {{205, 800}, {0, 0}},
    };
    // One press serves all cases: the stick follows moves of the pointer that pressed it, even
    // outside its own box.
    UiSystem::PointerDown(0, {200, 800});
    for (const auto& c : cases) {
        UiSystem::PointerMove(0, c.pointer);
        EXPECT_NEAR(stick->Value().x, c.value.x, 1e-5f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_NEAR(stick->Value().y, c.value.y, 1e-5f) << c.pointer.x << "," << c.pointer.y;
        Sample();
        EXPECT_NEAR(Controls::GetAxisRaw("Horizontal"), c.value.x, 1e-5f);
        EXPECT_NEAR(Controls::GetAxisRaw("Vertical"), c.value.y, 1e-5f);
    }
    // The last case left the pointer near the centre, so it goes back to the corner before the
    // knob is checked.
    UiSystem::PointerMove(0, {300, 900});
    // The 60-unit knob stops 70 units out, where it touches the rim of the 200-unit pad.
    EXPECT_NEAR(stick->Knob()->AnchoredPosition().x, 70 * d, 1e-3f) << "the knob stays inside its pad";
    EXPECT_NEAR(stick->Knob()->AnchoredPosition().y, -70 * d, 1e-3f);
    UiSystem::PointerUp(0, {300, 900});
    Sample();
    // Compared exactly, because release sets value, axes and knob straight to zero and does not
    // ease them back.
    EXPECT_EQ(stick->Value(), Vector2(0, 0));
    EXPECT_EQ(Controls::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(Controls::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(stick->Knob()->AnchoredPosition(), Vector2(0, 0));
}

TEST_F(TouchControlsTest, LookPadTurnsEachFramesDragIntoTheLookAxes) {
    UiSystem::PointerDown(MOUSE_POINTER_ID, {1200, 500});
    UiSystem::PointerMove(MOUSE_POINTER_ID, {1230, 480});
    UiSystem::PointerMove(MOUSE_POINTER_ID, {1250, 480});
    Sample();
    // Both moves of the frame add up: 1200 to 1250 is 50 pixels, times 0.01 is 0.5, and 500 to 480
    // is 20 pixels upwards, or 0.2.
    EXPECT_NEAR(Controls::GetAxisRaw("Mouse X"), 0.5f, 1e-5f);
    EXPECT_NEAR(Controls::GetAxisRaw("Mouse Y"), 0.2f, 1e-5f) << "dragging up looks up";
    // The drag was used up by the previous sample, so with the pointer still down and no new move
    // the axes must read zero.
    Sample();
    EXPECT_EQ(Controls::GetAxisRaw("Mouse X"), 0.0f) << "a pointer standing still gives zero";
    UiSystem::PointerUp(MOUSE_POINTER_ID, {1250, 480});
}

TEST_F(TouchControlsTest, PointerTakenByAButtonDoesNotMoveTheLookPad) {
    UiSystem::PointerDown(0, {1550, 750});
    EXPECT_TRUE(UiSystem::IsPointerTaken(0));
    // From here on the pointer is over the pad, but it belongs to the button where it was pressed
    // until it lifts, so the button stays held and the pad gets nothing.
    UiSystem::PointerMove(0, {1300, 600});
    UiSystem::PointerMove(0, {1200, 500});
    Sample();
    EXPECT_TRUE(Controls::GetButton("Jump"));
    EXPECT_EQ(Controls::GetAxisRaw("Mouse X"), 0.0f);
    EXPECT_EQ(Controls::GetAxisRaw("Mouse Y"), 0.0f);
    EXPECT_FALSE(pad->IsPressed());
    // A second finger on the free part of the pad looks around meanwhile.
    UiSystem::PointerDown(1, {1100, 300});
    UiSystem::PointerMove(1, {1110, 300});
    Sample();
    EXPECT_GT(Controls::GetAxisRaw("Mouse X"), 0.0f);
    EXPECT_TRUE(Controls::GetButton("Jump"));
}

TEST_F(TouchControlsTest, FingersOnTheJoystickAndAButtonWorkAtOnce) {
    UiSystem::PointerDown(0, {200, 800});
    UiSystem::PointerDown(1, {1550, 750});
    // Fifty pixels up from the stick's centre at y = 800, half the radius, gives 0.5.
    UiSystem::PointerMove(0, {200, 750});
    Sample();
    EXPECT_NEAR(Controls::GetAxisRaw("Vertical"), 0.5f, 1e-5f);
    EXPECT_TRUE(Controls::GetButtonDown("Jump"));
    UiSystem::PointerUp(0, {200, 750});
    Sample();
    EXPECT_EQ(Controls::GetAxisRaw("Vertical"), 0.0f);
    EXPECT_TRUE(Controls::GetButton("Jump"));
    // GetButtonDown is true only in the first sample after the press, while GetButton stays true
    // as long as the button is held.
    EXPECT_FALSE(Controls::GetButtonDown("Jump"));
    UiSystem::PointerUp(1, {1550, 750});
    Sample();
    EXPECT_TRUE(Controls::GetButtonUp("Jump"));
    EXPECT_FALSE(Controls::GetButton("Jump"));
}

TEST_F(TouchControlsTest, TouchButtonStaysHeldUntilTheLastPointerOnItLifts) {
    UiSystem::PointerDown(MOUSE_POINTER_ID, {1510, 710});
    UiSystem::PointerDown(2, {1590, 790});
    // The release is matched by pointer id, not by position, so it counts although it happens
    // outside the button.
    UiSystem::PointerUp(MOUSE_POINTER_ID, {0, 0}); // released far away: only the mouse lets go
    Sample();
    EXPECT_TRUE(Controls::GetButton("Jump"));
    UiSystem::PointerUp(2, {1590, 790});
    Sample();
    EXPECT_FALSE(Controls::GetButton("Jump"));
}

TEST_F(TouchControlsTest, HideAndShowAnimateAndEndHiddenOrFullyShown) {
    // Needs a running tween loop; without one, Hide and Show finish inside the call and there are
    // no states in between to check.
    Tween::Tweens::Init();
    GameObject& go = jump->GetGameObject();
    auto* group = go.GetComponent<CanvasGroup>();
    UiSystem::PointerDown(0, {1550, 750});
    EXPECT_TRUE(jump->IsHeld());

    jump->Hide();
    EXPECT_FALSE(jump->IsHeld()) << "a hiding button lets go at once";
    // The first time step is zero in every update here, so the animation has to run on the second
    // one alone.
    Tween::Tweens::Update(0, 0.05f);
    // The object must stay active while it fades and is switched off only when the animation ends.
    EXPECT_TRUE(go.ActiveSelf());
    EXPECT_TRUE(jump->IsAnimating());
    Tween::Tweens::Update(0, 0.2f);
    EXPECT_FALSE(go.ActiveSelf());
    EXPECT_FALSE(jump->IsShown());
    EXPECT_FALSE(jump->IsAnimating());
    UiSystem::PointerUp(0, {1550, 750});
    UiSystem::Layout();
    UiSystem::PointerDown(0, {1550, 750});
    EXPECT_FALSE(jump->IsHeld()) << "nothing of a hidden button can be pressed";
    UiSystem::PointerUp(0, {1550, 750});

    jump->Show();
    // Show switches the object on at once and starts from scale zero, so the button grows from
    // nothing and does not flash at full size.
    EXPECT_TRUE(go.ActiveSelf());
    EXPECT_NEAR(go.GetTransform().LocalScale().x, 0.0f, 1e-6f);
    Tween::Tweens::Update(0, 0.1f);
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_LT(group->Alpha(), 1.0f);
    Tween::Tweens::Update(0, 0.2f);
    // The end values are compared exactly: the animation must finish on them, not merely close to
    // them.
    EXPECT_EQ(go.GetTransform().LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(jump->IsShown());
    // The last layout ran while the button was inactive, so another is needed before it is pressed
    // again.
    UiSystem::Layout();
    UiSystem::PointerDown(0, {1550, 750});
    EXPECT_TRUE(jump->IsHeld());
}

TEST_F(TouchControlsTest, WithoutATweenLoopShowAndHideEndAtOnce) {
    // With no loop to advance a tween, a started animation would never end, so both calls must
    // reach their end state before they return.
    Tween::Tweens::Shutdown();
    jump->Hide();
    EXPECT_FALSE(jump->GetGameObject().ActiveSelf());
    jump->Show();
    EXPECT_TRUE(jump->IsShown());
    EXPECT_EQ(jump->GetTransform().LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(jump->GetComponent<CanvasGroup>()->Alpha(), 1.0f);
}

TEST_F(TouchControlsTest, SpriteAnimationCyclesWhileShownAndRestartsOnShow) {
    auto* animator = jump->GetGameObject().AddComponent<SpriteAnimator>();
    animator->SetFrames({"jump_0", "jump_1", "jump_2"});
    animator->SetFramesPerSecond(10);
    auto* image = jump->GetComponent<Image>();
    animator->Play();
    // At 10 frames per second a sprite lasts 0.1 s. The running times are 0.05, 0.11, 0.21 and
    // 0.31 s, the last of which wraps to the first sprite. The offset keeps them away from the
    // frame edges, where rounding could pick the wrong sprite.
    const std::pair<float, const char*> steps[] = {
        {0.05f, "jump_0"}, {0.06f, "jump_1"}, {0.1f, "jump_2"}, {0.1f, "jump_0"}};
    for (const auto& [dt, sprite] : steps) {
        animator->Advance(dt);
        EXPECT_EQ(image->Sprite(), sprite);
    }
    animator->Advance(0.1f);
    EXPECT_EQ(image->Sprite(), "jump_1");
    jump->Hide();
    jump->Show();
    EXPECT_EQ(image->Sprite(), "jump_0");
    // Driven by the frame loop in unscaled time: it runs on while the game is paused.
    Time::SetTimeScale(0);
    // Starts run before updates, as in the frame loop, so the animator is advanced here by the
    // scene and not by a direct Advance call.
    SceneManager::RunStarts();
    Time::BeginFrame(0.1f);
    SceneManager::RunUpdates();
    // The time scale is shared state, so it is restored before the final check.
    Time::SetTimeScale(1);
    EXPECT_EQ(image->Sprite(), "jump_1");
}

TEST_F(TouchControlsTest, DisabledControlsStopFeedingInput) {
    // The pad, the stick and the button. The exact count also shows that no controls of earlier
    // tests are still registered.
    EXPECT_EQ(TouchInputSource::ControlCount(), 3u);
    UiSystem::PointerDown(0, {1550, 750});
    // Switched off while a finger is still on it: the held state must go with it, or the button
    // would stay pressed for the game.
    jump->GetGameObject().SetActive(false);
    Sample();
    EXPECT_FALSE(Controls::GetButton("Jump"));
    EXPECT_EQ(TouchInputSource::ControlCount(), 2u);
}

} // namespace
} // namespace UiTest
