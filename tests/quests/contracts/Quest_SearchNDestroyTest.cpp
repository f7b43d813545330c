// The search and destroy contract: its answers, the four marked places, the raiders' camp that
// must be won, the smugglers' cache that counts either way, the one stash between the two empty
// sites (and its reset by a load), and the debrief with the join offer and the bonus.
#include "quests/contracts/Quest_SearchNDestroy.h"

#include "core/RscControl.h"
#include "encounters/PortraitDB.h"
#include "presentation/UIText.h"
#include "quests/contracts/Quest_SearchNDestroy_Loc1.h"
#include "quests/contracts/Quest_SearchNDestroy_Loc3.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIContractSummary.h"

#include "quests/contracts/ContractFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Korvane {
namespace {

using testing::ArrangeDraws;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using testing::IntIs;
using ::testing::Not;
using ::testing::StartsWith;
using testing::ValueNear;

// The helpers build on one another: TakeAndRead leaves the four places marked, Arrive goes to one
// picked by its encounter id, Search adds the search there, and SearchAndFight adds the battle.
// Ids 0 and 1 are the places with a battle; id 2 is shared by the two sites without one.
class Quest_SearchNDestroyTest : public ContractTest {
protected:
    std::shared_ptr<Quest> Job() const { return QuestManager::GetQuest(Quest_SearchNDestroy::ID); }
    // The introduction flag is set before the contract is taken. The loop then passes however many
    // pages the briefing has, so a test goes on with the star map free of dialogs.
    void TakeAndRead() {
        QuestManager::introToFederation = true;
        Take(Quest_SearchNDestroy::ID);
        while (walker.IsOpen()) {
            OnePage();
            walker.Continue();
        }
    }
    // Gives the first marked place with this id, or nullptr when none is left. Two places carry id
    // 2, so a repeated call returns the same site until its search has unmarked it.
    static SMLocation* PlaceWith(std::int32_t id) {
        for (SMLocation* loc : Marked())
            if (loc->questEncID == id) return loc;
        return nullptr;
    }
    // The cast is unchecked and relies on index 2 of the encounter list being the Loc3 object,
    // which serves both sites. Ask again after a load, as the stash test does, instead of keeping
    // the reference.
    static Quest_SearchNDestroy_Loc3& Sites() {
        return static_cast<Quest_SearchNDestroy_Loc3&>(*Quest::encounterList.at(2));
    }
    // Arrival at the place with id, then the search.
    void Search(std::int32_t id) {
        Arrive(id);
        ASSERT_TRUE(walker.Pick("Initiate the search"));
    }
    // A failed ASSERT ends only this helper, and the calling test goes on with its next line. The
    // id is streamed into the first one to show which place was missing.
    void Arrive(std::int32_t id) {
        SMLocation* place = PlaceWith(id);
        ASSERT_NE(place, nullptr) << id;
        ASSERT_TRUE(Visit(*place));
        EXPECT_EQ(OnePage(),
                  "You reach the location indicated by the Federation intel. Search the local "
                  "area and look for any presence or sign of armed troops?");
        ASSERT_THAT(walker.Labels(), ElementsAre("Initiate the search", "Wait"));
    }
    // The search at a battle place, its page, the battle and its result.
    void SearchAndFight(std::int32_t id, bool won) {
        Search(id);
        EXPECT_THAT(OnePage(), EndsWith("Time to defend yourself!"));
        walker.Continue();
        ASSERT_TRUE(MainControl::IsInBattle());
        // The battle is left before its result is fed in. Here 0 stands for a win and 1 for a
        // loss.
        LeaveBattle();
        walker.FeedBattleResult(won ? 0 : 1);
    }
};

TEST_F(Quest_SearchNDestroyTest, TheContractsAnswers) {
    const auto q = Job();
    EXPECT_EQ(q->GetName(), "Search And Destroy");
    EXPECT_EQ(q->GetFaction(), "Federation");
    EXPECT_EQ(q->GetDesp(),
              "Help the Federation to hunt down some warband that attacked their colonies in the "
              "area.");
    EXPECT_EQ(q->GetObjectiveDesp(),
              "Search and destroy any hostile party in the marked locations in starmap.");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 220credits");
    EXPECT_TRUE(q->IsFactionQuest());
    EXPECT_EQ(q->GetLocCountH(), 5);
    EXPECT_EQ(q->GetLocCountV(), 2);
    EXPECT_EQ(q->GetHostileCount(), 1);
    EXPECT_EQ(q->GetDistressCount(), 1);
    // The civilian count may come out as 5 or 6, so one call would prove little. Twelve calls give
    // a value outside that pair a chance to show, while the other count has to stay at 2.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(q->GetPOICount(), 2);
        EXPECT_THAT(q->GetCivilianCount(), ::testing::AnyOf(5, 6));
    }
    // Setting objective2 by hand gives the state after beating the smugglers, which is worth 80
    // extra credits. The debrief test reaches the same state through the battle.
    Quest_SearchNDestroy::objective2 = 1;
    EXPECT_EQ(q->GetRewardCreditsEX(), 80);
    EXPECT_EQ(q->GetProgressCache2(), 1);
}

TEST_F(Quest_SearchNDestroyTest, FourPlacesAreMarkedAndACheckWithAllOfThemChangesNothing) {
    TakeAndRead();
    auto ids = MarkerIds();
    // Sorted because the order of the markers is not part of the rule; only the set 0, 1, 2, 2
    // matters.
    std::sort(ids.begin(), ids.end());
    EXPECT_THAT(ids, ElementsAre(0, 1, 2, 2));
    EXPECT_EQ(Quest_SearchNDestroy::objective1, 4);
    // The places themselves are compared, not just their ids. Four fresh markers at other
    // locations would show the same ids and yet move the player's targets.
    const auto before = Marked();
    QuestManager::VerifyQuest();
    EXPECT_EQ(Marked(), before);
    // The log line proves that the check ran and counted 4 markers against 4 objectives. Without
    // it, a check that did nothing would pass too.
    EXPECT_EQ(CountLog(engine::LogLevel::Info,
                       "Verify quest, available object:4     objective remains:4"),
              1);
}

TEST_F(Quest_SearchNDestroyTest, AfterAMissTheSecondSiteFindsTheStashAfterAFindNever) {
    TakeAndRead();
    // Both searches are called on the shared object directly, without a visit, so the second one
    // sees what the first left in it.
    auto& sites = Sites();
    ArrangeDraws({ValueNear(0.8f)});
    EXPECT_EQ(sites.Search()->mainText[0], "You haven't come across anything unusual.");
    EXPECT_FALSE(sites.foundLoot) << "0.8 misses the first search's 0.75";
    // No draw is arranged for this search, because it has to find the stash whatever value comes
    // up.
    EXPECT_THAT(sites.Search()->mainText[0],
                StartsWith("You haven't found anything you set out to look for but "));
    EXPECT_TRUE(sites.foundLoot) << "the second search finds it for certain";
    // 0.1 would be a find against the first search's 0.75, so an empty result here comes from
    // foundLoot and not from an unlucky draw.
    ArrangeDraws({ValueNear(0.1f)});
    EXPECT_EQ(sites.Search()->mainText[0], "You haven't come across anything unusual.")
        << "one stash only";
}

TEST_F(Quest_SearchNDestroyTest, AStashFoundPaysItsPartsAndALoadStartsTheSitesAfresh) {
    TakeAndRead();
    const std::int32_t parts = RscControl::GetParts();
    Arrive(2);
    // Found (0.1 against 0.75), 12 parts, the abandoned camp.
    ArrangeDraws({ValueNear(0.1f), IntIs(5, 22, 12), ValueNear(0.2f)});
    ASSERT_TRUE(walker.Pick("Initiate the search"));
    EXPECT_EQ(OnePage(),
              "You haven't found anything you set out to look for but you have come across an "
              "abandoned Federation camp with some useful parts in it.\n\nYou have gained " +
                  Korvane_UI::UIText::WrapTextGain("12 parts") + ".\n\n");
    EXPECT_EQ(RscControl::GetParts(), parts) << "gained on continuing";
    // The parts and the objective change when the page is passed, not when it opens: parts rise by
    // 12 and objective1 drops from 4 to 3.
    walker.Continue();
    EXPECT_EQ(RscControl::GetParts(), parts + 12);
    EXPECT_EQ(Quest_SearchNDestroy::objective1, 3);
    EXPECT_TRUE(Sites().foundLoot);

    // The load keeps the progress, three objectives with three markers, but not the state inside
    // the sites' object.
    SaveAndLoad();
    EXPECT_EQ(Quest_SearchNDestroy::objective1, 3);
    EXPECT_FALSE(Sites().foundLoot) << "the other site may find a stash again";
    EXPECT_EQ(Sites().launch, 0);
    EXPECT_EQ(Marked().size(), 3u);
}

TEST_F(Quest_SearchNDestroyTest, LosingAtTheCampMarksItAgainLosingAtTheSmugglersCounts) {
    TakeAndRead();
    // The place is kept from before the battle, so the check afterwards shows that this same
    // location holds id 0 again, not a new one elsewhere.
    SMLocation* camp = PlaceWith(0);
    SearchAndFight(0, false);
    EXPECT_FALSE(walker.IsOpen()) << "no page after a loss at the camp";
    EXPECT_EQ(camp->questEncID, 0);
    EXPECT_EQ(Quest_SearchNDestroy::objective1, 4);

    SearchAndFight(1, false);
    EXPECT_EQ(OnePage(), "Losing the fight, you are forced to make a hasty retreat.");
    walker.Continue();
    // The lost fight still uses up the place, 4 to 3, but objective2 stays 0 and so no bonus is
    // due.
    EXPECT_EQ(Quest_SearchNDestroy::objective1, 3);
    EXPECT_EQ(Quest_SearchNDestroy::objective2, 0);
    EXPECT_EQ(Job()->GetRewardCreditsEX(), 0);
    EXPECT_EQ(PlaceWith(1), nullptr);
}

// The parameter says whether the smugglers are beaten. Either way the contract reaches its
// debrief; only the smugglers' paragraph and the extra pay differ.
class SearchDebriefTest : public Quest_SearchNDestroyTest,
                          public ::testing::WithParamInterface<bool> {};

TEST_P(SearchDebriefTest, FourSearchesThenTheReportTheDebriefAndTheOffer) {
    const bool smugglersBeaten = GetParam();
    TakeAndRead();
    SearchAndFight(0, true);
    EXPECT_EQ(OnePage(), "Looks like that's the last of them for now. This location is clear.");
    walker.Continue();
    SearchAndFight(1, smugglersBeaten);
    OnePage();
    walker.Continue();
    // Both passes ask for id 2. The first search unmarks its site, so the second pass lands on the
    // other one. Draws are left to chance, since a search counts with or without a stash.
    for (int site = 0; site < 2; ++site) {
        Search(2);
        OnePage();
        walker.Continue();
    }
    EXPECT_EQ(Quest_SearchNDestroy::objective1, 0);
    ASSERT_TRUE(DebriefAfterTheWait());
    EXPECT_EQ(OnePage(), "That's all the locations you need to search. Time to report back.");
    walker.Continue();
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetFederation());
    const std::string debrief = OnePage();
    EXPECT_THAT(debrief, StartsWith("I have been informed that you have taken care of our "
                                    "problem.\n\n"));
    if (smugglersBeaten)
        EXPECT_THAT(debrief, HasSubstr("Good job on taking out the smugglers too. Those scum "
                                       "have managed to avoid our pursuit for the past few "
                                       "months.\n\n"));
    else
        EXPECT_THAT(debrief, Not(HasSubstr("smugglers")));
    EXPECT_THAT(debrief, EndsWith("There's just one more thing."));
    walker.Continue();
    EXPECT_FALSE(QuestManager::questCompleted) << "the offer first";
    EXPECT_THAT(OnePage(), HasSubstr("Join the Federation as a privateer?"));
    ASSERT_TRUE(walker.Pick("No"));
    OnePage();
    // Read just before the page that completes the contract is passed, so the final comparison
    // covers the payout alone.
    const std::int32_t credits = RscControl::GetCredits();
    walker.Continue();
    EXPECT_TRUE(QuestManager::questCompleted);
    // The summary is not there at once; the clock has to run before its instance can be read.
    walker.PassSeconds(4.5f);
    const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->base, 220);
    EXPECT_EQ(summary->extra, smugglersBeaten ? 80 : 0);
    walker.TakePayout();
    // Compared with the summary's own total, since base and extra have already been checked one by
    // one above.
    EXPECT_EQ(RscControl::GetCredits(), credits + summary->totalCreditGain);
}

// Names the two runs by their outcome, where gtest would otherwise number them 0 and 1.
INSTANTIATE_TEST_SUITE_P(Smugglers, SearchDebriefTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Beaten" : "Escaped"; });

}  // namespace
}  // namespace Korvane
