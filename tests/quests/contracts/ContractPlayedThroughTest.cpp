// Each written contract played in the real game scene the way a player plays it, once
// with every battle won and once with the first battle at each place lost: the contract offered
// on the board and taken with the pointer (a row, Accept, Confirm, the restock's Continue),
// the jump and the briefing, a flight of some game hours (the map objects flying) before each
// marked place or map object and its Quest action (a survey's point of interest: Investigate),
// every page read and answered in the encounter window through the dialogue walker, every battle
// launched with the hangar's Launch (its question confirmed) and played by the automatic battle
// player for a turn before its result is arranged, the battle report read, the debrief, and the
// payout's Continue (or the contract failed). Before each new phase (a new set of marked places or
// progress) the campaign is saved into a slot and loaded into a fresh program, and play goes on
// from the load.
#include "core/HUBHangerView.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "quests/contracts/Quest_Assasination.h"
#include "quests/contracts/Quest_BountyHunting.h"
#include "quests/contracts/Quest_CollectDeadDrop.h"
#include "quests/contracts/Quest_CorporateHeist.h"
#include "quests/contracts/Quest_CounterRecon.h"
#include "quests/contracts/Quest_DefendAllianceColony.h"
#include "quests/contracts/Quest_DeserterHunt.h"
#include "quests/contracts/Quest_DestroyAllianceBase.h"
#include "quests/contracts/Quest_ExtractAgent.h"
#include "quests/contracts/Quest_KidnappedCEO.h"
#include "quests/contracts/Quest_MightIsRight.h"
#include "quests/contracts/Quest_POISweep.h"
#include "quests/contracts/Quest_PayBack.h"
#include "quests/contracts/Quest_PirateHunt.h"
#include "quests/contracts/Quest_PrisonBreak.h"
#include "quests/contracts/Quest_RaidingFederation.h"
#include "quests/contracts/Quest_ReclaimFacility.h"
#include "quests/contracts/Quest_SearchNDestroy.h"
#include "quests/contracts/Quest_WeaponRecovery.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMLocation.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/GameControl.h"
#include "ui/campaign/UIContract.h"
#include "ui/campaign/UIContractSummary.h"
#include "ui/campaign/UICutscene.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/campaign/UITutorial.h"
#include "ui/frontend/UIPopUp.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIHUBHanger.h"
#include "ui/hub/UIRestock.h"

#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include "quests/contracts/ContractFixture.h"
#include "support/BattleDriver.h"
#include "support/BattleReportReader.h"
#include "support/PushedInput.h"
#include "support/ScreenPoint.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace Korvane {
namespace {

using testing::PushedInput;

struct Case {
    const char* name;
    std::int32_t idx;
    bool loseFirst;  // the first battle at each place is lost (later ones there are won)
    bool paid;       // the contract ends with its payout, else it fails
    std::int32_t base, extra;
    std::int32_t side = -1;  // the side joined before the offer: -1 none, 0 Federation, 1 Alliance
    std::int32_t extraOr = -1;  // another extra pay that a drawn outcome can give
    bool fights = true;         // the contract has battles of its own
};

// The answers a player gives, by preference: the fight or the search, the follow-up and the
// bribe taken, and no to a side's offer to join.
const std::vector<std::string> kPreferred = {
    "Attack", "Attack!", "Neutralize the sentries", "Initiate the search", "Fight back", "Got it",
    "Consider it done.", "accept", "Accept", "No",
    // the second set of contracts
    "No problem", "Risk it and collect the package", "To battle station!", "I see", "Engage",
    "Attack Anyway", "Deploy troops", "It'll be done", "What do you need me to do?", "I understand",
    // the contracts on map objects
    "Consider it done", "consider it done", "It will be taken care of", "Disagree", "Continue"};

// A place the contract sends the company to: a marked location or floating object, or (for
// the survey) a point of interest to investigate. key tells places apart in the battle count.
struct Target {
    SMObject* obj;
    std::int32_t key;
    bool investigate;
};

class ContractPlayedThroughTest : public ContractTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ContractTest::SetUp();
        if (HasFatalFailure()) return;
        if (!PushedInput::Install()) GTEST_SKIP() << "no window";
        UITutorialOff();
    }
    static void UITutorialOff() { Korvane_UI::UITutorial::SetShowTutorial(false); }

    // The contract offered alone on the board after the opening quest, and taken there.
    void TakeFromTheBoard(std::int32_t idx) {
        QuestManager::completedQuest = {0};
        QuestManager::introToFederation = true;
        QuestManager::introToAlliance = true;
        QuestManager::GetQuest(idx)->SetCount(1);  // drawn as an offer
        QuestManager::availableQuest = {idx};
        QuestManager::enableJump = true;
        CloseTutorial();
        TakeOnTheBoard(idx, "the contract");
    }

    // A tutorial page up since the opening briefing was put away: closed with its button.
    void CloseTutorial() {
        for (int i = 0; i < 12 && Korvane_UI::UITutorial::IsShowing(); ++i) {
            Click(Korvane_UI::UITutorial::instance->buttonClose);
            RunFor(0.3f, 0.02f);
        }
    }

    // What the campaign shows now, answered with one step of the player; false once the
    // contract is over (paid or failed).
    bool Act() {
        if (Korvane_UI::UITutorial::IsShowing()) {
            CloseTutorial();
            return true;
        }
        if (Korvane_UI::UIPopUp::IsOn()) {
            // A question before the launch: confirmed.
            Korvane_UI::UIPopUp& popUp = *Korvane_UI::UIPopUp::instance;
            walker.steps.push_back("pop-up: " + popUp.labelMsg->GetText());
            Click(Shown(popUp.buttonConfirm) ? popUp.buttonConfirm : popUp.buttonContinue);
            return true;
        }
        if (Korvane_UI::UICutscene::IsShowing()) {
            walker.CloseCutscene();
            return true;
        }
        if (Korvane_UI::UIContractSummary::IsShowing()) {
            const auto& s = *Korvane_UI::UIContractSummary::instance;
            paidBase = s.base;
            paidExtra = s.extra;
            const std::int32_t credits = RscControl::GetCredits();
            RunFor(0.5f, 0.02f);
            Click(s.buttonContinue);
            EXPECT_EQ(RscControl::GetCredits(), credits) << "paid as the summary opened";
            return false;
        }
        if (Korvane_UI::UIEncounter::IsShowing() && walker.Node()) {
            Dialogue();
            return true;
        }
        if (MainControl::IsInBattle()) {
            Battle();
            return true;
        }
        if (testing::BattleReportReader::Read(false)) return true;
        MainControl::enableRandEnc = false;  // only the contract's own pages
        if (QuestManager::questCompleted) {
            // Over: the payout comes after the banner, a failure shows the banner alone.
            if (++overSteps > 60) {
                failed = true;
                return false;
            }
            return true;
        }
        if (Korvane_UI::UIHUB::instance && Korvane_UI::UIHUB::instance->canvasGroup->Interactable())
            Korvane_UI::UIHUB::Hide();
        const auto marked = Targets();
        if (marked.empty()) {
            // The completion wait, or the caches on their way to the depot.
            if (TimeControl::IsPaused()) TimeControl::ResumeGame();
            // The survey tests at an ordinary encounter's end: with every point scanned and
            // the last one's encounter closed into a battle, the company looks at a location.
            if (GetParam().idx == Quest_POISweep::ID && ++idleSteps > 30) {
                idleSteps = 0;
                SMLocation* loc = SMControl::GetLocation(0);
                SMControl::instance->currentSMObject = loc;
                if (loc) loc->Investigate();
            }
            return true;
        }
        // The flight there (the clock runs, so whatever is timed comes up on the way), then,
        // in a new phase, a save and a load before the place is reached.
        if (!flown) {
            Fly(2.5f);
            return true;
        }
        const Phase phase{QuestManager::GetQuestProgressCached1(),
                          QuestManager::GetQuestProgressCached2(), MarkerIds()};
        if (!savedPhases.count(phase)) {
            savedPhases.insert(phase);
            SaveAndLoad();
            // The fresh program's window input, as the game's own start installs it.
            EXPECT_TRUE(PushedInput::Install());
            UITutorialOff();
            subscribed = false;
            return true;
        }
        flown = false;
        place = marked[0].key;
        ++visits;
        if (marked[0].investigate) {
            SMControl::instance->currentSMObject = marked[0].obj;
            marked[0].obj->Investigate();
        } else {
            EXPECT_TRUE(Visit(*marked[0].obj));
        }
        return true;
    }

    // Where to go next: marked locations, then marked floating objects on the map, and for the
    // survey its points of interest.
    static std::vector<Target> Targets() {
        std::vector<Target> out;
        for (SMLocation* loc : Marked()) out.push_back({loc, loc->ID, false});
        const auto floating = [&out](const SMControl::FloatingList& list, std::int32_t base) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                SMFloatingObject* obj = list[i].Get();
                if (obj && obj->IsActive() && obj->HasQuest())
                    out.push_back({obj, base + static_cast<std::int32_t>(i), false});
            }
        };
        floating(SMControl::GetCivilianList(), 1000);
        floating(SMControl::GetHostileList(), 2000);
        if (Quest_POISweep::IsActive())
            for (const auto& poi : SMControl::GetPoiList())
                if (poi) out.push_back({poi.Get(), 3000, true});
        return out;
    }

    // Game hours of running clock on the way; anything that comes up stops the flight.
    void Fly(float hours) {
        place = -2;  // a battle on the way is met at no place
        const std::int32_t until =
            TimeControl::GetTotalMin() + static_cast<std::int32_t>(hours * 60);
        for (int frame = 0; frame < 20000 && TimeControl::GetTotalMin() < until; ++frame) {
            if (Korvane_UI::UIEncounter::IsShowing() || MainControl::IsInBattle()) return;
            if (TimeControl::IsPaused()) TimeControl::ResumeGame();
            Step(0.02f);
        }
        flown = true;
    }

    void Dialogue() {
        const auto node = walker.Node();
        if (walker.Unread() || !node->DoneDisplay()) {
            walker.ReadPage();
            return;
        }
        const auto labels = walker.Labels();
        if (labels.empty()) {
            walker.Continue();
            return;
        }
        const auto pick =
            std::find_first_of(kPreferred.begin(), kPreferred.end(), labels.begin(), labels.end());
        if (pick == kPreferred.end() && !node->isQuest && GetParam().idx == Quest_POISweep::ID) {
            // A point of interest's own encounter: its first answer.
            walker.Pick(labels[0]);
            return;
        }
        ASSERT_NE(pick, kPreferred.end()) << "no answer among " << labels[0];
        walker.Pick(*pick);
    }

    // Launched from the hangar; played for a turn by the automatic battle player; then the
    // result this run arranges.
    void Battle() {
        if (!MainControl::IsBattleStarted()) {
            if (HUBHangerView::IsShowing() && Korvane_UI::UIHUBHanger::instance &&
                Shown(Korvane_UI::UIHUBHanger::instance->buttonLaunch) && !launching) {
                launching = true;
                Click(Korvane_UI::UIHUBHanger::instance->buttonLaunch);
            }
            return;
        }
        if (launching) {
            launching = false;
            driver.emplace(7u + static_cast<std::uint32_t>(battles.size()));
            ended = false;
            battles.push_back(place);
            if (!subscribed) {
                subscribed = true;
                Dravik::onNewTurnE.Add([this](bool) {
                    if (driver) driver->NewTurn();
                });
            }
        }
        // The report after the arranged end, read to its last page.
        if (testing::BattleReportReader::Read(false)) return;
        if (ended || GameControl::GetGamePhase() != _GamePhase::Play) return;
        if (driver->orders.endTurns < 1) {
            driver->Act();
            return;
        }
        ended = true;
        const bool lose =
            GetParam().loseFirst && std::count(battles.begin(), battles.end(), battles.back()) == 1;
        results.push_back(!lose);
        GameControl::GameOver(!lose);
    }

    using Phase = std::tuple<std::int32_t, std::int32_t, std::vector<std::int32_t>>;
    std::set<Phase> savedPhases;
    std::optional<testing::BattleDriver> driver;
    std::vector<std::int32_t> battles;  // where each battle was met (-2: on the way)
    std::vector<bool> results;
    std::int32_t place = -1;
    bool flown = false, launching = false, ended = false, subscribed = false, failed = false;
    int overSteps = 0, visits = 0, idleSteps = 0;
    std::int32_t paidBase = -1, paidExtra = -1;
};

TEST_P(ContractPlayedThroughTest, FromTheBoardsAcceptToThePayout) {
    const Case& c = GetParam();
    QuestManager::playerSide = c.side;
    TakeFromTheBoard(c.idx);
    if (HasFatalFailure()) return;
    bool going = true;
    for (int step = 0; step < 4000 && going && !HasFatalFailure(); ++step) {
        going = Act();
        RunFor(0.1f, 0.02f);
    }
    std::string walk;
    for (const auto& s : walker.steps) walk += s.substr(0, 100) + "\n";
    SCOPED_TRACE(walk);
    ASSERT_FALSE(going) << "the contract did not end; in battle " << MainControl::IsInBattle()
                        << ", battles " << battles.size();
    EXPECT_EQ(QuestManager::completedQuest.back(), c.idx);
    if (c.fights) {
        EXPECT_GE(static_cast<int>(battles.size()), 1) << "a battle was played";
    }
    EXPECT_GE(static_cast<int>(savedPhases.size()), 1) << "saved and loaded";
    EXPECT_EQ(failed, !c.paid);
    if (c.paid) {
        EXPECT_EQ(paidBase, c.base);
        if (c.extraOr >= 0) {
            EXPECT_THAT(paidExtra, ::testing::AnyOf(c.extra, c.extraOr));
        } else {
            EXPECT_EQ(paidExtra, c.extra);
        }
    }
    if (c.loseFirst) {
        EXPECT_NE(std::find(results.begin(), results.end(), false), results.end());
    } else {
        EXPECT_EQ(std::find(results.begin(), results.end(), false), results.end());
    }
    EXPECT_TRUE(QuestManager::enableJump || failed) << "the next contract can be taken";
}

INSTANTIATE_TEST_SUITE_P(
    Seven, ContractPlayedThroughTest,
    ::testing::Values(
        Case{"SearchNDestroyWon", Quest_SearchNDestroy::ID, false, true, 220, 80},
        Case{"SearchNDestroyLost", Quest_SearchNDestroy::ID, true, true, 220, 0},
        Case{"OutbreakWon", Quest_ReclaimFacility::ID, false, true, 145, 100},
        Case{"OutbreakLost", Quest_ReclaimFacility::ID, true, true, 145, 100},
        Case{"KidnappedCEOWon", Quest_KidnappedCEO::ID, false, true, 200, 0},
        Case{"KidnappedCEOLost", Quest_KidnappedCEO::ID, true, true, 200, 0},
        Case{"WeaponRecoveryWon", Quest_WeaponRecovery::ID, false, true, 180, 50},
        Case{"WeaponRecoveryLost", Quest_WeaponRecovery::ID, true, false, 0, 0},
        Case{"BountyHuntingWon", Quest_BountyHunting::ID, false, true, 220, 0},
        Case{"BountyHuntingLost", Quest_BountyHunting::ID, true, false, 0, 0},
        Case{"PrisonBreakWon", Quest_PrisonBreak::ID, false, true, 190, 120},
        Case{"PrisonBreakLost", Quest_PrisonBreak::ID, true, true, 190, 0},
        Case{"SupplyRaidWon", Quest_RaidingFederation::ID, false, true, 250, 0},
        Case{"SupplyRaidLost", Quest_RaidingFederation::ID, true, true, 250, 0},
        Case{"SurveyDelivered", Quest_POISweep::ID, false, true, 220, 0, -1, -1, false},
        Case{"MightIsRightWon", Quest_MightIsRight::ID, false, true, 230, 0},
        Case{"MightIsRightLost", Quest_MightIsRight::ID, true, true, 230, 0},
        Case{"PirateHuntWon", Quest_PirateHunt::ID, false, true, 280, 0},
        Case{"PirateHuntLost", Quest_PirateHunt::ID, true, true, 280, 0},
        Case{"DeserterHuntWon", Quest_DeserterHunt::ID, false, true, 300, 0, 1},
        Case{"DeserterHuntLost", Quest_DeserterHunt::ID, true, true, 300, 0, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Eight, ContractPlayedThroughTest,
    ::testing::Values(
        Case{"Nexus117Won", Quest_DefendAllianceColony::ID, false, true, 160, 70},
        Case{"Nexus117Lost", Quest_DefendAllianceColony::ID, true, false, 0, 0},
        Case{"CorporateHeistWon", Quest_CorporateHeist::ID, false, true, 180, 100},
        Case{"CorporateHeistLost", Quest_CorporateHeist::ID, true, true, 180, 0},
        Case{"PayBackWon", Quest_PayBack::ID, false, true, 200, 160},
        Case{"PayBackLost", Quest_PayBack::ID, true, true, 200, 80},
        Case{"DeadDropWon", Quest_CollectDeadDrop::ID, false, true, 150, 150, 1},
        Case{"DeadDropLost", Quest_CollectDeadDrop::ID, true, true, 150, 50, 1, 100},
        Case{"ExtractionWon", Quest_ExtractAgent::ID, false, true, 230, 100, 0},
        Case{"ExtractionLost", Quest_ExtractAgent::ID, true, true, 230, 50, 1},
        Case{"CounterReconWon", Quest_CounterRecon::ID, false, true, 280, 0, 1},
        Case{"CounterReconLost", Quest_CounterRecon::ID, true, true, 280, 0, 0},
        Case{"OperationFoxhoundWon", Quest_DestroyAllianceBase::ID, false, true, 250, 0},
        Case{"OperationFoxhoundLost", Quest_DestroyAllianceBase::ID, true, true, 250, 0, 0},
        Case{"MildInconvenienceWon", Quest_Assasination::ID, false, true, 270, 0},
        Case{"MildInconvenienceLost", Quest_Assasination::ID, true, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Korvane
