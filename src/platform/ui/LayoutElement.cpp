#include "platform/ui/LayoutElement.h"

#include "platform/ui/UiSystem.h"

namespace engine {

namespace {
// Sets a value; a value that differs is a change the layout reads.
template <class T>
void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    UiSystem::NoteLayoutChange();
}
}  // namespace

void LayoutElement::SetIgnoreLayout(bool on) {
    Set(ignoreLayout_, on);
}
void LayoutElement::SetMinWidth(float v) {
    Set(minWidth_, v);
}
void LayoutElement::SetMinHeight(float v) {
    Set(minHeight_, v);
}
void LayoutElement::SetPreferredWidth(float v) {
    Set(preferredWidth_, v);
}
void LayoutElement::SetPreferredHeight(float v) {
    Set(preferredHeight_, v);
}
void LayoutElement::SetFlexibleWidth(float v) {
    Set(flexibleWidth_, v);
}
void LayoutElement::SetFlexibleHeight(float v) {
    Set(flexibleHeight_, v);
}
void LayoutElement::SetLayoutPriority(int p) {
    Set(priority_, p);
}

}  // namespace engine
