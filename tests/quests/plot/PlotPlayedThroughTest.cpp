// The whole plot line played in the real game scene, headless, once for each row of the ending
// table: a new campaign, the opening quest, the contracts between the plot steps (completed as
// arranged), the faction invitation answered, the stolen warheads, the covert reconnaissance,
// Westman's revelation, the final quest with Westman's warning, and the showdown to its ending,
// with a save and a load between every two steps. Each plot step is taken on the contract board
// with the pointer on the real event queue; every page is read and answered through the
// dialogue walker, every battle's result is arranged, and each run ends on the credits and then
// on the main menu, left with a key pressed on the real event queue.
#include "assets/FrontEndAssets.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "quests/contracts/Quest_ReclaimFacility.h"
#include "quests/framework/QuestManager.h"
#include "quests/plot/Quest_Plot_Final.h"
#include "quests/plot/Quest_Plot_FollowUp.h"
#include "quests/plot/Quest_Plot_Intro.h"
#include "quests/plot/Quest_Plot_Warheads.h"
#include "quests/plot/Quest_Plot_Warheads_Syn.h"
#include "save/SaveLoad.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"
#include "ui/campaign/UIContract.h"
#include "ui/campaign/UIContractSummary.h"
#include "ui/campaign/UICutscene.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UIEndCredit.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/campaign/UITutorial.h"
#include "ui/frontend/UILoadingScreen.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIRestock.h"

#include "platform/Object.h"
#include "platform/World.h"
#include "platform/ui/CanvasGroup.h"

#include "quests/plot/PlotFixture.h"
#include "support/PushedInput.h"
#include "support/ScreenPoint.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Korvane {
namespace {

using testing::PushedInput;

struct Row {
    const char* name;
    std::int32_t side;  // the side the invitation is answered for: -1 declined
    const char* help;   // the choice at the showdown, none after a lost assault
    bool assaultWon, defenceWon;
    bool sideWithRidora;
    std::vector<std::string> cutscenes;  // of the ending
};

// The answers a player gives, by preference.
const std::vector<std::string> kAnswers = {
    // the opening quest
    "Thanks", "How's life?", "Consider it done!", "Help",
    // the warheads, either variant
    "We will recover the warhead", "Armageddon warhead?", "The Rose Ridora? Head of the syndicate?",
    "Go on...", "Where's the warhead then", "Got it", "Hand in the datapad", "Cooperate",
    // the follow-up
    "Very well", "Investigate further", "To battle station", "Explain the reason you are here",
    "Explain about the secured comm device",
    // the revelation
    "Starting a war?", "So what now?",
    // Westman's warning
    "Tell the truth", "Why's that?", "Assasinate Ridora?", "I'll consider it",
    // the compound
    "Attack", "State that you are here to take her in", "Accuse her of her scheme",
    "Demand her to surrender", "Kill her", "Defend Ridora"};

class PlotPlayedThroughTest : public PlotTest, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        PlotTest::SetUp();
        if (HasFatalFailure()) return;
        Korvane_UI::UITutorial::SetShowTutorial(false);
    }
    static bool CreditsUp() {
        const Korvane_UI::UIEndCredit* c = Korvane_UI::UIEndCredit::instance.Get();
        return c && c->thisObj->ActiveSelf() && c->canvasGroup->Interactable();
    }
    static bool Quiet() {
        return !Korvane_UI::UIEncounter::IsShowing() && !Korvane_UI::UICutscene::IsShowing() &&
               !Korvane_UI::UIContractSummary::IsShowing() && !MainControl::IsInBattle();
    }

    // The page on show read and answered: the row's choice at the showdown, the invitation by
    // the row's side, else the first preferred answer offered.
    void Answer() {
        walker.ReadPages();
        if (!walker.Node()) return;
        const std::string page = walker.Node()->mainText.empty() ? "" : walker.Node()->mainText[0];
        if (page.rfind("My contact has informed me", 0) == 0) warned = true;
        const auto labels = walker.Labels();
        if (labels.empty()) {
            walker.Continue();
            return;
        }
        std::string pick;
        const Row& row = GetParam();
        for (const std::string& l : labels) {
            if (l == "Yes" || l == "No") pick = row.side < 0 ? "No" : "Yes";
            if (l == row.help) pick = l;
            if (l.rfind("About The ", 0) == 0) pick = l;
        }
        if (pick.empty())
            for (const std::string& a : kAnswers)
                if (std::find(labels.begin(), labels.end(), a) != labels.end()) {
                    pick = a;
                    break;
                }
        if (pick.empty()) pick = labels[0];  // a page outside the plot: its first answer
        lastPick = pick;
        ASSERT_TRUE(walker.Pick(pick));
    }
    // The result this row arranges for the battle just started.
    std::int32_t Result() const {
        const Row& row = GetParam();
        if (lastPick == "Defend Ridora") return row.defenceWon ? 2 : 3;
        if (lastPick == "Attack" && QuestManager::GetQuestIndex() == Quest_Plot_Final::ID)
            return row.assaultWon ? 0 : 1;
        return 0;
    }
    // Plays on until done holds: pages answered, battles ended with their results, cutscenes
    // and payouts gone through, marked places visited, and the clock run in between.
    void PlayUntil(const std::function<bool()>& done, bool visit = true) {
        for (int step = 0; step < 3000 && !HasFatalFailure(); ++step) {
            if (done()) return;
            if (Korvane_UI::UICutscene::IsShowing()) {
                walker.PassSeconds(0.1f);  // noted as it shows
                walker.CloseCutscene();
            } else if (Korvane_UI::UIContractSummary::IsShowing()) {
                walker.TakePayout();
                ++payouts;
            } else if (MainControl::IsInBattle()) {
                LeaveBattle();
                walker.FeedBattleResult(Result());
            } else if (Korvane_UI::UIEncounter::IsShowing() && walker.Node()) {
                Answer();
            } else if (const auto marked = Marked(); visit && !marked.empty()) {
                Visit(*marked[0]);
            } else {
                MainControl::enableRandEnc = false;
                walker.PassHours(0.25f);
            }
        }
        ADD_FAILURE() << "the play did not get there";
    }
    // A plot step as the director offers it after the completions so far, taken on the board
    // with the pointer (its row, Accept, Confirm, the restock's Continue), then the jump to its
    // fresh sector and the briefing.
    void TakeOffer(std::int32_t idx) {
        EXPECT_THAT(QuestManager::availableQuest, ::testing::ElementsAre(idx))
            << "the board holds the step alone";
        ASSERT_TRUE(QuestManager::enableJump);
        ASSERT_TRUE(PushedInput::Install());
        TakeOnTheBoard(idx, "the step");
    }
    // Completes plot step idx through its pages and its payout.
    void PlayStep(std::int32_t idx) {
        const int before = payouts;
        TakeOffer(idx);
        PlayUntil([this, before] { return payouts > before && Quiet(); });
        ASSERT_EQ(QuestManager::completedQuest.back(), idx);
        Aftermath();
    }
    // Two and a half game hours of running clock after a payout, for what a completion starts
    // (the invitation, the revelation, the Alliance's contact).
    void Aftermath() {
        const std::int32_t until = TimeControl::GetTotalMin() + 150;
        PlayUntil([until] { return TimeControl::GetTotalMin() >= until && Quiet(); });
    }
    // A contract between the plot steps, completed as arranged; then whatever its completion
    // brings (the invitation, the revelation) answered.
    void ArrangedContract() {
        const int before = payouts;
        QuestManager::StartNewQuest(Quest_ReclaimFacility::ID);
        QuestManager::CompleteQuest(true);
        PlayUntil([this, before] { return payouts > before && Quiet(); });
        Aftermath();
    }
    void SaveLoad() {
        SaveAndLoad();
        MainControl::enableRandEnc = false;
        Korvane_UI::UITutorial::SetShowTutorial(false);
    }

    std::string Steps() const {
        std::string out;
        for (const auto& s : walker.steps) out += s.substr(0, 90) + "\n";
        return out;
    }
    int payouts = 0;
    std::string lastPick;
    bool warned = false;
};

TEST_P(PlotPlayedThroughTest, FromANewCampaignToTheEndingAndTheMainMenu) {
    const Row& row = GetParam();
    // The opening quest: its briefing is up as the campaign starts.
    PlayUntil([this] { return payouts == 1 && Quiet(); });
    ASSERT_EQ(QuestManager::completedQuest.back(), Quest_Plot_Intro::ID);
    Aftermath();
    SaveLoad();
    // Two contracts; the third brings the invitation of the side the row answers for.
    ArrangedContract();
    SaveLoad();
    QuestManager::federationContractCompleted = row.side == 0 ? 1 : 0;
    QuestManager::allianceContractCompleted = row.side == 1 ? 1 : 0;
    ArrangedContract();
    SaveLoad();
    ArrangedContract();
    ASSERT_EQ(QuestManager::GetJoinedFaction(), row.side) << "the invitation answered\n" << Steps();
    SaveLoad();
    // The stolen warheads for the company as it is now.
    PlayStep(row.side < 0 ? Quest_Plot_Warheads_Syn::ID : Quest_Plot_Warheads::ID);
    EXPECT_EQ(QuestManager::GetQuestStage(), 2);
    SaveLoad();
    ArrangedContract();
    SaveLoad();
    PlayStep(Quest_Plot_FollowUp::ID);
    EXPECT_EQ(QuestManager::GetQuestStage(), 3);
    SaveLoad();
    // The eighth completion brings Westman's revelation.
    ArrangedContract();
    EXPECT_TRUE(QuestManager::passRevelation);
    SaveLoad();
    // The final quest: the briefing, Westman's warning on the way, then the compound.
    TakeOffer(Quest_Plot_Final::ID);
    PlayUntil([this] { return warned && Quiet(); }, false);
    FrontEndAssets::RegisterScenes();
    walker.shown.clear();
    PlayUntil(CreditsUp);
    EXPECT_EQ(QuestManager::sideWithRidora, row.sideWithRidora);
    EXPECT_EQ(walker.shown, row.cutscenes);
    EXPECT_FALSE(SaveLoad::IsSaveExist(0)) << "the campaign is over";
    // The credits may be left after a moment, with any key, for the main menu.
    RunFor(2.6f, 0.02f);
    ASSERT_TRUE(PushedInput::Install());
    PushedInput::Key(SDLK_RETURN, true);
    Step(0.02f);
    PushedInput::Key(SDLK_RETURN, false);
    ASSERT_TRUE(RunUntil(
        [] {
            return engine::World::CurrentSceneName() == "Korvane_MenuScene" &&
                   !Korvane_UI::UILoadingScreen::IsActive();
        },
        30.0f, 0.02f))
        << "the main menu";
}

INSTANTIATE_TEST_SUITE_P(
    Endings, PlotPlayedThroughTest,
    ::testing::Values(
        Row{"AssaultLostWithTheFederation", 0, "", false, false, false, {"cutscene 8"}},
        Row{"WestmanHelpedWithoutASide",
            -1,
            "Help Westman",
            true,
            false,
            false,
            {"cutscene 5", "cutscene 6"}},
        Row{"RidoraDefendedWithTheAlliance",
            1,
            "Help Ridora",
            true,
            true,
            true,
            {"cutscene 7", "cutscene 5"}},
        Row{"RidoraDefendedAndLostWithoutASide",
            -1,
            "Help Ridora",
            true,
            false,
            true,
            {"cutscene 8"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Korvane
