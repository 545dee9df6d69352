#pragma once
// The desktop mapping from keys, mouse buttons, mouse motion and the wheel to the named controls,
// read from content (config/InputMap.json):
//
//   {"buttons": [{"control": "Jump", "keys": ["Space"]}, {"control": "Aim", "keys": ["Mouse Right"]}],
//    "axes": [{"control": "Horizontal", "positive": ["D", "Right"], "negative": ["A", "Left"]},
//             {"control": "Mouse X", "mouse": "X", "sensitivity": 0.1}]}
//
// Key names are the keyboard's scancode names ("Space", "Left Shift", "W", "F5", "Up"); mouse buttons
// are "Mouse Left", "Mouse Middle" and "Mouse Right". Mouse axes are "X" (right positive), "Y" (up
// positive) and "Wheel" (away from the user positive), in pixels or wheel steps times the sensitivity.
#include <string>
#include <vector>

namespace Engine::Input {

/// A physical input a control is bound to.
struct InputBinding {
    enum class Device { Key, MouseButton };
    Device Source = Device::Key;
    /// Keys: the keyboard scancode; mouse buttons: 1 left, 2 middle, 3 right.
    int Code = 0;
    bool operator==(const InputBinding&) const = default;
};

/// Relative mouse inputs an axis can read.
enum class MouseAxis { None, X, Y, Wheel };

/// A button control and the inputs that hold it.
struct ButtonMapping {
    std::string Control;
    std::vector<InputBinding> Inputs;
};

/// An axis control: +1 while a positive input is held, -1 for a negative one (both: 0), or a mouse
/// motion times the sensitivity.
struct AxisMapping {
    std::string Control;
    std::vector<InputBinding> Positive;
    std::vector<InputBinding> Negative;
    MouseAxis Mouse = MouseAxis::None;
    float Sensitivity = 1.0f;
};

class InputMap {
public:
    /// Content path of the desktop mapping, relative to the content root.
    static constexpr const char* CONTENT_PATH = "config/InputMap.json";

    /// Parses a mapping; throws std::runtime_error naming `origin` and the bad entry.
    static InputMap FromJson(const std::string& text, const std::string& origin);
    static InputMap FromFile(const std::string& path);
    /// The binding of a key or mouse-button name, or false when the name is unknown.
    static bool TryParseBinding(const std::string& name, InputBinding& binding);
    /// The binding of a name that must exist (tests, code-made maps); throws std::invalid_argument.
    static InputBinding Binding(const std::string& name);

    const std::vector<ButtonMapping>& Buttons() const { return _buttons; }
    const std::vector<AxisMapping>& Axes() const { return _axes; }
    void AddButton(ButtonMapping mapping) { _buttons.push_back(std::move(mapping)); }
    void AddAxis(AxisMapping mapping) { _axes.push_back(std::move(mapping)); }
    /// Every control the map writes, buttons first, in file order.
    std::vector<std::string> Controls() const;

private:
    std::vector<ButtonMapping> _buttons;
    std::vector<AxisMapping> _axes;
};

} // namespace Engine::Input
