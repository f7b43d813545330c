// The tutorial delivery: launched, only its briefing opens and the sector and encounter list
// stay as they were; "Patch them through" allows the jump without a completed quest; the pay
// follows the base rule while the description reads 100; and the chains that nothing opens,
// walked from their first pages, with the hand-over's 100 credits.
#include "retired/quests/Quest_Delivery.h"

#include "core/RscControl.h"
#include "encounters/PortraitDB.h"

#include "retired/quests/RetiredQuestFixture.h"

#include <gmock/gmock.h>

#include <string>

namespace Korvane {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::SizeIs;

// Checks a quest whose launch opens a briefing and leaves the rest of the game state alone. The
// launch is covered by one test; the other chains are opened directly from the quest's node
// functions and followed through their choices to the end. Where a step should change shared
// state, such as the jump permission or the credits, the value is set or recorded just before that
// step, so the change can be pinned on it.
class DeliveryTutorialTest : public RetiredQuestTest {
protected:
    // Every page of the chain is plain.
    void ExpectPlain() {
        // Looks at the node the walker is on at the moment, so it has to be called again after
        // each move to a new one.
        EXPECT_FALSE(walker.Node()->isQuest);
        EXPECT_FALSE(walker.Node()->encEndNode);
    }
};

// Asks a quest that is built but not launched, with the completed list set by hand for the pay.
TEST_F(DeliveryTutorialTest, TheQuestsAnswersAndThePayByTheBaseRule) {
    auto tutorial = Build<Quest_Delivery>();
    EXPECT_EQ(tutorial->GetID(), kSlot);
    EXPECT_EQ(tutorial->GetName(), "Quorvel - Tutorial");
    EXPECT_EQ(tutorial->GetFaction(), "Anonymous");
    EXPECT_EQ(tutorial->GetIcon(), PortraitDB::GetHQ());
    EXPECT_EQ(tutorial->GetDesp(),
              "This is the first tutorial/quest.\n\nYou shouldn't be seeing this.");
    EXPECT_EQ(tutorial->GetLocCountH(), 5);
    EXPECT_EQ(tutorial->GetLocCountV(), 2);
    EXPECT_TRUE(tutorial->IsAvailable());
    EXPECT_EQ(tutorial->GetRewardCreditsEX(), 0);
    struct Pay {
        std::vector<std::int32_t> completed;
        std::int32_t credits;
    };
    // The pay grows by 30 for each completed quest after the first and starts from 0: two
    // completed give 30 and four give 90, while none and one both give 0. The reward text does not
    // follow it and is checked in each round.
    for (const Pay& p : {Pay{{}, 0}, Pay{{0}, 0}, Pay{{0, 1}, 30}, Pay{{0, 1, 2, 3}, 90}}) {
        QuestManager::completedQuest = p.completed;
        EXPECT_EQ(tutorial->GetRewardCredits(), p.credits) << p.completed.size();
        EXPECT_EQ(tutorial->GetRewardDesp(), "rewards: 100credits");
    }
    // The count can't be set from outside: after setting 2 it still reads 0.
    tutorial->SetCount(2);
    EXPECT_EQ(tutorial->GetCount(), 0);
    // Result 1 has no chain and gives null; result 0 opens the hand-over chain, which has its own
    // test below.
    EXPECT_EQ(tutorial->BattleCallback(1), nullptr);
    EXPECT_EQ(Quest_Delivery::PreCompleteNode1(), nullptr);
}

TEST_F(DeliveryTutorialTest, OnlyTheBriefingOpensAndPatchingThroughAllowsTheJump) {
    // A copy taken before the launch, not a reference, since a reference would compare the list
    // with itself. The entries are pointers, so equality means the same encounter objects in the
    // same order.
    const auto listBefore = Quest::encounterList;
    auto tutorial = TakeRetired<Quest_Delivery>();
    EXPECT_TRUE(Marked().empty()) << "no mark on the star map";
    EXPECT_EQ(Quest::encounterList, listBefore) << "the encounter list stays as it was";
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
    EXPECT_EQ(walker.Node()->iconPos, 0);
    ExpectPlain();
    EXPECT_EQ(OnePage(),
              "Greeting commander, I'm adam, your liasion offer. I'll be handling all our "
              "communication.\n\nHQ is currently on the line to brief you on your first task.");
    ASSERT_THAT(walker.Labels(), ElementsAre("Patch them through"));
    // Switched off by hand, so the true seen after the pick can come from nothing but the pick.
    QuestManager::enableJump = false;
    // Recorded to show that the jump is allowed without a quest being added to the completed ones.
    const std::int32_t completedBefore = QuestManager::GetCompletedQuestCount();
    walker.Pick("Patch them through");
    EXPECT_TRUE(QuestManager::enableJump) << "allowed with no task done";
    EXPECT_EQ(QuestManager::GetCompletedQuestCount(), completedBefore);
    EXPECT_FALSE(QuestManager::questCompleted) << "the base completion does not run";

    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetHQ());
    EXPECT_EQ(walker.Node()->iconPos, 1);
    ExpectPlain();
    const auto hq = walker.ReadPages();
    // Asserted, not expected, because the lines below index the second page and would read past
    // the end of a shorter list.
    ASSERT_THAT(hq, SizeIs(2));
    EXPECT_THAT(hq[1], ::testing::HasSubstr("'deep blue'"));
    EXPECT_THAT(hq[1], EndsWith("\n\nGood luck."));
    EXPECT_TRUE(walker.Labels().empty());
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_TRUE(Marked().empty());
    (void)tutorial;
}

// The question about the evacuation is a detour: both answers arrive at the same three pages and
// the same last choice. Each round opens the chain again from its first node, so neither depends
// on the other.
TEST_F(DeliveryTutorialTest, ThePickUpChainFromItsFirstPage) {
    for (const bool askFirst : {true, false}) {
        SCOPED_TRACE(askFirst);
        walker.Open(Quest_Delivery::GetFirstNode());
        ExpectPlain();
        EXPECT_EQ(walker.Node()->icon, nullptr);
        EXPECT_THAT(OnePage(), ::testing::HasSubstr("\n\n"));
        walker.Continue();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetHQ());
        EXPECT_EQ(walker.Node()->iconPos, 0);
        // The text is not compared here; the pages are read through to get to the choices.
        walker.ReadPages();
        ASSERT_THAT(walker.Labels(),
                    ElementsAre("You are evacuating?", "Where do I take 'deep blue to?"));
        // The detour adds two pages of its own and then needs a Continue to join the common part,
        // whereas the direct question goes there with the pick itself.
        if (askFirst) {
            walker.Pick("You are evacuating?");
            EXPECT_THAT(walker.ReadPages(), SizeIs(2));
            walker.Continue();
        } else {
            walker.Pick("Where do I take 'deep blue to?");
        }
        EXPECT_THAT(walker.ReadPages(), SizeIs(3));
        ASSERT_THAT(walker.Labels(), ElementsAre("Thanks for the warning"));
        walker.Pick("Thanks for the warning");
        EXPECT_EQ(OnePage(), "'deep blue' has been loaded to your cargo. ");
        ExpectPlain();
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
    }
}

// Attacking closes the dialogue at once, while trying to escape leads through two further pages
// first. Both routes end with the dialogue closed and no battle running, which is checked once
// after the branch.
TEST_F(DeliveryTutorialTest, TheAmbushChainStartsNoBattle) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        walker.Open(Quest_Delivery::GetSecondNode());
        ExpectPlain();
        OnePage();
        walker.Continue();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetHQ());
        EXPECT_EQ(walker.Node()->iconPos, 1);
        EXPECT_EQ(OnePage(),
                  "You are carrying something we want. Hand it over and this needn't get ugly");
        ASSERT_THAT(walker.Labels(), ElementsAre("Attack!", "Try to escape"));
        if (!escape) {
            walker.Pick("Attack!");
        } else {
            walker.Pick("Try to escape");
            // The escape has a single outcome: no draw is arranged, and the failed attempt is the
            // page expected.
            EXPECT_EQ(OnePage(), "Your attempt has failed");
            ExpectPlain();
            walker.Continue();
            EXPECT_EQ(OnePage(),
                      "'Well, you have been warned. Now we will have to do it the hard "
                      "way.\n\nAttack boys!'");
            walker.Continue();
        }
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_FALSE(MainControl::IsInBattle());
    }
}

// Covers two separate chains: the one returned for battle result 0, which pays, and the closing
// one, which allows the jump.
TEST_F(DeliveryTutorialTest, TheHandOverChainPaysAHundredAndTheClosingAllowsTheJump) {
    auto tutorial = Build<Quest_Delivery>();
    walker.Open(tutorial->BattleCallback(0));
    ExpectPlain();
    EXPECT_THAT(OnePage(), EndsWith("\n\nSoon after, you received a message from HQ"));
    walker.Continue();
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetHQ());
    const auto pages = walker.ReadPages();
    ASSERT_THAT(pages, SizeIs(3));
    EXPECT_THAT(pages[1], EndsWith("\n\nKeep up the good work!"));
    // Read after the last page and right before its dismissal, which pins the payment on the
    // dismissal. Credits paid while the pages were being built would already be in this number,
    // and the check for 100 more would fail.
    const std::int32_t credits = RscControl::GetCredits();
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(RscControl::GetCredits(), credits + 100);

    // Reset for the second chain, so the closing pages have to be what turns it on again.
    QuestManager::enableJump = false;
    walker.Open(tutorial->PreCompleteNode2());
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
    const auto closing = walker.ReadPages();
    ASSERT_THAT(closing, SizeIs(2));
    EXPECT_THAT(closing[1], ::testing::StartsWith("\n\n"));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_TRUE(QuestManager::enableJump);
}

}  // namespace
}  // namespace Korvane
