/*
 * Adds Click to what the button receives and checks its state when the click arrives, not at the
 * press.
 */
#include "platform/ui/Button.h"

#include "platform/ui/PointerEventData.h"

namespace engine {

Button::Button() {
    AlsoReceive(static_cast<std::uint32_t>(PointerEvent::Click));
}

void Button::OnPointerClick(PointerEventData& data) {
    if (!data.IsPrimaryButton() || !IsActiveAndEnabled() || !IsInteractable()) return;
    clicked_.Raise();
}

}  // namespace engine
