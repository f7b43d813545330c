#include "platform/ui/ContentSizeFitter.h"

#include "platform/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(Fit fit) {
    if (fit == horizontal_) return;
    horizontal_ = fit;
    UiSystem::NoteLayoutChange();
}

void ContentSizeFitter::SetVerticalFit(Fit fit) {
    if (fit == vertical_) return;
    vertical_ = fit;
    UiSystem::NoteLayoutChange();
}

void ContentSizeFitter::Apply(int axis, Fit fit) {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || fit == Fit::Unconstrained) return;
    rect->SetSizeOnAxis(axis, fit == Fit::MinSize ? UiLayout::MinSize(*rect, axis)
                                                  : UiLayout::PreferredSize(*rect, axis));
}

}  // namespace engine
