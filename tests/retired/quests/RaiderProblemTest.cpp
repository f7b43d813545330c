// The raider problem: the six-page briefing to either of its two ends, the battle callback's
// map of ids 0 to 3 to the two bases, the decision's two texts, the kill branch's 250 credits
// with no completion recorded, and the second base's 0.25 draw.
#include "retired/quests/Quest_RaiderProblem.h"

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

// The one text for a lost battle at either base, returned by the callback for ids 1 and 3.
const char* const kRetreat =
    "You make a hasty retreat. Maybe you can regroup your unit and try again.";

// Fixture for the raider dialogue. Some tests walk it page by page from the launch, others take a
// node straight from the quest object and open it or inspect it, which reaches the later pages
// without fighting a battle.
class RaiderProblemTest : public RetiredQuestTest {
protected:
    // The page on show: its portrait and position, and its entries.
    void ExpectSpeaker(const Quest::SpritePtr& icon, std::int32_t pos) {
        // Ends the helper before Node() is read when no page is open.
        ASSERT_TRUE(walker.IsOpen());
        EXPECT_EQ(walker.Node()->icon, icon);
        // The position is compared only when a portrait is expected; without one it has no bearing
        // on the page.
        if (icon) {
            EXPECT_EQ(walker.Node()->iconPos, pos);
        }
        // These are plain conversation pages, neither marked as quest pages nor as the end of an
        // encounter.
        EXPECT_FALSE(walker.Node()->isQuest);
        EXPECT_FALSE(walker.Node()->encEndNode);
    }
};

TEST_F(RaiderProblemTest, TheQuestsAnswers) {
    auto quest = Build<Quest_RaiderProblem>();
    EXPECT_EQ(quest->GetID(), kSlot);
    EXPECT_EQ(quest->GetName(), "Quorvel - Raider Problem");
    EXPECT_EQ(quest->GetRewardDesp(), "rewards: 200credits");
    EXPECT_EQ(quest->GetIcon(), PortraitDB::GetHQ());
    EXPECT_EQ(quest->GetFaction(), "Anonymous");
    EXPECT_EQ(quest->GetLocCountH(), 6);
    EXPECT_EQ(quest->GetLocCountV(), 3);
    EXPECT_EQ(quest->GetCount(), 0);
    quest->SetCount(3);
    EXPECT_EQ(quest->GetCount(), 0) << "no launch count is kept";
    EXPECT_TRUE(quest->IsAvailable());
    // The description's wording is left open; it only has to exist.
    EXPECT_FALSE(quest->GetDesp().empty());
}

// Both runs share every page up to the last choice, and only the answer picked there and its
// farewell differ. The six pages hold eight entries in all, since the second has three and the
// others one each.
TEST_F(RaiderProblemTest, TheBriefingRunsSixPagesToEitherEnd) {
    struct Case {
        const char* last;
        const char* farewell;
    };
    const Case cases[] = {
        {"Got it, no prisoner", "I'm glad you understand. Now I'll leave you to it. Good luck."},
        {"We'll keep that in mind.", "Please do. Now I shall leave you be. Good luck."}};
    // Launched by the quest director, then once more.
    auto quest = TakeRetired<Quest_RaiderProblem>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        // In the first round the quest has already been launched, so the comparison at the end
        // covers only the dialogue. In the second it covers the launch as well.
        const auto listBefore = Quest::encounterList;
        // The first round uses the briefing that came with taking the quest. It ends with the
        // walker closed, so the second round has to launch again and run time until the page
        // opens.
        if (!walker.IsOpen()) {
            quest->Launch();
            ASSERT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 5.0f, 0.02f));
        }
        ExpectSpeaker(PortraitDB::GetLiasion(), 0);
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre("Incoming call commander. Patching you through..."));
        walker.Continue();
        ExpectSpeaker(PortraitDB::GetHQ(), 1);
        // One page with three entries, read through before its single choice can be picked.
        EXPECT_THAT(walker.ReadPages(), SizeIs(3));
        ASSERT_THAT(walker.Labels(), ElementsAre("How do you know where they are?"));
        walker.Pick("How do you know where they are?");
        ExpectSpeaker(PortraitDB::GetHQ(), 1);
        EXPECT_THAT(walker.ReadPages(), SizeIs(1));
        ASSERT_THAT(walker.Labels(), ElementsAre("Very well, we will get to it."));
        walker.Pick("Very well, we will get to it.");
        ExpectSpeaker(PortraitDB::GetHQ(), 1);
        EXPECT_THAT(walker.ReadPages(), SizeIs(1));
        walker.Continue();
        ExpectSpeaker(PortraitDB::GetHammerTech(), 0);
        EXPECT_THAT(walker.ReadPages(), SizeIs(1));
        ASSERT_THAT(walker.Labels(),
                    ElementsAre("Got it, no prisoner", "We'll keep that in mind."));
        walker.Pick(c.last);
        ExpectSpeaker(PortraitDB::GetHammerTech(), 0);
        EXPECT_THAT(walker.ReadPages(), ElementsAre(c.farewell));
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_TRUE(Marked().empty()) << "no location is marked";
        EXPECT_EQ(Quest::encounterList, listBefore);
    }
}

// Ids come in pairs for each base, the even one for a win and the odd one for a loss: 0 and 1
// belong to the first base, 2 and 3 to the second.
TEST_F(RaiderProblemTest, TheBattleCallbackMapsIdsZeroToThreeToTheTwoBases) {
    auto quest = Build<Quest_RaiderProblem>();
    struct Case {
        std::int32_t id;
        std::vector<std::string> labels;  // empty with a retreat page
        bool retreat;
    };
    // Id 2 has neither choices nor a retreat text, because a win at the second base continues
    // through the node's own callback instead.
    const Case cases[] = {{0, {"Investigate", "Consider the job done"}, false},
                          {1, {}, true},
                          {2, {}, false},
                          {3, {}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto node = quest->BattleCallback(c.id);
        ASSERT_NE(node, nullptr);
        if (c.retreat) {
            EXPECT_THAT(node->mainText, ElementsAre(kRetreat));
        }
        // Gathered for every id, so a retreat page that offered a choice would fail as well.
        std::vector<std::string> labels;
        for (const EChoice& choice : node->choiceList) labels.push_back(choice.text);
        EXPECT_EQ(labels, c.labels);
    }
    // The second base won leads on to the decision.
    auto won2 = quest->BattleCallback(2);
    // Called directly, as dismissing the page would do, to get the next page without a walker.
    auto decision = won2->callback();
    ASSERT_NE(decision, nullptr);
    EXPECT_THAT(decision->mainText,
                ElementsAre("Now all the adarrian deserter is at your mercy..."));
    // Ids on either side of 0 to 3 give null, so whoever calls BattleCallback must be ready for no
    // page.
    for (const std::int32_t id : {4, 5, -1}) EXPECT_EQ(quest->BattleCallback(id), nullptr) << id;
}

TEST_F(RaiderProblemTest, OnlyDecisionVersionZeroSaysAllTheDesertersAreThought) {
    auto quest = Build<Quest_RaiderProblem>();
    // 1 and 7 stand for all values other than 0: only 0 changes the opening text, and the two
    // choices are the same for each.
    for (const std::int32_t version : {0, 1, 7}) {
        SCOPED_TRACE(version);
        auto node = quest->GetDecisionNode(version);
        EXPECT_THAT(node->mainText,
                    ElementsAre(version == 0 ? "Having decided that you have got all the "
                                               "deserter..."
                                             : "Now all the adarrian deserter is at your "
                                               "mercy..."));
        ASSERT_EQ(node->choiceList.size(), 2u);
        EXPECT_EQ(node->choiceList[0].text, "Follow the governer's order - Take no prisoner");
        EXPECT_EQ(node->choiceList[1].text, "Follow the admin officer's order - Hand them in");
    }
}

// Follows the dialogue from the first base's win to its last page and checks when the credits
// arrive and what the quest director records.
TEST_F(RaiderProblemTest, TheKillBranchPays250AndRecordsNoCompletion) {
    auto quest = TakeRetired<Quest_RaiderProblem>();
    // The briefing is closed first, so that the walker is free for the page opened below.
    walker.PutAway();
    // Taken after the quest has started, so that any later difference comes from the dialogue
    // alone.
    const auto completedBefore = QuestManager::completedQuest;
    const std::int32_t activeBefore = QuestManager::GetActiveQuestID();
    const std::int32_t credits = RscControl::GetCredits();
    // Id 0 is the first base won. The page is opened directly and no battle is fought.
    walker.Open(quest->BattleCallback(0));
    walker.ReadPages();
    walker.Pick("Consider the job done");
    // Stopping after the first base still gives the usual decision text; the other one belongs to
    // version 0, reached from an empty second base.
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("Now all the adarrian deserter is at your mercy..."));
    walker.Pick("Follow the governer's order - Take no prisoner");
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("You gave the order to have the prisoner executed..."));
    walker.Pick("Report back to the governer");
    EXPECT_THAT(walker.ReadPages(), ElementsAre("The chief is visibly excited with your report."));
    walker.Continue();
    ExpectSpeaker(PortraitDB::GetHQ(), 1);
    walker.ReadPages();
    EXPECT_EQ(RscControl::GetCredits(), credits) << "paid when the page is dismissed";
    walker.Continue();
    // The credits arrive with this dismissal, which also opens the farewell page.
    EXPECT_EQ(RscControl::GetCredits(), credits + 250);
    ExpectSpeaker(PortraitDB::GetHQ(), 1);
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("I guess that's it then. Off you go and good hunting."));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    // Checked again after the farewell, so that dismissing the last page is known not to pay a
    // second time.
    EXPECT_EQ(RscControl::GetCredits(), credits + 250);
    EXPECT_EQ(QuestManager::completedQuest, completedBefore);
    // The quest also stays the active one: this ending pays but leaves the quest director's
    // records as they were.
    EXPECT_EQ(QuestManager::GetActiveQuestID(), activeBefore);
    EXPECT_FALSE(QuestManager::questCompleted);
}

TEST_F(RaiderProblemTest, TheHandInDecisionEndsTheDialogueWithoutPay) {
    auto quest = TakeRetired<Quest_RaiderProblem>();
    walker.PutAway();
    const std::int32_t credits = RscControl::GetCredits();
    // Any version other than 0 would do, as both choices are offered in each.
    walker.Open(quest->GetDecisionNode(1));
    walker.ReadPages();
    walker.Pick("Follow the admin officer's order - Hand them in");
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("You decided to transport the prisoner back to be handed in."));
    // The hand-in has this one page, and dismissing it closes the dialogue with the credits
    // unchanged.
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(RscControl::GetCredits(), credits);
}

TEST_F(RaiderProblemTest, TheSecondBaseIsEmptyOnlyBelowAQuarter) {
    auto quest = Build<Quest_RaiderProblem>();
    struct Case {
        float lo, hi;
        bool empty;
    };
    // The ranges lie just below and just from 0.25 upwards, so a change of the limit or of the
    // strict comparison shows up. A draw of about 0.2498 finds the base empty, while 0.25 finds it
    // occupied.
    const Case cases[] = {{0.2498f, 0.2499f, true}, {0.25f, 0.2501f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lo);
        // Arranged before GetSecondNode, which makes its draw while it builds the page.
        testing::ArrangeDraws({testing::ValueIn(c.lo, c.hi)});
        auto node = quest->GetSecondNode();
        std::vector<std::string> labels;
        for (const EChoice& choice : node->choiceList) labels.push_back(choice.text);
        if (c.empty) {
            EXPECT_THAT(node->mainText, SizeIs(2));
            EXPECT_THAT(labels, ElementsAre("Consider the job done"));
            // Picking the only choice of the empty base gives decision version 0, the text that
            // speaks of having got all the deserters.
            auto decision = node->choiceList[0].callback();
            ASSERT_NE(decision, nullptr);
            EXPECT_THAT(decision->mainText,
                        ElementsAre("Having decided that you have got all the deserter..."));
        } else {
            // An occupied base has a single entry and offers the fight, whose outcome comes back
            // as id 2 or 3.
            EXPECT_THAT(node->mainText, SizeIs(1));
            EXPECT_THAT(labels, ElementsAre("Attack", "Wait"));
        }
    }
}

}  // namespace
}  // namespace Korvane
