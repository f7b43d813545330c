// Every location job, offer, mishap, sponsor offer and crew event of the registry, every pirate
// contact and closing line, the point-of-interest encounters and the abandoned base, opened the way
// the director opens it over many company and star-map states and seeds, and played to its end
// through the encounter window, its battles through the real hand-off to the battle and back: each
// shows a page, each page can be left, and the clock can run again. And no entry of the registry
// that a pool or the star map can open lacks a first page.
#include "core/KVCrewManager.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "encounters/ENC_Civillian.h"
#include "encounters/ENC_Hostile_Attacked.h"
#include "encounters/ENC_Hostile_Counter.h"
#include "encounters/ENC_Hostile_Engaged.h"
#include "encounters/ENC_Hostile_Investigate.h"
#include "encounters/ENC_Hunted.h"
#include "encounters/ENC_Job.h"
#include "encounters/ENC_Location.h"
#include "encounters/ENC_POI.h"
#include "encounters/ENC_POI_AbandonedBase.h"
#include "encounters/ENC_POI_BlackMarket.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMGenerator.h"
#include "starmap/SMLocation.h"
#include "tactics/battle/GameControl.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIShop.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/ui/CanvasGroup.h"

#include "encounters/ContentFixture.h"
#include "support/BattleReportReader.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Korvane {
namespace {

using M = KVUnitManager;

class RegistryWalkTest : public ContentTest {
protected:
    // A battle that ends at its first turn is stepped in longer frames.
    static constexpr float kBattleFrame = 0.05f;

    struct State {
        int crew, mechs, credits, parts, supplies, completed;
    };

    static void Company(const State& s) {
        CrewOf(s.crew);
        for (int slot = 0; slot < M::playerUnitLimit; ++slot)
            if (M::GetPlayerUnit(slot)) M::RemoveUnit(slot);
        for (int i = 0; i < s.mechs; ++i) M::GainNewUnit(14);
        RscControl::ResetValue(s.credits, s.parts, s.supplies);
        QuestManager::completedQuest.assign(static_cast<std::size_t>(s.completed), 0);
        // Long after a late hire, so the crew offers can come.
        KVCrewManager::instance->lastAddCrewTime = 12000;
        TimeControl::SetTotalMin(20000);
    }

    // What the star map holds for a pirate contact or a convoy under attack, in one of three
    // kinds by seed: the ship at the fleet or engagement, the ship at a settlement with the
    // fleet only named by the director's index, or no fleet and no engagement at all.
    void Map(int id, int seed) {
        SMControl* map = SMControl::GetInstance();
        SMGenerator* gen = SMGenerator::instance.Get();
        if (!map || !gen) return;
        map->currentSMObject = SMControl::GetLocation(0);
        SMControl::hunterFac = seed % 3;
        if (id != ENC_Hostile_Investigate::ID && id != ENC_Hostile_Counter::ID &&
            id != ENC_Hostile_Engaged::ID)
            return;
        engine::Transform* parent = SMControl::GetFloatingObjectParent();
        SMControl::SetHostileList({});
        SMControl::SetDistressList({});
        EncManager::currentHostileSMObjIdx = -1;
        const int kind = seed % 3;
        if (kind == 2) return;
        const glm::vec3 at = SMControl::GetLocation(0)->GetPos() + glm::vec3(1.0f, 0.0f, 0.0f);
        SMFloatingObject* fleet = gen->SpawnHostile(at, parent, false);
        fleet->fac = 4 + seed;
        fleet->hostileToPlayer = false;
        SMControl::SetHostileList({fleet});
        ENC_Hostile_Counter::fac = fleet->fac;
        EncManager::currentHostileSMObjIdx = 0;
        SMObject* here = fleet;
        if (id == ENC_Hostile_Engaged::ID) {
            SMFloatingObject* convoy = gen->SpawnCivilian(at, parent, false);
            fleet->EngageCivObj(convoy);
            here = SMControl::GetDistressList().back().Get();
        }
        if (kind == 0) {
            map->currentSMObject = here;
            SMControl::GetPlayerT()->SetPosition(here->GetPos());
        }
    }

    // A battle asked for and not yet handed back: its continuation ids are set until the
    // battle's end hands one to the encounter.
    static bool BattlePending() {
        return MainControl::GetBattleCallbackID_W() >= 0 ||
               MainControl::GetBattleCallbackID_L() >= 0;
    }

    // The battle a page asked for, played as the automatic player plays one: launched from the
    // hangar, ended with the given result through the battle controller's game over once it
    // plays, and its report read through its own buttons. False when it never started or never
    // ended.
    bool PlayBattle(bool won) {
        walker.steps.push_back(won ? "battle: won" : "battle: lost");
        ++battlesPlayed;
        MainControl::LaunchBattle(false);
        if (!RunUntil(
                [] {
                    return MainControl::IsBattleStarted() &&
                           GameControl::GetGamePhase() == _GamePhase::Play;
                },
                30.0f, kBattleFrame))
            return false;
        GameControl::GameOver(won);
        return RunUntil(
            [] {
                testing::BattleReportReader::Read(false);
                return !MainControl::IsInBattle();
            },
            30.0f, kBattleFrame);
    }

    // After a page closed on a battle: the battle is played, or without a mech to deploy the
    // lost-battle page comes after its cue; once the battle is handed back, the encounter's
    // result page comes after its cue, or nothing. A lost battle costs up to four supplies and
    // ends a campaign left with none, so the company is given what it takes to go on.
    bool AfterBattle(bool won) {
        RunUntil(
            [this] { return walker.IsOpen() || MainControl::IsInBattle() || !BattlePending(); },
            3.0f, 0.02f);
        if (RscControl::GetSupplies() < 5) RscControl::GainSupplies(5 - RscControl::GetSupplies());
        if (MainControl::IsInBattle() && !PlayBattle(won)) return false;
        if (walker.IsOpen()) return true;
        if (!RunUntil([this] { return walker.IsOpen() || !BattlePending(); }, 5.0f, 0.02f))
            return false;
        RunUntil([this] { return walker.IsOpen(); }, 0.7f, 0.02f);
        return true;
    }

    // Plays the open encounter to its end; `pick` chooses among the enabled choices and the
    // battle's outcome. False when the walk went wrong.
    bool Walk(int pick) {
        for (int step = 0; step < 12; ++step) {
            if (!walker.IsOpen()) return true;
            const auto pages = walker.ReadPages();
            for (const auto& page : pages)
                if (page.empty()) ADD_FAILURE() << "an empty page";
            const auto choices = walker.Choices();
            if (choices.empty()) {
                walker.Continue();
            } else {
                std::vector<std::string> enabled;
                for (const auto& c : choices)
                    if (c.enabled) enabled.push_back(c.label);
                if (enabled.empty()) {
                    ADD_FAILURE() << "a page that cannot be left";
                    return false;
                }
                walker.Pick(enabled[static_cast<std::size_t>(pick + step) % enabled.size()]);
            }
            if (walker.IsOpen() || !(MainControl::IsInBattle() || BattlePending())) continue;
            if (!AfterBattle((pick + step) % 2 == 0)) {
                ADD_FAILURE() << "the battle did not play to its end";
                return false;
            }
        }
        return !walker.IsOpen();
    }

    // The briefing of the new campaign, which comes up once the sector is built, is put away.
    void PutBriefingAway() {
        if (RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 3.0f, 0.02f))
            Korvane_UI::UIEncounter::Hide();
        RunFor(0.3f, 0.02f);
    }

    // A shop screen an encounter left open (the black market's) is left by its back button,
    // back to the hub.
    void LeaveShop() {
        Korvane_UI::UIShop* shop = Korvane_UI::UIShop::instance.Get();
        if (!shop || !shop->thisObj || !shop->thisObj->ActiveSelf() ||
            !shop->canvasGroup->Interactable())
            return;
        walker.steps.push_back("leave the shop");
        ++shopsLeft;
        shop->OnBackButton(nullptr, 0);
        RunFor(0.3f, 0.02f);
        EXPECT_FALSE(shop->canvasGroup->Interactable());
        EXPECT_TRUE(Korvane_UI::UIHUB::instance->canvasGroup->Interactable()) << "the hub shows";
    }
    int shopsLeft = 0;

    int battlesPlayed = 0;
    const std::vector<State> states = {
        {0, 0, 0, 0, 0, 0},      {4, 1, 60, 21, 13, 0},       {4, 3, 1000, 100, 50, 1},
        {10, 10, 49, 20, 12, 2}, {12, 12, 1000, 500, 100, 3}, {15, 12, 5000, 30, 30, 5},
    };
};

// The entries walked: the location jobs, the fallback lines, the pirate contacts, the offers
// and mishaps, the point-of-interest finds, the wanted party, the refugees, the wreckage, the
// restricted area, the abandoned base, the black market, and the sponsor and crew events. One
// case each, so that the walks run side by side.
std::vector<int> WalkedIds() {
    std::vector<int> ids;
    for (int i = 0; i < ENC_Job::jobCount; ++i) ids.push_back(i);
    for (const int id : {15, 16, 18, 19, 20, 22}) ids.push_back(id);
    for (int i = 30; i <= 36; ++i) ids.push_back(i);
    for (int i = 48; i <= 69; ++i) ids.push_back(i);
    return ids;
}

class RegistryEntryWalkTest : public RegistryWalkTest, public ::testing::WithParamInterface<int> {};

TEST_P(RegistryEntryWalkTest, ShowsAPageThatCanBeLeftAndTheClockRunsAgain) {
    const int id = GetParam();
    PutBriefingAway();
    const bool randEnc = MainControl::enableRandEnc;
    int opened = 0;
    for (std::size_t s = 0; s < states.size(); ++s) {
        for (int seed = 0; seed < 3; ++seed) {
            SCOPED_TRACE("state " + std::to_string(s) + ", seed " + std::to_string(seed));
            Company(states[s]);
            Map(id, seed);
            engine::Random::InitState(1000 * static_cast<int>(s) + 31 * seed + id);
            if (!Enc(id).CheckAvailability()) continue;
            ++opened;
            walker.steps.clear();
            EncManager::OnNormalEncounter(id);
            EXPECT_TRUE(TimeControl::IsPaused());
            ASSERT_TRUE(RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 2.0f, 0.02f))
                << "no page shows";
            const bool ended = Walk(seed);
            EXPECT_TRUE(ended) << ::testing::PrintToString(walker.steps);
            if (!ended) walker.PutAway();
            RunFor(0.3f, 0.02f);
            LeaveShop();
            EXPECT_FALSE(walker.IsOpen());
            EXPECT_FALSE(MainControl::IsInBattle());
            ASSERT_FALSE(MainControl::IsGameOver());
            // Nothing holds the clock any more.
            TimeControl::ResumeGame();
            const int before = TimeControl::GetTotalMin();
            RunFor(1.0f, 0.02f);
            EXPECT_GT(TimeControl::GetTotalMin(), before) << "the clock runs again";
            // An hourly encounter the running clock brought is put away after its cue.
            TimeControl::PauseGame();
            RunFor(0.6f, 0.02f);
            if (walker.IsOpen()) walker.PutAway();
            RunFor(0.3f, 0.02f);
            // A battle's end holds the hourly encounters back for two game hours.
            MainControl::enableRandEnc = randEnc;
        }
    }
    EXPECT_GT(opened, 0) << "never offered";
    // The pirate contacts and the sentries are fought in the battle itself.
    if (id == ENC_Hunted::ID || id == ENC_Hostile_Investigate::ID ||
        id == ENC_Hostile_Counter::ID || id == ENC_Hostile_Engaged::ID ||
        id == ENC_POI_AbandonedBase::ID) {
        EXPECT_GT(battlesPlayed, 0) << "no battle was played";
    }
    // The black market's shop is opened and left.
    if (id == ENC_POI_BlackMarket::ID) {
        EXPECT_GT(shopsLeft, 0) << "the shop was never left";
    }
}

INSTANTIATE_TEST_SUITE_P(Registry, RegistryEntryWalkTest, ::testing::ValuesIn(WalkedIds()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Entry" + std::to_string(info.param);
                         });

TEST_F(RegistryWalkTest, NoEntryThatAPoolOrTheStarMapCanOpenLacksAFirstPage) {
    ASSERT_EQ(EncManager::encList.size(), 71u);
    // What the star map opens without a pool: the closing lines, the convoy, the pirate
    // contacts and the convoy under attack.
    std::set<int> openable = {ENC_POI::ID,
                              ENC_Location::ID,
                              ENC_Civillian::ID,
                              ENC_Hunted::ID,
                              ENC_Hostile_Investigate::ID,
                              ENC_Hostile_Counter::ID,
                              ENC_Hostile_Attacked::ID,
                              ENC_Hostile_Engaged::ID};
    for (const auto* pool :
         {&EncManager::randEncIDList, &EncManager::jobEncIDList, &EncManager::locEncIDList,
          &EncManager::poiEncIDList, &EncManager::civEncIDList, &EncManager::hosEncIDList,
          &EncManager::distressEncIDList})
        openable.insert(pool->begin(), pool->end());
    // The walk above takes its ids as numbers; they are the classes' own.
    const std::vector<int> walked = WalkedIds();
    for (const int id : {ENC_POI::ID, ENC_Location::ID, ENC_Hunted::ID, ENC_Hostile_Investigate::ID,
                         ENC_Hostile_Counter::ID, ENC_Hostile_Engaged::ID,
                         ENC_POI_AbandonedBase::ID, ENC_POI_BlackMarket::ID})
        EXPECT_NE(std::find(walked.begin(), walked.end(), id), walked.end()) << "id " << id;
    // The test reward is the one entry nothing opens.
    EXPECT_EQ(openable.size(), 70u);
    EXPECT_FALSE(openable.count(70));

    PutBriefingAway();
    std::vector<int> available(71, 0);
    for (std::size_t s = 0; s < states.size(); ++s) {
        for (int seed = 0; seed < 3; ++seed) {
            for (const int id : openable) {
                SCOPED_TRACE("id " + std::to_string(id) + ", state " + std::to_string(s) +
                             ", seed " + std::to_string(seed));
                Company(states[s]);
                Map(id, seed);
                engine::Random::InitState(1000 * static_cast<int>(s) + 31 * seed + id);
                if (!Enc(id).CheckAvailability()) continue;
                ++available[static_cast<std::size_t>(id)];
                const int unwritten = CountLog(engine::LogLevel::Info, "should have been override");
                const std::shared_ptr<ENode> node = Enc(id).GetFirstNode("1");
                const bool paged =
                    node && !node->mainText.empty() && !node->mainText[0].empty() &&
                    CountLog(engine::LogLevel::Info, "should have been override") == unwritten;
                EXPECT_TRUE(paged) << "entry " << id << " has no first page";
                MainControl::ClearInBattle();
            }
        }
    }
    for (const int id : openable)
        EXPECT_GT(available[static_cast<std::size_t>(id)], 0) << "entry " << id << " never offered";
}

}  // namespace
}  // namespace Korvane
