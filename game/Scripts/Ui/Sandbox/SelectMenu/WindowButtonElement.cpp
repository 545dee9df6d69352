/*
 * Forwards clicks of the tab's button to the element's own event and switches its outline image,
 * doing nothing where the button or image is missing.
 */
#include "Scripts/Ui/Sandbox/SelectMenu/WindowButtonElement.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"

namespace Ui::Sandbox::SelectMenu {

void WindowButtonElement::HookButton() {
    Engine::UI::Button* button = _button.Get();
    // The flag is set only once a button is there, so a call made without one does not block a
    // later call.
    if (_hooked || !button) return;
    _hooked = true;
    Engine::Handle<WindowButtonElement> self(this);
    button->OnClick().AddListener([self] {
        if (WindowButtonElement* element = self.Get()) element->_onClick.Invoke(*element);
    });
}

void WindowButtonElement::SetOutline(bool on) {
    if (Engine::UI::Image* outline = _outline.Get()) outline->SetEnabled(on);
}

bool WindowButtonElement::IsOutlined() const {
    const Engine::UI::Image* outline = _outline.Get();
    return outline && outline->Enabled();
}

void WindowButtonElement::Reflect(Engine::TypeBuilder<WindowButtonElement>& b) {
    b.Field("_button", &WindowButtonElement::_button)
        .Field("Outline", &WindowButtonElement::_outline)
        .Field("MenuName", &WindowButtonElement::_menuName);
}

} // namespace Ui::Sandbox::SelectMenu
