#include "engine/ui/ScrollRect.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine::UI {
namespace {

/// The move of one content edge `start` of `length` inside a viewport edge `viewStart` of `viewLength`
/// after asking for `delta`: the content may move until its far edge meets the viewport's.
float ClampedMove(float start, float length, float viewStart, float viewLength, float delta) {
    const float lowest = length > viewLength ? viewStart + viewLength - length : viewStart;
    return std::clamp(start + delta, lowest, viewStart) - start;
}

} // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

RectTransform* ScrollRect::Content() const { return _content.Get(); }
void ScrollRect::SetContent(RectTransform* content) { _content = content; }
void ScrollRect::SetViewport(RectTransform* viewport) { _viewport = viewport; }

void ScrollRect::ScrollBy(Vector2 pixels) {
    RectTransform* content = _content.Get();
    RectTransform* viewport = Viewport();
    if (!content || !viewport || !content->IsLaidOut()) return;
    const Rect c = content->ScreenRect();
    const Rect v = viewport->ScreenRect();
    const Vector2 move{_horizontal ? ClampedMove(c.x, c.width, v.x, v.width, pixels.x) : 0.0f,
                       _vertical ? ClampedMove(c.y, c.height, v.y, v.height, pixels.y) : 0.0f};
    if (move.x == 0 && move.y == 0) return;
    // Anchored positions are in the parent's units with y up.
    const Vector3 own = content->GetTransform().LocalScale();
    const Vector2 k = content->UnitScale();
    const Vector2 parentScale{own.x != 0 ? k.x / own.x : k.x, own.y != 0 ? k.y / own.y : k.y};
    Vector2 p = content->AnchoredPosition();
    if (parentScale.x != 0) p.x += move.x / parentScale.x;
    if (parentScale.y != 0) p.y -= move.y / parentScale.y;
    content->SetAnchoredPosition(p);
    // Several moves may arrive before the next layout pass: keep the rect they clamp against current.
    content->SetLayoutResult({c.x + move.x, c.y + move.y, c.width, c.height}, k, content->Size());
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (_dragging) return;
    _dragging = true;
    _dragPointer = e.pointerId;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (_dragging && e.pointerId == _dragPointer) ScrollBy(e.delta);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    if (e.pointerId == _dragPointer) _dragging = false;
}

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& b) {
    b.Field("Content", &ScrollRect::_content)
        .Field("Viewport", &ScrollRect::_viewport)
        .Field("Horizontal", &ScrollRect::_horizontal)
        .Field("Vertical", &ScrollRect::_vertical);
}

} // namespace Engine::UI
