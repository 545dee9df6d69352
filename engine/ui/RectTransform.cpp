/*
 * Sets two common placements in one call and registers the authored placement fields, leaving out
 * the results of the layout pass.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"

namespace Engine::UI {

// The pivot is kept, so scaling still runs about the point chosen before.
void RectTransform::SetStretch() {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _anchoredPosition = {0, 0};
    _sizeDelta = {0, 0};
}

// Sharing one point makes corner margins direct: (1, 1) with position (-10, -10) leaves 10 units
// to the top and right edges.
void RectTransform::SetFixed(Vector2 anchorAndPivot, Vector2 anchoredPosition, Vector2 size) {
    _anchorMin = _anchorMax = _pivot = anchorAndPivot;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = size;
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& b) {
    b.Field("AnchorMin", &RectTransform::_anchorMin)
        .Field("AnchorMax", &RectTransform::_anchorMax)
        .Field("Pivot", &RectTransform::_pivot)
        .Field("AnchoredPosition", &RectTransform::_anchoredPosition)
        .Field("SizeDelta", &RectTransform::_sizeDelta);
}

} // namespace Engine::UI
