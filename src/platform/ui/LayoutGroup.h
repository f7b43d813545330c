#pragma once

#include "platform/Component.h"
#include "platform/FreshOnCopy.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UiSystem.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class RectTransform;

struct UiPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    bool operator==(const UiPadding&) const = default;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

// The base of the layout groups: places the active children of its object (those that do not
// ignore the layout) inside its rectangle less the padding, aligned by the child alignment, and
// asks for the size they need. A placed child is anchored at the group's top left corner.
class LayoutGroup : public Component, public LayoutSource, public LayoutController {
public:
    const UiPadding& Padding() const { return padding_; }
    // The settings' setters, here and in the groups, count as layout changes
    // (UiSystem::NoteLayoutChange).
    void SetPadding(const UiPadding& p);
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a);

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totalMin_.x; }
    float PreferredWidth() const override { return totalPreferred_.x; }
    float FlexibleWidth() const override { return totalFlexible_.x; }
    float MinHeight() const override { return totalMin_.y; }
    float PreferredHeight() const override { return totalPreferred_.y; }
    float FlexibleHeight() const override { return totalFlexible_.y; }

protected:
    RectTransform* Rect() const;
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }
    void CollectChildren();
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float TotalMin(int axis) const { return totalMin_[axis]; }
    float TotalPreferred(int axis) const { return totalPreferred_[axis]; }
    float TotalFlexible(int axis) const { return totalFlexible_[axis]; }
    float AlignmentOnAxis(int axis) const;
    // Where content of the given size (padding excluded) starts on an axis, from the top left.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child at `pos` from the group's top left corner on an axis, with a size or with
    // its own.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

private:
    UiPadding padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    FreshOnCopy<std::vector<RectTransform*>> rectChildren_;  // the own children, found afresh
    glm::vec2 totalMin_{0.0f};
    glm::vec2 totalPreferred_{0.0f};
    glm::vec2 totalFlexible_{0.0f};
};

}  // namespace engine
