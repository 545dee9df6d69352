#pragma once
// Layout groups place the active children of their object (those with a RectTransform, in sibling
// order) inside the object's rect minus the padding. A placed child is anchored at the parent's
// top-left corner and keeps its pivot, so scale animations still run about it. The layout pass calls
// ArrangeChildren after the group's own rect is known and before the children are visited.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiDrawList.h"

#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::UI {

class RectTransform;

/// Space kept free inside the group's rect, in canvas units.
struct Padding {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
    static void Reflect(TypeBuilder<Padding>& b);
};

class LayoutGroup : public Component {
public:
    const Padding& GetPadding() const { return _padding; }
    void SetPadding(const Padding& p) { _padding = p; }
    /// Where the children sit when they do not fill the space.
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor a) { _childAlignment = a; }

    /// Places the children inside a rect of `size` canvas units.
    virtual void ArrangeChildren(Vector2 size) = 0;

    static void Reflect(TypeBuilder<LayoutGroup>& b);

protected:
    /// Active children with a RectTransform, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    /// The size a child asks for: its fixed size when its anchors coincide, else its last laid-out size.
    static Vector2 PreferredSize(const RectTransform& child);
    /// Puts a child's top-left corner at `topLeft` (canvas units right and down from the parent's
    /// top-left corner) with size `size`.
    static void Place(RectTransform& child, Vector2 topLeft, Vector2 size);
    /// Alignment as fractions of the free space: x 0 left .. 1 right, y 0 top .. 1 bottom.
    Vector2 AlignmentFactors() const;

    Padding _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

/// Children in one row or column, `Spacing` apart. With ControlChildWidth (or Height) the group sets that
/// size: along the row (column) the free length is shared equally, across it the child fills the height
/// (width). Without, each child keeps its own size.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float s) { _spacing = s; }
    bool ControlChildWidth() const { return _controlChildWidth; }
    void SetControlChildWidth(bool v) { _controlChildWidth = v; }
    bool ControlChildHeight() const { return _controlChildHeight; }
    void SetControlChildHeight(bool v) { _controlChildHeight = v; }

    static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& b);

protected:
    /// Lays the children along x (horizontal) or y.
    void ArrangeAlongAxis(Vector2 size, bool horizontal);

    float _spacing = 0;
    bool _controlChildWidth = false;
    bool _controlChildHeight = false;
};

} // namespace Engine::UI
