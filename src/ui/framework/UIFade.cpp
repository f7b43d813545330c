/*
 * Runs the black overlay from two class-wide values, the raised flag and the current overlay. The
 * first overlay created registers itself, and its first frame reads the flag to choose between
 * switching itself off and starting black.
 */
#include "ui/framework/UIFade.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/CanvasGroup.h"

namespace Korvane_UI {

bool UIFade::status = false;
engine::Ref<UIFade> UIFade::instance;

KORVANE_REGISTER_RESET(UIFade) {
    UIFade::status = false;
    UIFade::instance = nullptr;
}

namespace {

engine::Routine UncoverAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    UIFade::Hide1();
}

}  // namespace

void UIFade::OnCreate() {
    if (instance && instance.Get() != this) {
        // A second overlay: its own parent (which holds nothing else) goes with it.
        duplicate_ = true;
        engine::Transform* parent = GetTransform().Parent();
        engine::Object::Destroy(parent ? &parent->GetObject() : &GetObject());
        return;
    }
    UIScreen::OnCreate();
    instance = this;
}

void UIFade::OnFirstFrame() {
    if (duplicate_) return;
    UIScreen::OnFirstFrame();
    if (!status) {
        GetObject().SetActive(false);
        return;
    }
    // The flag is already true; the call is made for the alpha, which it sets at once without a
    // fade.
    SetStatus(true);
    StartRoutine(UncoverAfter(0.1f));
}

void UIFade::SetStatus(bool value) {
    status = value;
    if (instance && instance->canvasGroup) instance->canvasGroup->SetAlpha(value ? 1.0f : 0.0f);
}

void UIFade::Show1() {
    // Without an overlay the flag also stays unchanged, unlike in SetStatus, which records it for
    // the next scene.
    if (!instance) return;
    status = true;
    instance->_Show();
}

void UIFade::Hide1() {
    if (!instance) return;
    status = false;
    instance->_Hide(0.25f);
}

}  // namespace Korvane_UI
