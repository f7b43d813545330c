#pragma once

#include "platform/ui/LayoutGroup.h"

namespace engine {

// Children in cells of one size, filled along rows (or columns) from a start corner. Without a
// constraint as many cells fit on a row as the width allows; a fixed column or row count sets
// that number instead.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 CellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 s) { UiSystem::SetLayoutSetting(cellSize_, s); }
    glm::vec2 Spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 s) { UiSystem::SetLayoutSetting(spacing_, s); }
    void SetStartCorner(Corner c) { UiSystem::SetLayoutSetting(startCorner_, c); }
    void SetStartAxis(Axis a) { UiSystem::SetLayoutSetting(startAxis_, a); }
    void SetConstraint(Constraint c, int count = 2);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    glm::vec2 cellSize_{100.0f, 100.0f};
    glm::vec2 spacing_{0.0f};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
