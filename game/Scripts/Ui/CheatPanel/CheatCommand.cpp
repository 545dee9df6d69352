/*
 * Ties one button object to an action. A click runs Execute, which updates the state, calls the
 * action and repaints through ApplyColors. The click listener captures this, so the object must
 * stay at one address until its destructor removes the listener.
 */
#include "Scripts/Ui/CheatPanel/CheatCommand.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Ui::CheatPanel {

CheatCommand::CheatCommand(Engine::GameObject& buttonObject, std::function<void(bool)> command, std::string caption,
                           bool toggle)
    : _command(std::move(command)), _button(buttonObject.GetComponentInChildren<Engine::UI::Button>(true)),
      _text(buttonObject.GetComponentInChildren<Engine::UI::Label>(true)), _caption(std::move(caption)),
      _toggle(toggle) {
    if (auto* button = _button.Get()) _clickListener = button->OnClick().AddListener([this] { Execute(); });
    else Engine::Log::Error("Cheat button \"" + _caption + "\" has no Button", buttonObject.Name());
    if (auto* text = _text.Get()) text->SetText(_caption);
    else Engine::Log::Error("Cheat button \"" + _caption + "\" has no Label", buttonObject.Name());
    ApplyColors(_state);
}

CheatCommand::~CheatCommand() {
    // The button may be gone before the command is, and -1 means that no listener was ever added.
    if (auto* button = _button.Get(); button && _clickListener >= 0) button->OnClick().RemoveListener(_clickListener);
}

void CheatCommand::Execute() {
    // The flip comes first, so the action receives the new state: the first click on a toggle
    // passes true, the second false.
    if (_toggle) _state = !_state;
    if (_command) _command(_toggle ? _state : false);
    ApplyColors(_state);
}

void CheatCommand::ApplyColors(bool state) {
    if (auto* button = _button.Get()) {
        Engine::UI::ColorBlock colors = button->Colors();
        const Engine::Color& tint = state ? _whiteColor : _blackColor;
        colors.Normal = tint;
        colors.Highlighted = tint;
        colors.Disabled = tint;
        // Pressed is white in both states, so a press shows on a black button but does not change
        // a white one.
        colors.Pressed = _whiteColor;
        button->SetColors(colors);
    }
    if (auto* text = _text.Get()) text->SetColor(state ? _blackColor : _whiteColor);
}

} // namespace Ui::CheatPanel
