// The showdown at Ridora's compound in the real game scene: "Wait" any number of times, the
// assault, both conversations, Westman's arrival, each side, and every path after "Attack"
// ending in its row of the ending table: its cutscenes, the credits, and a key that leaves
// them for the main menu.
#include "quests/plot/Quest_Plot_Final_Loc1.h"

#include "assets/FrontEndAssets.h"
#include "encounters/PortraitDB.h"
#include "presentation/UIText.h"
#include "quests/framework/QuestManager.h"
#include "quests/plot/Quest_Plot_Final.h"
#include "save/SaveLoad.h"
#include "starmap/SMLocation.h"
#include "ui/campaign/UIEndCredit.h"
#include "ui/frontend/UILoadingScreen.h"

#include "platform/Object.h"
#include "platform/World.h"
#include "platform/ui/CanvasGroup.h"

#include "quests/plot/PlotFixture.h"
#include "support/PushedInput.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using Korvane_UI::UIEndCredit;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using testing::PushedInput;
using ::testing::StartsWith;

// Splits the showdown into stages that must run in order: AtTheCompound, Assault, ToTheShowdown
// after a won assault, then EndingPlays. Each stage leaves the dialogue on the page the next one
// begins with, so a changed page in one helper shifts the ones after it. The tests differ in the
// company's side, the verdict on Ridora, the side taken and the battle results.
class Quest_Plot_Final_Loc1Test : public PlotTest {
protected:
    void SetUp() override {
        PlotTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        // EndingPlays waits for the menu scene by name, so the scenes are registered before play
        // begins.
        FrontEndAssets::RegisterScenes();
    }
    static bool CreditsUp() {
        const UIEndCredit* c = UIEndCredit::instance.Get();
        // The credits object may exist before it is on show, so being active and taking input are
        // both required.
        return c && c->thisObj->ActiveSelf() && c->canvasGroup->Interactable();
    }
    // Taken after eight quests by a company of side, the briefing read, the compound reached.
    void AtTheCompound(std::int32_t side) {
        Start(Quest_Plot_Final::ID, 8, side);
        ReadAndContinue();
        ASSERT_TRUE(ReadAndPick("Very well"));
        ReadAndContinue();
        ASSERT_FALSE(walker.IsOpen());
        ASSERT_THAT(MarkerIds(), ElementsAre(0));
        // The assertion above leaves the helper unless there is exactly one marker, which is why
        // the first element can be taken here.
        compound = Marked()[0];
        ASSERT_TRUE(Visit(*compound));
    }
    // Not owned here. It stays null if AtTheCompound stops early, which is why the waiting test
    // checks it before use.
    SMLocation* compound = nullptr;  // the marked compound
    // The assault with its result; won, the first page after it read.
    void Assault(bool won) {
        EXPECT_THAT(OnePage(), EndsWith(Korvane_UI::UIText::HighlightTextI(
                                   "\nWarning: Once you proceed, there's no turning back.")));
        ASSERT_TRUE(walker.Pick("Attack"));
        EXPECT_THAT(OnePage(), EndsWith("Time to fight!"));
        walker.Continue();
        ASSERT_TRUE(MainControl::IsInBattle());
        // The battle's setup is read while it is still running, before LeaveBattle.
        const Battle b = Started();
        EXPECT_EQ(b.fac, 3);
        EXPECT_EQ(b.difMul, 1.35f);
        EXPECT_EQ(b.odds, (std::vector<float>{1, 0, 1, 1}));
        EXPECT_EQ(b.surrender, -1.0f);
        LeaveBattle();
        // The assault reports 0 for won and 1 for lost; 2 and 3 belong to the later defence of
        // Ridora.
        ASSERT_TRUE(walker.FeedBattleResult(won ? 0 : 1));
    }
    // From the won assault to Westman's question, through the conversation of the company.
    void ToTheShowdown(bool joined, const std::string& verdict) {
        EXPECT_THAT(OnePage(), EndsWith("\n\nIt's Ridora."));
        walker.Continue();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetRidora());
        EXPECT_EQ(walker.Node()->iconPos, 0);
        const std::string first = OnePage();
        // Only a company that joined a side is checked for this introduction; the answers picked
        // below are the same for both.
        if (joined) {
            EXPECT_THAT(first, StartsWith("This is Rose Ridora."));
        }
        ASSERT_TRUE(walker.Pick("State that you are here to take her in"));
        ASSERT_TRUE(ReadAndPick("Accuse her of her scheme"));
        EXPECT_EQ(OnePage(), "Ridora pauses, lost in her own thoughts for a moment.");
        walker.Continue();
        const std::string pauses = OnePage();
        // The runs of spaces are part of the page text, so their exact lengths matter: 56 after
        // the first line and 46 after the second.
        EXPECT_THAT(pauses, StartsWith("I see..." + std::string(56, ' ') + "\n\nInteresting..." +
                                       std::string(46, ' ') + "\n\n"));
        // The run of 60 spaces must be there for a joined company and absent otherwise. The 56 and
        // 46 matched above are too short to be found by mistake.
        EXPECT_EQ(pauses.find("..." + std::string(60, ' ')) != std::string::npos, joined);
        ASSERT_TRUE(walker.Pick("Demand her to surrender"));
        EXPECT_THAT(OnePage(), EndsWith("Your choice."));
        ASSERT_THAT(walker.Labels(), ElementsAre("Kill her", "Let her go"));
        // Either verdict leads on to Westman's arrival, so the pages below do not depend on it.
        ASSERT_TRUE(walker.Pick(verdict));
        ReadAndContinue();  // Westman shows up
        EXPECT_THAT(OnePage(), StartsWith("Westman..." + std::string(18, ' ') +
                                          "\n\nWhy of course..." + std::string(32, ' ') + "\n\n"));
        walker.Continue();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetWest());
        EXPECT_EQ(walker.Node()->iconPos, 1);
        ReadAndContinue();
        ReadAndContinue();
        EXPECT_EQ(OnePage(), "Ridora turns to you.");
        walker.Continue();
        ReadAndContinue();
        walker.ReadPages();
        ASSERT_THAT(walker.Labels(), ElementsAre("Help Westman", "Help Ridora"));
    }
    // The last page's continue: the ending's cutscenes in order, the credits, then a key
    // (pressed on the real queue) that returns to the main menu.
    void EndingPlays(bool side, std::vector<std::string> cutscenes) {
        // Drops what was noted during the play so far, so that the comparison below sees the
        // ending's cutscenes alone.
        walker.shown.clear();
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_EQ(QuestManager::sideWithRidora, side);
        for (std::size_t i = 0; i < cutscenes.size(); ++i) {
            // Half a second lets the next cutscene come up and be noted before it is closed; for
            // two cutscenes this runs twice, and the credits must stay away both times.
            walker.PassSeconds(0.5f);
            EXPECT_FALSE(CreditsUp()) << "no credits while a cutscene shows";
            walker.CloseCutscene();
        }
        EXPECT_EQ(walker.shown, cutscenes);
        ASSERT_TRUE(RunUntil([] { return CreditsUp(); }, 1.0f, 0.02f)) << "the credits";
        EXPECT_FALSE(SaveLoad::IsSaveExist(0)) << "the campaign is over";
        // The credits take a key only after a moment, so the press waits 2.6 seconds.
        RunFor(2.6f, 0.02f);
        ASSERT_TRUE(PushedInput::Install());
        PushedInput::Key(SDLK_RETURN, true);
        // A step between press and release lets the game run once with the key down.
        Step(0.02f);
        PushedInput::Key(SDLK_RETURN, false);
        ASSERT_TRUE(RunUntil(
            [] {
                // The scene's name alone is not enough: the loading screen must be gone too.
                return engine::World::CurrentSceneName() == "Korvane_MenuScene" &&
                       !Korvane_UI::UILoadingScreen::IsActive();
            },
            30.0f, 0.02f))
            << "the main menu";
    }
};

TEST_F(Quest_Plot_Final_Loc1Test, WaitAnyNumberOfTimesKeepsTheCompoundMarked) {
    AtTheCompound(0);
    ASSERT_NE(compound, nullptr);
    for (int i = 0; i < 3; ++i) {
        walker.ReadPages();
        ASSERT_THAT(walker.Labels(), ElementsAre("Attack", "Wait"));
        ASSERT_TRUE(walker.Pick("Wait"));
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_THAT(Marked(), ElementsAre(compound));
        // "Wait" closed the dialogue, so a new visit has to bring the same two choices back for
        // the next round.
        ASSERT_TRUE(Visit(*compound));
    }
}

TEST_F(Quest_Plot_Final_Loc1Test, BattleCallbackRoutesFourIdsAndNothingElse) {
    // Built directly, without a sector or a visit, as only the mapping from result to page is
    // tested. Results 1 and 3, the two defeats, end on the same words, and the values just outside
    // 0 to 3 give null.
    Quest_Plot_Final_Loc1 compound(0);
    EXPECT_NE(compound.BattleCallback(0), nullptr);
    EXPECT_THAT(compound.BattleCallback(1)->mainText.at(0), EndsWith("journey ended. "));
    EXPECT_THAT(compound.BattleCallback(2)->mainText.at(0),
                HasSubstr("You can take this datapad and report back to your "
                          "Federation/Alliance. "));
    EXPECT_THAT(compound.BattleCallback(3)->mainText.at(0), EndsWith("journey ended. "));
    EXPECT_EQ(compound.BattleCallback(4), nullptr);
    EXPECT_EQ(compound.BattleCallback(-1), nullptr);
}

TEST_F(Quest_Plot_Final_Loc1Test, TheLostAssaultIsDefeat) {
    AtTheCompound(0);
    Assault(false);
    EXPECT_THAT(OnePage(), EndsWith("This is where your journey ended. "));
    // Defeat comes before any side is chosen, so the flag stays false.
    EndingPlays(false, {"cutscene 8"});
}

TEST_F(Quest_Plot_Final_Loc1Test, HelpingWestmanIsHisEndingAndTheFederationsDatapad) {
    AtTheCompound(0);
    Assault(true);
    ToTheShowdown(true, "Kill her");
    ASSERT_TRUE(walker.Pick("Help Westman"));
    ReadAndContinue();
    EXPECT_THAT(OnePage(),
                HasSubstr("Take this datapad with you and report back to The Federation. "));
    EndingPlays(false, {"cutscene 5", "cutscene 6"});
}

TEST_F(Quest_Plot_Final_Loc1Test, WithoutASideWestmanSendsTheDatapadToTheAlliance) {
    AtTheCompound(-1);
    Assault(true);
    // Takes the other verdict from the Federation's run, so Westman's ending is reached through
    // both.
    ToTheShowdown(false, "Let her go");
    ASSERT_TRUE(walker.Pick("Help Westman"));
    ReadAndContinue();
    EXPECT_THAT(OnePage(),
                HasSubstr("Take this datapad with you and report back to The Alliance. "));
    EndingPlays(false, {"cutscene 5", "cutscene 6"});
}

TEST_F(Quest_Plot_Final_Loc1Test, DefendingRidoraAndWinningIsHerEnding) {
    AtTheCompound(1);
    Assault(true);
    ToTheShowdown(true, "Let her go");
    // Choosing her side does not start the fight yet; the battle begins with "Defend Ridora" on
    // the next page.
    ASSERT_TRUE(walker.Pick("Help Ridora"));
    ASSERT_TRUE(ReadAndPick("Defend Ridora"));
    ASSERT_TRUE(MainControl::IsInBattle());
    const Battle b = Started();
    EXPECT_EQ(b.fac, 3);
    EXPECT_EQ(b.difMul, 1.35f);
    // The defence keeps the faction and difficulty of the assault but has its own odds.
    EXPECT_EQ(b.odds, (std::vector<float>{0.5f, 0, 0, 1}));
    LeaveBattle();
    ASSERT_TRUE(walker.FeedBattleResult(2));
    EXPECT_THAT(OnePage(), HasSubstr("You can take this datapad and report back to your "
                                     "Federation/Alliance. "));
    EndingPlays(true, {"cutscene 7", "cutscene 5"});
}

TEST_F(Quest_Plot_Final_Loc1Test, DefendingRidoraAndLosingIsDefeatOnHerSide) {
    AtTheCompound(-1);
    Assault(true);
    ToTheShowdown(false, "Kill her");
    ASSERT_TRUE(walker.Pick("Help Ridora"));
    ASSERT_TRUE(ReadAndPick("Defend Ridora"));
    LeaveBattle();
    ASSERT_TRUE(walker.FeedBattleResult(3));
    EXPECT_THAT(OnePage(), EndsWith("This is where your journey ended. "));
    // Same cutscene as the lost assault, but the flag is true: it follows the side chosen, not the
    // battle's result.
    EndingPlays(true, {"cutscene 8"});
}

}  // namespace
}  // namespace Korvane
