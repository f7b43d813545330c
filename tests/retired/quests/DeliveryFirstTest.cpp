// The first delivery in its single row of five locations: hightown on the left marked at
// launch, the depot on the right marked and the blockade armed as the pick-up page is built,
// stage 1 when it is dismissed, the depot's end with "CompleteQuest() is disabled", the
// blockade's choices and the break-through by the crew's logistics; and the completion test
// quest with its one page.
#include "retired/quests/Quest_Completion_Test.h"
#include "retired/quests/Quest_Delivery_First.h"
#include "retired/quests/Quest_Delivery_First_Attacked.h"
#include "retired/quests/Quest_Delivery_First_PickUp.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "encounters/PortraitDB.h"

#include "retired/quests/RetiredQuestFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <limits>
#include <string>

namespace Korvane {
namespace {

using testing::ArrangeDraws;
using ::testing::ElementsAre;
using testing::ValueIn;

// Walks the quest's dialogue page by page through the fixture's walker and checks the quest state
// between the steps. The helpers depend on order: TakeAndRead launches the quest and closes its
// briefing, PickUp needs the mark left by that launch, and Blockade opens the pirates' encounter
// up to its two choices. QuestManager, KVCrewManager and Quest::encounterList are shared static
// state, so a test sets the part it relies on before reading it. Random outcomes are pinned by
// arranging the draw just before the step that uses it.
class DeliveryFirstTest : public RetiredQuestTest {
protected:
    // Leaves the dialogue closed and hightown marked, which is the state PickUp starts from. The
    // pointer is returned for tests that question the quest afterwards; the blockade tests drop it
    // and carry on.
    std::shared_ptr<Quest_Delivery_First> TakeAndRead() {
        auto delivery = TakeRetired<Quest_Delivery_First>();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
        EXPECT_EQ(walker.Node()->iconPos, 0);
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre("Welcome on board to your new unit. I trust you will take good "
                                "care of it.",
                                "Now down to business. I got you a simple delivery run to start "
                                "with. Just pick the package up and make sure it reach its "
                                "destination.\n\nCan you manage?"));
        EXPECT_THAT(walker.Labels(), ElementsAre("Sure thing"));
        walker.Pick("Sure thing");
        EXPECT_FALSE(walker.IsOpen());
        return delivery;
    }
    // The index of the location furthest to one side of the row.
    static std::int32_t Extreme(bool left) {
        // Stays -1 when the sector has no locations, which matches no real index and so fails the
        // comparison with the marked one.
        std::int32_t best = -1;
        // Starting from the infinity on the losing side lets the first location with a finite x
        // win at once, whatever the sign of its coordinate.
        float bestX =
            left ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
        const auto& list = SMControl::GetLocationList();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const float x = list[i]->GetPos().x;
            // The comparison is strict, so of two locations with the same x the one earlier in the
            // list is kept. With x values 3, 1, 1 the left search gives index 1 and the right
            // search index 0.
            if (left ? x < bestX : x > bestX) {
                bestX = x;
                best = static_cast<std::int32_t>(i);
            }
        }
        return best;
    }
    // Expects the quest launched and its briefing closed. An ASSERT that fails in here returns
    // from this helper alone, so the calling test goes on and may report further failures that
    // follow from the first.
    void PickUp() {
        // Id 0 finds the pick-up location; the depot is looked up by id 1 once this page has
        // marked it.
        SMLocation* hightown = PlaceWith(0);
        ASSERT_NE(hightown, nullptr);
        ASSERT_TRUE(Visit(*hightown));
        EXPECT_EQ(walker.Node()->icon, nullptr);
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre("You reached hightown, a heavily guarded federation space-port "
                                "in alpha-centuari. ",
                                "The station crew wasted no time in loading up the package and "
                                "you are set to go.",
                                "The delivery destination has been marked on your starmap."));
        // Checked while the page is still open: the blockade's id 2 and the depot's mark are
        // already in place, and the stage below still reads 0. Moving the dismissal above these
        // lines would hide which step causes which change.
        EXPECT_EQ(QuestManager::GetFloatingEncID(), 2) << "armed as the page is built";
        EXPECT_EQ(MarkedIndices(), std::vector<std::int32_t>{Extreme(false)});
        EXPECT_EQ(QuestManager::GetQuestStage(), 0) << "the stage turns on dismissal";
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_EQ(QuestManager::GetQuestStage(), 1);
    }
    // The hourly roll hits and the blockade opens, to its choices.
    void Blockade() {
        // Opening the blockade uses up the armed id, which reads -1 afterwards, so it is set again
        // here. Without this the helper could not be called once per case in the break-through
        // test.
        QuestManager::SetFloatingEncID(2);
        // Has to be arranged before the launch below, which makes the hourly roll.
        ArrangeDraws({ValueIn(0.6f, 1.0f)});
        ASSERT_TRUE(QuestManager::LaunchFloatingEnc());
        // The launch reports the hit by its return value; the dialogue is looked for after 0.6
        // seconds have been let pass.
        walker.PassSeconds(0.6f);
        ASSERT_TRUE(walker.IsOpen());
        EXPECT_EQ(OnePage(), "A group of pirate has formed a blockade ahead of your path.");
        walker.Continue();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
        EXPECT_EQ(OnePage(),
                  "we know you carry a package from hightown, hand it over or we will take it by "
                  "force");
        ASSERT_THAT(walker.Labels(),
                    ElementsAre("No chance (Fight)", "Try to break through the blockade"));
    }
    // The logistic department's total made total, an officer and one member.
    static void LogisticTotal(int total) {
        // Empties the crew first, so that members added for an earlier case don't count towards
        // the new total.
        KVCrewManager::SetCrewList({});
        auto officer = std::make_shared<KVCrew>(0, -1, false);
        auto member = std::make_shared<KVCrew>(1, -1, false);
        KVCrewManager::AddCrew(officer);
        KVCrewManager::AddCrew(member);
        officer->logistic = 20;
        // The officer's 20 makes up 40 of the department's total and the member supplies the rest.
        // For 125 the member gets 85, and 40 + 85 = 125. A total below 40 would give the member a
        // negative value; the smallest one used is 60, which gives 20.
        member->logistic = total - 40;
        KVCrewManager::AssignCrew(officer, _CrewAssignment::Logistic, 0, false);
        KVCrewManager::AssignCrew(member, _CrewAssignment::Logistic, 1, false);
    }
};

// Questions a quest that is built but not launched, so the stage and the list of completed quests
// are set by hand.
TEST_F(DeliveryFirstTest, TheContractsAnswersAndTheObjectiveByStage) {
    auto delivery = Build<Quest_Delivery_First>();
    EXPECT_EQ(delivery->GetID(), kSlot);
    EXPECT_EQ(delivery->GetName(), "First Delivery");
    EXPECT_EQ(delivery->GetFaction(), "Anonymous");
    EXPECT_EQ(delivery->GetIcon(), PortraitDB::GetHQ());
    EXPECT_EQ(delivery->GetRewardDesp(), "rewards: 2000credits");
    EXPECT_EQ(delivery->GetDesp(), "");
    EXPECT_EQ(delivery->GetLocCountH(), 5);
    EXPECT_EQ(delivery->GetLocCountV(), 1);
    // Four completed quests would raise a pay that follows the base rule, as the tutorial's does;
    // this contract still pays its flat 2000.
    QuestManager::completedQuest = {0, 1, 2, 3};
    EXPECT_EQ(delivery->GetRewardCredits(), 2000);
    EXPECT_EQ(delivery->GetRewardCreditsEX(), 0);
    struct Stage {
        std::int32_t stage;
        std::string text;
    };
    // Stages 0 and 1 have a text. The values 2 and 7 show that a stage past those gives an empty
    // objective instead of repeating the last one.
    for (const Stage& s : {Stage{0, "pick up the repair components from Hightown."},
                           Stage{1, "deliver the repair components to its destination."},
                           Stage{2, ""}, Stage{7, ""}}) {
        QuestManager::SetQuestStage(s.stage);
        EXPECT_EQ(delivery->GetObjectiveDesp(), s.text) << s.stage;
    }
    EXPECT_TRUE(delivery->IsAvailable());
    // Completing is what ends the availability: the same call answers true just before it and
    // false just after.
    delivery->CompleteQuest(true);
    EXPECT_FALSE(delivery->IsAvailable());

    // The briefing's follow-up, which nothing opens.
    walker.Open(Quest_Delivery_First::InitNodeCon());
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("Good. This comes from the federation so you will need to pick the "
                            "package up from hightown.",
                            "I've marked it on your map. You will be given the delivery "
                            "destination once you have the package"));
    EXPECT_THAT(walker.Labels(), ElementsAre("Got it"));
    walker.Pick("Got it");
    EXPECT_FALSE(walker.IsOpen());
}

TEST_F(DeliveryFirstTest, HightownIsLeftmostAndTheDepotRightmostInTheRowOfFive) {
    auto delivery = TakeAndRead();
    // Five columns by one row. The count is asserted first because the leftmost and rightmost
    // comparisons below rest on this layout.
    ASSERT_EQ(SMControl::GetLocationCount(), 5);
    EXPECT_EQ(MarkedIndices(), std::vector<std::int32_t>{Extreme(true)});
    EXPECT_EQ(MarkerIds(), std::vector<std::int32_t>{0});
    // The player's starting location is the same leftmost one that carries the pick-up mark.
    EXPECT_EQ(delivery->GetPlayerStartingLocID(), Extreme(true));
    EXPECT_EQ(QuestManager::GetFloatingEncID(), -1) << "no blockade before the pick-up";
    // One entry for each id used in these tests: 0 for the pick-up, 1 for the depot and 2 for the
    // blockade.
    EXPECT_EQ(Quest::encounterList.size(), 3u);
    PickUp();
    EXPECT_EQ(delivery->GetObjectiveDesp(), "deliver the repair components to its destination.");

    // Looked up after PickUp, since building the pick-up page is what marks the depot; at launch
    // the one marker present has id 0.
    SMLocation* depot = PlaceWith(1);
    ASSERT_NE(depot, nullptr);
    ASSERT_TRUE(Visit(*depot));
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("The destination of the delivery is a ordinary civillian depot with "
                            "an unsual amount of security.",
                            "You pay no mind to it as the package is unloaded.",
                            "Shortly after you receive a transmission."));
    walker.Continue();
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("That's the contract done. A good start and well done.",
                            "I've more available contract coming your way. Check them out when "
                            "you are ready."));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    // The ending does reach the completion call, and the single warning is the trace it leaves.
    // The completed flag below therefore stays false although the story is over.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "CompleteQuest() is disabled"), 1);
    EXPECT_FALSE(QuestManager::questCompleted);
    EXPECT_TRUE(Marked().empty());
}

// The fight choice closes the dialogue without a battle, so the two battle results are fed by hand
// to reach their pages.
TEST_F(DeliveryFirstTest, TheBlockadesFightStartsNothingAndItsBattleResults) {
    TakeAndRead();
    PickUp();
    Blockade();
    walker.Pick("No chance (Fight)");
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_FALSE(MainControl::IsInBattle());
    EXPECT_EQ(QuestManager::GetFloatingEncID(), -1) << "the roll opens it once";

    // Result 0 is a victory and 1 a defeat. The encounter answers the second result as well, after
    // the page of the first has been dismissed.
    ASSERT_TRUE(walker.FeedBattleResult(0));
    EXPECT_EQ(OnePage(), "Defeated, the pirates quickly disperses. Allowing you to move on.");
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    ASSERT_TRUE(walker.FeedBattleResult(1));
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("Defeated, you made a gallant effort trying to flee the scene.",
                            "By some miracle you managed to get break away. Hopefully this will "
                            "be the last of them."));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
}

// Each case sets the crew, opens the blockade afresh and pins the draw. The logistics total is
// divided by 125 as whole numbers: 60 and 124 give 0, 125 gives 1 and 250 gives 2. A draw below
// that quotient leads to the page held in failed, otherwise to the one in away.
TEST_F(DeliveryFirstTest, BreakingThroughByTheWholeQuotientOfTheCrewsLogistics) {
    struct Case {
        int logistic;
        float draw;
        bool caught;
    };
    const std::string failed = "Attemp failed.\n\nYou will have to fight your way out of this!";
    const std::string away = "Success!You managed to get away and avoided a fight.";
    TakeAndRead();
    PickUp();
    // Below 125 the quotient is 0 and no draw falls below it; from 125 every draw below 1 does.
    for (const Case& c : {Case{124, 0.0f, false}, Case{60, 0.001f, false}, Case{125, 0.999f, true},
                          Case{250, 0.5f, true}}) {
        SCOPED_TRACE(c.logistic);
        LogisticTotal(c.logistic);
        // Guards the arithmetic in LogisticTotal: were the officer's share to change, the case
        // would stop here and not fail later on a misleading page.
        ASSERT_EQ(KVCrewManager::GetLogisticStats(), c.logistic);
        Blockade();
        // Must follow Blockade, which arranges a draw of its own for the hourly roll. The window
        // is narrow enough to stay on one side of the quotient: 0.999 to 0.9995 is still below 1.
        ArrangeDraws({ValueIn(c.draw, c.draw + 0.0005f)});
        walker.Pick("Try to break through the blockade");
        EXPECT_EQ(walker.Node()->icon, nullptr);
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre("Your order your crew to make a run for it. Aiming for an "
                                "opening, you go for it with full engine burst!",
                                c.caught ? failed : away));
        EXPECT_TRUE(walker.Labels().empty());
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        // Holds for both outcomes: even the page that tells the player to fight leaves the game
        // outside a battle.
        EXPECT_FALSE(MainControl::IsInBattle());
    }
}

TEST_F(DeliveryFirstTest, TheCompletionTestQuestHasOnePageAndOneEncounter) {
    // Starts from an empty list, so that the size of 1 checked at the end counts what this launch
    // put there.
    Quest::encounterList.clear();
    auto test = TakeRetired<Quest_Completion_Test>();
    EXPECT_EQ(test->GetID(), kSlot);
    EXPECT_EQ(test->GetName(), "");
    EXPECT_EQ(test->GetFaction(), "Anonymous");
    EXPECT_EQ(walker.Node()->icon, nullptr);
    EXPECT_EQ(OnePage(), "quest complete");
    EXPECT_TRUE(walker.Labels().empty());
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "CompleteQuest() is disabled"), 1);
    EXPECT_TRUE(Marked().empty());
    ASSERT_EQ(Quest::encounterList.size(), 1u);
    // The quest has no encounter type of its own and borrows the first delivery's pick-up. The
    // cast gives null for any other type, so it pins the concrete class.
    EXPECT_NE(dynamic_cast<Quest_Delivery_First_PickUp*>(Quest::encounterList[0].get()), nullptr);
    EXPECT_EQ(Quest::encounterList[0]->GetID(), 0);
}

}  // namespace
}  // namespace Korvane
