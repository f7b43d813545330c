#pragma once

// The automatic player of the whole headless campaigns, grown from CampaignPlayer (which the
// reload soak, its benchmark and the encounter tests keep). Once a frame it looks at what the
// campaign shows and acts the way a player would, clicking the real windows' buttons with input
// pushed into the window's event queue: it closes tutorial pages, takes payouts, reads encounter
// pages and takes a seeded pick among the enabled choices (through the dialogue walker), launches a
// requested battle from the hangar and plays it (if asked) with the automatic battle player to
// its own end (a seeded result only past a bound of turns), waits for what follows a battle
// or a page before it acts on the map again, opens the contract
// board when a contract may be taken and accepts a seeded offer, stocks the holds for the voyage
// on the restock dialog and jumps, buys a station's supplies at its shop when the holds run low,
// flies to the contract's markers, to jobs and to stations with supplies, opens what it finds
// there with the bar's buttons and starts the clock again whenever something paused it. Its own
// generator makes the picks, so that the game's shared generator draws only what the game
// itself draws.

#include "core/HUBHangerView.h"
#include "core/KVShop.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMConnector.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMLocation.h"
#include "starmap/SMObject.h"
#include "ui/campaign/UIContract.h"
#include "ui/campaign/UIContractSummary.h"
#include "ui/campaign/UICutscene.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UIJumpScreen.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/campaign/UITutorial.h"
#include "ui/frontend/UIPopUp.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIHUBCrewChoosePerk.h"
#include "ui/hub/UIHUBHanger.h"
#include "ui/hub/UIMechView.h"
#include "ui/hub/UIRestock.h"
#include "ui/hub/UIShop.h"

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

#include "support/CampaignPlayer.h"
#include "support/DialogueWalker.h"
#include "support/FirstTurnBattle.h"
#include "support/PushedInput.h"
#include "support/ScreenPoint.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace Korvane::testing {

class CampaignWindowPlayer {
public:
    // With playTurns, each battle is played by the automatic battle player to its own end (a
    // seeded result only past a bound of player turns); without, the result comes as soon as
    // the battle plays.
    // With throughWindow the buttons are clicked with input pushed into the window's queue
    // (PushedInput installed); without, the few a test's encounters and battles need are
    // pressed through their handlers and the contract board, the restock dialog and the shops
    // are left alone.
    explicit CampaignWindowPlayer(std::uint32_t seed, bool playTurns = false,
                                  bool throughWindow = false)
        : rng_(seed), playTurns_(playTurns), window_(throughWindow) {
        // KORVANE_SOAK_FIRST_TURN=1 keeps the first turn and the seeded result, to set the
        // campaigns of whole battles beside those of a player who wins three in four.
        if (playTurns && !std::getenv("KORVANE_SOAK_FIRST_TURN"))
            battle_.WholeBattles(kBattleTurns);
    }

    // What the player has done, for the report.
    struct Counts : FirstTurnBattle::Counts {
        int battlesLaunched = 0;
        int choices = 0;
        int contracts = 0;     // contracts confirmed on the board
        int restocks = 0;      // restock dialogs left with Continue
        int restocked = 0;     // supplies taken on board there
        int shopSupplies = 0;  // supply lots bought at station shops
        int supplyBuys = 0;    // restocks and shop lots together
        int clicks = 0;
        int trips = 0;
        int floatingTrips = 0;  // trips to a floating object the radar shows
        int chasesLeft = 0;     // of those, left when the object got away
        int tutorialPages = 0;
    } counts;
    // Buttons pressed through their handlers since another window covered them: the button's
    // name and the path of what covered it.
    std::map<std::string, int> blocked;
    // The name of the last button clicked, for a failure's message.
    std::string lastAction;

    // One look at the campaign and at most one action.
    void Act() {
        if (wait_ > 0) {
            // The last click's screen answers first.
            --wait_;
            return;
        }
        if (Korvane_UI::UITutorial::IsShowing()) {
            Korvane_UI::UITutorial* t = Korvane_UI::UITutorial::instance.Get();
            // A page comes after its delay and fades in: until then a click goes through it.
            if (window_ && !Up(t->canvasGroup.Get())) return;
            if (Click(t->buttonClose, [t] { t->OnCloseButton(); })) ++counts.tutorialPages;
            return;
        }
        if (Korvane_UI::UICutscene::IsShowing()) {
            walker_.CloseCutscene();
            return;
        }
        if (Korvane_UI::UIContractSummary::IsShowing()) {
            Korvane_UI::UIContractSummary* summary = Korvane_UI::UIContractSummary::instance.Get();
            Click(summary->buttonContinue, [summary] { summary->OnContinueButton(nullptr, -1); });
            return;
        }
        if (Korvane_UI::UIPopUp::IsOn()) {
            const Korvane_UI::UIPopUp& p = *Korvane_UI::UIPopUp::instance;
            if (!Click(p.buttonConfirm)) Click(p.buttonContinue);
            return;
        }
        if (Korvane_UI::UIEncounter::IsShowing()) {
            Dialogue();
            settle_ = kSettleFrames;
            return;
        }
        if (MainControl::IsGameOver()) return;
        if (MainControl::IsInBattle()) {
            Battle();
            return;
        }
        battle_.Left();
        if (Korvane_UI::UIEncounter::GetNode()) return;  // a page waiting for its cue
        if (settle_ > 0) {
            // After a page the player looks at the map a moment: a page that its last choice
            // started (a quest's debrief, a battle) comes after a short wait, while the clock
            // runs.
            --settle_;
            if (TimeControl::IsPaused()) TimeControl::ResumeGame();
            return;
        }
        if (ContinuationPending()) {
            // The battle's result still has to reach its encounter (after the hours it
            // takes): a player waits for the page that follows a battle before doing anything
            // else, which would open an encounter of its own in its place.
            if (++continuationWaits_ <= kContinuationFrames) return;
        } else {
            continuationWaits_ = 0;
        }
        if (MechEditor() || PerkChoice() || Restock() || Board() || Shop()) return;
        if (Jumping()) return;
        if (!Korvane_UI::UIStarmap::IsOn()) {
            // Back on the hub (after the board, a shop, a battle): its star-map tab.
            if (Korvane_UI::UIHUB* hub = Korvane_UI::UIHUB::instance.Get();
                hub && Up(hub->canvasGroup.Get()))
                Click(hub->buttonStarmap, [hub] { hub->OnStarmapButton(nullptr, 0); });
            return;
        }
        if (window_ && (OpenBoard() || OpenShop())) return;
        if (LeaveChase()) return;
        if (Travel()) return;
        if (TimeControl::IsPaused()) TimeControl::ResumeGame();
    }

    // A battle's continuation is on its way: its encounter still waits for the result.
    static bool ContinuationPending() {
        return !MainControl::IsInBattle() && (MainControl::GetBattleCallbackID_W() >= 0 ||
                                              MainControl::GetBattleCallbackID_L() >= 0);
    }

    // Forgets the objects of the program that is gone (a reload or the next campaign).
    void NewProgram() {
        launching_ = false;
        battle_.Forget();
        handled_ = nullptr;
        tries_ = 0;
        wait_ = 0;
        settle_ = 0;
        shopVisited_ = nullptr;
        chase_ = nullptr;
        chaseFrom_ = -1;
    }

private:
    static bool Shown(const Korvane_UI::UIButton& b) {
        return b.rootObj && b.rootObj->ActiveInHierarchy();
    }
    // Shown and, for a button with an engine button, enabled (a card pressed as a whole, the
    // perk pop-up's, has none).
    static bool Usable(const Korvane_UI::UIButton& b) {
        return Shown(b) && (!b.button || b.button->Interactable());
    }
    // A screen the player can work: shown, faded in and taking input.
    static bool Up(const engine::CanvasGroup* g) {
        return g && g->GetObject().ActiveInHierarchy() && g->Interactable() && g->Alpha() > 0.9f;
    }
    template <class S>
    static bool ScreenUp(const engine::Ref<S>& screen) {
        const S* s = screen.Get();
        return s && s->thisObj && s->thisObj->ActiveInHierarchy() && Up(s->canvasGroup.Get());
    }

    // The object or one of its parents is `root`.
    static bool Within(const engine::Object* o, const engine::Object* root) {
        for (const engine::Transform* t = o ? &o->GetTransform() : nullptr; t; t = t->Parent())
            if (&t->GetObject() == root) return true;
        return false;
    }

    // A click where the player sees the button, taken in by the next frame; false (and no
    // click) while the button is hidden or disabled. A button that lies under another window
    // is noted in `blocked` by its name and what covers it, and pressed through its handler
    // (`press`, when given) so that the campaign goes on as far as the player can see.
    bool Click(const Korvane_UI::UIButton& b, const std::function<void()>& press = {}) {
        if (!window_) {
            // The handler as the button would call it, shown or not.
            if (!press) return false;
            press();
            wait_ = 1;
            return true;
        }
        if (!Usable(b)) return false;
        const glm::vec2 at = ScreenCentre(*b.rootObj);
        const engine::Object* top = engine::EventSystem::RaycastTopmost(at);
        if (!Within(top, b.rootObj.Get())) {
            if (!press) return false;
            std::string what = b.rootObj->Name() + " under ";
            for (const engine::Transform* t = top ? &top->GetTransform() : nullptr; t;
                 t = t->Parent())
                what += (t == &top->GetTransform() ? "" : "/") + t->GetObject().Name();
            ++blocked[what];
            press();
            wait_ = 1;
            return true;
        }
        PushedInput::Click(at);
        ++counts.clicks;
        lastAction = b.rootObj->Name();
        wait_ = 1;
        return true;
    }

    // A click on a slider's track where it sets this many whole goods.
    bool SetSlider(engine::Slider* s, std::int32_t value) {
        if (!s || s->MaxValue() <= s->MinValue()) return false;
        // The track is the handle's parent, or the fill's, as the slider measures a drag.
        const engine::RectTransform* handle = s->HandleRect();
        const engine::RectTransform* fill = s->FillRect();
        const engine::RectTransform* area =
            handle ? handle->ParentRect() : (fill ? fill->ParentRect() : nullptr);
        if (!area) return false;
        const engine::UiRect r = area->ScreenBounds();
        const float n = std::clamp(
            (static_cast<float>(value) + 0.25f - s->MinValue()) / (s->MaxValue() - s->MinValue()),
            0.0f, 1.0f);
        PushedInput::Click({r.x + n * r.width, r.y + r.height / 2});
        ++counts.clicks;
        wait_ = 1;
        return true;
    }

    // Pages first, then a seeded pick among the enabled choices, or continue.
    void Dialogue() {
        // A window that fades in or out takes no clicks.
        const Korvane_UI::UIEncounter* w = Korvane_UI::UIEncounter::instance.Get();
        if (window_ && (!w || !Up(w->canvasGroup.Get()))) return;
        if (walker_.PlaySeeded([this](std::size_t n) { return Draw(n); })) ++counts.choices;
    }

    // A requested battle is launched from the hangar; a running one ends once it plays.
    void Battle() {
        if (!MainControl::IsBattleStarted()) {
            const auto launch = [] { MainControl::LaunchBattle(false); };
            if (launching_ && ++launchWaits_ > 150) {
                // The launch did not take (the hangar's squad holds no mech that can deploy,
                // while the roster has one): the hangar is looked at again, and the second
                // time the battle is launched as its confirmation would.
                launching_ = false;
                launchWaits_ = 0;
                if (++failedLaunches_ >= 2) {
                    ++blocked["a Launch that started no battle"];
                    failedLaunches_ = 0;
                    launch();
                    launching_ = true;
                    return;
                }
            }
            if (!HUBHangerView::IsShowing() || launching_ || !Korvane_UI::UIHUBHanger::instance)
                return;
            const Korvane_UI::UIButton& button = Korvane_UI::UIHUBHanger::instance->buttonLaunch;
            bool launched = Click(button, launch);
            if (!launched && ++launchWaits_ > 25) {
                // The hangar shows without a Launch the player could press.
                ++blocked[std::string(button.rootObj ? "ButtonLaunch" : "no ButtonLaunch") +
                          (Shown(button) ? " disabled" : " hidden")];
                launch();
                launched = true;
            }
            if (launched) {
                launchWaits_ = 0;
                launching_ = true;
                ++counts.battlesLaunched;
            }
            return;
        }
        battle_.Frame(launching_, playTurns_, rng_, counts);
        launching_ = false;
        failedLaunches_ = 0;
    }

    // The mech editor still open over the hub (a hangar visit that an encounter took over):
    // it lies over the tab bar and every campaign window, so it is closed first.
    bool MechEditor() {
        Korvane_UI::UIMechView* view = Korvane_UI::UIMechView::instance.Get();
        if (!view || !Korvane_UI::UIMechView::IsOn()) return false;
        if (window_ && !Up(view->canvasGroup.Get())) return true;  // fading in or out
        Click(view->buttonClose, [] { Korvane_UI::UIMechView::Hide(); });
        return true;
    }

    // The perk pop-up still up over the hub (a crew visit that an encounter took over): it
    // lies over the tabs and the campaign windows, so its seeded perk is taken first.
    bool PerkChoice() {
        Korvane_UI::UIHUBCrewChoosePerk* p = Korvane_UI::UIHUBCrewChoosePerk::instance.Get();
        // A pop-up put away fades out taking no input.
        if (!p || !p->thisObj || !p->thisObj->ActiveInHierarchy() || !p->canvasGroup ||
            !p->canvasGroup->Interactable())
            return false;
        if (window_ && !Up(p->canvasGroup.Get())) return true;  // fading in
        if (!perkPicked_) {
            // A member may be offered a single perk: the pick is among the perks shown.
            perkPicked_ = true;
            if (!Usable(p->buttonPerk2) || (Usable(p->buttonPerk1) && Draw(2) == 0))
                Click(p->buttonPerk1, [p] { p->OnPerkButton1(nullptr, 0); });
            else
                Click(p->buttonPerk2, [p] { p->OnPerkButton2(nullptr, 0); });
            return true;
        }
        perkPicked_ = false;
        Click(p->buttonConfirm, [p] { p->OnConfirmButton(nullptr, 0); });
        return true;
    }

    // The supplies a voyage needs: the upkeep of this many game hours.
    static std::int32_t SuppliesFor(float hours) {
        return static_cast<std::int32_t>(std::ceil(MainControl::GetSupplyUpkeep() * hours));
    }

    // The restock dialog: supplies for the coming contract (as many as the slider and the
    // credits allow, up to five days of upkeep) and a few parts with what is left, then
    // Continue and the jump.
    bool Restock() {
        Korvane_UI::UIRestock* r = Korvane_UI::UIRestock::instance.Get();
        if (!r || !r->thisObj || !r->thisObj->ActiveSelf()) return false;
        if (!Up(r->canvasGroup.Get())) return true;  // fading in
        engine::Slider* supplies = r->sliderSupplies.Get();
        engine::Slider* parts = r->sliderParts.Get();
        const std::int32_t credits = RscControl::GetCredits();
        const std::int32_t haveS = RscControl::GetSupplies();
        const std::int32_t wantS =
            std::clamp(std::min(SuppliesFor(120.0f) - haveS, credits / RscControl::supplyValue), 0,
                       supplies ? static_cast<std::int32_t>(supplies->MaxValue()) : 0);
        if (supplies && static_cast<std::int32_t>(supplies->Value()) != wantS &&
            restockTries_ < 3) {
            ++restockTries_;
            SetSlider(supplies, wantS);
            return true;
        }
        const std::int32_t left =
            credits -
            RscControl::supplyValue * (supplies ? static_cast<std::int32_t>(supplies->Value()) : 0);
        const std::int32_t wantP =
            std::clamp(std::min(left / 4 / RscControl::partValue, 60 - RscControl::GetParts()), 0,
                       parts ? static_cast<std::int32_t>(parts->MaxValue()) : 0);
        if (parts && static_cast<std::int32_t>(parts->Value()) != wantP && restockTries_ < 6) {
            restockTries_ = std::max(restockTries_, 3) + 1;
            SetSlider(parts, wantP);
            return true;
        }
        if (Click(r->buttonContinue)) {
            restockTries_ = 0;
            ++counts.restocks;
            ++counts.supplyBuys;
            counts.restocked += supplies ? static_cast<std::int32_t>(supplies->Value()) : 0;
        } else if (Shown(r->buttonContinue) && r->buttonContinue.button &&
                   !r->buttonContinue.button->Interactable()) {
            // Too dear: fewer goods.
            if (parts && parts->Value() > 0.0f)
                SetSlider(parts, 0);
            else if (supplies)
                SetSlider(supplies, static_cast<std::int32_t>(supplies->Value()) / 2);
        }
        return true;
    }

    // The contract board: a seeded offer, Accept, then the pop-up's Confirm.
    bool Board() {
        Korvane_UI::UIContract* b = Korvane_UI::UIContract::instance.Get();
        if (!b || !b->thisObj || !b->thisObj->ActiveSelf()) return false;
        if (!Up(b->canvasGroup.Get())) return true;
        if (b->popUpObject && b->popUpObject->ActiveSelf()) {
            if (Click(b->buttonConfirm)) ++counts.contracts;
            return true;
        }
        if (b->currentIdx >= 0) {
            Click(b->buttonAccept);
            return true;
        }
        std::vector<std::size_t> rows;
        for (std::size_t i = 0; i < b->itemList.size(); ++i)
            if (Usable(b->itemList[i])) rows.push_back(i);
        if (rows.empty()) {
            Click(b->buttonBack);
            return true;
        }
        Click(b->itemList[rows[Draw(rows.size())]]);
        return true;
    }

    // A station's shop: its supply lot when the credits pay for it, then Back.
    bool Shop() {
        if (!Korvane_UI::UIShop::IsShowing()) return false;
        Korvane_UI::UIShop* s = Korvane_UI::UIShop::instance.Get();
        if (!Up(s->canvasGroup.Get())) return true;
        if (Click(s->buttonBuySupplies)) {
            ++counts.shopSupplies;
            ++counts.supplyBuys;
            return true;
        }
        Click(s->buttonBack);
        return true;
    }

    // The jump screen runs by itself.
    static bool Jumping() {
        const Korvane_UI::UIJumpScreen* j = Korvane_UI::UIJumpScreen::instance.Get();
        return j && j->showing;
    }

    // The bar's Contracts button as soon as a contract is on offer.
    bool OpenBoard() {
        if (!QuestManager::enableJump || QuestManager::GetAvailableQuestCount() == 0) return false;
        return Click(Korvane_UI::UIStarmap::instance->buttonContract);
    }

    // At a station with supplies for sale, the shop, when the holds are below five days of
    // upkeep (supplies are scarce: few shops sell any); once per stay.
    bool OpenShop() {
        SMObject* here = SMControl::GetCurrentSMObject();
        if (!here || here == shopVisited_.Get() || !SMControl::GetInstance()->reached) return false;
        const auto shop = here->GetShop();
        if (!shop || shop->supplies < 1 || RscControl::GetSupplies() >= SuppliesFor(120.0f))
            return false;
        if (RscControl::GetCredits() < shop->supplies * RscControl::supplyValue) return false;
        shopVisited_ = here;
        return Click(Korvane_UI::UIStarmap::instance->buttonShop);
    }

    // Where the ship stands it takes up what the object offers through the bar: the
    // contract's marker (Contract Obj.), now and then a job, a first look (Investigate). Then it
    // is sent on: to a station with supplies when the holds run low, to a contract marker, else
    // to a job or a seeded location.
    bool Travel() {
        SMControl* map = SMControl::GetInstance();
        if (!map || !map->reached || SMControl::GetLocationCount() == 0) return false;
        Korvane_UI::UIStarmap* bar = Korvane_UI::UIStarmap::instance.Get();
        SMObject* here = SMControl::GetCurrentSMObject();
        if (here && here != handled_.Get()) {
            if (std::getenv("KORVANE_CAMPAIGN_TRACE"))
                std::printf("[at] h %d %s quest %d job %d investigated %d tries %d\n",
                            TimeControl::GetTotalMin() / 60, here->GetObject().Name().c_str(),
                            here->HasQuest(), here->HasJob(), here->investigated, tries_);
            if (here->HasQuest() && tries_ < kMarkerTries) {
                ++tries_;
                // The quest's page opens after its cue: the player waits for it.
                if (Click(bar->buttonInvestigate, [bar] { bar->OnInvestigateButton(); }))
                    wait_ = window_ ? kCueFrames : 0;
                return true;
            }
            if (here->HasQuest())
                // The marker is still there after a few looks (its page was left without the
                // step it offers, or it never came): noted, and the ship moves on.
                ++blocked["a contract marker still up after its Contract Obj. was tried"];
            tries_ = 0;
            handled_ = here;
            if (here->HasJob() && FitForAJob() && Draw(2) == 0 &&
                Click(bar->buttonJob, [bar] { bar->OnJobButton(); }))
                return true;
            if (!here->investigated && !here->HasQuest() &&
                Click(bar->buttonInvestigate, [bar] { bar->OnInvestigateButton(); })) {
                wait_ = kCueFrames;
                return true;
            }
        }
        SMObject* target = CampaignPlayer::QuestTarget();
        if (!target) target = FloatingTarget(here);
        if (!target && FitForAJob() && Draw(2) == 0) target = NearestJob();
        if (!target || target == here) target = Unexplored(here);
        if (!target || target == here) target = RandomLocation();
        // Holds that would not last the flight there and half a day more: first the nearest
        // station that sells supplies, as the low-supply warning asks.
        if (target && RscControl::GetSupplies() < SuppliesFor(HoursTo(*target) + 12.0f))
            if (SMObject* station = NearestSupplies(here)) target = station;
        if (!target || target == here) return false;
        if (std::getenv("KORVANE_CAMPAIGN_TRACE"))
            std::printf(
                "[course] h %d to %s (%.1f h away), supplies %d (%.2f/h), credits %d, "
                "quest %d done %d\n",
                TimeControl::GetTotalMin() / 60, target->GetObject().Name().c_str(),
                HoursTo(*target), RscControl::GetSupplies(), MainControl::GetSupplyUpkeep(),
                RscControl::GetCredits(), QuestManager::GetQuestIndex(),
                QuestManager::questCompleted);
        SetCourse(*target);
        handled_ = nullptr;
        tries_ = 0;
        ++counts.trips;
        return true;
    }

    // Now and then, when no contract marker calls, a floating object the radar shows and the
    // holds reach (the flight there and a day more to a station), not looked at yet: a point of
    // interest, a distress signal, a convoy or a pirate fleet. Points of interest and distress
    // signals stand still; a convoy or a fleet is taken only while the ship can catch it (it
    // stands anchored or cooling down, or is the slower, or is a fleet coming for the ship) and
    // it is near. The arrival's Investigate (above) opens what it offers.
    SMObject* FloatingTarget(const SMObject* here) {
        if (!window_ || Draw(2) != 0) return nullptr;
        std::vector<SMFloatingObject*> open;
        for (const auto* list : {&SMControl::GetPoiList(), &SMControl::GetDistressList(),
                                 &SMControl::GetCivilianList(), &SMControl::GetHostileList()})
            for (const auto& o : *list)
                if (SMFloatingObject* f = o.Get(); f && f != here && Catchable(*f))
                    open.push_back(f);
        if (open.empty()) return nullptr;
        SMFloatingObject* pick = open[Draw(open.size())];
        chase_ = pick;
        chaseFrom_ = TimeControl::GetTotalMin();
        ++counts.floatingTrips;
        return pick;
    }

    static bool Catchable(const SMFloatingObject& f) {
        if (!f.IsActive() || f.destroyed || f.investigated || f.IsHunter() ||
            f.GetObject().Layer() != SMControl::kLayerShown)
            return false;
        const float hours = HoursTo(f);
        if (RscControl::GetSupplies() < SuppliesFor(hours + 24.0f)) return false;
        if (f.IsPOI() || f.IsDistress()) return true;
        const bool stands = f.reseting || (f.IsHostile() && !f.canEngage);
        const bool slower = f.speed < 0.9f * SMControl::GetShipSpeed();
        return hours < kChaseHours / 2 && (stands || slower || f.pursuingPlayer);
    }

    // A chase of a floating object that got away (docked, hidden from the radar, gone or
    // still ahead after half a day) is left for the nearest location.
    bool LeaveChase() {
        if (chaseFrom_ < 0) return false;
        SMControl* map = SMControl::GetInstance();
        const SMFloatingObject* f = chase_.Get();
        const engine::Transform* dest = map ? map->destT.Get() : nullptr;
        // Arrived, or the course was set elsewhere since: no chase to leave.
        if (!map || map->reached || (dest && (!f || dest != &f->GetTransform()))) {
            chaseFrom_ = -1;
            return false;
        }
        if (f && f->IsActive() && f->GetObject().Layer() == SMControl::kLayerShown &&
            TimeControl::GetTotalMin() - chaseFrom_ < static_cast<int>(kChaseHours * 60.0f))
            return false;
        chaseFrom_ = -1;
        chase_ = nullptr;
        SMObject* best = nullptr;
        for (const auto& loc : SMControl::GetLocationList())
            if (SMLocation* l = loc.Get(); l && (!best || Distance2(*l) < Distance2(*best)))
                best = l;
        if (!best) return false;
        SetCourse(*best);
        handled_ = nullptr;
        ++counts.chasesLeft;
        return true;
    }

    // The course to the object, set as the map's pick of it does.
    static void SetCourse(SMObject& target) {
        SMControl* map = SMControl::GetInstance();
        engine::Transform* t = &target.GetTransform();
        map->destT = t;
        SMConnector::SetDestination(t);
        SMControl::SetupDestSaveInfo(target.GetObject().Layer(), t);
        map->reached = false;
    }

    // A seeded location not yet investigated (where a contract's hidden target may lie), or
    // none.
    SMObject* Unexplored(const SMObject* here) {
        std::vector<SMObject*> open;
        for (const auto& loc : SMControl::GetLocationList())
            if (SMLocation* l = loc.Get(); l && l != here && !l->investigated) open.push_back(l);
        return open.empty() ? nullptr : open[Draw(open.size())];
    }

    SMObject* RandomLocation() {
        return SMControl::GetLocation(static_cast<std::int32_t>(
            Draw(static_cast<std::size_t>(SMControl::GetLocationCount()))));
    }

    static float Distance2(const SMObject& o) {
        const engine::Transform* ship = SMControl::GetPlayerT();
        if (!ship) return 0.0f;
        const glm::vec3 d = o.GetPos() - ship->Position();
        return glm::dot(d, d);
    }

    // Game hours of flight to the object: the ship moves while the clock runs, a game minute
    // a fixed step.
    static float HoursTo(const SMObject& o) {
        const float perHour = SMControl::GetShipSpeed() * 60.0f * engine::Time::FixedDeltaTime();
        return perHour > 0.0f ? std::sqrt(Distance2(o)) / perHour : 0.0f;
    }

    // The nearest other location whose shop has supplies the credits pay for, or none.
    static SMObject* NearestSupplies(const SMObject* here) {
        SMObject* best = nullptr;
        for (const auto& loc : SMControl::GetLocationList()) {
            SMLocation* l = loc.Get();
            if (!l || l == here) continue;
            const auto shop = l->GetShop();
            if (!shop || shop->supplies < 1 ||
                RscControl::GetCredits() < shop->supplies * RscControl::supplyValue)
                continue;
            if (!best || Distance2(*l) < Distance2(*best)) best = l;
        }
        return best;
    }

    // A job is a battle the company need not fight: the player takes one only with every
    // mech of the roster repaired and two days of supplies in the holds, since a lost battle
    // costs supplies and wrecks mechs.
    static bool FitForAJob() {
        if (RscControl::GetSupplies() < SuppliesFor(48.0f)) return false;
        for (const auto& u : KVUnitManager::GetPlayerUnitList())
            if (u && u->status < 1.0f) return false;
        return true;
    }

    // The nearest location offering a job, or none.
    static SMObject* NearestJob() {
        SMObject* best = nullptr;
        for (const auto& loc : SMControl::GetLocationList()) {
            SMLocation* l = loc.Get();
            if (!l || !l->HasJob()) continue;
            if (!best || Distance2(*l) < Distance2(*best)) best = l;
        }
        return best;
    }

    std::size_t Draw(std::size_t count) {
        return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(rng_);
    }

    // Frames (of 0.2 s) the player gives a page that opens after its cue.
    static constexpr int kCueFrames = 6;
    // Frames the player gives the map after a page closed (short of the test's bound on a
    // paused clock with nothing open).
    static constexpr int kSettleFrames = 8;
    // Looks a player takes at a contract marker (its page may be left by a seeded choice)
    // before moving on.
    static constexpr int kMarkerTries = 3;
    // Frames the player waits at most for a battle's continuation.
    static constexpr int kContinuationFrames = 40;
    // Player turns of a battle the player plays before its seeded end.
    static constexpr int kBattleTurns = 20;
    // Game hours the ship follows a moving floating object before it turns away.
    static constexpr float kChaseHours = 12.0f;

    std::mt19937 rng_;
    DialogueWalker walker_{[](float) {}};
    bool playTurns_ = false;
    bool window_ = false;
    bool launching_ = false;
    int wait_ = 0;
    int continuationWaits_ = 0;
    int settle_ = 0;
    int failedLaunches_ = 0;
    int restockTries_ = 0;
    bool perkPicked_ = false;
    int launchWaits_ = 0;
    FirstTurnBattle battle_;
    engine::Ref<SMObject> handled_;  // the object the ship stands at, once looked at
    int tries_ = 0;
    engine::Ref<SMObject> shopVisited_;
    engine::Ref<SMFloatingObject> chase_;  // the floating object the ship is flying to
    int chaseFrom_ = -1;                   // the game minute the trip began, -1 for none
};

}  // namespace Korvane::testing
