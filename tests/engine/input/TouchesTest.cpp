// The polled touches: phases across frames, positions with the origin at the bottom left, the mouse as a
// touch, and an ended touch listed in its own frame only.
#include "engine/core/Screen.h"
#include "engine/input/SdlInput.h"
#include "engine/input/Touches.h"
#include "engine/async/ManualFrames.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using Input::DeviceEvent;
using Input::Touches;
using Input::TouchPhase;

// The position is in device pixels counted down from the top left, so a y of 20 on the 500 high
// screen reads back as 480.
DeviceEvent Finger(DeviceEvent::Type what, std::int64_t id, Vector2 at) {
    DeviceEvent e;
    e.What = what;
    e.FingerId = id;
    e.Position = at;
    return e;
}

class TouchesTest : public TestFrames::FrameLoopTest {
protected:
    void SetUp() override {
        FrameLoopTest::SetUp();
        // The height is what turns y over: the expected positions below are 500 minus the
        // dispatched y.
        Screen::SetSize(1000, 500);
    }
    void TearDown() override { Input::SdlInput::Uninstall(); }
};

TEST_F(TouchesTest, ATouchGoesFromBeganThroughStationaryAndMovedToEndedAndThenLeaves) {
    using Type = DeviceEvent::Type;
    struct Step {
        const char* Event; // "down", "move", "up" or "" for none before the frame
        int Count;
        TouchPhase Phase;
    };
    const Step steps[] = {{"down", 1, TouchPhase::Began}, {"", 1, TouchPhase::Stationary},
                          {"move", 1, TouchPhase::Moved}, {"", 1, TouchPhase::Stationary},
                          {"up", 1, TouchPhase::Ended},   {"", 0, TouchPhase::Ended}};
    int frame = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(frame++);
        const std::string what = step.Event;
        // An event is dispatched ahead of the frame that should report it, and the phase is read
        // after that frame. An empty Event dispatches nothing, which is how a resting finger
        // becomes Stationary.
        if (what == "down") Input::SdlInput::Dispatch(Finger(Type::FingerDown, 7, {100, 50}));
        if (what == "move") Input::SdlInput::Dispatch(Finger(Type::FingerMotion, 7, {120, 60}));
        if (what == "up") Input::SdlInput::Dispatch(Finger(Type::FingerUp, 7, {130, 70}));
        TestFrames::RunFrame(1.0f / 60);
        ASSERT_EQ(Touches::Count(), step.Count);
        // With no touch listed there is no index 0 to read, so the last row's Phase is a filler
        // that is not checked.
        if (step.Count == 0) continue;
        EXPECT_EQ(Touches::Get(0).Phase, step.Phase);
        EXPECT_EQ(Touches::Get(0).FingerId, 7);
    }
}

TEST_F(TouchesTest, PositionsHaveTheirOriginAtTheBottomLeftAndTouchesKeepTheirOrder) {
    using Type = DeviceEvent::Type;
    Input::SdlInput::Dispatch(Finger(Type::FingerDown, 3, {10, 20}));
    // The second finger has the lower id, so a list sorted by id would fail: index 0 must be
    // finger 3, which came first.
    Input::SdlInput::Dispatch(Finger(Type::FingerDown, 1, {900, 480}));
    TestFrames::RunFrame(1.0f / 60);
    ASSERT_EQ(Touches::Count(), 2);
    EXPECT_EQ(Touches::Get(0).FingerId, 3);
    EXPECT_EQ(Touches::Get(0).Position, Vector2(10, 480));
    EXPECT_EQ(Touches::Get(1).Position, Vector2(900, 20));
    EXPECT_THROW(Touches::Get(2), std::out_of_range);
}

TEST_F(TouchesTest, TheLeftMouseButtonIsATouchAndADownAndUpBeforeOneFrameEndsInIt) {
    DeviceEvent down;
    down.What = DeviceEvent::Type::MouseButtonDown;
    down.Code = 1;
    down.Position = {500, 100};
    // The copy keeps the button code and position, so both events belong to one press.
    DeviceEvent up = down;
    up.What = DeviceEvent::Type::MouseButtonUp;
    Input::SdlInput::Dispatch(down);
    Input::SdlInput::Dispatch(up);
    TestFrames::RunFrame(1.0f / 60);
    // Both events arrive ahead of the same frame, yet the touch is still listed for one frame,
    // going straight to Ended with no Began seen.
    ASSERT_EQ(Touches::Count(), 1);
    EXPECT_EQ(Touches::Get(0).FingerId, Touches::MOUSE_TOUCH_ID);
    EXPECT_EQ(Touches::Get(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(Touches::Get(0).Position, Vector2(500, 400));
    TestFrames::RunFrame(1.0f / 60);
    EXPECT_EQ(Touches::Count(), 0);
}

} // namespace
