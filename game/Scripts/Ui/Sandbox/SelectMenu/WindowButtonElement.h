#pragma once
// One tab of the tab row: a button naming the menu window it opens, and an outline image that marks
// the tab of the open menu. The outline is off whenever the element is enabled.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Ui::Sandbox::SelectMenu {

class WindowButtonElement final : public Engine::Component {
public:
    /// The name of the menu window the tab opens.
    const std::string& MenuName() const { return _menuName; }
    Engine::UI::Image* Outline() const { return _outline.Get(); }
    Engine::UI::Button* Button() const { return _button.Get(); }
    /// Raised with the element on each click of its button, once HookButton has run.
    Engine::UI::UiEvent<WindowButtonElement&>& OnClick() { return _onClick; }

    /// Makes a click of the button raise OnClick; a second call adds nothing.
    void HookButton();
    /// Turns the outline image on or off.
    void SetOutline(bool on);
    bool IsOutlined() const;

    void OnEnable() override { SetOutline(false); }

    static void Reflect(Engine::TypeBuilder<WindowButtonElement>& b);

private:
    Engine::Handle<Engine::UI::Button> _button;
    Engine::Handle<Engine::UI::Image> _outline;
    std::string _menuName;
    Engine::UI::UiEvent<WindowButtonElement&> _onClick;
    bool _hooked = false;
};

} // namespace Ui::Sandbox::SelectMenu
