/*
 * Measures and places children for both rows and columns, with axis 0 for width and 1 for height.
 * CalcAlongAxis turns the children's sizes into totals for the group, and SetChildrenAlongAxis
 * reads those totals back to share out the real size, so measuring an axis must come before
 * placing on it. Both take each child's sizes from ChildSizes, which keeps their sums in
 * agreement.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>

namespace engine {

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const bool expand = axis == 0 ? expandWidth_ : expandHeight_;
    if (!control) {
        // An uncontrolled child has equal minimum and preferred sizes, so it never shrinks between
        // them; with expansion on, its cell can still grow.
        min = child.SizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = UiLayout::MinSize(child, axis);
        preferred = UiLayout::PreferredSize(child, axis);
        flexible = UiLayout::FlexibleSize(child, axis);
    }
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
    // True across the line of children: axis 1 for a row, axis 0 for a column. There the largest
    // child counts instead of the sum.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (const RectTransform* child : RectChildren()) {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after every child, but the last has no gap behind it. An empty
    // group keeps just its padding.
    if (!alongOtherAxis && !RectChildren().empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps preferred from falling below the minimum, so the divisor used for minMaxLerp is
    // positive whenever the two differ.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* rect = Rect();
    if (!rect) return;
    const float size = rect->Size()[axis];
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    if (alongOtherAxis) {
        const float inner = size - padding;
        for (RectTransform* child : RectChildren()) {
            float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
            ChildSizes(*child, axis, min, preferred, flexible);
            // A flexible child fills the inner length and others stop at their preferred size.
            // With size 100 and padding 20, a child preferring 50 gets 80 if flexible, else 50.
            const float required = std::clamp(inner, min, flexible > 0.0f ? size : preferred);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // Aligns the child in its cell: one of 40 in a cell of 100 with alignment 0.5
                // moves by 30.
                const float offset = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offset);
            }
        }
        return;
    }
    float pos = axis == 0 ? Padding().left : Padding().top;
    float flexibleMultiplier = 0.0f;
    const float surplus = size - TotalPreferred(axis);
    // Room beyond the preferred total either shifts the whole block by its alignment, when no
    // child is flexible, or is split by flexible size. A surplus of 40 over a total flexible size
    // of 2 adds 20 per unit.
    if (surplus > 0.0f) {
        if (TotalFlexible(axis) == 0.0f)
            pos = StartOffset(axis, TotalPreferred(axis) - padding);
        else if (TotalFlexible(axis) > 0.0f)
            flexibleMultiplier = surplus / TotalFlexible(axis);
    }
    // How far the children grow from minimum to preferred, the same fraction for all. Two children
    // of 50 to 100 with spacing 10 total 110 to 210; a size of 160 gives 0.5, so each gets 75 and
    // the row fills exactly.
    float minMaxLerp = 0.0f;
    if (TotalMin(axis) != TotalPreferred(axis))
        minMaxLerp = std::clamp((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)),
                                0.0f, 1.0f);
    for (RectTransform* child : RectChildren()) {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        ChildSizes(*child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offset = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offset);
        }
        pos += childSize + spacing_;
    }
}

}  // namespace engine
