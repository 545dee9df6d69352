#pragma once
// Placement of a UI object inside its parent's rectangle, beside the object's Transform.
//
// Canvas units: anchors, pivot and anchored position use y up, (0, 0) being the parent's bottom-left
// corner and (1, 1) its top-right one, as designers write layouts. The anchors pick a box inside the
// parent (a point when min == max); SizeDelta is how much larger than that box the rect is; the pivot is
// the point of the rect that sits at the anchor box's pivot point plus AnchoredPosition. The object's
// Transform local scale (x, y) scales the rect about its pivot and everything inside it.
//
// Each layout pass (UiSystem) turns this into a screen rectangle in pixels (top-left origin, y down).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::UI {

class RectTransform final : public Component {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    /// Offset of the pivot from the anchor box's pivot point, in canvas units (y up).
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    /// Size minus the anchor box's size, in canvas units (the size itself when both anchors coincide).
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 v) { _anchorMin = v; }
    void SetAnchorMax(Vector2 v) { _anchorMax = v; }
    void SetAnchors(Vector2 min, Vector2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    void SetPivot(Vector2 v) { _pivot = v; }
    void SetAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
    void SetSizeDelta(Vector2 v) { _sizeDelta = v; }
    /// Fills the parent: anchors (0,0)-(1,1), no offsets.
    void SetStretch();
    /// Anchors and pivot at one point of the parent, with a fixed size and offset.
    void SetFixed(Vector2 anchorAndPivot, Vector2 anchoredPosition, Vector2 size);

    /// Screen rectangle of the last layout pass, scale applied (pixels, top-left origin, y down).
    const Rect& ScreenRect() const { return _screenRect; }
    /// Screen pixels per canvas unit inside this rect (canvas scale times every scale down to this one).
    Vector2 UnitScale() const { return _unitScale; }
    /// Size in canvas units of the last layout pass (before this object's own scale).
    Vector2 Size() const { return _size; }
    /// Whether a layout pass has placed this rect since it was made.
    bool IsLaidOut() const { return _laidOut; }

    /// Written by the layout pass.
    void SetLayoutResult(const Rect& screenRect, Vector2 unitScale, Vector2 size) {
        _screenRect = screenRect;
        _unitScale = unitScale;
        _size = size;
        _laidOut = true;
    }

    static void Reflect(TypeBuilder<RectTransform>& b);

private:
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};

    Rect _screenRect;
    Vector2 _unitScale{1, 1};
    Vector2 _size{0, 0};
    bool _laidOut = false;
};

} // namespace Engine::UI
