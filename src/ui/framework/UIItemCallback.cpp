/*
 * Turns the toolkit's pointer events into a sound cue and a call to the screen's delegate. The
 * clips, the button and the delegates are set separately and may each be empty, in which case that
 * part is skipped.
 */
#include "ui/framework/UIItemCallback.h"

#include "presentation/AudioManager.h"

#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"

namespace Korvane_UI {

UIItemCallback::UIItemCallback()
    : engine::PointerReceiver(engine::PointerEvent::Enter | engine::PointerEvent::Exit |
                              engine::PointerEvent::Down | engine::PointerEvent::Up) {}

void UIItemCallback::OnCreate() {
    thisObj = &GetObject();
    LoadDefaultSound();
}

void UIItemCallback::LoadDefaultSound() {
    // Custom clips set before the element is first active would otherwise be overwritten when
    // OnCreate calls this.
    if (useCustomClip) return;
    enterClip = Korvane::AudioManager::GetHoverButtonSound();
    downClip = Korvane::AudioManager::GetPressButtonSound();
}

void UIItemCallback::SetButton(engine::Button* b) {
    button = b;
}

void UIItemCallback::SetSound(engine::AudioClipPtr eClip, engine::AudioClipPtr dClip) {
    // Set even when a clip is null, so passing null silences that cue for good.
    useCustomClip = true;
    enterClip = std::move(eClip);
    downClip = std::move(dClip);
}

// Clears the clips but leaves useCustomClip alone, so a later LoadDefaultSound, including the one
// in OnCreate, fills them again unless custom clips were set.
void UIItemCallback::DisableSound(bool disableHover, bool disablePress) {
    if (disableHover) enterClip = nullptr;
    if (disablePress) downClip = nullptr;
}

bool UIItemCallback::Audible() const {
    // Read at each event, so a button switched on or off takes effect at once.
    return button && button->IsInteractable();
}

void UIItemCallback::OnPointerEnter(engine::PointerEventData& /*data*/) {
    if (enterClip && Audible()) Korvane::AudioManager::PlayUISound(enterClip);
    if (enterCB) enterCB(thisObj.Get());
}

void UIItemCallback::OnPointerExit(engine::PointerEventData& /*data*/) {
    if (exitCB) exitCB(thisObj.Get());
}

void UIItemCallback::OnPointerDown(engine::PointerEventData& data) {
    if (downClip && Audible()) Korvane::AudioManager::PlayUISound(downClip);
    if (downCB) downCB(thisObj.Get(), data.pointerId);
}

void UIItemCallback::OnPointerUp(engine::PointerEventData& data) {
    if (upCB) upCB(thisObj.Get(), data.pointerId);
}

}  // namespace Korvane_UI
