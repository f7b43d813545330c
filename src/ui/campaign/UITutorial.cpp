/*
 * Drives one shared window from a table of pages. An opener calls ShowPage, which tests and
 * records the seen flag, swaps the page in through UpdateActiveObject and, if the window is
 * closed, has Show pause the campaign clock and start the delayed reveal. The close button runs
 * Hide and HideX, which either put the next page of the chain into the open window or close it.
 * The static activeObj says which page is up and so decides what follows, while showing tells an
 * open window, including one still waiting out its delay, from a closed one.
 */
#include "ui/campaign/UITutorial.h"

#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "presentation/ScreenState.h"
#include "quests/framework/QuestManager.h"
#include "tactics/battle/CollectibleManager.h"
#include "ui/campaign/UIHUBHanger_Tut.h"
#include "ui/hub/UIHUB.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <array>

namespace Korvane_UI {

engine::Ref<UITutorial> UITutorial::instance;
engine::Ref<engine::RectTransform> UITutorial::activeObj;

namespace {

// One page: its title, seen flag (none for the two Mech Bay follow-ups), where the window keeps
// it and its side object.
struct Page {
    const char* title;
    // Null means ShowPage neither checks nor records anything, so such a page opens whenever it is
    // asked for while tutorials are on.
    bool* seen;
    // A pointer to member, so that the static table can name a field of whichever window is
    // current.
    engine::Ref<engine::RectTransform> UITutorial::*rect;
    engine::Ref<engine::Object> UITutorial::*side;
};

// The values index Pages(), so both must keep the same order. A row missing at the end would still
// compile but leave null member pointers, which the loop in OnCreate dereferences.
enum PageId {
    kFirst,
    kResource,
    kStarmap,
    kTimeControl,
    kHub,
    kHanger,
    kHangerStatus,
    kHangerPower,
    kCrew,
    kWorkshop,
    kMechView,
    kContract,
    kBattle,
    kBattleC,
    kPageCount
};

// clang-format off
const std::array<Page, kPageCount>& Pages() {
    static const std::array<Page, kPageCount> pages = {{
        {"Tutorial",           &UITutorial::showFirst,             &UITutorial::first,        nullptr},
        {"Resources",          &UITutorial::showResource,          &UITutorial::resource,     &UITutorial::resourceObj},
        {"Starmap",            &UITutorial::showStarmap,           &UITutorial::starmap,      nullptr},
        {"Time Control",       &UITutorial::showTimeControl,       &UITutorial::timecontrol,  &UITutorial::timecontrolObj},
        {"HUB",                &UITutorial::showHub,               &UITutorial::hub,          nullptr},
        {"Mech Bay",           &UITutorial::showHanger,            &UITutorial::hanger,       nullptr},
        {"Mech Bay",           nullptr,                            &UITutorial::hangerStatus, &UITutorial::hangerObj},
        {"Mech Bay",           nullptr,                            &UITutorial::hangerPower,  &UITutorial::hangerObj},
        {"Crew",               &UITutorial::showCrew,              &UITutorial::crew,         nullptr},
        {"Workshop",           &UITutorial::showWorkshop,          &UITutorial::workshop,     nullptr},
        {"Mech Configuration", &UITutorial::showMechView,          &UITutorial::mechView,     nullptr},
        {"Contracts",          &UITutorial::showContract,          &UITutorial::contract,     &UITutorial::contractObj},
        {"Battle",             &UITutorial::showBattle,            &UITutorial::battle,       &UITutorial::battleObj},
        {"Loot Crates",        &UITutorial::showBattleCollectible, &UITutorial::battle_C,     nullptr},
    }};
    return pages;
}
// clang-format on

// Opens a page; false when it opens nothing (tutorials off, already seen, or no window).
bool ShowPage(PageId id, float delay) {
    UITutorial* self = UITutorial::instance.Get();
    const Page& page = Pages()[id];
    if (!UITutorial::showTutorial || (page.seen && *page.seen) || !self) return false;
    // Marked before the delay starts, so a page closed while still waiting counts as seen.
    if (page.seen) Korvane::TutorialProgress::MarkSeen(*page.seen);
    if (self->lbTitle) self->lbTitle->SetText(page.title);
    self->UpdateActiveObject((self->*page.rect).Get(),
                             page.side ? (self->*page.side).Get() : nullptr);
    // The two follow-up pages also switch the Mech Bay display to the mode they belong to.
    if (id == kHangerStatus) {
        UIHUBHanger_Tut::SetToStatusMode();
        UIHUBHanger_Tut::UpdateDisplay();
    } else if (id == kHangerPower) {
        UIHUBHanger_Tut::SetToPowerMode();
    }
    // An open window has only had its page swapped, and the delay is ignored. When closed, a loot
    // crate page asked for with 1.0 comes up after 1.5 seconds, logged as page 14.
    if (!self->showing) UITutorial::Show(id == kBattleC ? delay + 0.5f : delay, id + 1);
    return true;
}

}  // namespace

// The statics outlive any one window. With both null, ShowPage opens nothing and HaveMoreToShow
// answers -1.
KORVANE_REGISTER_RESET(UITutorial) {
    UITutorial::instance = nullptr;
    UITutorial::activeObj = nullptr;
}

// The openers drop ShowPage's result; only HideX needs to know whether a page really opened.
void UITutorial::ShowFirst(float delay) {
    ShowPage(kFirst, delay);
}
void UITutorial::ShowResource(float delay) {
    ShowPage(kResource, delay);
}
void UITutorial::ShowStarmap(float delay) {
    ShowPage(kStarmap, delay);
}
void UITutorial::ShowTimeControl(float delay) {
    ShowPage(kTimeControl, delay);
}
void UITutorial::ShowHub(float delay) {
    ShowPage(kHub, delay);
}
void UITutorial::ShowHanger(float delay) {
    ShowPage(kHanger, delay);
}
void UITutorial::ShowHangerStatus(float delay) {
    ShowPage(kHangerStatus, delay);
}
void UITutorial::ShowHangerPower(float delay) {
    ShowPage(kHangerPower, delay);
}
void UITutorial::ShowCrew(float delay) {
    ShowPage(kCrew, delay);
}
void UITutorial::ShowWorkshop(float delay) {
    ShowPage(kWorkshop, delay);
}
void UITutorial::ShowMechView(float delay) {
    ShowPage(kMechView, delay);
}
void UITutorial::ShowContract(float delay) {
    ShowPage(kContract, delay);
}
void UITutorial::ShowBattle(float delay) {
    ShowPage(kBattle, delay);
}
void UITutorial::ShowBattleCollectible(float delay) {
    ShowPage(kBattleC, delay);
}

// ---- The window ------------------------------------------------------------------------------

void UITutorial::OnCreate() {
    UIScreen::OnCreate();
    if (buttonClose.rootObj) {
        buttonClose.Init();
        const engine::Ref<UITutorial> self(this);
        buttonClose.SetCallback(
            nullptr, nullptr,
            [self](engine::Object*, int) {
                if (UITutorial* t = self.Get()) t->OnCloseButton();
            },
            nullptr);
    }
    instance = this;
    // The handlers compare against instance, so a window that a later one has replaced does not
    // react to the event.
    Korvane::CollectibleManager::onCollectibleDroppedE.Add(this, [this](float delay) {
        if (instance.Get() == this) ShowBattleCollectible(delay);
    });
    Korvane::QuestManager::onFirstTutorialE.Add(this, [this](float delay) {
        if (instance.Get() == this) ShowFirst(delay);
    });
    Korvane::ScreenState::SetAnswer(Korvane::ScreenState::Ask::TutorialShowingSM, this,
                                    [] { return IsShowingSM(); });
    Korvane::ScreenState::SetAnswer(Korvane::ScreenState::Ask::TutorialShowing, this,
                                    [] { return IsShowing(); });
    // Start with every page off, since UpdateActiveObject only turns off the one page it knows as
    // active.
    for (const Page& p : Pages())
        if (engine::RectTransform* r = (this->*p.rect).Get()) r->GetObject().SetActive(false);
    Load();
}

void UITutorial::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    GetObject().SetActive(false);
}

void UITutorial::UpdateActiveObject(engine::RectTransform* newRectT, engine::Object* obj) {
    // Off before on: the two Mech Bay follow-ups share hangerObj, and the reverse order would
    // leave it hidden when moving from one to the other. The same holds for a page that replaces
    // itself.
    if (activeSideObject) activeSideObject->SetActive(false);
    activeSideObject = obj;
    if (obj) obj->SetActive(true);
    if (scrollRect) scrollRect->ScrollToTop();
    if (activeObj) activeObj->GetObject().SetActive(false);
    activeObj = newRectT;
    activeObject = newRectT;
    if (newRectT) {
        newRectT->GetObject().SetActive(true);
        // A page that is its own text takes its text's height now, not at the next layout
        // pass, so that the scroll view is sized for it in this frame.
        if (const auto* text = newRectT->GetComponent<engine::Text>())
            newRectT->SetHeight(text->PreferredHeight());
    }
    // Read after the text height is set above; a page 400 high gives a content height of 415.
    if (contentRect && newRectT) contentRect->SetHeight(newRectT->Size().y + 15.0f);
    // HaveMoreToShow reads activeObj, so the label must be chosen after the new page is stored.
    if (buttonClose.label) buttonClose.label->SetText(HaveMoreToShow() >= 0 ? "Continue" : "Close");
}

// Finds the page by comparing pointers with the window's fields; the results are HideX's case
// numbers, not page numbers. The null check comes first because a missing page would otherwise
// equal any unset field.
std::int32_t UITutorial::HaveMoreToShow() const {
    const engine::RectTransform* page = activeObj.Get();
    if (!page) return -1;
    if (page == first.Get()) return 0;
    if (page == resource.Get()) return 1;
    if (page == starmap.Get()) return 4;
    if (page == hanger.Get()) return 5;
    if (page == hangerStatus.Get()) return 6;
    // The hub page leads on to the tab that is open. This is asked again on closing, so the tab at
    // that moment decides.
    if (page == hub.Get()) {
        const UIHUB::_HUBTab tab = UIHUB::GetCurrentTab();
        if (tab == UIHUB::_HUBTab::Crew) return 2;
        if (tab == UIHUB::_HUBTab::Hanger) return 3;
    }
    return -1;
}

// Tries just the one next page. If that was already seen, ShowPage returns false and the window
// closes without looking further along the chain. When it does open, showing is still true, so the
// page is swapped in place with no new delay.
void UITutorial::HideX() {
    bool opened = false;
    switch (HaveMoreToShow()) {
        case 0:
            opened = ShowPage(kResource, 0.0f);
            break;
        case 1:
            opened = ShowPage(kStarmap, 0.0f);
            break;
        case 2:
            opened = ShowPage(kCrew, 0.0f);
            break;
        case 3:
            opened = ShowPage(kHanger, 0.0f);
            break;
        case 4:
            opened = ShowPage(kTimeControl, 0.0f);
            break;
        case 5:
            opened = ShowPage(kHangerStatus, 0.0f);
            break;
        case 6:
            opened = ShowPage(kHangerPower, 0.0f);
            break;
        default:
            break;
    }
    if (opened) return;
    // Cleared before _Hide, so IsShowing turns false at once and a page requested from now on goes
    // through Show again.
    showing = false;
    _Hide(0.25f);
}

void UITutorial::OnCloseButton() {
    Hide();
}

// Expects the page to have been set by UpdateActiveObject already. The clock is paused even when
// the window is missing or already open.
void UITutorial::Show(float delay, std::int32_t src) {
    Korvane::TimeControl::PauseGame();
    UITutorial* self = instance.Get();
    if (!self || self->showing) return;
    engine::Log::Warning("UITutorial _Show  " + std::to_string(src));
    if (self->buttonClose.rootObj) self->buttonClose.SetActive(true);
    // Set before the wait, so a second page requested during the delay replaces the first instead
    // of starting another routine. Until then the window is active but fully transparent.
    self->showing = true;
    if (self->canvasGroup) self->canvasGroup->SetAlpha(0.0f);
    self->GetObject().SetActive(true);
    self->StartRoutine(self->ShowRoutine(delay));
}

engine::Routine UITutorial::ShowRoutine(float delay) {
    if (delay > 0.0f) co_await engine::WaitRealSeconds{delay};
    // A page closed during the wait stays closed: shown now, it would stand over the screens
    // while the tutorial counts itself closed.
    if (!showing) co_return;
    _Show();
}

void UITutorial::Hide() {
    UITutorial* self = instance.Get();
    if (!self) return;
    // Closing a page ends a battle fast-forward.
    if (Korvane::MainControl::IsInBattle()) engine::Time::SetTimeScale(1.0f);
    engine::Log::Warning("UITutorial Hide  ");
    self->HideX();
}

// Closing does not clear activeObj, so the answer rests on whether the page is active in the
// hierarchy, not on the reference alone.
bool UITutorial::IsOn() {
    return activeObj && activeObj->GetObject().ActiveInHierarchy();
}

bool UITutorial::IsShowing() {
    return instance && instance->showing;
}

bool UITutorial::IsShowingSM() {
    return instance && instance->showing && instance->GetObject().ActiveSelf();
}

}  // namespace Korvane_UI
