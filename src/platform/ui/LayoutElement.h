#pragma once

#include "platform/Component.h"
#include "platform/ui/LayoutSource.h"

namespace engine {

// Overrides the sizes an element asks of the layout groups it sits in (negative: not set, so
// the element's other sources decide), or takes it out of their layout altogether. Final, so
// that the layout finds it among a child's components by its type alone (Object::ComponentAs).
class LayoutElement final : public Component, public LayoutSource {
public:
    bool IgnoreLayout() const { return ignoreLayout_; }
    // Each setter that changes a value counts as a layout change (UiSystem::NoteLayoutChange).
    void SetIgnoreLayout(bool on);
    void SetMinWidth(float v);
    void SetMinHeight(float v);
    void SetPreferredWidth(float v);
    void SetPreferredHeight(float v);
    void SetFlexibleWidth(float v);
    void SetFlexibleHeight(float v);
    void SetLayoutPriority(int p);

    float MinWidth() const override { return minWidth_; }
    float PreferredWidth() const override { return preferredWidth_; }
    float FlexibleWidth() const override { return flexibleWidth_; }
    float MinHeight() const override { return minHeight_; }
    float PreferredHeight() const override { return preferredHeight_; }
    float FlexibleHeight() const override { return flexibleHeight_; }
    int LayoutPriority() const override { return priority_; }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    int priority_ = 1;
};

}  // namespace engine
