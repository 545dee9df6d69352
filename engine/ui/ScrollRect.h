#pragma once
// A scroll area: dragging moves the Content rect inside the Viewport (the ScrollRect's own rect when
// unset) along the enabled axes, kept so the content never leaves a gap at an edge (content smaller than
// the viewport stays at its top-left edge). Everything below the viewport is clipped to it, for drawing
// and for hit tests. Buttons inside still click; a drag past the threshold takes the pointer from them.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::UI {

class RectTransform;

class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    RectTransform* Content() const;
    void SetContent(RectTransform* content);
    /// The clipping viewport: the set one, else this object's rect.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool v) { _horizontal = v; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool v) { _vertical = v; }
    bool IsDragging() const { return _dragging; }

    /// Moves the content by a screen-pixel delta (y down), limited to the scrollable range.
    void ScrollBy(Vector2 pixels);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnDisable() override { _dragging = false; }

    static void Reflect(TypeBuilder<ScrollRect>& b);

private:
    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    bool _dragging = false;
    int _dragPointer = 0;
};

} // namespace Engine::UI
