/*
 * Switches the hub between its five tabs, each with a button on the bar and a screen of its own. A
 * tab handler returns if its tab is already current; otherwise it closes the other screens through
 * HideTab, records the tab, lights its button and shows its screen. The field tab carries this
 * state between calls, so code that needs a screen opened anew, such as _Show, first sets it to
 * None. Crew, hanger and workshop also switch off what belongs to the star map through
 * DeactivateStarmapElement.
 */
#include "ui/hub/UIHUB.h"

#include "core/HUBHangerView.h"
#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/campaign/UITopPanel.h"
#include "ui/framework/UIMain.h"
#include "ui/hub/UIHUBCrew.h"
#include "ui/hub/UIHUBHanger.h"
#include "ui/hub/UIHUBInventory.h"
#include "ui/hub/UIHUBWorkshop.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Korvane_UI {

engine::Ref<UIHUB> UIHUB::instance;

KORVANE_REGISTER_RESET(UIHUB) {
    UIHUB::instance = nullptr;
}

namespace {

using Handler = void (UIHUB::*)(engine::Object*, int);

// The tab buttons act on press.
void Bind(UIButton& button, UIHUB* hub, Handler handler) {
    button.Init();
    // The lambda holds a Ref instead of the bare pointer, so a press after the hub is gone calls
    // no handler.
    const engine::Ref<UIHUB> self(hub);
    button.SetCallback(
        nullptr, nullptr,
        [self, handler](engine::Object* obj, int pointerID) {
            if (UIHUB* h = self.Get()) (h->*handler)(obj, pointerID);
        },
        nullptr);
}

}  // namespace

void UIHUB::OnCreate() {
    UIScreen::OnCreate();
    // The bar stands at alpha 0 until it is first opened; it takes no presses meanwhile.
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksRaycasts(false);
    if (buttonStarmap.rootObj) Bind(buttonStarmap, this, &UIHUB::OnStarmapButton);
    if (buttonCrew.rootObj) Bind(buttonCrew, this, &UIHUB::OnCrewButton);
    if (buttonHanger.rootObj) Bind(buttonHanger, this, &UIHUB::OnHangerButton);
    if (buttonWorkShop.rootObj) Bind(buttonWorkShop, this, &UIHUB::OnWorkButton);
    if (buttonInventory.rootObj) {
        Bind(buttonInventory, this, &UIHUB::OnInventoryButton);
        // The inventory button stays hidden until the hanger or workshop tab, or _Show, brings it
        // out.
        buttonInventory.SetActive(false);
    }
    Highlight(buttonStarmap, true);
    instance = this;
    Korvane::MainControl::onHUBE.Add(this, [this] {
        // Show works on instance whichever hub is listening, so a hub that is no longer instance
        // stays silent.
        if (instance.Get() == this) Show();
    });
}

void UIHUB::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    if (Korvane::MainControl::IsInBattle()) {
        GetObject().SetActive(false);
        return;
    }
    // A new campaign leaves the bar alone until the hub is first shown.
    if (Korvane::MainControl::IsNewGame()) return;
    canvasGroup->SetAlpha(1.0f);
    canvasGroup->SetInteractable(true);
    canvasGroup->SetBlocksRaycasts(true);
    // None keeps the star-map handler from taking its early return, so the call below runs in
    // full.
    tab = _HUBTab::None;
    OnStarmapButton(nullptr, 0);
}

void UIHUB::Show() {
    if (UIHUB* self = instance.Get()) self->_Show();
}

void UIHUB::_Show() {
    for (UIButton* b :
         {&buttonStarmap, &buttonCrew, &buttonHanger, &buttonWorkShop, &buttonInventory})
        if (b->rootObj) b->SetActive(true);
    // The kept tab's screen opens again although its tab is the current one.
    const _HUBTab kept = tab;
    tab = _HUBTab::None;
    // When the kept tab is None, no screen opens and just the bar appears.
    RunTab(kept);
    UIScreen::_Show();
}

void UIHUB::Hide() {
    UIHUB* self = instance.Get();
    if (!self) return;
    // None matches no screen, so all five close. The field tab is left as it is, which is how the
    // next _Show knows what to open again.
    self->HideTab(_HUBTab::None);
    self->UIScreen::_Hide(0.25f);
}

void UIHUB::HideForBattle() {
    UIHUB* self = instance.Get();
    if (!self) return;
    // The hanger screen and HUBHangerView stay open while the bar and the other tabs' screens go.
    self->HideTab(_HUBTab::Hanger);
    self->UIScreen::_Hide(0.25f);
}

UIHUB::_HUBTab UIHUB::GetCurrentTab() {
    return instance ? instance->tab : _HUBTab::None;
}

void UIHUB::SetTabToCrew() {
    // Just the record changes and no screen opens; the next _Show runs the crew tab from it. While
    // the bar is open, a press on the crew tab would then count as already current.
    if (instance) instance->tab = _HUBTab::Crew;
}

void UIHUB::DeactivateStarmapElement() {
    UIMain::SetSMCamTilt(false);
    // The clock is paused as its control is switched off, so game time does not run on behind a
    // tab that offers no way to stop it.
    Korvane::TimeControl::PauseGame();
    UITopPanel::SetTimeControlStatus(false);
}

void UIHUB::HideTab(_HUBTab exception) {
    // The exception's highlight goes off too, so a handler has to light its own button after this
    // call, not before.
    for (UIButton* b :
         {&buttonStarmap, &buttonCrew, &buttonHanger, &buttonWorkShop, &buttonInventory})
        Highlight(*b, false);
    if (exception != _HUBTab::Starmap) UIStarmap::Hide();
    if (exception != _HUBTab::Crew) UIHUBCrew::Hide();
    // The hanger tab opens two things, UIHUBHanger and HUBHangerView, so both are closed or kept
    // together.
    if (exception != _HUBTab::Hanger) {
        UIHUBHanger::Hide();
        Korvane::HUBHangerView::Hide();
    }
    if (exception != _HUBTab::Workshop) UIHUBWorkshop::Hide();
    if (exception != _HUBTab::Inventory) UIHUBInventory::Hide();
}

void UIHUB::RunTab(_HUBTab which) {
    // The null object and the 0 take the place of a real press; the handlers ignore both
    // arguments.
    switch (which) {
        case _HUBTab::Starmap:
            OnStarmapButton(nullptr, 0);
            break;
        case _HUBTab::Crew:
            OnCrewButton(nullptr, 0);
            break;
        case _HUBTab::Hanger:
            OnHangerButton(nullptr, 0);
            break;
        case _HUBTab::Workshop:
            OnWorkButton(nullptr, 0);
            break;
        case _HUBTab::Inventory:
            OnInventoryButton(nullptr, 0);
            break;
        case _HUBTab::None:
            break;
    }
}

void UIHUB::OnStarmapButton(engine::Object*, int) {
    // The star-map tab is open only while its bar is: after the bar's Back closed the bar,
    // the tab opens it again (else the map would stay without its bar and take no course).
    if (tab == _HUBTab::Starmap && UIStarmap::IsOn()) return;
    HideTab(_HUBTab::Starmap);
    UIMain::SetSMCamTilt(true);
    // The time control comes back; the clock stays paused until the player starts it.
    UITopPanel::SetTimeControlStatus(true);
    tab = _HUBTab::Starmap;
    Highlight(buttonStarmap, true);
    UIStarmap::Show();
}

void UIHUB::OnCrewButton(engine::Object*, int) {
    // A press on the current tab ends here, so its screen is not shown anew and the clock is not
    // paused again.
    if (tab == _HUBTab::Crew) return;
    HideTab(_HUBTab::Crew);
    DeactivateStarmapElement();
    tab = _HUBTab::Crew;
    Highlight(buttonCrew, true);
    UIHUBCrew::Show();
}

void UIHUB::OnHangerButton(engine::Object*, int) {
    if (tab == _HUBTab::Hanger) return;
    HideTab(_HUBTab::Hanger);
    DeactivateStarmapElement();
    tab = _HUBTab::Hanger;
    Highlight(buttonHanger, true);
    // Once brought out, the button stays when the tab changes, since HideTab takes away just its
    // highlight.
    if (buttonInventory.rootObj) buttonInventory.SetActive(true);
    UIHUBHanger::Show(false);
    Korvane::HUBHangerView::Show();
}

void UIHUB::OnWorkButton(engine::Object*, int) {
    if (tab == _HUBTab::Workshop) return;
    HideTab(_HUBTab::Workshop);
    DeactivateStarmapElement();
    tab = _HUBTab::Workshop;
    Highlight(buttonWorkShop, true);
    if (buttonInventory.rootObj) buttonInventory.SetActive(true);
    UIHUBWorkshop::Show();
}

void UIHUB::OnInventoryButton(engine::Object*, int) {
    if (tab == _HUBTab::Inventory) return;
    // The inventory leaves the clock and the camera tilt as they were.
    HideTab(_HUBTab::Inventory);
    tab = _HUBTab::Inventory;
    Highlight(buttonInventory, true);
    UIHUBInventory::Show();
}

void UIHUB::Highlight(UIButton& button, bool on) {
    // The test lets HideTab run over all five buttons, including one without a highlight image,
    // with no check of its own.
    if (button.imgHighlight) button.imgHighlight->SetEnabled(on);
}

}  // namespace Korvane_UI
