#pragma once
// One cheat button: its action, its caption and, for a toggle, its on/off state shown by its colours
// (on: white button with a black label; off: black button with a white label).
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace Ui::CheatPanel {

class CheatCommand {
public:
    /// Finds the button and the label in `buttonObject`, hooks the click to Execute, writes the caption
    /// and applies the colours of the off state. A template without a button or label is logged.
    CheatCommand(Engine::GameObject& buttonObject, std::function<void(bool)> command, std::string caption, bool toggle);
    ~CheatCommand();
    CheatCommand(const CheatCommand&) = delete;
    CheatCommand& operator=(const CheatCommand&) = delete;

    /// A toggle flips its state; then the action runs with the state (a non-toggle always passes false).
    void Execute();

    bool State() const { return _state; }
    bool IsToggle() const { return _toggle; }
    const std::string& Caption() const { return _caption; }
    Engine::UI::Button* Button() const { return _button.Get(); }
    Engine::UI::Label* Text() const { return _text.Get(); }

private:
    void ApplyColors(bool state);

    std::function<void(bool)> _command;
    Engine::Handle<Engine::UI::Button> _button;
    Engine::Handle<Engine::UI::Label> _text;
    std::string _caption;
    int _clickListener = -1;
    bool _state = false;
    bool _toggle = false;
    Engine::Color _blackColor{0, 0, 0, 1};
    Engine::Color _whiteColor{1, 1, 1, 1};
};

} // namespace Ui::CheatPanel
