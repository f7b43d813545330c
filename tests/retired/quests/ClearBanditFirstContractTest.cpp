// The bandit-clearing first contract: two distinct bases marked, never at the first location,
// over many seeds; the fortified base's pages and battle results, the offer of 100 credits that
// clears a base, the deserted base after a lost fight, the debrief a second after the last base,
// the object in play set by the director's hook, and a sector of two locations.
#include "retired/quests/Quest_ClearBandit_FirstContract.h"

#include "core/RscControl.h"
#include "encounters/PortraitDB.h"
#include "presentation/UIText.h"

#include "retired/quests/RetiredQuestFixture.h"

#include "platform/Random.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

namespace Korvane {
namespace {

using Korvane_UI::UIText;
using ::testing::ElementsAre;
using Bandit = Quest_ClearBandit_FirstContract;

// Three encounter ids carry these tests: 0 is the fortified base, 1 the base that makes the offer,
// and 2 the deserted base left after a lost fight at the offering one. The static banditRemain
// starts at 2 on launch and drops by one for each base dealt with; at 0 the debrief becomes due.
// The helpers build on each other: TakeTheOffer runs TheOffer, which runs Open.
class ClearBanditFirstContractTest : public RetiredQuestTest {
protected:
    // Checks with EXPECT only, since a gtest ASSERT cannot be used in a function that returns a
    // value. The returned pointer lets a test launch the same contract again.
    std::shared_ptr<Bandit> TakeAndRead() {
        auto bandit = TakeRetired<Bandit>();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
        EXPECT_EQ(walker.Node()->iconPos, 0);
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre("Welcome on board captain. I hope you have settled in "
                                "well.\n\nI've taken the liberty to accept our first contract.",
                                "I'll spare you the politics but long story short, there are two "
                                "known bandit bases in the area, marked on your map. Your job is "
                                "to clear them out, by any mean necessary."));
        EXPECT_TRUE(walker.Labels().empty());
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        return bandit;
    }
    // Finds the base by the id it carries, because the launch places the bases at random and no
    // index is known beforehand. A failed ASSERT returns from this helper only, not from the test
    // that called it.
    void Open(std::int32_t id) {
        SMLocation* place = PlaceWith(id);
        ASSERT_NE(place, nullptr) << id;
        ASSERT_TRUE(Visit(*place));
    }
    // The offering base, to the offer and its two answers.
    void TheOffer() {
        Open(1);
        EXPECT_EQ(OnePage(),
                  "You located the bandit hideout with relative ease. As you approach, you "
                  "receive a message from the bandit leader.");
        walker.Continue();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetBandit());
        EXPECT_EQ(walker.Node()->iconPos, 1);
        EXPECT_EQ(OnePage(),
                  "We know why you are here. Before you act hastily, We have a proposition. Would "
                  "you kindly hear us out?");
        // An ASSERT, because the Pick that follows relies on the label being there.
        ASSERT_THAT(walker.Labels(), ElementsAre("Listen to what they have to say.",
                                                 "There's nothing to say. (Attack)"));
        walker.Pick("Listen to what they have to say.");
        // The expected text calls WrapTextGain itself, so a change in how gains are marked up does
        // not break the comparison, while the amount stays pinned.
        EXPECT_EQ(OnePage(),
                  "We have no itention to fight you or the authority. Now that you are "
                  "here, we will relocate and lay low for a while. \n\nWhy don't you "
                  "take this " +
                      UIText::WrapTextGain("100credits") +
                      " and tell eveyone that you have done the job. No one will "
                      "learn the truth.");
        ASSERT_THAT(walker.Labels(),
                    ElementsAre("Take the offer and let them go.", "Nonsense (refuse the offer)"));
    }
    // Checks the pages only. The credits and the drop in banditRemain are left to the caller, who
    // knows the values from before.
    void TakeTheOffer() {
        TheOffer();
        walker.Pick("Take the offer and let them go.");
        EXPECT_EQ(OnePage(),
                  "A wise choice my friend. We knew you will see things our way. "
                  "\n\nHere's your credit, farewell, and may we never cross path "
                  "again.. \n\nYou have gained " +
                      UIText::WrapTextGain("100credits") + ".");
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
    }
    void ReadDebrief() {
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
        EXPECT_EQ(OnePage(),
                  "News travel fast captain! Looks your job here is done and we can conclude the "
                  "contract and get paid. Well done!\n\nI'll file the claim and update you with "
                  "your next potential contracts.");
        walker.Continue();
        // Checked after Continue, so the debrief has been read and dismissed by the time the
        // completion flags are asked for.
        EXPECT_TRUE(QuestManager::questCompleted);
        EXPECT_TRUE(Bandit::completed);
    }
};

TEST_F(ClearBanditFirstContractTest, TheContractsAnswers) {
    auto bandit = Build<Bandit>();
    EXPECT_EQ(bandit->GetID(), kSlot);
    EXPECT_EQ(bandit->GetName(), "Clear Bandit");
    EXPECT_EQ(bandit->GetFaction(), "Federation");
    EXPECT_EQ(bandit->GetIcon(), PortraitDB::GetHQ());
    EXPECT_EQ(bandit->GetRewardDesp(), "rewards: 200credits");
    EXPECT_EQ(bandit->GetDesp(),
              "They have caused no end of trouble but federation simply do not have the man power "
              "in the area to with them. A contract is on offered for anyone who can get rid of "
              "them. ");
    EXPECT_EQ(bandit->GetLocCountH(), 4);
    EXPECT_EQ(bandit->GetLocCountV(), 2);
    EXPECT_EQ(bandit->GetPOICount(), 2);
    EXPECT_EQ(bandit->GetHostileCount(), 1);
    EXPECT_EQ(bandit->GetDistressCount(), 1);
    // A random count, so it is drawn twenty times to check that it stays at 5 or 6. It does not
    // demand that both values occur.
    for (int i = 0; i < 20; ++i) EXPECT_THAT(bandit->GetCivilianCount(), ::testing::AnyOf(5, 6));
    QuestManager::completedQuest = {0, 1, 2, 3};
    // Four earlier quests are entered as completed, and the pay still equals the 200 of the reward
    // text.
    EXPECT_EQ(bandit->GetRewardCredits(), 200);
    EXPECT_EQ(bandit->GetRewardCreditsEX(), 0);
    EXPECT_FALSE(bandit->IsAvailable()) << "never offered";
    bandit->SetCount(3);
    EXPECT_EQ(bandit->GetCount(), 3);
    // The first progress value is the static banditRemain itself: writing 1 through the setter
    // must show there, since that is the number the objective text and the debrief depend on. The
    // second value reads 0.
    bandit->SetProgressCache1(1);
    EXPECT_EQ(Bandit::banditRemain, 1);
    EXPECT_EQ(bandit->GetProgressCache2(), 0);
}

TEST_F(ClearBanditFirstContractTest, TwoDistinctBasesNeverAtTheFirstLocationOverSeeds) {
    auto bandit = TakeAndRead();
    // The first location is never used, so two distinct bases need at least three locations. With
    // fewer, the seeds below would fail for the wrong reason.
    ASSERT_GE(SMControl::GetLocationCount(), 3);
    EXPECT_EQ(bandit->GetObjectiveDesp(),
              "Eliminate bandit hideout in all the marked location\n\n - 2 remaining");
    // All three encounters are listed from the start, although only ids 0 and 1 are put on the
    // map; the deserted base is marked later, if at all.
    EXPECT_EQ(Quest::encounterList.size(), 3u);
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        // Marks from the previous launch have to go first, or they would be counted with the new
        // ones and the size check would see more than two.
        for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
        // Seeded just before the launch that draws the places, so a failure reported with its seed
        // can be repeated.
        engine::Random::InitState(seed);
        bandit->Launch();
        walker.PutAway();
        const auto marked = MarkedIndices();
        // Two marked indices also prove the bases distinct: had both landed on one location, only
        // one index would be found.
        ASSERT_EQ(marked.size(), 2u);
        EXPECT_NE(marked[0], 0);
        EXPECT_NE(marked[1], 0);
        auto ids = MarkerIds();
        // Which base stands at which location varies with the seed, so the ids are sorted before
        // comparing; only the pair 0 and 1 matters, not its order.
        std::sort(ids.begin(), ids.end());
        EXPECT_THAT(ids, ElementsAre(0, 1));
        EXPECT_EQ(Bandit::banditRemain, 2);
    }
}

TEST_F(ClearBanditFirstContractTest, TheFortifiedBasesPagesStartNoBattleAndItsResults) {
    auto bandit = TakeAndRead();
    const std::string first =
        "You arrive at the marked coordinate to find the bandits with ease.\n\n";
    struct Case {
        std::string choice;
        std::string page;
    };
    // An empty page means that the answer closes the encounter at once, as Leave does. The other
    // two show one plain page first, and all three must end with no battle and the mark used up.
    for (const Case& c :
         {Case{"Attack!!", "You gather your squad and attack in force!"},
          Case{"Demand them to surrender",
               "You announce your intent and demand the bandits to surrender. To which the "
               "bandits responded tauntingly, 'Come get us if you can!'.\n\nYou have no choice "
               "but to proceed with force."},
          Case{"Leave", ""}}) {
        SCOPED_TRACE(c.choice);
        // Finds the base on each pass only because the lost result at the end of the pass before
        // marked it again.
        SMLocation* base = PlaceWith(0);
        ASSERT_NE(base, nullptr);
        ASSERT_TRUE(Visit(*base));
        EXPECT_THAT(OnePage(), ::testing::StartsWith(first));
        EXPECT_TRUE(walker.Node()->isQuest);
        ASSERT_THAT(walker.Labels(), ElementsAre("Attack!!", "Demand them to surrender", "Leave"));
        walker.Pick(c.choice);
        if (!c.page.empty()) {
            EXPECT_EQ(OnePage(), c.page);
            EXPECT_FALSE(walker.Node()->isQuest) << "a plain page";
            EXPECT_TRUE(walker.Labels().empty());
            walker.Continue();
        }
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_FALSE(MainControl::IsInBattle());
        EXPECT_FALSE(base->HasQuest()) << "opened, the mark is gone";
        // A lost battle reported back marks the base again where the ship stands.
        EXPECT_FALSE(walker.FeedBattleResult(1));
        EXPECT_EQ(base->questEncID, 0);
        EXPECT_TRUE(base->HasQuest());
    }
    // Three losses in the loop have not lowered the number. The single win below takes it from 2
    // to 1, and the objective text follows.
    EXPECT_EQ(Bandit::banditRemain, 2);
    EXPECT_FALSE(walker.FeedBattleResult(0));
    EXPECT_EQ(Bandit::banditRemain, 1);
    EXPECT_EQ(bandit->GetObjectiveDesp(),
              "Eliminate bandit hideout in all the marked location\n\n - 1 remaining");
    // Longer than the second after which the debrief comes, so a debrief wrongly set off with one
    // base left would be open by now.
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen()) << "one base is left";
}

TEST_F(ClearBanditFirstContractTest, TheBribeClearsTheLastBaseAndTheDebriefFollowsASecondLater) {
    TakeAndRead();
    // The fortified base won first.
    SMLocation* base = PlaceWith(0);
    ASSERT_NE(base, nullptr);
    ASSERT_TRUE(Visit(*base));
    walker.ReadPages();
    // Leave is the shortest way out of the encounter; since no answer starts a battle, the win can
    // be fed after any of them.
    walker.Pick("Leave");
    EXPECT_FALSE(walker.FeedBattleResult(0));
    ASSERT_EQ(Bandit::banditRemain, 1);

    // Noted before the offer, so the check is on the difference of 100 and does not depend on the
    // starting credits.
    const std::int32_t credits = RscControl::GetCredits();
    TakeTheOffer();
    EXPECT_EQ(RscControl::GetCredits(), credits + 100);
    // The bribe counts as clearing a base: 1 left after the won fight, 0 now, which makes the
    // debrief due.
    EXPECT_EQ(Bandit::banditRemain, 0);
    ASSERT_TRUE(DebriefAfterTheWait());
    ReadDebrief();
}

TEST_F(ClearBanditFirstContractTest, RefusingStartsNoBattleAndALostFightLeavesTheBaseDeserted) {
    TakeAndRead();
    SMLocation* offering = PlaceWith(1);
    ASSERT_NE(offering, nullptr);
    // The two refusals sit at different depths, the first at the opening choice and the second
    // after listening. Each literal becomes a std::string on its way into the loop variable, so
    // the comparison below is by text, not by pointer.
    for (const std::string refusal :
         {"There's nothing to say. (Attack)", "Nonsense (refuse the offer)"}) {
        SCOPED_TRACE(refusal);
        // Puts id 1 back on the same place, since the first pass used the mark up. On the first
        // pass it merely repeats the mark already there.
        offering->SetQuest(1, false);
        if (refusal == "There's nothing to say. (Attack)") {
            Open(1);
            walker.ReadPages();
            walker.Continue();
            walker.ReadPages();
        } else {
            TheOffer();
        }
        walker.Pick(refusal);
        EXPECT_EQ(OnePage(), "You gather your squad and attack!");
        EXPECT_FALSE(walker.Node()->isQuest);
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_FALSE(MainControl::IsInBattle());
    }
    // The lost fight marks the place with the deserted base, which counts as it is built.
    EXPECT_FALSE(walker.FeedBattleResult(1));
    EXPECT_EQ(offering->questEncID, 2);
    EXPECT_EQ(Bandit::banditRemain, 2);
    Open(2);
    // The number drops from 2 to 1 as soon as the encounter opens, before its page is read; the
    // checks are in this order to pin that.
    EXPECT_EQ(Bandit::banditRemain, 1);
    EXPECT_EQ(OnePage(),
              "You return to the location of the bandit hideout to find that it has been "
              "abandoned with a scorch-earth policy. Everything that were left behind has been "
              "destroyed.\n\nGuess the job can be consider done now.");
    EXPECT_TRUE(walker.Node()->isQuest);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen()) << "the fortified base is left";
}

TEST_F(ClearBanditFirstContractTest, TheDebriefOpensForTheObjectTheDirectorRestored) {
    auto bandit = TakeAndRead();
    // As after a load: a new object of the contract is put in play by the director's hook.
    auto restored = Build<Bandit>();
    // From here the static instance points to the new object. It is a weak reference, so the local
    // pointer must live until the end of the test for the lock below to succeed.
    restored->SetInstance();
    // Lets go of the first object, so the debrief cannot depend on this test still holding it.
    bandit.reset();
    // Set by hand to stand for a game in which one base is already cleared; a single bribe then
    // brings it to 0.
    Bandit::banditRemain = 1;
    TakeTheOffer();
    ASSERT_TRUE(DebriefAfterTheWait());
    ReadDebrief();
    EXPECT_EQ(Bandit::instance.lock(), restored);
}

TEST_F(ClearBanditFirstContractTest, ASectorOfTwoLocationsMarksOneBaseAndWarns) {
    auto bandit = TakeAndRead();
    // A reference to the live list, so the resize below shortens the sector itself and not a copy.
    auto& list = SMControl::instance->locationList;
    for (const auto& loc : list) loc->ClearQuest();
    // Indices 0 and 1 remain. Index 0 is ruled out as the first location, so only index 1 can take
    // a base, and it gets the first id, 0. The marks are cleared before the cut, so none is left
    // over from the earlier launch.
    list.resize(2);
    bandit->Launch();
    walker.PutAway();
    EXPECT_EQ(MarkedIndices(), std::vector<std::int32_t>{1});
    EXPECT_EQ(MarkerIds(), std::vector<std::int32_t>{0});
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "Clear Bandit: 2 locations wanted, only 1"), 1);
    EXPECT_EQ(Bandit::banditRemain, 2);
}

}  // namespace
}  // namespace Korvane
