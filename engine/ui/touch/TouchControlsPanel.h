#pragma once
// The panel holding the on-screen controls of a phone: the movement joystick in the bottom-left corner,
// the look pad over the right half (behind the buttons), and the buttons in a grid in the bottom-right
// corner, filled from the right edge of the bottom row leftwards, then the row above. Everything is
// anchored to a corner, so the layout holds upright and sideways as long as the joystick and the grid
// fit side by side in the canvas's narrowest width (the shipped sizes do down to 20:9 held upright).
// A button keeps its slot while hidden, so the others never move. Sizes are canvas units of the
// panel's canvas; everything works with the mouse as well as with fingers.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>
#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::UI::Touch {

class Joystick;
class LookPad;
class TouchButton;

class TouchControlsPanel final : public Component {
public:
    Joystick* GetJoystick() const;
    LookPad* GetLookPad() const;
    /// The buttons in slot order.
    std::vector<TouchButton*> Buttons() const;
    /// The button of a control name, or nullptr.
    TouchButton* FindButton(const std::string& buttonName) const;

    /// Places the panel over its whole parent and its controls for a landscape phone screen.
    void ArrangeForPhone();

    /// Distance of the controls from the screen edges.
    float Margin() const { return _margin; }
    float JoystickSize() const { return _joystickSize; }
    float ButtonSize() const { return _buttonSize; }
    float ButtonSpacing() const { return _buttonSpacing; }
    int ButtonColumns() const { return _buttonColumns; }

    void Awake() override;

    static void Reflect(TypeBuilder<TouchControlsPanel>& b);

private:
    Handle<Joystick> _joystick;
    Handle<LookPad> _lookPad;
    std::vector<Handle<TouchButton>> _buttons;
    bool _arrangeOnAwake = true;
    float _margin = 48;
    float _joystickSize = 360;
    float _buttonSize = 150;
    float _buttonSpacing = 24;
    int _buttonColumns = 4;
};

} // namespace Engine::UI::Touch
