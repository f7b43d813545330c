/*
 * Gives layout groups their shared steps: gather the children, record the sizes to ask for, and
 * place each child on one axis at a time. Axis 0 is horizontal and 1 vertical throughout. The
 * child list is rebuilt in the horizontal input step, so that must run before anything reads
 * RectChildren.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void LayoutGroup::SetPadding(const UiPadding& p) {
    UiSystem::SetLayoutSetting(padding_, p);
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    UiSystem::SetLayoutSetting(childAlignment_, a);
}

RectTransform* LayoutGroup::Rect() const {
    return GetComponent<RectTransform>();
}

void LayoutGroup::CollectChildren() {
    rectChildren_.clear();
    const Transform& t = GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        Object& child = t.Child(i)->GetObject();
        if (!child.ActiveSelf()) continue;
        RectTransform* r = child.GetComponent<RectTransform>();
        if (r && !UiLayout::IgnoresLayout(child)) rectChildren_.push_back(r);
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorFractionX(childAlignment_) : AnchorFractionFromTop(childAlignment_);
}

// With 100 available, padding of 10 on both sides and content of 50, the surplus is 30, so a
// fraction of 0.5 starts at 25. Content too large makes the surplus negative and overflows by the
// same fraction.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float padding = axis == 0 ? padding_.Horizontal() : padding_.Vertical();
    const RectTransform* rect = Rect();
    const float available = rect ? rect->Size()[axis] : 0.0f;
    const float surplus = available - (requiredSpaceWithoutPadding + padding);
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Both anchors meet in one point, which makes the size delta the child's actual size.
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    glm::vec2 sd = child.SizeDelta();
    sd[axis] = size;
    child.SetSizeDelta(sd);
    // The size must be written first, since this overload reads it back.
    SetChildAlongAxis(child, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    const float size = child.SizeDelta()[axis];
    glm::vec2 p = child.AnchoredPosition();
    if (axis == 0)
        p.x = pos + size * child.Pivot().x;
    else
        p.y = -pos - size * (1.0f - child.Pivot().y);
    child.SetAnchoredPosition(p);
}

}  // namespace engine
