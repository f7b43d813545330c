#pragma once

// An automatic player for long headless campaigns. Once a frame it looks at what the campaign
// shows and acts on the models the way a player would: it reads encounter pages and takes a
// seeded pick among the enabled choices (through the dialogue walker), closes cutscenes and
// takes payouts, launches a requested battle from the hangar, plays a running one (if asked)
// with the automatic battle player to the end of the player's first turn and then ends it with
// a seeded result through the battle controller's game over, takes a contract when none runs and
// jumps to its sector, closes tutorial pages, buys supplies when they run low, sends the ship on
// when it stands idle and starts the clock again whenever something paused it. Its own generator
// makes the picks, so that the game's shared generator draws only what the game itself draws.

#include "core/HUBHangerView.h"
#include "core/KVShop.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMConnector.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMLocation.h"
#include "starmap/SMObject.h"
#include "ui/campaign/UIContractSummary.h"
#include "ui/campaign/UICutscene.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UITutorial.h"
#include "ui/hub/UIHUB.h"

#include "platform/Ref.h"
#include "platform/ui/CanvasGroup.h"

#include "support/DialogueWalker.h"
#include "support/FirstTurnBattle.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace Korvane::testing {

class CampaignPlayer {
public:
    // With playTurns, each battle's first player turn is played by the automatic battle player
    // before its result; without, the result comes as soon as the battle plays.
    explicit CampaignPlayer(std::uint32_t seed, bool playTurns = false)
        : rng_(seed), playTurns_(playTurns) {}

    // What the player has done, for the report.
    struct Counts : FirstTurnBattle::Counts {
        int battlesLaunched = 0;
        int choices = 0;
        int contracts = 0;
        int supplyBuys = 0;
        int trips = 0;
        int tutorialPages = 0;
    } counts;

    // One look at the campaign and at most one action.
    void Act() {
        if (Korvane_UI::UITutorial::IsShowing()) {
            // A tutorial page stops the map: its button, as the player presses it.
            ++counts.tutorialPages;
            Korvane_UI::UITutorial::instance->OnCloseButton();
            return;
        }
        if (Korvane_UI::UICutscene::IsShowing()) {
            walker_.CloseCutscene();
            return;
        }
        if (Korvane_UI::UIContractSummary::IsShowing()) {
            walker_.TakePayout();
            return;
        }
        if (Korvane_UI::UIEncounter::IsShowing()) {
            Dialogue();
            return;
        }
        if (MainControl::IsGameOver()) return;
        if (MainControl::IsInBattle()) {
            Battle();
            return;
        }
        battle_.Left();
        if (Korvane_UI::UIEncounter::GetNode()) return;  // a page waiting for its cue
        if (Korvane_UI::UIHUB::instance && Korvane_UI::UIHUB::instance->canvasGroup->Interactable())
            Korvane_UI::UIHUB::Hide();
        if (BuySupplies()) return;
        if (TakeContract()) return;
        Travel();
        if (TimeControl::IsPaused()) TimeControl::ResumeGame();
    }

    // Forgets the objects of the program that is gone (a reload or the next campaign).
    void NewProgram() {
        battle_.Forget();
        lastTarget_ = nullptr;
    }

    // An active object carrying a shown quest marker (the whole-campaign player goes by it
    // too).
    static SMObject* QuestTarget() {
        for (const auto& loc : SMControl::GetLocationList())
            if (SMLocation* l = loc.Get(); l && l->HasQuest() && !l->hideQuest) return l;
        for (const auto* list : {&SMControl::GetPoiList(), &SMControl::GetCivilianList(),
                                 &SMControl::GetHostileList(), &SMControl::GetDistressList()})
            for (const auto& o : *list)
                if (SMFloatingObject* f = o.Get(); f && f->IsActive() && f->HasQuest() &&
                                                   !f->hideQuest &&
                                                   f->GetObject().Layer() == SMControl::kLayerShown)
                    return f;
        return nullptr;
    }

private:
    // Pages first, then a seeded pick among the enabled choices, or continue.
    void Dialogue() {
        if (walker_.PlaySeeded([this](std::size_t n) { return Draw(n); })) ++counts.choices;
    }

    // A requested battle is launched from the hangar; a running one ends once it plays.
    void Battle() {
        if (!MainControl::IsBattleStarted()) {
            if (HUBHangerView::IsShowing() && !launching_) {
                launching_ = true;
                ++counts.battlesLaunched;
                MainControl::LaunchBattle(false);
            }
            return;
        }
        battle_.Frame(launching_, playTurns_, rng_, counts);
        launching_ = false;
    }

    // Below half a day of upkeep: the lot of the station's shop where the ship stands, else
    // what the credits pay for at the restock price.
    bool BuySupplies() {
        if (static_cast<float>(RscControl::GetSupplies()) >= RscControl::GetLowSupplyTH() + 2.0f)
            return false;
        if (SMLocation* here = SMControl::GetCurrentLocation())
            if (const auto shop = here->GetShop(); shop && shop->supplies > 0) {
                const std::int32_t cost = shop->supplies * RscControl::supplyValue;
                if (RscControl::SpendRsc(cost, 0, false)) {
                    RscControl::GainSupplies(shop->supplies);
                    shop->supplies = 0;
                    ++counts.supplyBuys;
                    return true;
                }
            }
        const std::int32_t n = std::min(RscControl::GetCredits() / RscControl::supplyValue, 20);
        if (n < 1 || !RscControl::SpendRsc(n * RscControl::supplyValue, 0, false)) return false;
        RscControl::GainSupplies(n);
        ++counts.supplyBuys;
        return true;
    }

    // With the active quest over and a contract on offer: a seeded offer, supplies for the
    // voyage, and the jump into the contract's sector.
    bool TakeContract() {
        if (!QuestManager::enableJump || QuestManager::availableQuest.empty()) return false;
        const std::int32_t idx =
            QuestManager::availableQuest[Draw(QuestManager::availableQuest.size())];
        MainControl::startNewGame = false;
        QuestManager::StartNewQuest(idx);
        const std::int32_t buy =
            std::min(RscControl::GetCredits() / RscControl::supplyValue / 2, 27);
        if (buy > 0) {
            RscControl::GainSupplies(buy);
            RscControl::SpendCredits(buy * RscControl::supplyValue);
        }
        SMControl::GenerateMap(1.0f);
        lastTarget_ = nullptr;
        ++counts.contracts;
        return true;
    }

    // At its destination the ship takes what the object offers (quest, job, a first look);
    // then it is sent on: to a quest marker when one shows, else to a seeded location.
    void Travel() {
        SMControl* map = SMControl::GetInstance();
        if (!map || !map->reached || SMControl::GetLocationCount() == 0) return;
        if (SMObject* here = SMControl::GetCurrentSMObject(); here && here == lastTarget_.Get()) {
            lastTarget_ = nullptr;
            if (here->HasQuest() && here->LaunchQuest()) return;
            if (here->HasJob() && here->LaunchJob()) return;
            if (!here->investigated) {
                here->Investigate();
                return;
            }
        }
        SMObject* target = QuestTarget();
        if (!target || Draw(3) == 0) target = NearestJob();
        if (!target || Draw(4) == 0)
            target = SMControl::GetLocation(static_cast<std::int32_t>(
                Draw(static_cast<std::size_t>(SMControl::GetLocationCount()))));
        if (target && target == SMControl::GetCurrentSMObject()) {
            // Already there: the quest is taken up where the ship stands, else the ship goes
            // on to a seeded location rather than wait where nothing comes.
            if (target->HasQuest() && target->LaunchQuest()) return;
            target = SMControl::GetLocation(static_cast<std::int32_t>(
                Draw(static_cast<std::size_t>(SMControl::GetLocationCount()))));
        }
        if (!target || target == SMControl::GetCurrentSMObject()) return;
        engine::Transform* t = &target->GetTransform();
        map->destT = t;
        SMConnector::SetDestination(t);
        SMControl::SetupDestSaveInfo(target->GetObject().Layer(), t);
        map->reached = false;
        lastTarget_ = target;
        ++counts.trips;
    }

    // The nearest location offering a job, or none.
    static SMObject* NearestJob() {
        const engine::Transform* ship = SMControl::GetPlayerT();
        SMObject* best = nullptr;
        float bestD = 0.0f;
        for (const auto& loc : SMControl::GetLocationList()) {
            SMLocation* l = loc.Get();
            if (!l || !l->HasJob() || !ship) continue;
            const glm::vec3 d = l->GetPos() - ship->Position();
            const float dd = glm::dot(d, d);
            if (!best || dd < bestD) best = l, bestD = dd;
        }
        return best;
    }

    std::size_t Draw(std::size_t count) {
        return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(rng_);
    }

    std::mt19937 rng_;
    DialogueWalker walker_{[](float) {}};
    bool playTurns_ = false;
    bool launching_ = false;
    FirstTurnBattle battle_;
    engine::Ref<SMObject> lastTarget_;
};

}  // namespace Korvane::testing
