#pragma once
// An on-screen button for a named control: held while at least one pointer that went down on it stays
// down. Show() activates it and grows it from nothing (scale and, with a CanvasGroup, alpha) to full
// size; Hide() shrinks and fades it, then deactivates it. A hiding or hidden button is never held.
// Both animations run in unscaled time; without a running tween library they end at once. A
// SpriteAnimator on the button restarts with every Show(). While held the button shows it: its own
// Graphic takes PressedTint and its rect shrinks to PressedScale about its pivot (for the pressing
// finger); both go back on release.
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/touch/TouchInputSource.h"

#include <string>
#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::UI::Touch {

class TouchButton final : public Component, public IPointerDownHandler, public IPointerUpHandler, public ITouchControl {
public:
    /// Name of the button control it holds.
    const std::string& ButtonName() const { return _buttonName; }
    void SetButtonName(std::string name) { _buttonName = std::move(name); }
    /// Seconds of the show and hide animations.
    float ShowDuration() const { return _showDuration; }
    void SetShowDuration(float s) { _showDuration = s; }
    float HideDuration() const { return _hideDuration; }
    void SetHideDuration(float s) { _hideDuration = s; }

    /// Tint of the button's own graphic while held.
    Color PressedTint() const { return _pressedTint; }
    void SetPressedTint(const Color& c) { _pressedTint = c; }
    /// Scale of the button while held.
    float PressedScale() const { return _pressedScale; }
    void SetPressedScale(float s) { _pressedScale = s; }

    /// Held by at least one pointer, and shown.
    bool IsHeld() const;
    /// Active and shown, or on its way to being shown.
    bool IsShown() const;
    /// Whether a show or hide animation is running.
    bool IsAnimating() const;

    void Show();
    void Hide();

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void WriteInput(Input::RawInputFrame& frame) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<TouchButton>& b);

private:
    void StopAnimation();
    /// Scale and alpha of the object (alpha through its CanvasGroup, when it has one).
    void SetLook(float scale, float alpha);
    void FinishHide();
    /// Puts on or takes off the pressed look.
    void ShowPressed(bool pressed);

    std::string _buttonName;
    float _showDuration = 0.2f;
    float _hideDuration = 0.15f;

    Color _pressedTint{0.7f, 0.7f, 0.7f, 1};
    float _pressedScale = 0.92f;

    bool _shown = true;
    bool _pressedLook = false;
    std::vector<int> _pointers;
    Tween::TweenHandle _scaleTween;
    Tween::TweenHandle _alphaTween;
};

} // namespace Engine::UI::Touch
