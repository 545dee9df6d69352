/*
 * Checks how InputMap turns mapping JSON into button and axis bindings, first with inline text,
 * then with malformed text, then with the shipped file. Accepted maps are read back through
 * Buttons, Axes and Controls, with InputMap::Binding supplying the expected value for a key name,
 * so key codes are not spelled out here. Refused maps are judged by their exception message. The
 * last test also reads config/Controls.json, which ties the two content files together: a control
 * renamed in one has to be renamed in the other.
 */
#include "engine/content/ContentLoader.h"
#include "engine/input/InputMap.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

using namespace Engine::Input;

namespace {

using InputMapTest = EngineTest;

TEST_F(InputMapTest, ReadsButtonsKeyAxesAndMouseAxes) {
    const InputMap map = InputMap::FromJson(R"({
      "buttons": [{"control": "Jump", "keys": ["Space", "Mouse Middle"]}],
      "axes": [{"control": "Horizontal", "positive": ["D", "Right"], "negative": ["A"]},
               {"control": "Mouse Y", "mouse": "Y", "sensitivity": 0.25}]
    })",
                                            "map.json");
    ASSERT_EQ(map.Buttons().size(), 1u);
    EXPECT_EQ(map.Buttons()[0].Control, "Jump");
    // The middle mouse button is written out as device and number 2, so this entry also pins the
    // code that Binding is built on.
    EXPECT_EQ(map.Buttons()[0].Inputs,
              (std::vector<InputBinding>{InputMap::Binding("Space"), {InputBinding::Device::MouseButton, 2}}));
    ASSERT_EQ(map.Axes().size(), 2u);
    EXPECT_EQ(map.Axes()[0].Positive, (std::vector<InputBinding>{InputMap::Binding("D"), InputMap::Binding("Right")}));
    EXPECT_EQ(map.Axes()[0].Negative, (std::vector<InputBinding>{InputMap::Binding("A")}));
    // An axis takes its value from keys or from the mouse; a key axis reports None here.
    EXPECT_EQ(map.Axes()[0].Mouse, MouseAxis::None);
    EXPECT_EQ(map.Axes()[1].Mouse, MouseAxis::Y);
    EXPECT_FLOAT_EQ(map.Axes()[1].Sensitivity, 0.25f);
    // Buttons come first, then axes, both in file order.
    EXPECT_EQ(map.Controls(), (std::vector<std::string>{"Jump", "Horizontal", "Mouse Y"}));
}

TEST_F(InputMapTest, KeyNamesAreTheKeyboardsAndDistinct) {
    const char* names[] = {"Space", "Left Shift", "W", "A", "S",   "D", "Up", "Down",       "Left",       "Right",
                           "E",     "Q",          "F", "V", "Tab", "G", "F5", "Mouse Left", "Mouse Right"};
    // Keyed by device and code together, since a mouse button and a key may share a number without
    // being the same input.
    std::set<std::pair<int, int>> seen;
    for (const char* name : names) {
        InputBinding b;
        ASSERT_TRUE(InputMap::TryParseBinding(name, b)) << name;
        // insert gives false in second when the pair is already there, which means two names led
        // to one input.
        EXPECT_TRUE(seen.insert({static_cast<int>(b.Source), b.Code}).second) << name << " shares a binding";
    }
    InputBinding b;
    // TryParseBinding answers false for a misspelled or empty name, while Binding throws
    // std::invalid_argument. That type is not a std::runtime_error, so a bad key name inside a
    // file has to be reported by FromJson in its own way, as the next test expects.
    EXPECT_FALSE(InputMap::TryParseBinding("Spcae", b));
    EXPECT_FALSE(InputMap::TryParseBinding("", b));
    EXPECT_THROW(InputMap::Binding("Mouse Sideways"), std::invalid_argument);
}

TEST_F(InputMapTest, BadEntriesNameTheFileAndTheEntry) {
    // Pairs of mapping text and a fragment of the expected error. An empty "keys" list is refused
    // just like a missing one. A control name must be unique across buttons and axes together,
    // hence "mapped twice" for Jump. The repeated "axes" key is an error too, although an ordinary
    // JSON parse would silently keep one of the two.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "map.json: parse error"},
        {"[]", "map.json: expected an object"},
        {R"({"buttons": [], "keys": []})", "unknown key \"keys\""},
        {R"({"buttons": {}})", "\"buttons\" must be a list"},
        {R"({"buttons": [1]})", "buttons[0]: expected an object"},
        {R"({"buttons": [{"keys": ["Space"]}]})", "buttons[0]: \"control\" must name a control"},
        {R"({"buttons": [{"control": "Jump", "keys": ["Space"]}, {"control": "Aim", "keys": ["Spcae"]}]})",
         "buttons[1] (\"Aim\"): unknown key name \"Spcae\""},
        {R"({"buttons": [{"control": "Jump", "keys": []}]})", "buttons[0] (\"Jump\"): \"keys\" must be a list"},
        {R"({"buttons": [{"control": "Jump"}]})", "buttons[0] (\"Jump\"): \"keys\" must be a list"},
        {R"({"buttons": [{"control": "Jump", "keys": [32]}]})", "\"keys\" must be a list of key names"},
        {R"({"buttons": [{"control": "Jump", "keys": ["Space"], "key": "J"}]})", "unknown key \"key\""},
        {R"({"buttons": [{"control": "Jump", "keys": ["Space"]}], "axes": [{"control": "Jump", "mouse": "X"}]})",
         "axes[0] (\"Jump\"): the control is mapped twice"},
        {R"({"axes": [{"control": "Horizontal", "positive": ["D"]}]})", "axes[0] (\"Horizontal\"): needs both"},
        {R"({"axes": [{"control": "Horizontal"}]})", "needs either"},
        {R"({"axes": [{"control": "Mouse X", "mouse": "X", "positive": ["D"], "negative": ["A"]}]})", "needs either"},
        {R"({"axes": [{"control": "Mouse X", "mouse": "Z"}]})", "axes[0] (\"Mouse X\"): \"mouse\" must be"},
        {R"({"axes": [{"control": "Mouse X", "mouse": "X", "sensitivity": "high"}]})",
         "\"sensitivity\" must be a number"},
        {R"({"axes": [{"control": "V", "positive": ["W"], "negative": ["Nope"]}]})", "unknown key name \"Nope\""},
        {R"({"axes": [], "axes": []})", "duplicate key \"axes\""},
    };
    for (const auto& [text, fragment] : cases) {
        try {
            InputMap::FromJson(text, "map.json");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            // rfind with position 0 can match at the start alone, so this tests that the message
            // begins with the file name.
            EXPECT_EQ(message.rfind("map.json: ", 0), 0u) << message;
            EXPECT_NE(message.find(fragment), std::string::npos) << text << "\n  gave: " << message;
        }
    }
}

TEST_F(InputMapTest, MissingFileIsNamed) {
    try {
        // Returning normally leads to FAIL. The message must hold the full path, not just the file
        // name.
        InputMap::FromFile("/nonexistent/InputMap.json");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/InputMap.json"), std::string::npos);
    }
}

/// The shipped desktop mapping: every touch input the game reads has its key, and only declared controls.
TEST_F(InputMapTest, ShippedMappingBindsEveryNamedInputOfTheGame) {
    const std::string root = Engine::Content::ContentLoader::DefaultRoot();
    const InputMap map = InputMap::FromFile(root + "/" + InputMap::CONTENT_PATH);
    // The key listed here must be among the control's inputs; further keys in the file do no harm.
    const std::pair<const char*, const char*> buttons[] = {
        {"Jump", "Space"},       {"Sprint", "Left Shift"}, {"Aim", "Mouse Right"}, {"MainAction", "Mouse Left"},
        {"ActionOne", "E"},      {"ActionTwo", "Q"},       {"ActionThird", "F"},   {"Camera_Switch", "V"},
        {"SwitchWeapon", "Tab"}, {"Interact", "G"},        {"Restart", "F5"},
    };
    for (const auto& [control, key] : buttons) {
        auto it = std::find_if(map.Buttons().begin(), map.Buttons().end(),
                               [&](const ButtonMapping& b) { return b.Control == control; });
        // Fatal on purpose: the next check dereferences the iterator, which must not be end.
        ASSERT_NE(it, map.Buttons().end()) << control;
        EXPECT_NE(std::find(it->Inputs.begin(), it->Inputs.end(), InputMap::Binding(key)), it->Inputs.end())
            << control << " is not on " << key;
    }
    struct AxisCase {
        const char* control;
        MouseAxis mouse;
        const char* positive;
        const char* negative;
    };
    // Horizontal and Vertical appear twice because two key pairs drive them, letters and arrows.
    // Scroll Wheel and DistanceChange both read the wheel, so one mouse source may feed several
    // controls.
    const AxisCase axes[] = {
        {"Horizontal", MouseAxis::None, "D", "A"},
        {"Horizontal", MouseAxis::None, "Right", "Left"},
        {"Vertical", MouseAxis::None, "W", "S"},
        {"Vertical", MouseAxis::None, "Up", "Down"},
        {"Mouse X", MouseAxis::X, nullptr, nullptr},
        {"Mouse Y", MouseAxis::Y, nullptr, nullptr},
        {"Scroll Wheel", MouseAxis::Wheel, nullptr, nullptr},
        {"DistanceChange", MouseAxis::Wheel, nullptr, nullptr},
    };
    for (const auto& c : axes) {
        auto it = std::find_if(map.Axes().begin(), map.Axes().end(),
                               [&](const AxisMapping& a) { return a.Control == c.control; });
        ASSERT_NE(it, map.Axes().end()) << c.control;
        EXPECT_EQ(it->Mouse, c.mouse) << c.control;
        // Mouse rows have no keys. The test looks at positive alone, so a row must give both keys
        // or neither: Binding is called with negative as well.
        if (c.positive) {
            EXPECT_NE(std::find(it->Positive.begin(), it->Positive.end(), InputMap::Binding(c.positive)),
                      it->Positive.end());
            EXPECT_NE(std::find(it->Negative.begin(), it->Negative.end(), InputMap::Binding(c.negative)),
                      it->Negative.end());
        }
    }

    std::ifstream in(root + "/config/Controls.json");
    // Stops here if the file cannot be opened, before the parser throws on an empty stream.
    ASSERT_TRUE(in);
    const auto declared = nlohmann::json::parse(in);
    std::set<std::string> names;
    // Buttons are listed as plain strings, axes as objects with a "name".
    for (const auto& b : declared.at("buttons")) names.insert(b.get<std::string>());
    for (const auto& a : declared.at("axes")) names.insert(a.at("name").get<std::string>());
    // Checked in one direction: a mapped control must be declared, but a declared control without
    // a mapping passes.
    for (const std::string& control : map.Controls())
        EXPECT_TRUE(names.contains(control)) << control << " is not declared";
}

} // namespace
