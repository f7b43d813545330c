// The final step: its answers, both briefing variants with each question asked once in either
// order, Westman's warning two running hours after "Very well" wherever the ship is, the truth
// and the lie branches (the lie's pages adding to the one before), and question flags cleared
// in a new or a loaded campaign.
#include "quests/plot/Quest_Plot_Final.h"

#include "core/TimeControl.h"
#include "encounters/PortraitDB.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMLocation.h"

#include "quests/plot/PlotFixture.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// Stops just before the side's name, so the one prefix fits the warning whichever side it names.
constexpr const char* kWarningStart = "My contact has informed me that the ";

// Plays the briefing with Briefing and then moves game time with Hours, which leaves the clock
// stopped while a test looks for the warning. The quest object holds which questions were asked,
// so the tests fetch it anew through Step4 instead of keeping it.
class Quest_Plot_FinalTest : public PlotTest {
protected:
    // Looks the quest up on each call and keeps no pointer, because a load puts a new object
    // behind the same ID. The cast is unchecked and relies on that ID belonging to a
    // Quest_Plot_Final.
    std::shared_ptr<Quest_Plot_Final> Step4() const {
        return std::static_pointer_cast<Quest_Plot_Final>(
            QuestManager::GetQuest(Quest_Plot_Final::ID));
    }
    // The briefing of side's variant, the two questions asked in the order given.
    void Briefing(std::int32_t side, bool warFirst) {
        Start(Quest_Plot_Final::ID, 8, side);
        // Only side 0 gets the Federation's variant: both 1 and -1 make this false and expect the
        // Alliance portrait and "War with Federation".
        const bool federation = side == 0;
        EXPECT_EQ(walker.Node()->icon,
                  federation ? PortraitDB::GetFederation() : PortraitDB::GetAlliance());
        ReadAndContinue();
        const std::string war = federation ? "War with Alliance" : "War with Federation";
        const std::string help = "Ask for reinforcement";
        walker.ReadPages();
        // ElementsAre also fixes the order, so the war question comes first here even when
        // warFirst is false.
        ASSERT_THAT(walker.Labels(), ElementsAre(war, help, "Very well"));
        const std::string first = warFirst ? war : help;
        const std::string second = warFirst ? help : war;
        ASSERT_TRUE(walker.Pick(first));
        walker.ReadPages();
        // An asked question must be gone from the list while the other one stays; after the second
        // pick only "Very well" is left.
        ASSERT_THAT(walker.Labels(), ElementsAre(second, "Very well"));
        ASSERT_TRUE(walker.Pick(second));
        walker.ReadPages();
        ASSERT_THAT(walker.Labels(), ElementsAre("Very well"));
        EXPECT_TRUE(Step4()->askAboutWar);
        EXPECT_TRUE(Step4()->askAboutHelp);
        ASSERT_TRUE(walker.Pick("Very well"));
        walker.ReadPages();
        EXPECT_TRUE(walker.Labels().empty());
        walker.Continue();
        ASSERT_FALSE(walker.IsOpen());
    }
    // Checks that a node is open and has text before indexing its first page, and matches the
    // prefix at position 0 only, so some other open page does not count.
    bool WarningShown() const {
        return walker.IsOpen() && !walker.Node()->mainText.empty() &&
               walker.Node()->mainText[0].rfind(kWarningStart, 0) == 0;
    }
    // Game hours of running clock, then the window's cue.
    void Hours(float hours) {
        walker.PassHours(hours);
        // With the clock stopped, the 0.6 seconds for the window add nothing to the hours a test
        // counts.
        TimeControl::PauseGame();
        walker.PassSeconds(0.6f);
    }
};

TEST_F(Quest_Plot_FinalTest, TheQuestsAnswers) {
    QuestManager::JoinFaction(0);
    const auto q = Step4();
    EXPECT_EQ(q->GetName(), "Show Down");
    EXPECT_EQ(q->GetFaction(), "Federation");
    EXPECT_EQ(q->GetIcon(), PortraitDB::GetHQ());
    EXPECT_EQ(q->GetDesp(),
              "Based on the info you uncovered. Federation is looking to bring in the head of the "
              "syndicate. ");
    EXPECT_EQ(q->GetObjectiveDesp(),
              "Storm the marked syndicate compound in the starmap and apprehend their leader. ");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 350credits");
    EXPECT_EQ(q->GetRewardCreditsEX(), 0);
    EXPECT_EQ(q->GetLocCountH(), 6);
    EXPECT_EQ(q->GetLocCountV(), 3);
    // The list is filled to eight entries, all id 0, before the payout and the next offer are
    // read.
    QuestManager::completedQuest.assign(8, 0);
    EXPECT_EQ(q->GetRewardCredits(), 560);
    EXPECT_EQ(QuestManager::GetNextAvailableQuest(), Quest_Plot_Final::ID);
    // Without a side the quest answers as the Alliance's, matching the briefing variant for -1.
    QuestManager::JoinFaction(-1);
    EXPECT_EQ(q->GetFaction(), "Alliance");
}

TEST_F(Quest_Plot_FinalTest, TheFederationsQuestionsWarFirst) {
    Briefing(0, true);
}

TEST_F(Quest_Plot_FinalTest, TheAlliancesQuestionsHelpFirstAlsoForNoSide) {
    Briefing(-1, false);
}

TEST_F(Quest_Plot_FinalTest, TheWarningTwoRunningHoursAfterVeryWellWhereverTheShipIs) {
    Briefing(1, true);
    ASSERT_THAT(MarkerIds(), ElementsAre(0));
    TimeControl::PauseGame();
    walker.PassSeconds(3.0f);
    EXPECT_FALSE(WarningShown()) << "a stopped clock brings nothing";
    Hours(1.5f);
    EXPECT_FALSE(WarningShown());
    // 1.5 + 0.7 gives 2.2 running hours, the first check past the two-hour wait; the three seconds
    // under the stopped clock do not count.
    Hours(0.7f);
    ASSERT_TRUE(WarningShown());
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetWest());
    EXPECT_THAT(OnePage(),
                StartsWith("My contact has informed me that the Alliance has issued the order "
                           "for Ridora's arrest.\n\n"));
}

TEST_F(Quest_Plot_FinalTest, TheTruthEndsEitherWayWithoutChangingAnything) {
    for (const char* intent : {"I'll consider it", "I intend to take Ridora alive"}) {
        SCOPED_TRACE(intent);
        QuestManager::JoinFaction(0);
        Step4()->SetInstance();
        // Opens the warning directly, with no briefing or two-hour wait, so each intent starts
        // from the same first page.
        walker.Open(Quest_Plot_Final::GetWestWarning());
        ASSERT_TRUE(ReadAndPick("Tell the truth"));
        EXPECT_THAT(OnePage(), StartsWith("I see."));
        ASSERT_THAT(walker.Labels(),
                    ElementsAre("So you have a better suggestion?", "Why's that?"));
        ASSERT_TRUE(walker.Pick("Why's that?"));
        ASSERT_TRUE(ReadAndPick("Assasinate Ridora?"));
        EXPECT_EQ(OnePage(), "I'm afraid so.");
        ASSERT_TRUE(walker.Pick(intent));
        walker.ReadPages();
        EXPECT_TRUE(walker.Labels().empty());
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_EQ(Quest_Plot_Final::objective1, 0);
    }
}

TEST_F(Quest_Plot_FinalTest, TheLiesPagesEachAddToTheOneBefore) {
    QuestManager::JoinFaction(1);
    Step4()->SetInstance();
    walker.Open(Quest_Plot_Final::GetWestWarning());
    ASSERT_TRUE(ReadAndPick("Lie"));
    const std::string lie = OnePage();
    ASSERT_TRUE(walker.Pick("Why's that?"));
    const std::string lie2 = OnePage();
    EXPECT_THAT(lie2, StartsWith(lie));
    // StartsWith alone would also pass for an unchanged page, so the length has to grow as well.
    EXPECT_GT(lie2.size(), lie.size());
    walker.Continue();
    const std::string lie3 = OnePage();
    EXPECT_THAT(lie3, StartsWith(lie2));
    EXPECT_THAT(lie3, ::testing::EndsWith("Stay safe out there."));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
}

TEST_F(Quest_Plot_FinalTest, ANewOrLoadedCampaignAsksTheQuestionsAgain) {
    Briefing(0, true);
    SaveAndLoad();
    EXPECT_FALSE(Step4()->askAboutWar) << "a loaded campaign builds a new quest object";
    EXPECT_FALSE(Step4()->askAboutHelp);
    EXPECT_THAT(MarkerIds(), ElementsAre(0));
    // 2.5 hours would be past the two-hour wait if it had survived the load.
    Hours(2.5f);
    EXPECT_FALSE(WarningShown()) << "the warning's wait is not saved";
    QuestManager::Init(true);
    EXPECT_FALSE(Step4()->askAboutWar);
    EXPECT_FALSE(Step4()->askAboutHelp);
}

}  // namespace
}  // namespace Korvane
