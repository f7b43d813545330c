// The turf war: the objective by stage, the depot and the warehouse with their department
// thresholds (59 refused, 60 taken), "Leave it for now" putting the mark back, the next target,
// the warehouse's four battle continuations and the ends they lead to.
#include "retired/quests/Quest_Sabotage.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/RscControl.h"
#include "core/_CrewAssignment.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_Sabotage_SupplyDepot.h"
#include "retired/quests/Quest_Sabotage_WareHouse.h"

#include "retired/quests/RetiredQuestFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <string>

namespace Korvane {
namespace {

using testing::ArrangeDraws;
using ::testing::ElementsAre;
using ::testing::StartsWith;
using testing::ValueIn;

// Plays the gang contract page by page, with the walker standing in for the player: it opens a
// node, reads its pages, picks answers and feeds in battle results without a battle being fought.
// A test usually takes the contract first, then reaches the depot or the warehouse either by
// visiting the marked location or by opening the encounter's first node directly. In
// Quest::encounterList and in the marks, 0 is the depot and 1 the warehouse. Progress lives in
// statics of QuestManager, EncManager and Quest_Sabotage, so steps depend on what ran before them.
class TurfWarTest : public RetiredQuestTest {
protected:
    // Takes the contract and reads its two briefing pages, leaving the walker closed. The tests
    // that index Quest::encounterList or look for a mark call this first. It returns a value, so
    // it can use only EXPECT: a googletest ASSERT needs a void function.
    std::shared_ptr<Quest_Sabotage> TakeAndRead() {
        auto war = TakeRetired<Quest_Sabotage>();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
        EXPECT_EQ(walker.ReadPages().size(), 2u);
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        return war;
    }
    // A department whose total is the given one: an officer (counted twice) and one member.
    static void DepartmentTotal(_CrewAssignment dept, int total) {
        // Drops the crew of an earlier call, so that totals do not add up over the cases of a
        // loop.
        KVCrewManager::SetCrewList({});
        auto officer = std::make_shared<KVCrew>(0, -1, false);
        auto member = std::make_shared<KVCrew>(1, -1, false);
        KVCrewManager::AddCrew(officer);
        KVCrewManager::AddCrew(member);
        // Counted twice, the officer brings 40, and the member makes up the rest: 19 for a total
        // of 59, 20 for 60. A total below 40 would give the member a negative skill.
        const int officerSkill = 20;
        for (auto& [crew, skill] :
             {std::pair{officer, officerSkill}, std::pair{member, total - 2 * officerSkill}}) {
            // The skill outside the tested department is set to 0. The pairs are const, but the
            // crew they point to are not, so the writes reach the two objects created above.
            crew->engineering = dept == _CrewAssignment::Engineering ? skill : 0;
            crew->logistic = dept == _CrewAssignment::Logistic ? skill : 0;
        }
        // The officer takes position 0 and the member position 1 of the same department.
        KVCrewManager::AssignCrew(officer, dept, 0, false);
        KVCrewManager::AssignCrew(member, dept, 1, false);
    }
    // The ship at the location that carries id and the Quest action there.
    void Open(std::int32_t id) {
        // Finds the location by its mark, so the mark must be on the map at the time of the call.
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        SMLocation* place = PlaceWith(id);
        ASSERT_NE(place, nullptr) << id;
        ASSERT_TRUE(Visit(*place));
    }
    // The depot's fight won, through the Capulet's pages to the next target.
    void DepotWon() {
        // Needs the depot's mark in place. The visit comes before the battle result because it
        // makes the depot the encounter that the result is delivered to; tests that skip the visit
        // set that by hand.
        Open(0);
        OnePage();
        // Closes the window without choosing an answer, as the result is fed in directly. Result 0
        // is the win and 1 the defeat.
        walker.PutAway();
        ASSERT_TRUE(walker.FeedBattleResult(0));
        EXPECT_EQ(OnePage(),
                  "You manage to disable all the sentries on site. Shortly after you were "
                  "contacted by the Capulet");
        walker.Continue();
        EXPECT_EQ(OnePage(),
                  "Well done captain, your work here is done. My man will take it from here.");
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
        walker.Continue();
        // The briefing on the next target has three pages, and its single answer closes the
        // window.
        EXPECT_EQ(walker.ReadPages().size(), 3u);
        ASSERT_THAT(walker.Labels(), ElementsAre("Got it"));
        walker.Pick("Got it");
        EXPECT_FALSE(walker.IsOpen());
    }
};

TEST_F(TurfWarTest, TheContractsAnswersAndTheObjectiveByStage) {
    // Built but not taken: the texts, the reward and the availability need no active contract.
    auto war = Build<Quest_Sabotage>();
    EXPECT_EQ(war->GetName(), "Turf War");
    EXPECT_EQ(war->GetRewardDesp(), "rewards: 3000credits");
    EXPECT_EQ(war->GetDesp(),
              "Two local gangs are waging a war against each other. We have been contacted by one "
              "of them to help them gaining the advantage. ");
    // With six quests finished the reward is still the flat 3000, and the extra reward stays 0.
    QuestManager::completedQuest = {0, 1, 2, 3, 4, 5};
    EXPECT_EQ(war->GetRewardCredits(), 3000);
    EXPECT_EQ(war->GetRewardCreditsEX(), 0);
    // Setting a count has no effect on this quest; it goes on answering 0.
    war->SetCount(2);
    EXPECT_EQ(war->GetCount(), 0);
    EXPECT_TRUE(war->IsAvailable());
    struct Stage {
        std::int32_t stage;
        std::string text;
    };
    // Only stages 0 and 1 have an objective. The values on either side, -1 and 2, give an empty
    // text.
    for (const Stage& s : {Stage{0, "Destroy the Supply Depot."},
                           Stage{1, "Retrieve the package from Montague's warehouse."},
                           Stage{2, ""}, Stage{-1, ""}}) {
        QuestManager::SetQuestStage(s.stage);
        EXPECT_EQ(war->GetObjectiveDesp(), s.text) << s.stage;
    }
    // The flag belongs to the class, so setting it makes the quest already built unavailable too.
    Quest_Sabotage::completed = true;
    EXPECT_FALSE(war->IsAvailable());
}

TEST_F(TurfWarTest, TheTacticalChoicesNeedSixtyInTheirDepartment) {
    struct Case {
        _CrewAssignment dept;
        int total;
        bool enabled;
    };
    // Once is enough for the four cases: each opens a first node afresh and puts it away with no
    // answer picked, so the contract does not move on.
    TakeAndRead();
    for (const Case& c :
         {Case{_CrewAssignment::Engineering, 59, false},
          Case{_CrewAssignment::Engineering, 60, true}, Case{_CrewAssignment::Logistic, 59, false},
          Case{_CrewAssignment::Logistic, 60, true}}) {
        SCOPED_TRACE(std::to_string(c.total) +
                     (c.dept == _CrewAssignment::Engineering ? " engineering" : " logistic"));
        DepartmentTotal(c.dept, c.total);
        if (c.dept == _CrewAssignment::Engineering) {
            // Confirms that the arranged crew really yields the total before the threshold is
            // judged by it.
            ASSERT_EQ(KVCrewManager::GetEngineeringStats(), c.total);
            walker.Open(Quest::encounterList.at(0)->GetFirstNode(""));
            EXPECT_EQ(OnePage(),
                      "You arrive at the Montague's supply depot. Looks like it's relatively well "
                      "guarded. How do you want to approach this?");
            // The department answer is listed at 59 as well as at 60; only whether it is enabled
            // changes, so the labels are the same in both cases.
            ASSERT_THAT(walker.Labels(),
                        ElementsAre("Attack head on",
                                    "[Engineering:60] Tactical approach (cost 2-supplies)",
                                    "Leave it for now"));
            EXPECT_EQ(walker.Enabled("[Engineering:60] Tactical approach (cost 2-supplies)"),
                      c.enabled);
        } else {
            ASSERT_EQ(KVCrewManager::GetLogisticStats(), c.total);
            walker.Open(Quest::encounterList.at(1)->GetFirstNode(""));
            EXPECT_EQ(OnePage(),
                      "You arrive at the warehouse. Scanner shows that the target package is "
                      "within the compound.\n\nHow do you want to approach this?");
            ASSERT_THAT(walker.Labels(), ElementsAre("Use force (Attack)",
                                                     "[Logistic:60] Steal it. (cost 2-supplies)",
                                                     "Leave it for now"));
            EXPECT_EQ(walker.Enabled("[Logistic:60] Steal it. (cost 2-supplies)"), c.enabled);
        }
        EXPECT_TRUE(walker.Enabled("Leave it for now"));
        walker.PutAway();
    }
}

TEST_F(TurfWarTest, TheHackSpendsTwoSuppliesAndNeitherWayStartsABattle) {
    TakeAndRead();
    // Exactly the threshold, so the tactical answer can be picked in both passes.
    DepartmentTotal(_CrewAssignment::Engineering, 60);
    for (const bool failed : {true, false}) {
        SCOPED_TRACE(failed);
        // Restores the 10 supplies for each pass, so that both must end at 10 - 2 = 8. Without it
        // the second pass would start from 8.
        RscControl::ResetValue(100, 100, 10);
        walker.Open(Quest::encounterList.at(0)->GetFirstNode(""));
        OnePage();
        // The draw has to be arranged before the pick that uses it. A low value makes the attempt
        // fail and a high one makes it succeed; the ranges stop at 0.45 and start at 0.55, leaving
        // the exact boundary untested.
        ArrangeDraws({failed ? ValueIn(0.0f, 0.45f) : ValueIn(0.55f, 1.0f)});
        ASSERT_TRUE(walker.Pick("[Engineering:60] Tactical approach (cost 2-supplies)"));
        // The supplies are spent whether the attempt succeeds or fails.
        EXPECT_EQ(RscControl::GetSupplies(), 8);
        const auto pages = walker.ReadPages();
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_THAT(pages[1], StartsWith(failed ? "Unfortunately the attempt failed" : "Success!"));
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_FALSE(MainControl::IsInBattle());
    }
    walker.Open(Quest::encounterList.at(0)->GetFirstNode(""));
    OnePage();
    walker.Pick("Attack head on");
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_FALSE(MainControl::IsInBattle());
}

TEST_F(TurfWarTest, LeaveItForNowPutsTheMarkBackOnTheObjectTheShipIsAt) {
    TakeAndRead();
    // Taking the contract marks the depot alone; the warehouse gets its mark after the depot is
    // won.
    ASSERT_EQ(MarkerIds(), std::vector<std::int32_t>{0});
    SMLocation* depot = PlaceWith(0);
    ASSERT_TRUE(Visit(*depot));
    // The visit takes the mark off the location, so the answer that leaves has to restore it or
    // the depot could not be reached again.
    EXPECT_FALSE(depot->HasQuest());
    OnePage();
    walker.Pick("Leave it for now");
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(depot->questEncID, 0);
    EXPECT_FALSE(depot->hideQuest);
    // Opened again, it is the depot again.
    ASSERT_TRUE(Visit(*depot));
    EXPECT_THAT(OnePage(), StartsWith("You arrive at the Montague's supply depot."));
    walker.Pick("Leave it for now");
    EXPECT_EQ(depot->questEncID, 0);

    // Works only because the mark was put back, since it looks the depot up by that mark.
    DepotWon();
    EXPECT_EQ(QuestManager::GetQuestStage(), 1);
    SMLocation* warehouse = PlaceWith(1);
    ASSERT_NE(warehouse, nullptr);
    EXPECT_NE(warehouse, SMControl::GetCurrentLocation()) << "never where the ship stands";
    ASSERT_TRUE(Visit(*warehouse));
    OnePage();
    walker.Pick("Leave it for now");
    EXPECT_EQ(warehouse->questEncID, 1);
    // An encounter's own id cannot tell the depot from the warehouse, so the mark carries the
    // index in the list, here 1.
    EXPECT_EQ(Quest::encounterList.at(1)->GetID(), 0) << "both encounters answer 0";
}

// Results 0 and 2 secure the package and end in praise; 1 and 3 lose it and end in a refusal. The
// rescued crew in 2 and 3 changes the first page but not the ending.
TEST_F(TurfWarTest, TheWarehouseMapsItsFourBattleContinuations) {
    struct Case {
        std::int32_t callbackID;
        const char* page;
        const char* end;
    };
    const Case cases[] = {
        {0, "You fought your way through the security and took the package by force. Job done!",
         "Well done captain. That's all we need from you for now.\n\nWe'll contact you again when "
         "your service are required."},
        {1,
         "The sentries proved too much for your assault. You manage to get away but the package "
         "is out of reach now.",
         "This is unacceptable. We are done here."},
        {2,
         "You manage to fought off the sentries and rescue your trapped crew, and secure the "
         "package too!",
         "Well done captain. That's all we need from you for now.\n\nWe'll contact you again when "
         "your service are required."},
        {3,
         "You managed to grab your crew before you are forced to retreat. The package however has "
         "been lost in the chaos.",
         "This is unacceptable. We are done here."}};
    TakeAndRead();
    Encounter& warehouse = *Quest::encounterList.at(1);
    // The warehouse is not visited in this test, so the current encounter is set by hand; the fed
    // results then reach entry 1 of the list.
    EncManager::SetEncType(2);
    EncManager::SetCurrentEncID(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callbackID);
        ASSERT_TRUE(walker.FeedBattleResult(c.callbackID));
        EXPECT_EQ(OnePage(), c.page);
        walker.Continue();
        EXPECT_EQ(OnePage(), c.end);
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
        // Put away instead of continued: going on from this page completes the contract, and the
        // remaining cases still need it running.
        walker.PutAway();
    }
    // Outside 0 to 3 there is no continuation, and the answer is null on both sides of the range.
    EXPECT_EQ(warehouse.BattleCallback(4), nullptr);
    EXPECT_EQ(warehouse.BattleCallback(-1), nullptr);
}

TEST_F(TurfWarTest, TheWarehouseWonCompletesWithSuccessAndLostAsFailed) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won);
        // The contract is taken anew in each pass, because the pass before has completed it.
        TakeAndRead();
        EncManager::SetEncType(2);
        EncManager::SetCurrentEncID(1);
        ASSERT_TRUE(walker.FeedBattleResult(won ? 0 : 1));
        OnePage();
        walker.Continue();
        OnePage();
        // The first Continue leads from the battle's page to the gang's verdict; this one, from
        // the verdict, completes the quest.
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_TRUE(QuestManager::questCompleted);
        // The flag is set after a defeat too: it records that the contract is over, and only the
        // logged True or False tells how it ended.
        EXPECT_TRUE(Quest_Sabotage::completed);
        EXPECT_EQ(CountLog(engine::LogLevel::Info,
                           std::string("Quest completed   ") + (won ? "True" : "False")),
                  1);
        // The static flag outlives the quest object. Reset, it leaves the next pass to show that
        // its own ending sets it.
        Quest_Sabotage::completed = false;
    }
}

TEST_F(TurfWarTest, ALostDepotFightReachesTheContractCompletedPage) {
    TakeAndRead();
    // Reached through its mark, so the depot becomes the current encounter and nothing has to be
    // set by hand before the result is fed in.
    Open(0);
    OnePage();
    walker.PutAway();
    ASSERT_TRUE(walker.FeedBattleResult(1));
    EXPECT_EQ(OnePage(),
              "You are forced to make a hasty retreat. The operation failed. You have no choice "
              "but to report the bad news.");
    walker.Continue();
    EXPECT_EQ(OnePage(), "Contract completed");
    walker.Continue();
    EXPECT_TRUE(QuestManager::questCompleted);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "Quest completed   True   3000"), 1);
}

}  // namespace
}  // namespace Korvane
