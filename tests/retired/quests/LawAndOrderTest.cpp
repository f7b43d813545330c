// Law and order: every location marked, the first three drawn with the groups and the rest all
// clear, a location resolved by the all-clear scan on opening and by a group only on a battle's
// result, the weapons kept only on "Sure", and the debrief by groups destroyed.
#include "retired/quests/Quest_ScanAndClearBandit.h"

#include "core/RewardGenerator.h"
#include "encounters/PortraitDB.h"

#include "retired/quests/RetiredQuestFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

namespace Korvane {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;

using Law = Quest_ScanAndClearBandit;

// Plays the contract by marker id: 0, 1 and 2 are the three hostile groups and 3 is an all-clear
// scan. Two static counters carry the progress: groupRemained falls with each location resolved,
// while groupDestroyed rises only with a won battle and sets the bonus.
class LawAndOrderTest : public RetiredQuestTest {
protected:
    std::shared_ptr<Law> TakeAndRead() {
        auto law = TakeRetired<Law>();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
        const auto pages = walker.ReadPages();
        EXPECT_EQ(pages.size(), 3u);
        // The size check above does not stop the function, so an empty list has to be kept away
        // from back().
        EXPECT_EQ(pages.empty() ? "" : pages.back(),
                  "Those locations has been marked on your starmap.\n\nHappy Hunting!");
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        return law;
    }
    // Opens the location that carries id (the first one found).
    void Open(std::int32_t id) {
        SMLocation* place = PlaceWith(id);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_NE(place, nullptr) << id;
        ASSERT_TRUE(Visit(*place));
    }
    // Every all-clear location opened and read.
    void ScanAllClear() {
        // The loop ends because a scanned location loses its mark. In a sector of n locations it
        // runs n - 3 times, leaving the three groups.
        while (PlaceWith(3)) {
            Open(3);
            EXPECT_EQ(OnePage(),
                      "All clear. There's nothing here that matches the federation's database.");
            walker.Continue();
        }
    }
    // The three groups fought with the given results (smugglers: reported back, as their page
    // starts nothing).
    void FightGroups(const std::vector<bool>& won) {
        // The results are read by position, so the vector needs three entries: the smugglers, the
        // group with a leader, and the group with the weapons.
        Open(0);
        OnePage();
        walker.Continue();
        EXPECT_FALSE(MainControl::IsInBattle()) << "the smugglers' page starts no battle";
        // No battle ran, so the result is handed over directly: 0 stands for a win and 1 for a
        // loss.
        walker.FeedBattleResult(won[0] ? 0 : 1);
        OnePage();
        walker.Continue();
        Open(1);
        OnePage();
        walker.Continue();
        // The leader speaks on a page of his own, and only that page offers the battle choice.
        walker.ReadPages();
        ASSERT_TRUE(FightTo("Prepare for battle", won[1]));
        OnePage();
        walker.Continue();
        Open(2);
        OnePage();
        ASSERT_TRUE(FightTo("Attack", won[2]));
        OnePage();
        // Only a win leads to the question about the weapons. Declining it brings one more page,
        // after which both outcomes end with the same Continue.
        if (won[2]) {
            walker.Pick("No. Leave it.");
            OnePage();
        }
        walker.Continue();
    }
};

TEST_F(LawAndOrderTest, TheContractsAnswers) {
    auto law = Build<Law>();
    EXPECT_EQ(law->GetName(), "Law and Order");
    EXPECT_EQ(law->GetFaction(), "Federation");
    EXPECT_EQ(law->GetRewardDesp(), "rewards: 300credits");
    EXPECT_EQ(law->GetLocCountH(), 4);
    EXPECT_EQ(law->GetLocCountV(), 2);
    QuestManager::completedQuest = {0, 1, 2};
    EXPECT_EQ(law->GetRewardCredits(), 300);
    law->SetCount(4);
    EXPECT_TRUE(law->IsAvailable()) << "always offered";
    for (const std::int32_t destroyed : {0, 1, 2, 3}) {
        // The counter is static, so the bonus can be checked without playing a battle: 2 groups
        // give 120 credits, and the second cache reports 2.
        Law::groupDestroyed = destroyed;
        EXPECT_EQ(law->GetRewardCreditsEX(), destroyed * 60);
        EXPECT_EQ(law->GetProgressCache2(), destroyed);
    }
}

TEST_F(LawAndOrderTest, EveryLocationIsMarkedTheFirstThreeDrawnWithTheGroups) {
    auto law = TakeAndRead();
    const std::int32_t n = SMControl::GetLocationCount();
    // More than three locations are needed so that the resize below extends the expected ids
    // instead of cutting them, and at least one all-clear scan is present.
    ASSERT_GT(n, 3);
    EXPECT_EQ(Law::groupRemained, n);
    EXPECT_EQ(law->GetObjectiveDesp(),
              "scan all location and neutralize any hostile encounter\n\n - " + std::to_string(n) +
                  " remaining");
    std::vector<std::int32_t> expected = {0, 1, 2};
    // Fills up with all-clear ids: 8 locations, for example, give 0, 1, 2, 3, 3, 3, 3, 3.
    expected.resize(static_cast<std::size_t>(n), 3);
    for (int run = 0; run < 10; ++run) {
        if (run > 0) {
            // Each new launch starts from an unmarked sector, so the ids read below belong to that
            // launch alone.
            for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
            law->Launch();
            walker.PutAway();
        }
        auto ids = MarkerIds();
        ASSERT_EQ(static_cast<std::int32_t>(ids.size()), n);
        // The groups may land on any location, so sorting removes the order and only the set of
        // ids is compared.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, expected);
    }
    // A sector of fewer than three locations gets as many groups as locations.
    auto& list = SMControl::instance->locationList;
    for (const auto& loc : list) loc->ClearQuest();
    // With two locations the first two groups take both places, leaving no third group and no
    // all-clear scan, so groupRemained starts at 2.
    list.resize(2);
    law->Launch();
    walker.PutAway();
    auto ids = MarkerIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_THAT(ids, ElementsAre(0, 1));
    EXPECT_EQ(Law::groupRemained, 2);
}

TEST_F(LawAndOrderTest, AGroupCountsOnlyOnABattlesResultAndTheScanAtOnce) {
    TakeAndRead();
    const std::int32_t n = SMControl::GetLocationCount();
    // The count is followed step by step: the scan gives n - 1, the smugglers' page leaves it
    // there, the lost battle gives n - 2 and the won one n - 3.
    Open(3);
    EXPECT_EQ(Law::groupRemained, n - 1) << "the scan counts as it opens";
    EXPECT_EQ(Law::groupDestroyed, 0);
    walker.ReadPages();
    walker.Continue();

    Open(0);
    EXPECT_THAT(OnePage(), EndsWith("before you can state your intent!"));
    EXPECT_TRUE(walker.Labels().empty());
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_FALSE(MainControl::IsInBattle());
    // Reading the page resolves nothing; without a battle result the group still counts as
    // remaining.
    EXPECT_EQ(Law::groupRemained, n - 1);

    Open(1);
    EXPECT_EQ(OnePage(), "Sensor detect a group of unidentified mechs. We have got incoming!");
    walker.Continue();
    EXPECT_FALSE(walker.Node()->isQuest) << "the leader's page is no quest page";
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetBandit());
    EXPECT_EQ(walker.Node()->iconPos, 1);
    EXPECT_THAT(OnePage(), EndsWith("Take us then... if you can."));
    ASSERT_THAT(walker.Labels(), ElementsAre("Prepare for battle"));
    EXPECT_EQ(Law::groupRemained, n - 1);
    ASSERT_TRUE(FightTo("Prepare for battle", false));
    EXPECT_THAT(OnePage(), StartsWith("You manage to retreat."));
    // A lost battle resolves the location too, but adds nothing to groupDestroyed and so nothing
    // to the bonus.
    EXPECT_EQ(Law::groupRemained, n - 2);
    EXPECT_EQ(Law::groupDestroyed, 0);
    walker.Continue();

    Open(2);
    OnePage();
    ASSERT_THAT(walker.Labels(), ElementsAre("Confront them and demand their surrender", "Attack"));
    // The longer way into the third group's battle; FightGroups takes the direct "Attack" choice.
    walker.Pick("Confront them and demand their surrender");
    EXPECT_EQ(OnePage(),
              "As you approach the party, sensors detect weapon activation signature. They are "
              "primed to attack!");
    ASSERT_TRUE(FightTo("Prepare to engage!", true));
    EXPECT_EQ(Law::groupRemained, n - 3);
    EXPECT_EQ(Law::groupDestroyed, 1);
}

TEST_F(LawAndOrderTest, TheWeaponsAreKeptOnlyOnSure) {
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        TakeAndRead();
        Open(2);
        OnePage();
        ASSERT_TRUE(FightTo("Attack", true));
        OnePage();
        ASSERT_THAT(walker.Labels(), ElementsAre("Sure. No one will know", "No. Leave it."));
        // The reward list is static, so it is emptied right before the choice. Whatever it holds
        // afterwards was put there by the answer.
        RewardGenerator::rewardItemList.clear();
        walker.Pick(keep ? "Sure. No one will know" : "No. Leave it.");
        // Keeping the weapons adds one page with the reward, then both answers meet on the same
        // closing page.
        if (keep) {
            EXPECT_EQ(OnePage(),
                      "You opened some of the weapon caches. Here's hoping no one notice "
                      "anything missing.");
            EXPECT_TRUE(walker.Node()->showReward);
            EXPECT_FALSE(RewardGenerator::rewardItemList.empty());
            walker.Continue();
        } else {
            EXPECT_TRUE(RewardGenerator::rewardItemList.empty());
        }
        EXPECT_EQ(OnePage(), "Guess we are done here then.");
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        walker.PutAway();
    }
}

// One debrief case: the results in the order FightGroups plays them, the number of wins among
// them, and the text of the debrief's second page.
struct Debrief {
    std::vector<bool> won;
    std::int32_t destroyed;
    const char* last;
};

// WithParamInterface adds GetParam to the existing fixture, so the parameterised test can use the
// same helpers.
class LawAndOrderDebriefTest : public LawAndOrderTest,
                               public ::testing::WithParamInterface<Debrief> {};

TEST_P(LawAndOrderDebriefTest, TheDebriefFollowsTheGroupsDestroyed) {
    const Debrief d = GetParam();
    auto law = TakeAndRead();
    // Scans and battles together bring the count to zero. With 8 locations, 5 scans leave 3 and
    // the three battles leave 0.
    ScanAllClear();
    FightGroups(d.won);
    EXPECT_EQ(Law::groupRemained, 0);
    EXPECT_EQ(Law::groupDestroyed, d.destroyed);
    ASSERT_TRUE(DebriefAfterTheWait());
    const auto pages = walker.ReadPages();
    // Stops the test here if a page is missing, since the next line indexes the second one.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1], d.last);
    EXPECT_EQ(law->GetRewardCreditsEX(), d.destroyed * 60);
    walker.Continue();
    EXPECT_TRUE(QuestManager::questCompleted);
    EXPECT_TRUE(Law::completed);
}

// The debrief has three texts: one for all groups destroyed, one shared by one or two, and a plain
// one for none. Both 1 and 2 are listed to cover each end of the middle range.
INSTANTIATE_TEST_SUITE_P(
    Groups, LawAndOrderDebriefTest,
    ::testing::Values(
        Debrief{{true, true, true},
                3,
                "This brings the contract to a conclusion. We have decided to pay you a bonus for "
                "a excellent work."},
        Debrief{{false, false, false}, 0, "This brings the contract to a conclusion. Well done!"},
        Debrief{{true, false, false},
                1,
                "This brings the contract to a conclusion. Well done!\n\nThere's a small bonus "
                "with your payment as our gratitude."},
        Debrief{{true, true, false},
                2,
                "This brings the contract to a conclusion. Well done!\n\nThere's a small bonus "
                "with your payment as our gratitude."}));

TEST_F(LawAndOrderTest, TheCheckIsInertWhileAnotherQuestIsActive) {
    TakeAndRead();
    // Set by hand to the finished state, so that only the foreign quest index can keep the debrief
    // away.
    Law::groupRemained = 0;
    QuestManager::questIndex = 1;
    Law::CheckCompletion();
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen());
}

}  // namespace
}  // namespace Korvane
