#pragma once
// The base view of the pop-up menus: it scales in when shown and out when hidden, and carries the
// menu's hide button. Showing always starts the scale-in from the start scale, even over a running
// scale-out; hiding scales out from the present scale and deactivates the view at the end.
#include "Plugins/WirraUi/UiView.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"

#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Ui::Sandbox::SelectMenu {

class SelectMenuMainView : public Engine::Component, public WirraUi::IUiView {
public:
    bool IsShow() const override { return _isShow; }
    /// Activates the view and scales it from the start scale to 1.
    void Show() override;
    /// Scales the view from its present scale to the start scale, then deactivates it.
    void Hide() override;
    std::vector<WirraUi::IUiElement*> GetUiElements() const override;
    /// Moves to sibling index (parent's child count - 1 - index); a view without a parent stays.
    void SetOrder(int index) override;
    void SetParent(Engine::Transform* parent) override;
    void Destroy() override;

    /// A disabled view's scale tween ends where it is.
    void OnDisable() override;

    Engine::UI::Button* HideButton() const { return _hideButton.Get(); }
    /// Whether a scale tween is running.
    bool IsScaling() const { return _handle.IsActive(); }
    float StartShowScale() const { return _startShowScale; }
    float Duration() const { return _duration; }

    static void Reflect(Engine::TypeBuilder<SelectMenuMainView>& b);

private:
    void ScaleTo(float scale, Engine::Tween::Ease ease);

    Engine::Tween::Ease _easeShow = Engine::Tween::Ease::InQuad;
    Engine::Tween::Ease _easeHide = Engine::Tween::Ease::OutQuad;
    float _startShowScale = 0.8f;
    /// Seconds of a scale-in or scale-out.
    float _duration = 0.1f;
    Engine::Handle<Engine::UI::Button> _hideButton;
    Engine::Tween::TweenHandle _handle;
    bool _isShow = false;
};

} // namespace Ui::Sandbox::SelectMenu
