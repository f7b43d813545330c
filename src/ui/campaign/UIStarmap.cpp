/*
 * Keeps the star map's button bar in step with the object the ship is at, and turns presses into
 * actions on that object. SMControl events drive the hover tag, a quest event refreshes the
 * contract button, and both OnNewSMObj and _Show feed UpdateDisplay. The static functions forward
 * to the current instance. The job, shop and investigate handlers ask SMControl for the current
 * object again at the press, so they do not depend on what was last displayed.
 */
#include "ui/campaign/UIStarmap.h"

#include "presentation/AudioManager.h"
#include "presentation/ScreenState.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMObject.h"
#include "ui/campaign/UIContract.h"
#include "ui/campaign/UITutorial.h"
#include "ui/framework/UIMain.h"
#include "ui/framework/UIUtility.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIShop.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Korvane_UI {

engine::Ref<UIStarmap> UIStarmap::instance;

KORVANE_REGISTER_RESET(UIStarmap) {
    UIStarmap::instance = nullptr;
}

namespace {

// The frame around the hover tag's label.
constexpr glm::vec2 kTagMargin{30.0f, 20.0f};

bool Set(const UIButton& b) {
    return static_cast<bool>(b.rootObj);
}

// Puts a member handler in the button's pressed slot, the third callback; a button without an
// object is skipped. The callback holds a Ref and not the raw pointer, so a press after the bar is
// gone finds null and does nothing.
void Bind(UIButton& b, UIStarmap* bar, void (UIStarmap::*handler)()) {
    if (!Set(b)) return;
    b.Init();
    const engine::Ref<UIStarmap> self(bar);
    b.SetCallback(
        nullptr, nullptr,
        [self, handler](engine::Object*, int) {
            if (UIStarmap* s = self.Get()) (s->*handler)();
        },
        nullptr);
}

}  // namespace

void UIStarmap::OnCreate() {
    UIScreen::OnCreate();
    Bind(buttonContract, this, &UIStarmap::OnContractButton);
    Bind(buttonJob, this, &UIStarmap::OnJobButton);
    Bind(buttonShop, this, &UIStarmap::OnShopButton);
    Bind(buttonInvestigate, this, &UIStarmap::OnInvestigateButton);
    Bind(buttonBack, this, &UIStarmap::OnBackButton);
    if (Set(buttonInvestigate)) buttonInvestigate.SetActive(false);
    if (overlayItem.rootObj) {
        overlayItem.Init();
        overlayItem.SetActive(false);
    }
    instance = this;
    // These handlers are added once, at creation, and not on each showing. They can therefore run
    // while the bar is hidden, which is why HoverItem tests for an active object itself.
    Korvane::SMControl::onExitItemE.Add(this, [this] {
        if (instance.Get() == this) ExitItem();
    });
    Korvane::SMControl::onHoverItemE.Add(this, [this](Korvane::SMObject* obj) {
        if (instance.Get() == this) HoverItem(obj);
    });
    Korvane::QuestManager::onContractOfferedE.Add(this, [this] {
        if (instance.Get() == this) UpdateContractButton();
    });
    Korvane::ScreenState::SetAnswer(Korvane::ScreenState::Ask::StarmapOn, this,
                                    [] { return IsOn(); });
}

void UIStarmap::OnFirstFrame() {
    // The bar starts hidden. instance still refers to it, so Show can bring it back.
    GetObject().SetActive(false);
}

// The buttons are filled in before the base call opens the screen, so the bar does not come up
// with the state of an earlier stop.
void UIStarmap::_Show() {
    UpdateContractButton();
    UpdateDisplay(Korvane::SMControl::GetCurrentSMObject());
    UITutorial::ShowFirst(0.75f);
    UIScreen::_Show(false);
}

// ---- Class-wide ---------------------------------------------------------------------------------

void UIStarmap::Show() {
    if (UIStarmap* self = instance.Get()) self->_Show();
}

void UIStarmap::Hide() {
    if (UIStarmap* self = instance.Get()) self->_Hide(0.25f);
}

bool UIStarmap::IsOn() {
    UIStarmap* self = instance.Get();
    return !self || self->GetObject().ActiveInHierarchy();
}

void UIStarmap::OnNewSMObj(Korvane::SMObject* obj) {
    if (UIStarmap* self = instance.Get()) self->UpdateDisplay(obj);
}

void UIStarmap::UpdateContractButton() {
    UIStarmap* self = instance.Get();
    if (!self || !Set(self->buttonContract)) return;
    // The two settings are independent: with enableJump true and no quest available, the button is
    // visible but cannot be pressed.
    self->buttonContract.SetInteractable(Korvane::QuestManager::GetAvailableQuestCount() > 0);
    self->buttonContract.SetActive(Korvane::QuestManager::enableJump);
}

void UIStarmap::HoverItem(Korvane::SMObject* obj) {
    UIStarmap* self = instance.Get();
    if (!self || !obj || !self->GetObject().ActiveInHierarchy()) return;
    self->overlayItem.SetActive(true);
    // Text and position are read here and passed by value, so the routine does not need the map
    // object after its wait.
    self->StartRoutine(self->_HoverItem(obj->GetTooltipDesp(), obj->GetPos()));
}

void UIStarmap::ExitItem() {
    if (UIStarmap* self = instance.Get()) self->overlayItem.SetActive(false);
}

// ---- Display -----------------------------------------------------------------------------------

void UIStarmap::UpdateDisplay(Korvane::SMObject* obj) {
    // A null object hides Job, Shop and Investigate. The Investigate label uses the same HasQuest
    // test as OnInvestigateButton; change both together, or the text will name the wrong action.
    if (Set(buttonJob)) buttonJob.SetActive(obj && obj->HasJob());
    if (Set(buttonShop)) buttonShop.SetActive(obj && obj->HasShop());
    if (Set(buttonInvestigate)) {
        if (buttonInvestigate.label)
            buttonInvestigate.label->SetText(obj && obj->HasQuest() ? "Contract Obj."
                                                                    : "Investigate");
        buttonInvestigate.SetActive(obj && obj->GetObject().ActiveInHierarchy());
    }
}

engine::Routine UIStarmap::_HoverItem(std::string text, glm::vec3 pos) {
    Korvane::AudioManager::PlayOnSMItem();
    if (overlayItem.label) overlayItem.label->SetText(std::move(text));
    if (overlayItem.rectT)
        overlayItem.rectT->SetLocalPosition(
            UIMain::GetScreenPos(pos, Korvane::SMControl::GetCamera()));
    co_await engine::NextFrame{};  // the label lays itself out
    // The size can only be read after the wait above, once the new text has been laid out. A label
    // of 120 by 24 gives a tag of 150 by 44.
    if (overlayItem.rectT && overlayItem.label)
        overlayItem.rectT->SetSize(
            overlayItem.label->GetComponent<engine::RectTransform>()->Size() + kTagMargin);
}

// ---- Handlers ----------------------------------------------------------------------------------

void UIStarmap::OnContractButton() {
    if (!UIUtility::Interactable(buttonContract)) return;
    UIHUB::DeactivateStarmapElement();
    UIContract::Show();
}

void UIStarmap::OnJobButton() {
    Korvane::SMObject* obj = Korvane::SMControl::GetCurrentSMObject();
    // Tested again here, as the object may have changed since the button was last updated.
    if (!obj || !obj->HasJob()) return;
    UIHUB::DeactivateStarmapElement();
    obj->LaunchJob();
}

void UIStarmap::OnShopButton() {
    Korvane::SMObject* obj = Korvane::SMControl::GetCurrentSMObject();
    if (!obj || !obj->HasShop()) return;
    UIHUB::DeactivateStarmapElement();
    UIShop::Show(obj->GetShop());
    Hide();
}

void UIStarmap::OnInvestigateButton() {
    Korvane::SMObject* obj = Korvane::SMControl::GetCurrentSMObject();
    if (!obj) return;
    // The object has gone inactive since the last update: the button is hidden and nothing is
    // launched.
    if (!obj->GetObject().ActiveInHierarchy()) {
        buttonInvestigate.SetActive(false);
        return;
    }
    if (obj->HasQuest())
        obj->LaunchQuest();
    else
        obj->Investigate();
}

void UIStarmap::OnBackButton() {
    UIMain::OnHUB();
    Hide();
}

}  // namespace Korvane_UI
