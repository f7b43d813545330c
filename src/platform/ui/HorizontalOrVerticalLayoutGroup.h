#pragma once

#include "platform/ui/LayoutGroup.h"

namespace engine {

// Places the children in a row or a column with a spacing between them. Controlling a child's
// size gives it a size between its minimum and preferred, plus its share of spare room by its
// flexible size; forcing expansion gives every child a flexible size of at least 1. A child
// whose size is not controlled keeps its own and is aligned in its cell.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float s) { UiSystem::SetLayoutSetting(spacing_, s); }
    bool ChildControlWidth() const { return controlWidth_; }
    void SetChildControlWidth(bool on) { UiSystem::SetLayoutSetting(controlWidth_, on); }
    bool ChildControlHeight() const { return controlHeight_; }
    void SetChildControlHeight(bool on) { UiSystem::SetLayoutSetting(controlHeight_, on); }
    bool ChildForceExpandWidth() const { return expandWidth_; }
    void SetChildForceExpandWidth(bool on) { UiSystem::SetLayoutSetting(expandWidth_, on); }
    bool ChildForceExpandHeight() const { return expandHeight_; }
    void SetChildForceExpandHeight(bool on) { UiSystem::SetLayoutSetting(expandHeight_, on); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                    float& flexible) const;

    float spacing_ = 0.0f;
    bool controlWidth_ = true;
    bool controlHeight_ = true;
    bool expandWidth_ = true;
    bool expandHeight_ = true;
};

}  // namespace engine
