/*
 * Places children in equal cells, filling each row before the next. ArrangeChildren gets the
 * column count from ColumnCount, derives the rows, aligns the whole block inside the padding and
 * places each child by its index. A partly filled last row starts at the first column.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEnumNames.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

int GridLayoutGroup::ColumnCount(Vector2 size, int childCount) const {
    if (childCount <= 0) return 0;
    const int count = std::max(1, _constraintCount);
    switch (_constraint) {
    case GridConstraint::FixedColumnCount: return std::min(count, childCount);
    // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    case GridConstraint::FixedRowCount: return (childCount + count - 1) / count;
    case GridConstraint::Flexible: break;
    }
    const float inner = size.x - _padding.Left - _padding.Right;
    const float step = _cellSize.x + _spacing.x;
    // The last column has no spacing after it, so one spacing is added to the width: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The small term keeps float error from
    // losing a column.
    const int fit = step > 0 ? static_cast<int>(std::floor((inner + _spacing.x) / step + 1e-4f)) : childCount;
    return std::clamp(fit, 1, childCount);
}

void GridLayoutGroup::ArrangeChildren(Vector2 size) {
    const auto children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    // ColumnCount returns 0 here, which would divide by zero below.
    if (n == 0) return;
    const int columns = ColumnCount(size, n);
    const int rows = (n + columns - 1) / columns;
    const Vector2 block{columns * _cellSize.x + (columns - 1) * _spacing.x,
                        rows * _cellSize.y + (rows - 1) * _spacing.y};
    const Vector2 inner{size.x - _padding.Left - _padding.Right, size.y - _padding.Top - _padding.Bottom};
    const Vector2 align = AlignmentFactors();
    const Vector2 start{_padding.Left + (inner.x - block.x) * align.x, _padding.Top + (inner.y - block.y) * align.y};
    for (int i = 0; i < n; ++i) {
        const int col = i % columns, row = i / columns;
        Place(*children[static_cast<std::size_t>(i)],
              {start.x + col * (_cellSize.x + _spacing.x), start.y + row * (_cellSize.y + _spacing.y)}, _cellSize);
    }
}

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& b) {
    b.Base<LayoutGroup>()
        .Field("CellSize", &GridLayoutGroup::_cellSize)
        .Field("Spacing", &GridLayoutGroup::_spacing)
        .Field("Constraint", &GridLayoutGroup::_constraint)
        .Field("ConstraintCount", &GridLayoutGroup::_constraintCount);
}

} // namespace Engine::UI
