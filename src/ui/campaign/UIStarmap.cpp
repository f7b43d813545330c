#include "ui/campaign/UIStarmap.h"

#include "platform/Object.h"
#include "platform/Reset.h"

namespace Korvane_UI {

engine::Ref<UIStarmap> UIStarmap::instance;

KORVANE_REGISTER_RESET(UIStarmap) {
    UIStarmap::instance = nullptr;
}

void UIStarmap::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
}

void UIStarmap::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    GetObject().SetActive(false);
}

void UIStarmap::Show() {
    if (instance) instance->_Show();
}

void UIStarmap::Hide() {
    if (instance) instance->_Hide(0.25f);
}

void UIStarmap::OnNewSMObj(engine::Object* obj) {
    if (instance) instance->currentObj = obj;
}

}  // namespace Korvane_UI
