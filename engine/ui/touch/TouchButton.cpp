/*
 * Tracks which pointers hold a button and animates its appearance and disappearance. The pointer
 * list and the shown flag decide whether it counts as held, and WriteInput reports that under the
 * button's name. Show and Hide change the flag at once and let tweens catch up, so input stops as
 * soon as hiding begins. Both stop the running tweens first, which lets either one interrupt the
 * other.
 */
#include "engine/ui/touch/TouchButton.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteAnimator.h"

#include <algorithm>

namespace Engine::UI::Touch {

bool TouchButton::IsHeld() const { return _shown && !_pointers.empty() && IsActiveAndEnabled(); }

// Looks at the object's own active flag only, so an inactive parent doesn't make this false.
bool TouchButton::IsShown() const { return _shown && GetGameObject().ActiveSelf(); }

bool TouchButton::IsAnimating() const { return _scaleTween.IsActive() || _alphaTween.IsActive(); }

void TouchButton::SetLook(float scale, float alpha) {
    GetTransform().SetLocalScale({scale, scale, 1});
    if (auto* group = GetComponent<CanvasGroup>()) group->SetAlpha(alpha);
}

void TouchButton::StopAnimation() {
    _scaleTween.Kill();
    _alphaTween.Kill();
    _scaleTween = {};
    _alphaTween = {};
}

void TouchButton::ShowPressed(bool pressed) {
    // Keeps a second finger, or a release without a press, from setting the tint and scale again.
    if (pressed == _pressedLook) return;
    _pressedLook = pressed;
    if (auto* graphic = GetComponent<Graphic>()) graphic->SetTint(pressed ? _pressedTint : Color{1, 1, 1, 1});
    // The show and hide animations own the scale while they run.
    if (!IsAnimating()) {
        const float s = pressed ? _pressedScale : 1.0f;
        GetTransform().SetLocalScale({s, s, 1});
    }
}

void TouchButton::Show() {
    StopAnimation();
    _shown = true;
    GameObject& go = GetGameObject();
    // Only an inactive button starts from nothing. One caught in the middle of hiding is still
    // active and grows back from its present scale and alpha.
    if (!go.ActiveSelf()) {
        // Done before activation, so the button isn't active at full size before the animation
        // starts.
        SetLook(0, 0);
        go.SetActive(true);
    }
    if (auto* animator = GetComponent<SpriteAnimator>()) animator->Play();
    if (!Tween::Tweens::IsInitialized() || _showDuration <= 0) {
        SetLook(1, 1);
        return;
    }
    // The tween callbacks hold handles, not raw pointers, and test them on each call, because the
    // object may be gone by then.
    Handle<Transform> transform(&GetTransform());
    // OutBack overshoots, so the scale passes 1 briefly before settling. The alpha below uses
    // Linear and stays within its range.
    _scaleTween = Tween::Tweens::ToScale([transform] { return transform ? transform->LocalScale() : Vector3(1); },
                                         [transform](Vector3 s) {
                                             if (transform) transform->SetLocalScale({s.x, s.y, 1});
                                         },
                                         1, _showDuration)
                      .SetEase(Tween::Ease::OutBack)
                      .SetUnscaled()
                      .SetLink(DestroyToken());
    if (auto* group = GetComponent<CanvasGroup>()) {
        Handle<CanvasGroup> g(group);
        _alphaTween = Tween::Tweens::To([g] { return g ? g->Alpha() : 1.0f; },
                                        [g](float a) {
                                            if (g) g->SetAlpha(a);
                                        },
                                        1, _showDuration)
                          .SetEase(Tween::Ease::Linear)
                          .SetUnscaled()
                          .SetLink(DestroyToken());
    }
}

void TouchButton::Hide() {
    // Has to precede ShowPressed, which leaves the scale alone while an animation is active.
    StopAnimation();
    _shown = false;
    _pointers.clear();
    ShowPressed(false);
    // With nothing visible to animate, clearing the state above is enough.
    if (!GetGameObject().ActiveSelf()) return;
    if (!Tween::Tweens::IsInitialized() || _hideDuration <= 0) {
        FinishHide();
        return;
    }
    Handle<TouchButton> self(this);
    Handle<Transform> transform(&GetTransform());
    // InBack swells slightly before shrinking. Only this tween carries the completion callback, so
    // FinishHide runs once per hide, with or without a CanvasGroup.
    _scaleTween = Tween::Tweens::ToScale([transform] { return transform ? transform->LocalScale() : Vector3(0); },
                                         [transform](Vector3 s) {
                                             if (transform) transform->SetLocalScale({s.x, s.y, 1});
                                         },
                                         0, _hideDuration)
                      .SetEase(Tween::Ease::InBack)
                      .SetUnscaled()
                      .SetLink(DestroyToken())
                      .OnComplete([self] {
                          if (self) self->FinishHide();
                      });
    if (auto* group = GetComponent<CanvasGroup>()) {
        Handle<CanvasGroup> g(group);
        _alphaTween = Tween::Tweens::To([g] { return g ? g->Alpha() : 0.0f; },
                                        [g](float a) {
                                            if (g) g->SetAlpha(a);
                                        },
                                        0, _hideDuration)
                          .SetEase(Tween::Ease::Linear)
                          .SetUnscaled()
                          .SetLink(DestroyToken());
    }
}

void TouchButton::FinishHide() {
    // The fade may still be active when the scale tween completes, and would then overwrite the
    // alpha restored below.
    _alphaTween.Kill();
    _scaleTween = {};
    _alphaTween = {};
    // Deactivation comes before the look is restored, or the button would be active at full size
    // again.
    GetGameObject().SetActive(false);
    // Hidden means inactive; the natural look is restored for whoever activates it next.
    SetLook(1, 1);
}

void TouchButton::OnPointerDown(const PointerEventData& e) {
    if (!_shown) return;
    // Each pointer is listed once. With pointers 1 and 2 down, lifting 1 leaves the button held by
    // 2.
    if (std::find(_pointers.begin(), _pointers.end(), e.pointerId) == _pointers.end()) _pointers.push_back(e.pointerId);
    ShowPressed(true);
}

void TouchButton::OnPointerUp(const PointerEventData& e) {
    std::erase(_pointers, e.pointerId);
    if (_pointers.empty()) ShowPressed(false);
}

void TouchButton::WriteInput(Input::RawInputFrame& frame) {
    // An unnamed button still shows presses but contributes no input.
    if (IsHeld() && !_buttonName.empty()) frame.HeldButtons.insert(_buttonName);
}

void TouchButton::OnEnable() { TouchInputSource::Register(*this); }

void TouchButton::OnDisable() {
    // Forgets the fingers, since a release may not arrive while disabled. The shown flag is kept,
    // so enabling the component again makes the button usable without Show().
    _pointers.clear();
    ShowPressed(false);
    TouchInputSource::Unregister(*this);
}

void TouchButton::OnDestroy() { StopAnimation(); }

void TouchButton::Reflect(TypeBuilder<TouchButton>& b) {
    b.Field("ButtonName", &TouchButton::_buttonName)
        .Field("ShowDuration", &TouchButton::_showDuration)
        .Field("HideDuration", &TouchButton::_hideDuration)
        .Field("PressedTint", &TouchButton::_pressedTint)
        .Field("PressedScale", &TouchButton::_pressedScale);
}

} // namespace Engine::UI::Touch
