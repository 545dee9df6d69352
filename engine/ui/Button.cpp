/*
 * Passes a click with button 0 on to the OnClick listeners, unless the widget is not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"

namespace Engine::UI {

void Button::OnPointerClick(const PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    _onClick.Invoke();
}

void Button::Reflect(TypeBuilder<Button>& b) { b.Base<Selectable>(); }

} // namespace Engine::UI
