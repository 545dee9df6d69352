/*
 * Derives one visual state from the interactable flags and from the pointers currently pressing or
 * hovering, then tints the target graphic with that state's colour. Pointer handlers and setters
 * only change these inputs and then call UpdateVisualState, which works the state out afresh, so
 * the order in which events arrive needs no special cases.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

#include <algorithm>

namespace Engine::UI {
namespace {

// Keeps the lists free of duplicates when a pointer reports the same event twice.
void AddOnce(std::vector<int>& ids, int id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

} // namespace

void ColorBlock::Reflect(TypeBuilder<ColorBlock>& b) {
    b.Field("Normal", &ColorBlock::Normal)
        .Field("Highlighted", &ColorBlock::Highlighted)
        .Field("Pressed", &ColorBlock::Pressed)
        .Field("Disabled", &ColorBlock::Disabled)
        .Field("ColorMultiplier", &ColorBlock::ColorMultiplier);
}

void Selectable::SetInteractable(bool v) {
    _interactable = v;
    UpdateVisualState();
}

bool Selectable::IsInteractable() const { return _interactable && _groupInteractable && IsActiveAndEnabled(); }

void Selectable::SetColors(const ColorBlock& c) {
    _colors = c;
    UpdateVisualState();
}

// The fallback lookup needs an owning object, so without one the result is null and callers must
// check it.
Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = _targetGraphic.Get()) return g;
    return gameObject() ? GetComponent<Graphic>() : nullptr;
}

// Called on each layout pass, so an unchanged verdict returns before any retinting.
void Selectable::SetGroupInteractable(bool v) {
    if (_groupInteractable == v) return;
    _groupInteractable = v;
    UpdateVisualState();
}

void Selectable::OnPointerDown(const PointerEventData& e) {
    if (e.button != 0) return;
    AddOnce(_pressingPointers, e.pointerId);
    UpdateVisualState();
}

// With several fingers down, the pressed state lasts until the last listed one is released.
// Erasing an id that is not listed does nothing.
void Selectable::OnPointerUp(const PointerEventData& e) {
    std::erase(_pressingPointers, e.pointerId);
    UpdateVisualState();
}

void Selectable::OnPointerEnter(const PointerEventData& e) {
    AddOnce(_hoveringPointers, e.pointerId);
    UpdateVisualState();
}

void Selectable::OnPointerExit(const PointerEventData& e) {
    std::erase(_hoveringPointers, e.pointerId);
    UpdateVisualState();
}

void Selectable::OnEnable() { UpdateVisualState(); }

// Pointers are forgotten here; otherwise one whose release or exit was missed while disabled would
// still count after enabling.
void Selectable::OnDisable() {
    _pressingPointers.clear();
    _hoveringPointers.clear();
    UpdateVisualState();
}

// The first match wins: disabled, then pressed, then highlighted. The pointer lists survive a
// non-interactable spell, so a pointer still held shows as pressed again afterwards.
void Selectable::UpdateVisualState() {
    if (!IsInteractable()) _state = SelectionState::Disabled;
    else if (!_pressingPointers.empty()) _state = SelectionState::Pressed;
    else if (!_hoveringPointers.empty()) _state = SelectionState::Highlighted;
    else _state = SelectionState::Normal;
    Graphic* target = TargetGraphic();
    if (!target) return;
    Color tint = _colors.Normal;
    switch (_state) {
    case SelectionState::Normal: tint = _colors.Normal; break;
    case SelectionState::Highlighted: tint = _colors.Highlighted; break;
    case SelectionState::Pressed: tint = _colors.Pressed; break;
    case SelectionState::Disabled: tint = _colors.Disabled; break;
    }
    // The multiplier scales alpha too, and each channel is capped at 1: with 1.5, a channel of
    // 0.78 becomes 1 and an alpha of 0.5 becomes 0.75.
    const float m = _colors.ColorMultiplier;
    target->SetTint({std::min(1.0f, tint.r * m), std::min(1.0f, tint.g * m), std::min(1.0f, tint.b * m),
                     std::min(1.0f, tint.a * m)});
}

void Selectable::Reflect(TypeBuilder<Selectable>& b) {
    b.Field("Interactable", &Selectable::_interactable)
        .Field("Colors", &Selectable::_colors)
        .Field("TargetGraphic", &Selectable::_targetGraphic);
}

} // namespace Engine::UI
