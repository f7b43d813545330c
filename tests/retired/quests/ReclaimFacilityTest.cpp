// The facility reclaim: the three-page briefing, the battle callback's map, the haggle won on a
// draw of 0.65 and lost on 0.6499, the site's and the hand-in's 150 credits each, the deal that
// pays nothing, and the closing pages that complete with CompleteQuest(false), recording
// nothing.
#include "retired/quests/Quest_ReclaimFacility_Obsolete.h"

#include "core/RscControl.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"

#include "retired/quests/RetiredQuestFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Korvane {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;
using Facility = Quest_ReclaimFacility_Obsolete;

// The snapshots below are filled by TakeAndPutAway and compared by ExpectNothingRecorded, so a
// test that uses the second has to call the first. Otherwise the comparison runs against an empty
// list and 0.
class ReclaimFacilityTest : public RetiredQuestTest {
protected:
    // Nothing of a completion is recorded.
    void ExpectNothingRecorded() {
        // The whole list is compared, so an added, removed or reordered entry fails.
        EXPECT_EQ(QuestManager::completedQuest, completedBefore);
        EXPECT_EQ(QuestManager::GetActiveQuestID(), activeBefore);
        EXPECT_FALSE(QuestManager::questCompleted);
    }
    // The snapshots are taken after the quest is started and its briefing closed, so what the
    // start itself changes is not mistaken for a result of the dialogue under test.
    std::shared_ptr<Facility> TakeAndPutAway() {
        auto quest = TakeRetired<Facility>();
        walker.PutAway();
        completedBefore = QuestManager::completedQuest;
        activeBefore = QuestManager::GetActiveQuestID();
        credits = RscControl::GetCredits();
        return quest;
    }
    // Reads the choices off a node that has not been opened in the walker, so no dialogue runs. It
    // gives their texts in order and does not tell whether a choice is enabled.
    static std::vector<std::string> LabelsOf(const ENode& node) {
        std::vector<std::string> out;
        for (const EChoice& c : node.choiceList) out.push_back(c.text);
        return out;
    }
    std::vector<std::int32_t> completedBefore;
    std::int32_t activeBefore = 0;
    std::int32_t credits = 0;
};

TEST_F(ReclaimFacilityTest, TheQuestsAnswers) {
    auto quest = Build<Facility>();
    EXPECT_EQ(quest->GetID(), kSlot);
    EXPECT_EQ(quest->GetName(), "HammerTech - Reclaim Facility");
    EXPECT_EQ(quest->GetRewardDesp(), "rewards: 200credits");
    EXPECT_EQ(quest->GetIcon(), PortraitDB::GetHammerTech());
    EXPECT_EQ(quest->GetFaction(), "Anonymous");
    EXPECT_EQ(quest->GetLocCountH(), 6);
    EXPECT_EQ(quest->GetLocCountV(), 3);
    // The setter has no effect on the count: after SetCount(2) it still reads 0, and the quest
    // stays available.
    quest->SetCount(2);
    EXPECT_EQ(quest->GetCount(), 0);
    EXPECT_TRUE(quest->IsAvailable());
}

TEST_F(ReclaimFacilityTest, TheBriefingShowsThreePagesAndMarksNothing) {
    TakeRetired<Facility>();
    // A copy, so a change made to the list while the dialogue is read would show at the end. It is
    // taken after the start, so it covers the dialogue alone.
    const auto listBefore = Quest::encounterList;
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
    EXPECT_EQ(walker.Node()->iconPos, 0);
    EXPECT_FALSE(walker.Node()->isQuest);
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("I've made contact with the HammerTech. Their agent would like to "
                            "speak to you. Patching you through."));
    walker.Continue();
    // The speaker changes between the two nodes: the liaison, with iconPos 0, hands over to the
    // HammerTech agent, with iconPos 1.
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetHammerTech());
    EXPECT_EQ(walker.Node()->iconPos, 1);
    EXPECT_THAT(walker.ReadPages(), SizeIs(3));
    ASSERT_THAT(walker.Labels(), ElementsAre("Simple enough"));
    walker.Pick("Simple enough");
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("Excellent. The location of the site has been marked on your "
                            "map.\n\nWe look forward to the good news from you."));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_TRUE(Marked().empty());
    EXPECT_EQ(Quest::encounterList, listBefore);
}

TEST_F(ReclaimFacilityTest, TheBattleCallbackMapsIdsZeroToThree) {
    auto quest = Build<Facility>();
    // Indexed by the id given to the callback. The empty row belongs to id 1, the retreat, which
    // offers no choices and ends on its text.
    const std::vector<std::vector<std::string>> labels = {{"Contact HammerTech"},
                                                          {},
                                                          {"Ask them to surrender themselve"},
                                                          {"Report back to HammerTech"}};
    for (std::int32_t id = 0; id < 4; ++id) {
        SCOPED_TRACE(id);
        auto node = quest->BattleCallback(id);
        // The next line dereferences the node, so a null has to stop the test here.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(LabelsOf(*node), labels[static_cast<std::size_t>(id)]);
    }
    EXPECT_THAT(quest->BattleCallback(1)->mainText,
                ElementsAre("You make a hasty retreat. Maybe you can regroup your unit and try "
                            "again."));
    // One id past each end of the range: both give a null node and not a default page.
    for (const std::int32_t id : {4, -1}) EXPECT_EQ(quest->BattleCallback(id), nullptr) << id;
}

TEST_F(ReclaimFacilityTest, TheHaggleIsWonFromADrawOf065) {
    auto quest = Build<Facility>();
    struct Case {
        float lo, hi;
        bool won;
    };
    // The two narrow ranges sit on either side of the limit: a draw of 0.6498 to 0.6499 loses,
    // while one from 0.65 to 0.6501 wins. The limit itself therefore belongs to the winning side.
    const Case cases[] = {{0.6498f, 0.6499f, false}, {0.65f, 0.6501f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lo);
        // The haggle is decided while the node is being built, so the draw has to be in place
        // before the call.
        testing::ArrangeDraws({testing::ValueIn(c.lo, c.hi)});
        auto node = quest->GetHackerStartNodeC2();
        EXPECT_EQ(node->icon, PortraitDB::GetHammerTech());
        if (c.won) {
            EXPECT_THAT(node->mainText,
                        ElementsAre("(Success) Very well, we will double the pay."));
            EXPECT_TRUE(node->choiceList.empty());
            // A won haggle offers no choices and moves on through the node's own callback. The
            // next node is compared by its text with a separately built one, not by pointer.
            auto next = node->callback();
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->mainText, quest->GetHackerStartNode3()->mainText);
        } else {
            EXPECT_THAT(node->mainText,
                        ElementsAre("I'm afraid the offer is final. We can't offer anymore than "
                                    "we already.\n\nWhat is your decision"));
            // A lost haggle does not end the talks: the job can still be taken at 150 credits, or
            // declined.
            EXPECT_THAT(LabelsOf(*node), ElementsAre("We will take the job (reward: 150credits)",
                                                     "We are not interested"));
            auto agreed = node->choiceList[0].callback();
            ASSERT_NE(agreed, nullptr);
            EXPECT_THAT(agreed->mainText,
                        ElementsAre("Excellent. Once again we appreciate your help."));
        }
    }
}

// Two separate dialogues are played, each opened by its battle callback id: the site secured (0),
// then the hackers beaten (2). The record is checked after each, so a failure shows which half
// caused it.
TEST_F(ReclaimFacilityTest, TheSiteAndTheHandInPay150EachAndRecordNothing) {
    auto quest = TakeAndPutAway();
    walker.Open(quest->BattleCallback(0));
    EXPECT_THAT(walker.ReadPages(), ElementsAre("The site is secured."));
    walker.Pick("Contact HammerTech");
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("Good job securing the site. Here's your payment."));
    walker.Pick("Accept the payment (150 credits)");
    EXPECT_EQ(RscControl::GetCredits(), credits + 150) << "paid before the next page shows";
    const auto offer = walker.ReadPages();
    // The offer's last page is read by index below, so a wrong page count has to stop the test
    // first.
    ASSERT_THAT(offer, SizeIs(4));
    EXPECT_EQ(offer[3], "Of course, you will be well compensated for your effort. What say you?");
    EXPECT_THAT(walker.Labels(), ElementsAre("We will take the job (reward: 100credits)",
                                             "Ask to double the reward (50% success chance)",
                                             "We are not interested"));
    walker.Pick("We will take the job (reward: 100credits)");
    EXPECT_FALSE(walker.IsOpen());
    ExpectNothingRecorded();

    // The hackers caught and handed in.
    walker.Open(quest->BattleCallback(2));
    walker.ReadPages();
    walker.Pick("Ask them to surrender themselve");
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetBandit());
    EXPECT_EQ(walker.Node()->iconPos, 0);
    const auto admit = walker.ReadPages();
    ASSERT_THAT(admit, SizeIs(2));
    // rfind with position 0 can match at the very start alone, so a result of 0 means that the
    // second page begins with the whole first page.
    EXPECT_EQ(admit[1].rfind(admit[0], 0), 0u) << "the offer repeats the admission";
    walker.Pick("Hand them in");
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetHQ());
    EXPECT_THAT(walker.ReadPages(), ElementsAre("You are making a mistake here!"));
    walker.Pick("It's just business (Report back to HammerTech)");
    EXPECT_THAT(walker.ReadPages(), SizeIs(2));
    walker.Pick("Accept the payment");
    EXPECT_FALSE(walker.IsOpen());
    // 150 for the site and 150 for the hand-in, counted from the credits held after the briefing.
    EXPECT_EQ(RscControl::GetCredits(), credits + 300);
    ExpectNothingRecorded();
}

TEST_F(ReclaimFacilityTest, TheDealPaysNothingAndEndsOnHammerTechsDisappointment) {
    auto quest = TakeAndPutAway();
    // Opened at the won fight directly, so neither a battle nor the site's payment comes before
    // the deal, and the credits can be compared with their starting value.
    walker.Open(quest->AttackHackerWon2());
    walker.ReadPages();
    walker.Pick("Take the deal (The contract will be lost)");
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetHQ());
    EXPECT_THAT(walker.ReadPages(), SizeIs(1));
    walker.Pick("Report back to HammerTech");
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetHammerTech());
    EXPECT_THAT(walker.ReadPages(), SizeIs(1));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(RscControl::GetCredits(), credits);
    ExpectNothingRecorded();
}

TEST_F(ReclaimFacilityTest, DecliningTheJobEndsTheDialogue) {
    auto quest = TakeAndPutAway();
    // Starts at the hackers' job offer itself, without the site's part, so no payment has been
    // made when the job is declined.
    walker.Open(quest->GetHackerStartNode1());
    walker.ReadPages();
    walker.Pick("We are not interested");
    EXPECT_THAT(walker.ReadPages(), SizeIs(1));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(RscControl::GetCredits(), credits);
    ExpectNothingRecorded();
}

}  // namespace
}  // namespace Korvane
