#pragma once
// Base of everything the UI draws (images, labels): a colour and whether pointers can hit it.
// Only graphics are hit by pointers; the event then goes to the handler on the graphic's object or
// its nearest ancestor.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::UI {

/// Where the layout pass placed a graphic, and what its ancestors contribute.
struct GraphicContext {
    /// Screen rectangle (pixels).
    Rect rect;
    /// Clipping rectangle of the masks above it (the whole screen when none).
    Rect clip;
    /// Screen pixels per canvas unit inside the rect.
    Vector2 unitScale{1, 1};
    /// Product of the alphas of the canvas groups above.
    float alpha = 1;
};

/// Component-wise product of two colours.
inline Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    /// Whether pointers can hit this graphic.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }
    /// Multiplier a Selectable sets from its colour block (white when none).
    Color Tint() const { return _tint; }
    void SetTint(const Color& c) { _tint = c; }
    /// The colour drawn: colour times tint, alpha times `groupAlpha`.
    Color DrawColor(float groupAlpha = 1) const;

    /// Called by each layout pass with the graphic's placement (labels re-break their lines here).
    virtual void OnLayout(const GraphicContext& ctx) {}
    /// Appends this graphic's quads or text runs.
    virtual void Populate(UiDrawList& list, const GraphicContext& ctx) const = 0;

    static void Reflect(TypeBuilder<Graphic>& b);

protected:
    Color _color{1, 1, 1, 1};
    bool _raycastTarget = true;
    Color _tint{1, 1, 1, 1};
};

} // namespace Engine::UI
