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
    void SetUp() override {
        Controls::DeclareButton("Jump");
        Controls::DeclareAxis("Horizontal", 5.0f, 10.0f);
        script = std::make_shared<ScriptedInputSource>();
        Controls::AddSource(script);
    }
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
    script->SetAxis(1, "Horizontal", 1.0f);
    script->SetAxis(4, "Horizontal", 0.0f);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(Controls::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(Controls::GetAxis("Horizontal"), 0.5f, 1e-5f);
    Frame(0.1f);
    EXPECT_NEAR(Controls::GetAxis("Horizontal"), 1.0f, 1e-5f);
    Frame(0.1f);
    Frame(0.05f); // released: gravity 10/s
    EXPECT_FLOAT_EQ(Controls::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_NEAR(Controls::GetAxis("Horizontal"), 0.5f, 1e-5f);
}

TEST_F(ControlsTest, UnknownControlAnswersZeroAndLogsOnce) {
    LogCapture log;
    Frame();
    EXPECT_FALSE(Controls::GetButtonDown("Nope"));
    EXPECT_EQ(Controls::GetAxis("Nope"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(ControlsTest, TapHoldsForExactlyOneFrame) {
    script->Tap(1, "Jump");
    Frame();
    EXPECT_TRUE(Controls::GetButtonDown("Jump"));
    Frame();
    EXPECT_TRUE(Controls::GetButtonUp("Jump"));
}

using ScriptedInputSourceTest = EngineTest;

TEST_F(ScriptedInputSourceTest, BadTimelinesNameTheEntry) {
    const std::pair<const char*, const char*> cases[] = {
        {"{}", "expected a list"},
        {"[{\"press\": \"Jump\"}]", "event 0"},
        {"[{\"frame\": 1, \"press\": \"Jump\"}, {\"frame\": 0, \"press\": \"Jump\"}]", "event 1"},
        {"[{\"frame\": 1, \"axis\": \"Horizontal\"}]", "\"value\""},
        {"[{\"frame\": 1, \"jump\": 1}]", "needs one of"},
        {"[", "script.json"},
    };
    for (auto& [text, fragment] : cases) {
        try {
            ScriptedInputSource::FromJson(text, "script.json");
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        }
    }
}

TEST_F(ScriptedInputSourceTest, RunScriptsNameOnlyDeclaredControlsAndFiniteValues) {
    Controls::Reset();
    Controls::DeclareButton("Jump");
    Controls::DeclareAxis("Horizontal");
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
