/*
 * Turns button clicks into disposable subscriptions and fades a button's background. Selecting and
 * deselecting both go through FadeTo, which keeps the one running tween in `_disposable`, where
 * OnDisable can kill it.
 */
#include "Scripts/Ui/Widget/ButtonWidget.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"

namespace Ui::Widget {

Engine::Rx::DisposablePtr SubscribeClick(Engine::UI::Button* button, std::function<void()> onClick) {
    if (!button) return Engine::Rx::Disposable::Empty();
    Engine::Handle<Engine::UI::Button> handle(button);
    const int id = button->OnClick().AddListener(std::move(onClick));
    // The disposer keeps a handle and the listener's id, not the raw pointer, so disposing it
    // after the button was destroyed does nothing.
    return Engine::Rx::Disposable::Create([handle, id] {
        if (Engine::UI::Button* b = handle.Get()) b->OnClick().RemoveListener(id);
    });
}

void ButtonWidget::SelectAlpha(float duration) { FadeTo(1.0f, duration); }

void ButtonWidget::DeselectAlpha(float duration, float alpha) { FadeTo(alpha, duration); }

void ButtonWidget::OnDisable() { _disposable.Kill(); }

void ButtonWidget::FadeTo(float alpha, float duration) {
    // Killing first keeps two tweens from writing the same colour. A fade from 1 to 0 stopped at
    // 0.4 leaves 0.4 in the image, and the next fade starts there.
    _disposable.Kill();
    Engine::Handle<Engine::UI::Image> image = _bgImg;
    if (!image.Get()) return;
    // The image is reached through its handle on every step, so a fade outliving its widget writes nothing.
    _disposable = Engine::Tween::Tweens::ToAlpha(
        [image] {
            const Engine::UI::Image* img = image.Get();
            return img ? img->GetColor() : Engine::Color{1, 1, 1, 1};
        },
        [image](Engine::Color c) {
            if (Engine::UI::Image* img = image.Get()) img->SetColor(c);
        },
        alpha, duration);
    _disposable.SetLink(DestroyToken());
}

void ButtonWidget::Reflect(Engine::TypeBuilder<ButtonWidget>& b) {
    b.Field("Button", &ButtonWidget::_button)
        .Field("BGImg", &ButtonWidget::_bgImg)
        .Field("IconImg", &ButtonWidget::_iconImg);
}

} // namespace Ui::Widget
