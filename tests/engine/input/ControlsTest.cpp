/*
 * Plays scripted input into Controls and checks the answers frame by frame, then checks how
 * ScriptedInputSource reads JSON timelines. The ControlsTest cases put events on the shared
 * script, call Frame to advance Time and sample, and query Controls after that; a query made
 * before Frame would see the previous frame. Script frames count from 1, so the first Frame call
 * plays the events of frame 1. The ScriptedInputSourceTest cases run no frames: they call FromJson
 * directly and look at the exception text or at the touches handed out.
 */
#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/input/Controls.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Input;

namespace {

class ControlsTest : public EngineTest {
protected:
    // The script is registered while still empty. Tests keep the shared pointer and add events
    // later, which works because the source is sampled live.
    void SetUp() override {
        Controls::DeclareButton("Jump");
        // The axis rises at 5 per second and falls back at 10 per second; the different rates let
        // a test tell which one was applied.
        Controls::DeclareAxis("Horizontal", 5.0f, 10.0f);
        script = std::make_shared<ScriptedInputSource>();
        Controls::AddSource(script);
    }
    // Time moves first, so that Sample works with the new frame and its step. With the default 0.1
    // s, the axis above rises by 5 * 0.1 = 0.5 a frame.
    void Frame(float dt = 0.1f) {
        Time::BeginFrame(dt);
        Controls::Sample();
    }
    std::shared_ptr<ScriptedInputSource> script;
};

TEST_F(ControlsTest, ButtonDownHeldUpFollowTheTimelineByFrame) {
    script->Press(2, "Jump");
    script->Release(4, "Jump");
    struct Expect {
        bool down, held, up;
    };
    // Row i is frame i + 1. The press on frame 2 sets down and held together; the release on frame
    // 4 sets up with held already false; frame 5 shows that up lasts a single frame.
    const Expect frames[] = {
        {false, false, false}, {true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    for (int i = 0; i < 5; ++i) {
        Frame();
        EXPECT_EQ(Controls::GetButtonDown("Jump"), frames[i].down) << "frame " << i + 1;
        EXPECT_EQ(Controls::GetButton("Jump"), frames[i].held) << "frame " << i + 1;
        EXPECT_EQ(Controls::GetButtonUp("Jump"), frames[i].up) << "frame " << i + 1;
    }
}

TEST_F(ControlsTest, SmoothedAxisMovesAtSensitivityAndRawIsImmediate) {
    // Raw input is 1 for frames 1 to 3 and 0 from frame 4 on.
    script->SetAxis(1, "Horizontal", 1.0f);
    script->SetAxis(4, "Horizontal", 0.0f);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(Controls::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(Controls::GetAxis("Horizontal"), 0.5f, 1e-5f);
    Frame(0.1f);
    EXPECT_NEAR(Controls::GetAxis("Horizontal"), 1.0f, 1e-5f);
    // Frame 3 keeps the full value pressed. Were the axis to run past 1 here, the check after the
    // release would fail.
    Frame(0.1f);
    Frame(0.05f); // released: gravity 10/s
    EXPECT_FLOAT_EQ(Controls::GetAxisRaw("Horizontal"), 0.0f);
    // 1.0 - 10 * 0.05 = 0.5. Falling at the rise rate of 5 would leave 0.75.
    EXPECT_NEAR(Controls::GetAxis("Horizontal"), 0.5f, 1e-5f);
}

TEST_F(ControlsTest, UnknownControlAnswersZeroAndLogsOnce) {
    LogCapture log;
    Frame();
    EXPECT_FALSE(Controls::GetButtonDown("Nope"));
    EXPECT_EQ(Controls::GetAxis("Nope"), 0.0f);
    // The same name is asked for twice, once as a button and once as an axis, yet one warning is
    // expected in total.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(ControlsTest, TapHoldsForExactlyOneFrame) {
    // A tap needs no release event: it goes down on frame 1 and comes up on frame 2.
    script->Tap(1, "Jump");
    Frame();
    EXPECT_TRUE(Controls::GetButtonDown("Jump"));
    Frame();
    EXPECT_TRUE(Controls::GetButtonUp("Jump"));
}

using ScriptedInputSourceTest = EngineTest;

TEST_F(ScriptedInputSourceTest, BadTimelinesNameTheEntry) {
    // Pairs of timeline text and a fragment its error must contain. Event indexes count from 0. In
    // the touch cases 1e39 is valid JSON but exceeds the float range of about 3.4e38, so it cannot
    // be a screen coordinate.
    const std::pair<const char*, const char*> cases[] = {
        {"{}", "expected a list"},
        {"[{\"press\": \"Jump\"}]", "event 0"},
        {"[{\"frame\": 1, \"press\": \"Jump\"}, {\"frame\": 0, \"press\": \"Jump\"}]", "event 1"},
        {"[{\"frame\": 1, \"axis\": \"Horizontal\"}]", "\"value\""},
        {"[{\"frame\": 1, \"jump\": 1}]", "needs one of"},
        {"[", "script.json"},
        {R"([{"frame": 1, "touch": "press", "at": [1, 2]}])", "event 0: \"touch\" must be"},
        {R"([{"frame": 1, "touch": "down"}])", "event 0: \"at\" must be a screen point"},
        {R"([{"frame": 1, "touch": "down", "at": [1]}])", "event 0: \"at\" must be a screen point"},
        {R"([{"frame": 1, "touch": "down", "at": [1, 1e39]}])", "event 0: \"at\" must be a screen point"},
        {R"([{"frame": 1, "touch": "up", "finger": -1, "at": [1, 2]}])", "event 0: \"finger\" must be"},
    };
    for (auto& [text, fragment] : cases) {
        try {
            ScriptedInputSource::FromJson(text, "script.json");
            // Reached when the bad text was accepted. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        }
    }
}

TEST_F(ScriptedInputSourceTest, FingerEventsAreHandedOutOnceEachUpToTheirFrameInTimelineOrder) {
    // The list is out of frame order on purpose, and within frame 3 "up" stands before "move".
    // Ordering by frame must therefore keep the listed order of equal frames.
    auto script = ScriptedInputSource::FromJson(R"([
        {"frame": 3, "touch": "up", "finger": 2, "at": [30, 40]},
        {"frame": 2, "touch": "down", "finger": 2, "at": [10, 20]},
        {"frame": 3, "touch": "move", "finger": 2, "at": [20, 30]},
        {"frame": 5, "touch": "down", "at": [1, 2]}])",
                                                "script.json", true);
    EXPECT_TRUE(script->TakeTouches(1).empty()) << "nothing is due before its frame";
    const auto second = script->TakeTouches(2);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].What, DeviceEvent::Type::FingerDown);
    EXPECT_EQ(second[0].FingerId, 2);
    EXPECT_EQ(second[0].Position, Vector2(10, 20));
    // Frame 3 was never asked for, so its events are still waiting and come out with frame 4.
    const auto fourth = script->TakeTouches(4);
    ASSERT_EQ(fourth.size(), 2u) << "both events of frame 3, once";
    EXPECT_EQ(fourth[0].What, DeviceEvent::Type::FingerUp) << "events of one frame keep the timeline's order";
    EXPECT_EQ(fourth[1].What, DeviceEvent::Type::FingerMotion);
    EXPECT_TRUE(script->TakeTouches(4).empty());
    const auto fifth = script->TakeTouches(5);
    ASSERT_EQ(fifth.size(), 1u);
    EXPECT_EQ(fifth[0].FingerId, 0) << "the finger defaults to 0";
}

TEST_F(ScriptedInputSourceTest, RunScriptsNameOnlyDeclaredControlsAndFiniteValues) {
    // With the last argument true, names are checked against the controls declared when FromJson
    // runs, so the declarations must come first.
    Controls::Reset();
    Controls::DeclareButton("Jump");
    Controls::DeclareAxis("Horizontal");
    // "Jmup" sits in the second event to prove that the index is right. A declared name of the
    // wrong kind is refused as well. 18446744073709551615 is the largest unsigned 64-bit value, so
    // the range check has to hold without wrapping round.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"frame": 1, "tap": "Jump"}, {"frame": 2, "press": "Jmup"}])",
         "event 1: \"press\" names \"Jmup\", which is no declared button"},
        {R"([{"frame": 1, "press": "Horizontal"}])",
         "event 0: \"press\" names \"Horizontal\", which is no declared button"},
        {R"([{"frame": 1, "axis": "Jump", "value": 1}])",
         "event 0: \"axis\" names \"Jump\", which is no declared axis"},
        {R"([{"frame": 1, "axis": "Horizontal", "value": 1e39}])", "event 0: \"value\" 1e+39 is not a finite number"},
        {R"([{"frame": 1, "axis": "Horizontal", "value": 1}, {"frame": 18446744073709551615, "tap": "Jump"}])",
         "event 1: \"frame\" must be a whole number from 1 to"},
        {R"([{"frame": 1000000000001, "tap": "Jump"}])", "event 0: \"frame\" must be a whole number from 1 to"},
    };
    for (auto& [text, fragment] : cases) {
        try {
            ScriptedInputSource::FromJson(text, "script.json", true);
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            // Stricter than the loop above: the file name must stand directly before the event's
            // message.
            EXPECT_NE(std::string(e.what()).find(std::string("script.json: ") + fragment), std::string::npos)
                << e.what();
        }
    }
    EXPECT_NO_THROW(ScriptedInputSource::FromJson(R"([{"frame": 1, "tap": "Jmup"}])", "script.json"))
        << "without declaredOnly any name is taken";
    EXPECT_NO_THROW(ScriptedInputSource::FromJson(
        R"([{"frame": 1, "tap": "Jump"}, {"frame": 2, "axis": "Horizontal", "value": -0.5}])", "script.json", true));
    Controls::Reset();
}

} // namespace
