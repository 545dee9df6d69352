/*
 * Holds handles to a joystick, a look pad and a list of buttons, and computes their rectangles
 * from a few sizes. Awake runs the arrangement unless that is switched off, and it can be run
 * again later. Handles that are empty or lack a RectTransform are skipped, so a panel may have
 * only some of the controls.
 */
#include "engine/ui/touch/TouchControlsPanel.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/touch/Joystick.h"
#include "engine/ui/touch/LookPad.h"
#include "engine/ui/touch/TouchButton.h"

#include <algorithm>

namespace Engine::UI::Touch {

Joystick* TouchControlsPanel::GetJoystick() const { return _joystick.Get(); }
LookPad* TouchControlsPanel::GetLookPad() const { return _lookPad.Get(); }

// Dead handles are left out, so an index into the result can differ from the button's slot.
std::vector<TouchButton*> TouchControlsPanel::Buttons() const {
    std::vector<TouchButton*> out;
    for (const auto& b : _buttons)
        if (TouchButton* button = b.Get()) out.push_back(button);
    return out;
}

// Hidden buttons are found too; if two share a name, the one in the earlier slot wins.
TouchButton* TouchControlsPanel::FindButton(const std::string& buttonName) const {
    for (const auto& b : _buttons)
        if (TouchButton* button = b.Get(); button && button->ButtonName() == buttonName) return button;
    return nullptr;
}

void TouchControlsPanel::ArrangeForPhone() {
    if (auto* rt = GetComponent<RectTransform>()) rt->SetStretch();
    if (Joystick* joystick = _joystick.Get())
        if (auto* rt = joystick->GetComponent<RectTransform>()) {
            const float half = _joystickSize * 0.5f;
            rt->SetPivot({0.5f, 0.5f});
            rt->SetAnchors({0, 0}, {0, 0});
            // The pivot is the centre, so half the size is added: 48 + 180 = 228 puts the pad's
            // edges 48 units from both screen edges.
            rt->SetAnchoredPosition({_margin + half, _margin + half});
            rt->SetSizeDelta({_joystickSize, _joystickSize});
        }
    if (LookPad* pad = _lookPad.Get())
        if (auto* rt = pad->GetComponent<RectTransform>()) {
            rt->SetAnchors({0.5f, 0}, {1, 1});
            rt->SetPivot({0.5f, 0.5f});
            rt->SetAnchoredPosition({0, 0});
            // With stretched anchors the size delta is added to the anchored area, so zero fills
            // the right half exactly.
            rt->SetSizeDelta({0, 0});
            // Behind every other control, so the buttons above it take their pointers first.
            if (pad->GetTransform().Parent() == &GetTransform()) pad->GetTransform().SetAsFirstSibling();
        }
    // A column count of zero or less would break the division and remainder below.
    const int columns = std::max(1, _buttonColumns);
    const float step = _buttonSize + _buttonSpacing;
    int slot = 0;
    for (const auto& b : _buttons) {
        TouchButton* button = b.Get();
        // Counted before the checks, so an empty entry leaves a gap and later buttons keep their
        // places.
        const int index = slot++;
        if (!button) continue;
        auto* rt = button->GetComponent<RectTransform>();
        if (!rt) continue;
        const int col = index % columns, row = index / columns;
        const float half = _buttonSize * 0.5f;
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchors({1, 0}, {1, 0});
        // With the default sizes the step is 174. Index 6 falls in column 2, row 1, so its centre
        // lies at x = -(48 + 75 + 348) = -471 and y = 48 + 75 + 174 = 297 from the bottom-right
        // corner.
        rt->SetAnchoredPosition({-(_margin + half + col * step), _margin + half + row * step});
        rt->SetSizeDelta({_buttonSize, _buttonSize});
    }
}

void TouchControlsPanel::Awake() {
    // Switched off, the positions already set on the controls are kept.
    if (_arrangeOnAwake) ArrangeForPhone();
}

void TouchControlsPanel::Reflect(TypeBuilder<TouchControlsPanel>& b) {
    b.Field("Joystick", &TouchControlsPanel::_joystick)
        .Field("LookPad", &TouchControlsPanel::_lookPad)
        .Field("Buttons", &TouchControlsPanel::_buttons)
        .Field("ArrangeOnAwake", &TouchControlsPanel::_arrangeOnAwake)
        .Field("Margin", &TouchControlsPanel::_margin)
        .Field("JoystickSize", &TouchControlsPanel::_joystickSize)
        .Field("ButtonSize", &TouchControlsPanel::_buttonSize)
        .Field("ButtonSpacing", &TouchControlsPanel::_buttonSpacing)
        .Field("ButtonColumns", &TouchControlsPanel::_buttonColumns);
}

} // namespace Engine::UI::Touch
