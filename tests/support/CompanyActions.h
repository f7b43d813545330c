#pragma once

// The company's own business in a headless campaign, done as the player does it: through the
// real windows, with the pointer and the keys pushed into the window's event queue, each click
// taken in over frames of its own. A seeded policy picks what to do; every action is checked by
// what it should change (parts and credits spent, the mech restored, the item fitted, the job
// queued, the slot written), and an action whose effect does not show is a test failure.
//
// One entry point per occasion:
//   AtStation()   with the map clear: the hangar (restore wrecks, fit a better module or
//                 weapon from the inventory), the workshop (research or build what can be
//                 afforded), the crew board (a course for a seeded member and skill; the perk
//                 pop-up answered when a finished course brings it) and the station's shop
//                 (buy, sell). A member waiting for a perk takes the visit first;
//   InBattle()    on the player's turn: a badly damaged unit retreats sometimes, through the
//                 HUD's retreat button and its question;
//   EveryGameDay() the day's save through the pause menu (Escape, Save, a slot, the
//                 confirmation over a slot that holds a save) into a seeded manual slot;
//                 answers the slot the day's reload should read. An iron-man campaign saves
//                 through its own automatic save only (its pause menu refuses manual saves),
//                 so it answers the iron-man slot; with a window or a battle up the day's
//                 save is the automatic one, and it answers slot 0.
// The pushed input is installed for the action and the headless input given back after it, so
// the frames between actions cost what they cost without it.

#include "core/HUBHangerView.h"
#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVItem.h"
#include "core/KVShop.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/KVWorkshop.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "save/KVSave.h"
#include "save/KVSaveData.h"
#include "save/SaveLoad.h"
#include "save/SaveSlot.h"
#include "starmap/SMControl.h"
#include "starmap/SMObject.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/units/Unit.h"
#include "ui/battle/UIBattleHUD.h"
#include "ui/campaign/UIContract.h"
#include "ui/campaign/UIContractSummary.h"
#include "ui/campaign/UICutscene.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UIJumpScreen.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/campaign/UITutorial.h"
#include "ui/framework/UIButton.h"
#include "ui/frontend/UIMenu.h"
#include "ui/frontend/UIMenuSave.h"
#include "ui/frontend/UIPopUp.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIHUBCrew.h"
#include "ui/hub/UIHUBCrewChoosePerk.h"
#include "ui/hub/UIHUBCrewListTraining.h"
#include "ui/hub/UIHUBHanger.h"
#include "ui/hub/UIHUBWorkshop.h"
#include "ui/hub/UIInventory.h"
#include "ui/hub/UIMechView.h"
#include "ui/hub/UIRestock.h"
#include "ui/hub/UIShop.h"

#include "platform/Files.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include "support/PushedInput.h"
#include "support/RoundTrip.h"
#include "support/ScreenPoint.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Korvane::testing {

class CompanyActions {
public:
    using UIButton = Korvane_UI::UIButton;

    // `step` lets one frame of the game pass.
    CompanyActions(std::uint32_t seed, std::function<void()> step)
        : rng_(seed), step_(std::move(step)) {}

    // Whether each action installs the pushed input for itself and gives the headless input
    // back after it; off where the test keeps the pushed input installed throughout.
    bool ownsInput = true;

    // What the company has done, for the report.
    struct Counts {
        int visits = 0;  // hub visits
        int restores = 0;
        int refits = 0;
        int researches = 0;
        int builds = 0;
        int buys = 0;
        int sells = 0;
        int trainings = 0;
        int assignments = 0;  // members dragged into a department
        int perks = 0;
        int saves = 0;  // saves through the pause menu
        int retreats = 0;
    } counts;

    // With the ship standing at a location it went to, nothing open and the clock running: at
    // most one seeded visit of the hangar, the workshop, the crew board or the station's shop
    // (the crew board first while a member waits for a perk). Answers whether it acted.
    // A clock that stands paused with nothing open may be an encounter on its way (its window
    // comes after its cue, and the hub goes when it comes): the visit waits until it runs.
    bool AtStation() {
        if (!MapClear() || TimeControl::IsPaused()) return false;
        SMObject* here = StandingAt();
        if (!here || here == lastStation_) return false;
        lastStation_ = here;
        Session session(*this);
        if (!session.ok) return false;
        ++counts.visits;
        if (KVCrewManager::GetCrewTrained()) {
            Crew();
            return true;
        }
        switch (Draw(5)) {
            case 0:
                Hangar();
                break;
            case 1:
                Workshop();
                break;
            case 2:
                if (here->HasShop()) Shop();
                break;
            case 3:
                Crew();
                break;
            default:
                break;  // a visit that only looks
        }
        return true;
    }

    // The day's save through the pause menu, into a seeded manual slot; the slot written holds
    // the campaign as it stands. Answers the slot the day's reload reads: that one, or the
    // campaign's automatic slot when it is an iron-man campaign or a window or battle is up.
    std::int32_t EveryGameDay() {
        if (MainControl::IronMan()) return KVSave::GetCurrentSlotID();
        if (!NothingOpen()) return 0;
        Session session(*this);
        if (!session.ok) return 0;
        const std::int32_t slot =
            SaveSlot::kFirstManual + static_cast<std::int32_t>(Draw(SaveSlot::kManualCount));
        const std::string file = SaveLoad::GetFileName(slot);
        const bool existed = KVSave::IsSaveExist(slot);
        Key(SDLK_ESCAPE);
        Frames(10);
        if (!Korvane_UI::UIMenu::IsShowing()) {
            ADD_FAILURE() << "Escape did not open the pause menu";
            return 0;
        }
        Click(Korvane_UI::UIMenu::instance->buttonSave);
        Frames(10);
        Korvane_UI::UIMenuSave* save = Korvane_UI::UIMenuSave::instance.Get();
        if (!save || !save->canvasGroup->Interactable()) {
            ADD_FAILURE() << "the pause menu's Save did not open the save screen";
            return 0;
        }
        Click(save->saveButtonList[static_cast<std::size_t>(slot - SaveSlot::kFirstManual)]);
        if (existed) {
            EXPECT_TRUE(Korvane_UI::UIPopUp::IsOn()) << "no question over slot " << slot;
            if (Korvane_UI::UIPopUp::IsOn()) Click(Korvane_UI::UIPopUp::instance->buttonConfirm);
        }
        Frames(10);
        SaveLoad::Flush();
        EXPECT_FALSE(Korvane_UI::UIMenu::IsShowing()) << "the pause menu stayed after the save";
        // The slot holds the campaign as it stands now.
        const auto bytes = engine::Files::ReadAll(SaveLoad::GetFilePath(file));
        std::string why;
        const std::optional<KVSaveData> written =
            bytes ? SaveLoad::Deserialise(*bytes, why) : std::nullopt;
        if (!written) {
            ADD_FAILURE() << "slot " << slot << " was not written: " << why;
            return 0;
        }
        const std::vector<std::string> diff = Differences(*written, KVSaveData(true));
        EXPECT_TRUE(diff.empty()) << "slot " << slot << " differs from the campaign: " << diff[0];
        ++counts.saves;
        return slot;
    }

    // In a battle, on the player's turn with nothing moving: the selected unit, when badly
    // damaged (below a third of its hull), retreats one time in three through the HUD's
    // retreat button and its question, once the turn counter allows it; each unit is weighed
    // once. The unit then leaves the battle. Answers whether it acted.
    bool InBattle() {
        if (!MainControl::IsBattleStarted() || !TurnControl::IsPlayerTurn() ||
            !TurnControl::ClearToProceed())
            return false;
        Korvane_UI::UIBattleHUD* hud = Korvane_UI::UIBattleHUD::instance.Get();
        Unit* unit = GameControl::GetSelectedUnit();
        if (!hud || !hud->enableInput || !unit || unit->HasLeftBattle() ||
            unit->GetHPRatio() >= 1.0f / 3.0f || !Usable(hud->buttonRetreat) ||
            !InView(*hud->buttonRetreat.rootObj))
            return false;
        if (unit == weighed_.Get()) return false;
        weighed_ = unit;
        if (Draw(3) != 0) return false;
        Session session(*this);
        if (!session.ok) return false;
        const engine::Ref<Unit> leaving(unit);
        Click(hud->buttonRetreat);
        if (!Korvane_UI::UIPopUp::IsOn()) {
            ADD_FAILURE() << "the retreat button asked no question";
            return true;
        }
        Click(Korvane_UI::UIPopUp::instance->buttonConfirm);
        for (int i = 0; i < 500 && leaving && !leaving->HasLeftBattle(); ++i) step_();
        EXPECT_TRUE(!leaving || leaving->HasLeftBattle()) << "the unit did not retreat";
        ++counts.retreats;
        return true;
    }

    // Forgets the objects of the program that is gone.
    void NewProgram() {
        lastStation_ = nullptr;
        weighed_ = nullptr;
    }

    // The station visits one by one, for a test that asks for a particular one.
    void Hangar() {
        Session session(*this);
        if (!session.ok) return;
        if (!OpenTab(&Korvane_UI::UIHUB::buttonHanger)) return;
        if (!HUBHangerView::IsShowing()) {
            if (!Interrupted()) ADD_FAILURE() << "the Hangar tab did not show the hangar";
            return;
        }
        // A wreck first, when the parts pay for it; else a seeded mech of the roster.
        std::vector<std::int32_t> mechs, wrecks;
        const auto& roster = KVUnitManager::GetPlayerUnitList();
        for (std::size_t i = 0; i < roster.size(); ++i)
            if (roster[i] && EditButtonUsable(static_cast<std::int32_t>(i))) {
                mechs.push_back(static_cast<std::int32_t>(i));
                if (roster[i]->status < 0.0f) wrecks.push_back(static_cast<std::int32_t>(i));
            }
        if (mechs.empty()) return CloseHub();
        const bool restore = !wrecks.empty() && RscControl::GetParts() >= 20;
        const std::int32_t slot = restore ? wrecks[Draw(wrecks.size())] : mechs[Draw(mechs.size())];
        Click(Korvane_UI::UIHUBHanger::instance->unitItemList[static_cast<std::size_t>(slot)]
                  .editButton);
        Frames(10);
        CloseTutorial();
        Korvane_UI::UIMechView* view = Korvane_UI::UIMechView::instance.Get();
        if (!Korvane_UI::UIMechView::IsOn() || !view) {
            ADD_FAILURE() << "the edit button of bay " << slot << " did not open the mech editor";
            return CloseHub();
        }
        const auto mech = view->GetCurrentPlayerUnit();
        EXPECT_EQ(mech, KVUnitManager::GetPlayerUnit(slot));
        if (mech && restore) Restore(*view, *mech);
        // Two visits in three refit: a better module where one fits, else a better weapon.
        if (mech && Draw(3) != 0 && !FitModule(*view, mech)) FitWeapon(*view, mech);
        Click(view->buttonClose);
        Frames(15);
        // An encounter that came meanwhile lies over the editor and takes the click: the
        // campaign's player answers it first.
        if (!Interrupted()) {
            EXPECT_FALSE(Korvane_UI::UIMechView::IsOn()) << "the mech editor did not close";
        }
        CloseHub();
    }

    void Workshop() {
        Session session(*this);
        if (!session.ok) return;
        if (!OpenTab(&Korvane_UI::UIHUB::buttonWorkShop)) return;
        Korvane_UI::UIHUBWorkshop* w = Korvane_UI::UIHUBWorkshop::instance.Get();
        if (!w) return CloseHub();
        // A seeded tab and tier, then a seeded row among those shown.
        UIButton* tabs[] = {&w->buttonTabUnit, &w->buttonTabModule, &w->buttonTabWeapon};
        Click(*tabs[Draw(3)]);
        if (!w->buttonTierList.empty()) Click(w->buttonTierList[Draw(w->buttonTierList.size())]);
        std::vector<std::size_t> rows;
        for (std::size_t i = 0; i < w->itemList.size(); ++i)
            if (w->itemList[i].rootObj && w->itemList[i].rootObj->ActiveInHierarchy() &&
                InView(*w->itemList[i].rootObj))
                rows.push_back(i);
        if (rows.empty()) return CloseHub();
        Click(w->itemList[rows[Draw(rows.size())]]);
        if (!w->buttonBuild.button || !w->buttonBuild.button->Interactable() ||
            !w->buttonBuild.rootObj->ActiveInHierarchy())
            return CloseHub();  // nothing the company can afford or take up
        const bool research = w->buttonBuild.label && w->buttonBuild.label->GetText() == "Research";
        const std::size_t jobs = research ? KVWorkshop::GetResearchItemList().size()
                                          : KVWorkshop::GetWorkItemList().size();
        const std::int32_t credits = RscControl::GetCredits(), parts = RscControl::GetParts();
        Click(w->buttonBuild);
        Frames(3);
        const std::size_t now = research ? KVWorkshop::GetResearchItemList().size()
                                         : KVWorkshop::GetWorkItemList().size();
        if (now == jobs) {
            // Refused (short of credits or parts, or the queue full): nothing is paid.
            EXPECT_EQ(RscControl::GetCredits(), credits) << "a refused job took credits";
            EXPECT_EQ(RscControl::GetParts(), parts) << "a refused job took parts";
        } else if (research) {
            EXPECT_EQ(now, jobs + 1);
            EXPECT_LT(RscControl::GetCredits(), credits) << "the research cost nothing";
            ++counts.researches;
        } else {
            EXPECT_EQ(now, jobs + 1);
            EXPECT_LT(RscControl::GetParts(), parts) << "the build cost no parts";
            ++counts.builds;
        }
        CloseHub();
    }

    // The crew board: the perk pop-up answered when it comes; a course when none runs.
    void Crew() {
        Session session(*this);
        if (!session.ok) return;
        if (!OpenTab(&Korvane_UI::UIHUB::buttonCrew)) return;
        Frames(40);  // the perk pop-up comes half a second after the board
        PerkChoice();
        Korvane_UI::UIHUBCrew* board = Korvane_UI::UIHUBCrew::instance.Get();
        if (board && Draw(2) == 0) Assign(*board);
        if (board && !KVCrewManager::GetCrewInTraining() && Usable(board->buttonTraining) &&
            Draw(2) == 0)
            Train(*board);
        CloseHub();
    }

    // A seeded unassigned member on show dragged into a seeded department with room: pressed on
    // its card, moved over frames to the department, let go there. The member then works in
    // that department; one under too much strain stays where it was.
    void Assign(Korvane_UI::UIHUBCrew& board) {
        using Korvane::_CrewAssignment;
        const auto unassigned = KVCrewManager::GetUnassignedCrewList();
        std::vector<std::size_t> cards;
        for (std::size_t i = 0; i < board.unassignedList.size() && i < unassigned.size(); ++i) {
            const auto& card = board.unassignedList[i];
            if (card.rootObj && card.rootObj->ActiveInHierarchy() && InView(*card.rootObj))
                cards.push_back(i);
        }
        std::vector<_CrewAssignment> room;
        for (const _CrewAssignment type : {_CrewAssignment::Navigation, _CrewAssignment::Logistic,
                                           _CrewAssignment::Engineering, _CrewAssignment::Combat})
            if (KVCrewManager::GetAssignedCrewList(type).size() <
                static_cast<std::size_t>(Korvane_UI::UIHUBCrew::departmentCapacity))
                room.push_back(type);
        if (cards.empty() || room.empty()) return;
        const std::size_t i = cards[Draw(cards.size())];
        const auto member = unassigned[i];
        if (board.unassignedList[i].label->GetText() != member->name) {
            ADD_FAILURE() << "card " << i << " shows " << board.unassignedList[i].label->GetText()
                          << ", not " << member->name;
            return;
        }
        const _CrewAssignment type = room[Draw(room.size())];
        // A department covered where the card would be let go (a notice over it) is left.
        if (!InView(*board.Slot(type)->rootObj)) return;
        Drag(ScreenCentre(*board.unassignedList[i].rootObj),
             ScreenCentre(*board.Slot(type)->rootObj));
        if (member->stress > 100.0f || member->stressedOut > 0.0f) {
            EXPECT_EQ(member->assignment, _CrewAssignment::None) << "a strained member moved";
            return;
        }
        EXPECT_EQ(member->assignment, type) << member->name << " was not assigned";
        EXPECT_FALSE(board.draggingInProgress) << "the drag did not end";
        ++counts.assignments;
    }

    // The course: the training list, a seeded member and skill, the confirmation; the member
    // is in training and the credits paid for it.
    void Train(Korvane_UI::UIHUBCrew& board) {
        Click(board.buttonTraining);
        Frames(20);
        Korvane_UI::UIHUBCrewListTraining* t = Korvane_UI::UIHUBCrewListTraining::instance.Get();
        if (!t || !t->canvasGroup->Interactable()) {
            ADD_FAILURE() << "the Training button did not open the training list";
            return;
        }
        std::vector<std::size_t> rows;
        for (std::size_t i = 0; i < t->crewItemList.size(); ++i)
            if (Usable(t->crewItemList[i]) && InView(*t->crewItemList[i].rootObj))
                rows.push_back(i);
        if (rows.empty()) {
            Click(t->buttonBack);
            return;
        }
        Click(t->crewItemList[rows[Draw(rows.size())]]);
        const std::int32_t cost = t->GetCost(), credits = RscControl::GetCredits();
        UIButton* skills[] = {&t->buttonNavigation, &t->buttonLogistic, &t->buttonEngineering,
                              &t->buttonCombat};
        UIButton& skill = *skills[Draw(4)];
        if (!Usable(skill) || cost + kReserve > credits) {
            Click(t->buttonBack);
            Frames(10);
            return;
        }
        Click(skill);
        if (Korvane_UI::UIPopUp::IsOn()) Click(Korvane_UI::UIPopUp::instance->buttonConfirm);
        Frames(20);
        if (!KVCrewManager::GetCrewInTraining()) {
            // Refused (a member waiting for a perk, or no course for that skill): the list
            // stays; the player leaves it.
            if (t->canvasGroup->Interactable()) Click(t->buttonBack);
            Frames(10);
            return;
        }
        EXPECT_EQ(RscControl::GetCredits(), credits - cost) << "the course was not paid";
        ++counts.trainings;
    }

    // The perk pop-up, when it is up: a seeded one of its two perks and Confirm; the member
    // then holds one perk more.
    void PerkChoice() {
        Korvane_UI::UIHUBCrewChoosePerk* p = Korvane_UI::UIHUBCrewChoosePerk::instance.Get();
        if (!p || !p->thisObj || !p->thisObj->ActiveSelf() || !p->canvasGroup->Interactable())
            return;
        const auto member = p->crew;
        const std::size_t before = member ? member->perkList.size() : 0;
        // A member may be offered a single perk: the pick is among the perks shown.
        const bool second = Usable(p->buttonPerk2) && (!Usable(p->buttonPerk1) || Draw(2) != 0);
        Click(second ? p->buttonPerk2 : p->buttonPerk1);
        Click(p->buttonConfirm);
        Frames(20);
        if (Interrupted()) return;  // the pop-up lies under what came meanwhile
        if (member) {
            EXPECT_EQ(member->perkList.size(), before + 1) << "the perk was not given";
        }
        EXPECT_FALSE(KVCrewManager::GetCrewTrained()) << "the member still waits for a perk";
        ++counts.perks;
    }

    void Shop() {
        Session session(*this);
        if (!session.ok) return;
        SMObject* here = StandingAt();
        if (!here || !here->HasShop()) return;
        // The hub's star-map bar, whose Shop button stands for the station's shop.
        if (!OpenTab(&Korvane_UI::UIHUB::buttonStarmap)) return;
        // The clock runs under the bar: the ship may have been drawn off the station meanwhile
        // (it follows a moving destination), and the bar then rightly offers no shop.
        if (StandingAt() != here) return CloseHub();
        Korvane_UI::UIStarmap* map = Korvane_UI::UIStarmap::instance.Get();
        if (!map || !Usable(map->buttonShop)) {
            ADD_FAILURE() << "the star-map bar shows no Shop at a station with a shop";
            return CloseHub();
        }
        const std::shared_ptr<KVShop> shop = here->GetShop();
        Click(map->buttonShop);
        Frames(10);
        CloseTutorial();
        Korvane_UI::UIShop* s = Korvane_UI::UIShop::instance.Get();
        if (!s || !Korvane_UI::UIShop::IsShowing()) {
            if (!Interrupted()) ADD_FAILURE() << "the Shop button did not open the shop";
            return;
        }
        // Buy: a seeded row of the stock that leaves a reserve for supplies.
        std::vector<std::size_t> rows;
        const std::size_t stock = shop->GetItemList().size();
        for (std::size_t i = 0; i < s->itemList.size() && i < stock; ++i)
            if (Usable(s->itemList[i]) && InView(*s->itemList[i].rootObj) &&
                shop->GetShopItemCost(static_cast<std::int32_t>(i)) + kReserve <=
                    RscControl::GetCredits())
                rows.push_back(i);
        if (!rows.empty() && Draw(3) != 0) {
            const std::size_t i = rows[Draw(rows.size())];
            const std::int32_t price = shop->GetShopItemCost(static_cast<std::int32_t>(i));
            const std::int32_t credits = RscControl::GetCredits();
            Click(s->itemList[i]);
            Click(s->buttonBuy);
            EXPECT_EQ(RscControl::GetCredits(), credits - price) << "the purchase was not paid";
            EXPECT_EQ(shop->GetItemList().size(), stock - 1) << "the item stayed in the shop";
            ++counts.buys;
        }
        // Sell: one spare of a seeded inventory row, sometimes.
        const std::int32_t weapons = KVUnitManager::GetPlayerUnitWeaponCount();
        std::vector<std::size_t> spares;
        for (std::size_t k = 0; k < s->invList.size(); ++k) {
            const auto item = Spare(static_cast<std::int32_t>(k), weapons);
            if (item && item->StockCount() > 0 && Usable(s->invList[k]) &&
                InView(*s->invList[k].rootObj))
                spares.push_back(k);
        }
        if (!spares.empty() && Draw(3) == 0) {
            const std::size_t k = spares[Draw(spares.size())];
            const auto item = Spare(static_cast<std::int32_t>(k), weapons);
            const std::int32_t credits = RscControl::GetCredits(), count = item->StockCount();
            Click(s->invList[k]);
            Click(s->buttonSell);
            // The plain value at least: a bargaining crew member adds a bonus.
            EXPECT_GE(RscControl::GetCredits(), credits + item->GetSellValue()) << "not paid";
            EXPECT_EQ(item->StockCount(), count - 1) << "the sold item stayed in stock";
            ++counts.sells;
        }
        Click(s->buttonBack);
        Frames(15);
        if (!Interrupted()) {
            EXPECT_FALSE(Korvane_UI::UIShop::IsShowing()) << "the shop did not close";
        }
        CloseHub();
    }

private:
    // Credits kept back from a purchase for the next restock.
    static constexpr std::int32_t kReserve = 150;

    // The pushed input for the length of an action; the headless input again after it.
    // Sessions nest: an entry point that calls another installs the input once.
    struct Session {
        explicit Session(CompanyActions& a)
            : actions(a), ok(a.depth_ > 0 || !a.ownsInput || PushedInput::Install()) {
            if (ok) ++actions.depth_;
        }
        ~Session() {
            if (ok && --actions.depth_ == 0 && actions.ownsInput)
                engine::HeadlessPlatform::Install();
        }
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
        CompanyActions& actions;
        bool ok;
    };

    // No window over the map, no battle, the campaign running.
    static bool NothingOpen() {
        if (Interrupted()) return false;
        if (Korvane_UI::UITutorial::IsShowing() || Korvane_UI::UIMenu::IsShowing()) return false;
        if (Korvane_UI::UIShop::IsShowing() || Korvane_UI::UIMechView::IsOn()) return false;
        if (Korvane_UI::UIContractSummary::IsShowing() || Up(Korvane_UI::UIContract::instance) ||
            Up(Korvane_UI::UIRestock::instance))
            return false;
        if (Korvane_UI::UIJumpScreen::instance && Korvane_UI::UIJumpScreen::instance->showing)
            return false;
        return SMControl::GetInstance() != nullptr;
    }
    // What takes the player away from a visit whenever it comes: an encounter (whose window
    // clears the hub's screens), a battle, a cutscene, the end of the campaign. A visit that
    // meets one leaves it to the campaign's player.
    static bool Interrupted() {
        return MainControl::IsGameOver() || MainControl::IsInBattle() ||
               Korvane_UI::UIEncounter::IsShowing() || Korvane_UI::UIEncounter::GetNode() ||
               Korvane_UI::UICutscene::IsShowing();
    }
    template <class S>
    static bool Up(const engine::Ref<S>& screen) {
        const S* s = screen.Get();
        return s && s->thisObj && s->thisObj->ActiveSelf();
    }
    // The object the ship stands at, as the bar was last told; none once the ship has left it
    // (the star map's current object falls back to the last one, which the bar does not).
    static SMObject* StandingAt() {
        const SMControl* map = SMControl::GetInstance();
        return map ? map->currentSMObject.Get() : nullptr;
    }
    // As above, with the ship standing where it went.
    static bool MapClear() { return NothingOpen() && SMControl::GetInstance()->reached; }

    static bool Usable(const UIButton& b) {
        return b.rootObj && b.rootObj->ActiveInHierarchy() &&
               (!b.button || b.button->Interactable());
    }

    // The element is where the player can press it: the topmost thing under its centre is
    // the element or a part of it (not a row scrolled out of its list's view, nor a window
    // over it).
    static bool InView(const engine::Object& obj) {
        const glm::vec2 c = ScreenCentre(obj);
        if (c.x < 0.0f || c.y < 0.0f || c.x > 1280.0f || c.y > 720.0f) return false;
        for (const engine::Object* o = engine::EventSystem::RaycastTopmost(c); o;) {
            if (o == &obj) return true;
            const engine::Transform* up = o->GetTransform().Parent();
            o = up ? &up->GetObject() : nullptr;
        }
        return false;
    }

    bool EditButtonUsable(std::int32_t slot) const {
        const Korvane_UI::UIHUBHanger* h = Korvane_UI::UIHUBHanger::instance.Get();
        if (!h || slot >= static_cast<std::int32_t>(h->unitItemList.size())) return false;
        const UIButton& b = h->unitItemList[static_cast<std::size_t>(slot)].editButton;
        return Usable(b) && InView(*b.rootObj);
    }

    // The hub's tab, pressed as the player presses it; false (and the hub closed) when the
    // tab is not there to press, false too when something took the player away meanwhile.
    bool OpenTab(UIButton Korvane_UI::UIHUB::*tab) {
        Korvane_UI::UIHUB::Show();
        Frames(15);
        if (Interrupted()) return false;
        Korvane_UI::UIHUB* hub = Korvane_UI::UIHUB::instance.Get();
        if (!hub || !Usable(hub->*tab)) {
            CloseHub();
            return false;
        }
        Click(hub->*tab);
        Frames(15);
        if (Interrupted()) return false;
        CloseTutorial();
        return true;
    }

    void CloseHub() {
        // Left as it stands for the campaign's player when something took over meanwhile: the
        // Star Map tab would put away a requested battle's hangar.
        if (Interrupted()) return;
        Korvane_UI::UIHUB* hub = Korvane_UI::UIHUB::instance.Get();
        if (hub && Usable(hub->buttonStarmap)) Click(hub->buttonStarmap);
        Frames(10);
        if (hub && hub->canvasGroup->Interactable()) {
            // The tab did not take the click: the hub put away and the map's bar shown, as
            // the tab would leave them.
            Korvane_UI::UIHUB::Hide();
            Korvane_UI::UIStarmap::Show();
        }
        Frames(5);
    }

    void CloseTutorial() {
        for (int i = 0; i < 3 && Korvane_UI::UITutorial::IsShowing(); ++i) {
            Korvane_UI::UITutorial* t = Korvane_UI::UITutorial::instance.Get();
            if (t && Usable(t->buttonClose))
                Click(t->buttonClose);
            else if (t)
                t->OnCloseButton();
            Frames(5);
        }
    }

    // Restore in the mech editor: 20 parts, and the wreck can be deployed again.
    void Restore(Korvane_UI::UIMechView& view, const KVUnit& mech) {
        if (!Usable(view.buttonRestore)) {
            ADD_FAILURE() << "a wreck's editor offers no restore";
            return;
        }
        const std::int32_t parts = RscControl::GetParts();
        Click(view.buttonRestore);
        EXPECT_EQ(RscControl::GetParts(), parts - 20) << "the restore cost no parts";
        EXPECT_GT(mech.status, 0.0f) << "the wreck was not restored";
        ++counts.restores;
    }

    // A module of a higher tier than the one in a slot (or any, into an empty slot) from the
    // inventory: the slot, the entry pressed twice, the confirmation.
    bool FitModule(Korvane_UI::UIMechView& view, const std::shared_ptr<KVUnit>& mech) {
        const auto list = KVUnitManager::GetPlayerUnitModuleList();
        for (std::size_t j = 0; j < mech->moduleList.size() && j < view.moduleButtonList.size();
             ++j) {
            const auto& in = mech->moduleList[j];
            std::vector<std::size_t> better;
            for (std::size_t i = 0; i < list.size(); ++i)
                if (mech->CanEquip(*list[i], static_cast<std::int32_t>(j)) == 0 &&
                    (!in || list[i]->GetTier() > in->GetTier()))
                    better.push_back(i);
            if (better.empty() || !Usable(view.moduleButtonList[j])) continue;
            Click(view.moduleButtonList[j]);
            Korvane_UI::UIInventory& inv = *view.uiInventory;
            std::vector<std::size_t> reach;
            for (const std::size_t i : better)
                if (i < inv.itemList.size() && Usable(inv.itemList[i]) &&
                    InView(*inv.itemList[i].rootObj))
                    reach.push_back(i);
            if (reach.empty()) {
                Click(inv.cancelButton);
                continue;
            }
            const std::size_t i = reach[Draw(reach.size())];
            const auto module = list[i];
            const std::int32_t stock = module->StockCount();
            Click(inv.itemList[i]);
            Click(inv.itemList[i]);
            if (Korvane_UI::UIPopUp::IsOn()) Click(Korvane_UI::UIPopUp::instance->buttonConfirm);
            EXPECT_EQ(mech->moduleList[j], module) << "the module was not fitted";
            EXPECT_EQ(module->StockCount(), stock - 1) << "the fitting took no stock";
            ++counts.refits;
            return true;
        }
        return false;
    }

    // A weapon of a higher tier than the one fitted, from the inventory.
    bool FitWeapon(Korvane_UI::UIMechView& view, const std::shared_ptr<KVUnit>& mech) {
        if (!Usable(view.weaponButton)) return false;
        const auto list = KVUnitManager::GetPlayerUnitWeaponList();
        std::vector<std::size_t> better;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (mech->CanEquip(*list[i]) == 0 &&
                (!mech->weapon || list[i]->GetTier() > mech->weapon->GetTier()))
                better.push_back(i);
        if (better.empty()) return false;
        Click(view.weaponButton);
        Korvane_UI::UIInventory& inv = *view.uiInventory;
        std::vector<std::size_t> reach;
        for (const std::size_t i : better)
            if (i < inv.itemList.size() && Usable(inv.itemList[i]) &&
                InView(*inv.itemList[i].rootObj))
                reach.push_back(i);
        if (reach.empty()) {
            Click(inv.cancelButton);
            return false;
        }
        const std::size_t i = reach[Draw(reach.size())];
        const auto weapon = list[i];
        const std::int32_t stock = weapon->StockCount();
        Click(inv.itemList[i]);
        Click(inv.itemList[i]);
        if (Korvane_UI::UIPopUp::IsOn()) Click(Korvane_UI::UIPopUp::instance->buttonConfirm);
        EXPECT_EQ(mech->weapon, weapon) << "the weapon was not fitted";
        EXPECT_EQ(weapon->StockCount(), stock - 1) << "the fitting took no stock";
        ++counts.refits;
        return true;
    }

    // The item of the shop's inventory row k: the known weapons, then the known modules.
    static std::shared_ptr<KVItem> Spare(std::int32_t k, std::int32_t weapons) {
        if (k < weapons) return KVUnitManager::GetPlayerUnitWeapon(k);
        return KVUnitManager::GetPlayerUnitModule(k - weapons);
    }

    void Click(const UIButton& b) {
        if (!b.rootObj) {
            ADD_FAILURE() << "a button without its object";
            return;
        }
        PushedInput::ClickOverFrames(ScreenCentre(*b.rootObj), step_);
    }
    // Pressed at `from`, moved there over frames, let go at `to`.
    void Drag(glm::vec2 from, glm::vec2 to) {
        PushedInput::Move(from);
        step_();
        PushedInput::Button(from, true);
        step_();
        for (int i = 1; i <= 10; ++i) {
            PushedInput::Move(from + (to - from) * (static_cast<float>(i) / 10.0f));
            step_();
        }
        PushedInput::Button(to, false);
        Frames(12);
    }
    void Key(SDL_Keycode key) {
        PushedInput::Key(key, true);
        step_();
        PushedInput::Key(key, false);
        step_();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) step_();
    }

    std::size_t Draw(std::size_t count) {
        return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(rng_);
    }

    std::mt19937 rng_;
    std::function<void()> step_;
    SMObject* lastStation_ = nullptr;
    engine::Ref<Unit> weighed_;  // the last unit weighed for a retreat
    int depth_ = 0;              // sessions open
};

// One report line of what the company did.
inline void CompanyReport(const CompanyActions::Counts& c) {
    std::printf(
        "[campaign]   company: visits %d, restores %d, refits %d, researches %d, builds %d, "
        "buys %d, sells %d, courses %d, assignments %d, perks %d, menu saves %d, retreats %d\n",
        c.visits, c.restores, c.refits, c.researches, c.builds, c.buys, c.sells, c.trainings,
        c.assignments, c.perks, c.saves, c.retreats);
}

}  // namespace Korvane::testing
