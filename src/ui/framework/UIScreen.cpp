/*
 * Opens and closes a screen through its alpha group. Input is switched first; then the alpha
 * either jumps to its end value here or is left to a UIUtility fade, which also activates or
 * deactivates the object. OnCreate has to run before either, since without the group both show and
 * hide return with no effect.
 */
#include "ui/framework/UIScreen.h"

#include "ui/framework/UIUtility.h"

#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Korvane_UI {

namespace {
constexpr float kShowDuration = 0.25f;
}

void UIScreen::OnCreate() {
    thisObj = &GetObject();
    rectT = GetComponent<engine::RectTransform>();
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = &GetObject().AddComponent<engine::CanvasGroup>();
    canvasGroup = group;
    group->SetAlpha(0.0f);
    if (rectT) rectT->SetAnchoredPosition({0.0f, 0.0f});
}

void UIScreen::_Show() {
    _Show(false);
}

void UIScreen::_Hide(float duration) {
    _Hide(false, duration);
}

void UIScreen::_Show(bool instant) {
    if (!canvasGroup) return;  // not created yet: its object has never been active
    canvasGroup->SetInteractable(true);
    canvasGroup->SetBlocksRaycasts(true);
    if (!instant) {
        // The first step of the fade runs inside this call and activates the object, so the screen
        // is already active on return.
        UIUtility::FadeIn(canvasGroup.Get(), kShowDuration, thisObj.Get());
        return;
    }
    // An instant show also ends a fade still running on the screen.
    UIUtility::CancelFade(canvasGroup.Get());
    canvasGroup->SetAlpha(1.0f);
    if (thisObj) thisObj->SetActive(true);
}

void UIScreen::_Hide(bool instant, float duration) {
    if (!canvasGroup) return;
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksRaycasts(false);
    if (!instant) {
        // The object stays active until the fade has reached alpha 0; deactivating it here would
        // cut the fade short on screen.
        UIUtility::FadeOut(canvasGroup.Get(), duration, thisObj.Get());
        return;
    }
    UIUtility::CancelFade(canvasGroup.Get());
    canvasGroup->SetAlpha(0.0f);
    if (thisObj) thisObj->SetActive(false);
}

}  // namespace Korvane_UI
