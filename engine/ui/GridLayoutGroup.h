#pragma once
// Children in cells of one size, row by row from the top-left cell. The number of columns follows the
// constraint: as many as fit the width (Flexible), a fixed count, or as many as a fixed number of rows
// needs. The block of used cells is aligned by ChildAlignment.
#include "engine/ui/LayoutGroup.h"

#include <cstdint>

namespace Engine::UI {

enum class GridConstraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public LayoutGroup {
public:
    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 s) { _cellSize = s; }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 s) { _spacing = s; }
    GridConstraint Constraint() const { return _constraint; }
    void SetConstraint(GridConstraint c, int count = 1) {
        _constraint = c;
        _constraintCount = count;
    }
    int ConstraintCount() const { return _constraintCount; }

    void ArrangeChildren(Vector2 size) override;
    /// Columns used for `childCount` children in a rect of `size`.
    int ColumnCount(Vector2 size, int childCount) const;

    static void Reflect(TypeBuilder<GridLayoutGroup>& b);

private:
    Vector2 _cellSize{100, 100};
    Vector2 _spacing{0, 0};
    GridConstraint _constraint = GridConstraint::Flexible;
    int _constraintCount = 2;
};

} // namespace Engine::UI
