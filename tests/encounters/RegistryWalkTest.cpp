// Every location job, offer, mishap, sponsor offer and crew event of the registry, opened the
// way the director opens it over many company states and seeds, and played to its end through
// the encounter window: each shows a page, each page can be left, and the clock can run again.
#include "core/KVCrewManager.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "encounters/ENC_Job.h"
#include "encounters/EncManager.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIShop.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/ui/CanvasGroup.h"

#include "encounters/ContentFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Korvane {
namespace {

using M = KVUnitManager;

class RegistryWalkTest : public ContentTest {
protected:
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
            if (!walker.IsOpen() && MainControl::IsInBattle()) {
                LeaveBattle();
                walker.FeedBattleResult((pick + step) % 2);
            }
        }
        return !walker.IsOpen();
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
};

TEST_F(RegistryWalkTest, EveryEntryShowsAPageThatCanBeLeftAndTheClockRunsAgain) {
    std::vector<int> ids;
    for (int i = 0; i < ENC_Job::jobCount; ++i) ids.push_back(i);
    for (int i = 30; i <= 36; ++i) ids.push_back(i);
    for (int i = 58; i <= 69; ++i) ids.push_back(i);
    // The point-of-interest finds, the wanted party, the refugees, the wreckage, the restricted
    // area and the black market.
    for (const int id : {48, 49, 50, 51, 52, 53, 54, 55, 57}) ids.push_back(id);
    const std::vector<State> states = {
        {0, 0, 0, 0, 0, 0},      {4, 1, 60, 21, 13, 0},       {4, 3, 1000, 100, 50, 1},
        {10, 10, 49, 20, 12, 2}, {12, 12, 1000, 500, 100, 3}, {15, 12, 5000, 30, 30, 5},
    };
    // The new campaign's briefing comes up once the sector is built; it is put away first.
    if (RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 3.0f, 0.02f))
        Korvane_UI::UIEncounter::Hide();
    RunFor(0.3f, 0.02f);
    std::vector<int> opened(70, 0);
    for (std::size_t s = 0; s < states.size(); ++s) {
        for (int seed = 0; seed < 3; ++seed) {
            for (const int id : ids) {
                SCOPED_TRACE("id " + std::to_string(id) + ", state " + std::to_string(s) +
                             ", seed " + std::to_string(seed));
                Company(states[s]);
                engine::Random::InitState(1000 * static_cast<int>(s) + 31 * seed + id);
                if (!Enc(id).CheckAvailability()) continue;
                ++opened[static_cast<std::size_t>(id)];
                walker.steps.clear();
                EncManager::OnNormalEncounter(id);
                EXPECT_TRUE(TimeControl::IsPaused());
                ASSERT_TRUE(
                    RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 2.0f, 0.02f))
                    << "no page shows";
                const bool ended = Walk(seed);
                EXPECT_TRUE(ended) << ::testing::PrintToString(walker.steps);
                if (!ended) walker.PutAway();
                RunFor(0.3f, 0.02f);
                LeaveShop();
                EXPECT_FALSE(walker.IsOpen());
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
            }
        }
    }
    for (const int id : ids) EXPECT_GT(opened[static_cast<std::size_t>(id)], 0) << "id " << id;
    EXPECT_GT(shopsLeft, 0) << "the black market's shop was opened and left";
}

}  // namespace
}  // namespace Korvane
