/*
 * Turns the position of one pointer on a pad into a two-axis value and moves a knob to match.
 * Press and drag go through Follow, which stores the value, while release and disabling go through
 * Release, which zeroes it. WriteInput only reads the stored value, so a finger held still keeps
 * steering in each sampled frame.
 */
#include "engine/ui/touch/Joystick.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine::UI::Touch {

RectTransform* Joystick::Knob() const { return _knob.Get(); }
void Joystick::SetKnob(RectTransform* knob) { _knob = knob; }

void Joystick::OnPointerDown(const PointerEventData& e) {
    // The first pointer owns the stick until it is released; a second finger can't take over.
    if (_pointerId != NO_POINTER) return;
    _pointerId = e.pointerId;
    Follow(e.position);
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (e.pointerId == _pointerId) Follow(e.position);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId == _pointerId) Release();
}

float Joystick::RadiusUnits() const {
    if (_radius > 0) return _radius;
    const auto* rt = GetComponent<RectTransform>();
    return rt ? std::min(rt->Size().x, rt->Size().y) * 0.5f : 0.0f;
}

float Joystick::KnobTravel() const {
    const auto* rt = GetComponent<RectTransform>();
    const RectTransform* knob = _knob.Get();
    const float radius = RadiusUnits();
    if (!rt || !knob) return radius;
    // Before the first layout the knob has no computed size, so its size delta stands in.
    const Vector2 knobSize = knob->IsLaidOut() ? knob->Size() : knob->SizeDelta();
    // A 360 unit pad with a 160 unit knob leaves 180 - 80 = 100 units of travel, even if the
    // radius is 180.
    const float inside = std::min(rt->Size().x, rt->Size().y) * 0.5f - std::max(knobSize.x, knobSize.y) * 0.5f;
    return std::max(0.0f, std::min(radius, inside));
}

void Joystick::Follow(Vector2 screenPosition) {
    const auto* rt = GetComponent<RectTransform>();
    const float radius = RadiusUnits();
    if (!rt || radius <= 0) return;
    const Vector2 k = rt->UnitScale();
    // A zero scale on either axis would divide by zero below.
    if (k.x == 0 || k.y == 0) return;
    const Vector2 centre = rt->ScreenRect().Center();
    // Screen y grows downwards; the stick's y is up.
    Vector2 v{(screenPosition.x - centre.x) / (radius * k.x), -(screenPosition.y - centre.y) / (radius * k.y)};
    const float length = glm::length(v);
    // Scaling the whole vector keeps its direction: (1.2, 1.6) has length 2 and becomes (0.6,
    // 0.8).
    if (length > 1) v /= length;
    const float clampedLength = std::min(length, 1.0f);
    // The value isn't rescaled past the dead zone: at 0.1, a length of 0.09 gives zero and 0.11
    // gives 0.11.
    _value = clampedLength < _deadZone ? Vector2(0, 0) : v;
    if (RectTransform* knob = _knob.Get()) knob->SetAnchoredPosition(v * KnobTravel());
}

void Joystick::Release() {
    _pointerId = NO_POINTER;
    _value = {0, 0};
    if (RectTransform* knob = _knob.Get()) knob->SetAnchoredPosition({0, 0});
}

void Joystick::WriteInput(Input::RawInputFrame& frame) {
    TouchInputSource::AddAxis(frame, _horizontalAxis, _value.x);
    TouchInputSource::AddAxis(frame, _verticalAxis, _value.y);
}

void Joystick::OnEnable() { TouchInputSource::Register(*this); }

void Joystick::OnDisable() {
    // Clears the pointer as well, so a stick disabled under a finger can be pressed again once
    // enabled.
    Release();
    TouchInputSource::Unregister(*this);
}

void Joystick::Reflect(TypeBuilder<Joystick>& b) {
    b.Field("HorizontalAxis", &Joystick::_horizontalAxis)
        .Field("VerticalAxis", &Joystick::_verticalAxis)
        .Field("Radius", &Joystick::_radius)
        .Field("DeadZone", &Joystick::_deadZone)
        .Field("Knob", &Joystick::_knob);
}

} // namespace Engine::UI::Touch
