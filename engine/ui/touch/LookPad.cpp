/*
 * Gathers the drag movement of one pointer and hands it over once per input sample. OnDrag adds to
 * a running sum and WriteInput empties it, so several drag events between two samples count in
 * full.
 */
#include "engine/ui/touch/LookPad.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI::Touch {

void LookPad::OnPointerDown(const PointerEventData& e) {
    if (_pointerId == NO_POINTER) _pointerId = e.pointerId;
}

void LookPad::OnDrag(const PointerEventData& e) {
    if (e.pointerId != _pointerId) return;
    const auto* rt = GetComponent<RectTransform>();
    const Vector2 k = rt ? rt->UnitScale() : Vector2(1, 1);
    if (k.x == 0 || k.y == 0) return;
    // At scale 2 a delta of (30, -12) adds (15, 6), which a sensitivity of 0.05 turns into (0.75,
    // 0.3).
    _pending += Vector2{e.delta.x / k.x, -e.delta.y / k.y};
}

void LookPad::OnPointerUp(const PointerEventData& e) {
    // The gathered movement stays, so the last stretch before lifting still reaches the next
    // sample.
    if (e.pointerId == _pointerId) _pointerId = NO_POINTER;
}

void LookPad::WriteInput(Input::RawInputFrame& frame) {
    TouchInputSource::AddAxis(frame, _horizontalAxis, _pending.x * _sensitivity);
    TouchInputSource::AddAxis(frame, _verticalAxis, _pending.y * _sensitivity);
    _pending = {0, 0};
}

void LookPad::OnEnable() { TouchInputSource::Register(*this); }

void LookPad::OnDisable() {
    _pointerId = NO_POINTER;
    _pending = {0, 0};
    TouchInputSource::Unregister(*this);
}

void LookPad::Reflect(TypeBuilder<LookPad>& b) {
    b.Field("HorizontalAxis", &LookPad::_horizontalAxis)
        .Field("VerticalAxis", &LookPad::_verticalAxis)
        .Field("Sensitivity", &LookPad::_sensitivity);
}

} // namespace Engine::UI::Touch
