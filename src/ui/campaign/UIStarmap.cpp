#include "ui/campaign/UIStarmap.h"

#include "quests/framework/QuestManager.h"
#include "starmap/SMObject.h"

#include "platform/Object.h"
#include "platform/Reset.h"

namespace Korvane_UI {

engine::Ref<UIStarmap> UIStarmap::instance;
bool UIStarmap::on = true;

namespace {
engine::Ref<Korvane::SMObject> hoverItem;
}

KORVANE_REGISTER_RESET(UIStarmap) {
    UIStarmap::instance = nullptr;
    UIStarmap::on = true;
    hoverItem = nullptr;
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
    on = true;
    if (instance) instance->_Show();
}

void UIStarmap::Hide() {
    on = false;
    if (instance) instance->_Hide(0.25f);
}

void UIStarmap::OnNewSMObj(Korvane::SMObject* obj) {
    if (instance) instance->currentObj = obj;
}

bool UIStarmap::IsOn() {
    return on;
}

void UIStarmap::HoverItem(Korvane::SMObject* obj) {
    hoverItem = obj;
}

void UIStarmap::ExitItem() {
    hoverItem = nullptr;
}

Korvane::SMObject* UIStarmap::GetHoverItem() {
    return hoverItem.Get();
}

void UIStarmap::UpdateContractButton() {
    if (!instance) return;
    instance->contractButtonShown = Korvane::QuestManager::enableJump;
    instance->contractButtonInteractable = Korvane::QuestManager::GetAvailableQuestCount() > 0;
}

}  // namespace Korvane_UI
