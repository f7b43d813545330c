/*
 * Lays children out in a grid of equal cells in four passes: width needs, widths, height needs,
 * then positions. The flexible height pass reads the rectangle's width, so that width must be
 * settled before it runs. The horizontal set pass gives children only their size, and the vertical
 * one places them on both axes, because the cell counts may depend on both final lengths.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {
int CeilDiv(int a, int b) {
    // Rounds up for positive b: 7 children in rows of 3 give (7 + 3 - 1) / 3 = 3 rows.
    return b <= 0 ? a : (a + b - 1) / b;
}
// How many cells of a size with spacing fit in a length.
int CellsThatFit(float length, float padding, float cell, float spacing) {
    if (cell + spacing <= 0.0f) return INT_MAX;
    // n cells have only n - 1 gaps, so one spacing is added to the length before dividing. With
    // length 320, padding 0, cell 100 and spacing 10, 330 / 110 gives 3. The 0.001 keeps an exact
    // fit from losing a cell to float rounding, and a length too short for one cell still gives 1.
    return std::max(
        1, static_cast<int>(std::floor((length - padding + spacing + 0.001f) / (cell + spacing))));
}
}  // namespace

void GridLayoutGroup::SetConstraint(Constraint c, int count) {
    UiSystem::SetLayoutSetting(constraint_, c);
    // At least 1, since the count is used as a divisor and as a number of cells.
    UiSystem::SetLayoutSetting(constraintCount_, std::max(1, count));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount_);
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 7 children have a root of about 2.65, so 3 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float h = Padding().Horizontal();
    // Each column brings a spacing and the last one is taken off again: 3 columns of 100 with
    // spacing 10 need 320 plus padding. The flexible size is passed as -1.
    SetLayoutInputForAxis(
        h + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
        h + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1.0f,
        0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(RectChildren().size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        const float width = Rect() ? Rect()->Size().x : 0.0f;
        const int perRow = CellsThatFit(width, Padding().Horizontal(), cellSize_.x, spacing_.x);
        minRows = CeilDiv(count, perRow);
    }
    const float space = Padding().Vertical() +
                        (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    for (RectTransform* child : RectChildren()) {
        child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child->SetSizeDelta(cellSize_);
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const RectTransform* rect = Rect();
    if (!rect) return;
    const int count = static_cast<int>(RectChildren().size());
    if (count == 0) return;
    const glm::vec2 size = rect->Size();
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        // Stays at 1 when all the children fit in the first row.
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = CellsThatFit(size.x, Padding().Horizontal(), cellSize_.x, spacing_.x);
        cellsY = CellsThatFit(size.y, Padding().Vertical(), cellSize_.y, spacing_.y);
    }
    // Relies on the order of Corner's values: odd ones are on the right, and those from 2 up are
    // at the bottom. LowerLeft is 2, giving 0 and 1.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis = 0, actualX = 0, actualY = 0;
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = cellsX;
        // The cells really taken up, so that the block is aligned by its filled size: 2 children
        // where 5 columns fit count as 2 columns.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    const glm::vec2 required{
        static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
        static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
    const glm::vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x = 0, y = 0;
        if (startAxis_ == Axis::Horizontal) {
            // With 3 cells to a row, child 4 lands at x = 1, y = 1.
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors the column within the used cells, so filling starts at the right: of 3 columns,
        // 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *RectChildren()[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x),
                          cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y),
                          cellSize_.y);
    }
}

}  // namespace engine
