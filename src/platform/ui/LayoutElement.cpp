/*
 * Stores an element's layout overrides. Each setter passes its field with the new value to
 * UiSystem::SetLayoutSetting, so a field assigned directly would change without the layout being
 * told.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/ui/UiSystem.h"

namespace engine {

void LayoutElement::SetIgnoreLayout(bool on) {
    UiSystem::SetLayoutSetting(ignoreLayout_, on);
}
// A negative value, as in the default -1, hands the decision back to the element's other sources.
void LayoutElement::SetMinWidth(float v) {
    UiSystem::SetLayoutSetting(minWidth_, v);
}
void LayoutElement::SetMinHeight(float v) {
    UiSystem::SetLayoutSetting(minHeight_, v);
}
void LayoutElement::SetPreferredWidth(float v) {
    UiSystem::SetLayoutSetting(preferredWidth_, v);
}
void LayoutElement::SetPreferredHeight(float v) {
    UiSystem::SetLayoutSetting(preferredHeight_, v);
}
void LayoutElement::SetFlexibleWidth(float v) {
    UiSystem::SetLayoutSetting(flexibleWidth_, v);
}
void LayoutElement::SetFlexibleHeight(float v) {
    UiSystem::SetLayoutSetting(flexibleHeight_, v);
}
void LayoutElement::SetLayoutPriority(int p) {
    UiSystem::SetLayoutSetting(priority_, p);
}

}  // namespace engine
