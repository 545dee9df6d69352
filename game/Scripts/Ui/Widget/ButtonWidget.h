#pragma once
// A button with a background and an icon. The background's alpha fades between selected (1) and not
// selected; one fade runs at a time, and a new one starts from wherever the last one stopped.
#include "engine/rx/IDisposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <functional>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Ui::Widget {

/// Calls `onClick` on each click of `button` until the returned disposable is disposed; a button
/// destroyed first simply stops calling. Null `button` subscribes nothing.
Engine::Rx::DisposablePtr SubscribeClick(Engine::UI::Button* button, std::function<void()> onClick);

class ButtonWidget : public Engine::Component {
public:
    Engine::UI::Button* Button() const { return _button.Get(); }
    Engine::UI::Image* BGImg() const { return _bgImg.Get(); }
    Engine::UI::Image* IconImg() const { return _iconImg.Get(); }

    /// Ends the running fade and fades the background's alpha from its present value to 1.
    void SelectAlpha(float duration);
    /// Ends the running fade and fades the background's alpha from its present value to `alpha`.
    void DeselectAlpha(float duration, float alpha);
    /// Whether a background fade is running.
    bool IsFading() const { return _disposable.IsActive(); }

    /// A disabled widget's fade ends where it is; enabling it again does not resume it.
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<ButtonWidget>& b);

private:
    void FadeTo(float alpha, float duration);

    Engine::Handle<Engine::UI::Button> _button;
    Engine::Handle<Engine::UI::Image> _bgImg;
    Engine::Handle<Engine::UI::Image> _iconImg;
    /// The running background fade.
    Engine::Tween::TweenHandle _disposable;
};

} // namespace Ui::Widget
