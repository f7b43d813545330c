/*
 * Writes the content's minimum or preferred size, as UiLayout measures it, into the object's own
 * rectangle, one axis per layout call.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(Fit fit) {
    UiSystem::SetLayoutSetting(horizontal_, fit);
}

void ContentSizeFitter::SetVerticalFit(Fit fit) {
    UiSystem::SetLayoutSetting(vertical_, fit);
}

void ContentSizeFitter::Apply(int axis, Fit fit) {
    RectTransform* rect = GetComponent<RectTransform>();
    // An unconstrained axis keeps whatever size it has, and an object without a rectangle is
    // skipped.
    if (!rect || fit == Fit::Unconstrained) return;
    rect->SetSizeOnAxis(axis, fit == Fit::MinSize ? UiLayout::MinSize(*rect, axis)
                                                  : UiLayout::PreferredSize(*rect, axis));
}

}  // namespace engine
