#pragma once

#include "platform/Component.h"
#include "platform/ui/LayoutSource.h"

namespace engine {

// Gives its own rectangle the size its content asks for on each axis it fits: a label grows to
// its text, a list's content to its rows. The size shows from the frame's layout pass on.
class ContentSizeFitter : public Component, public LayoutController {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };

    Fit HorizontalFit() const { return horizontal_; }
    // Either setter, changing the fit, counts as a layout change (UiSystem::NoteLayoutChange).
    void SetHorizontalFit(Fit fit);
    Fit VerticalFit() const { return vertical_; }
    void SetVerticalFit(Fit fit);

    void SetLayoutHorizontal() override { Apply(0, horizontal_); }
    void SetLayoutVertical() override { Apply(1, vertical_); }
    bool IsSelfController() const override { return true; }

private:
    void Apply(int axis, Fit fit);
    Fit horizontal_ = Fit::Unconstrained;
    Fit vertical_ = Fit::Unconstrained;
};

}  // namespace engine
