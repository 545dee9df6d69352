/*
 * Computes where a group's children go and writes it into their RectTransforms as anchors, size
 * and anchored position. ArrangeAlongAxis gathers the children, settles their sizes first because
 * alignment needs the total length, then places them one after another. Rows and columns share
 * that code through a main and a cross axis index.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEnumNames.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

namespace Engine::UI {

void Padding::Reflect(TypeBuilder<Padding>& b) {
    b.Field("Left", &Padding::Left)
        .Field("Right", &Padding::Right)
        .Field("Top", &Padding::Top)
        .Field("Bottom", &Padding::Bottom);
}

// Looks at direct children only. One that is switched off or about to be destroyed is skipped, so
// it leaves no gap.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : GetTransform().Children()) {
        GameObject& go = child->GetGameObject();
        if (!go.ActiveSelf() || go.IsDestroyRequested()) continue;
        if (auto* rt = go.GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

// Place makes the anchors coincide, so after a first arrangement this reads back the size written
// there.
Vector2 LayoutGroup::PreferredSize(const RectTransform& child) {
    if (child.AnchorMin() == child.AnchorMax()) return child.SizeDelta();
    return child.Size();
}

// The pivot counts from the bottom with y up, hence 1 - pivot.y and the minus sign. topLeft (10,
// 20), size (100, 40) and a centred pivot give an anchored position of (60, -40).
void LayoutGroup::Place(RectTransform& child, Vector2 topLeft, Vector2 size) {
    const Vector2 pivot = child.Pivot();
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    child.SetAnchoredPosition({topLeft.x + size.x * pivot.x, -(topLeft.y + size.y * (1 - pivot.y))});
}

// Relies on TextAnchor listing its values row by row, three to a row: MiddleRight is 5, giving x =
// 2 * 0.5 = 1 and y = 1 * 0.5 = 0.5.
Vector2 LayoutGroup::AlignmentFactors() const {
    const int a = static_cast<int>(_childAlignment);
    return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& b) {
    b.Field("Padding", &LayoutGroup::_padding).Field("ChildAlignment", &LayoutGroup::_childAlignment);
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlongAxis(Vector2 size, bool horizontal) {
    const auto children = LayoutChildren();
    if (children.empty()) return;
    const int main = horizontal ? 0 : 1;
    const int cross = 1 - main;
    const Vector2 inner{std::max(0.0f, size.x - _padding.Left - _padding.Right),
                        std::max(0.0f, size.y - _padding.Top - _padding.Bottom)};
    const bool controlMain = horizontal ? _controlChildWidth : _controlChildHeight;
    const bool controlCross = horizontal ? _controlChildHeight : _controlChildWidth;
    const auto n = static_cast<float>(children.size());
    // The early return keeps n above zero. An inner length of 320 with three children and spacing
    // 10 gives (320 - 20) / 3 = 100 each.
    const float shared = std::max(0.0f, (inner[main] - _spacing * (n - 1)) / n);

    std::vector<Vector2> sizes;
    sizes.reserve(children.size());
    float total = _spacing * (n - 1);
    for (RectTransform* child : children) {
        Vector2 s = PreferredSize(*child);
        if (controlMain) s[main] = shared;
        if (controlCross) s[cross] = inner[cross];
        total += s[main];
        sizes.push_back(s);
    }
    const Vector2 align = AlignmentFactors();
    const Vector2 origin{_padding.Left, _padding.Top};
    // Children longer than the space make the difference negative: a total of 260 in 200, centred,
    // starts 30 before the padding edge and overflows both ends equally.
    float along = origin[main] + (inner[main] - total) * align[main];
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vector2 topLeft;
        topLeft[main] = along;
        topLeft[cross] = origin[cross] + (inner[cross] - sizes[i][cross]) * align[cross];
        Place(*children[i], topLeft, sizes[i]);
        along += sizes[i][main] + _spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& b) {
    b.Base<LayoutGroup>()
        .Field("Spacing", &HorizontalOrVerticalLayoutGroup::_spacing)
        .Field("ControlChildWidth", &HorizontalOrVerticalLayoutGroup::_controlChildWidth)
        .Field("ControlChildHeight", &HorizontalOrVerticalLayoutGroup::_controlChildHeight);
}

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& b) {
    b.Base<HorizontalOrVerticalLayoutGroup>();
}

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& b) { b.Base<HorizontalOrVerticalLayoutGroup>(); }

} // namespace Engine::UI
