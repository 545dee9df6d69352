#pragma once
// A clickable widget: a click (press and release over it, without a drag taking the pointer) calls the
// OnClick listeners while it is interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine::UI {

class Button final : public Selectable, public IPointerClickHandler {
public:
    /// Listeners called on each click.
    UiEvent<>& OnClick() { return _onClick; }

    void OnPointerClick(const PointerEventData& e) override;

    static void Reflect(TypeBuilder<Button>& b);

private:
    UiEvent<> _onClick;
};

} // namespace Engine::UI
