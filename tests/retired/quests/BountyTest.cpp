// The bounty: one convoy carries the hidden contact, a won fight there turns the stage to 1 and
// marks the hideout, and the hideout's offer leads to the report, where "You have destroy the
// target" unlocks the 1000 extra without a fight; the objective by stage, the pay, availability
// after completion, and a sector without convoys.
#include "retired/quests/Quest_Bounty.h"

#include "encounters/PortraitDB.h"

#include "retired/quests/RetiredQuestFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <string>

namespace Korvane {
namespace {

using ::testing::ElementsAre;

// The helpers are steps in a fixed order: TakeAndRead launches the contract and closes its
// briefing, ConvoyFightWon needs the convoy marked by that launch, and TheOffer needs the hideout
// marked by the won fight. They pass nothing to each other directly; the next step finds its place
// through the marks on the map. An ASSERT inside a void helper ends only that helper, so the
// calling test carries on and may report follow-up failures.
class BountyTest : public RetiredQuestTest {
protected:
    // Uses EXPECT throughout because the gtest ASSERT macros return without a value and do not
    // compile in a function that returns the contract. It leaves no page open, so a caller can
    // visit a place at once.
    std::shared_ptr<Quest_Bounty> TakeAndRead() {
        auto bounty = TakeRetired<Quest_Bounty>();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
        EXPECT_EQ(walker.Node()->iconPos, 0);
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre("Right captain, long story short, we are aftering a syndicate "
                                "bounty for a group of mercs.",
                                "Word is those idiots tried to screw the syndicate over a deal. "
                                "Very brave... but very stupid.",
                                "Anyway, Our intel indicates that they are hiding in the sector "
                                "among civilian convoy.\n\nGood hunting!"));
        EXPECT_TRUE(walker.Labels().empty());
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        return bounty;
    }
    // The convoys that carry the contact.
    static std::vector<SMFloatingObject*> MarkedConvoys() {
        // Built afresh on each call, so the result reflects the marks of that moment; a convoy
        // already opened has lost its mark and drops out. Empty entries in the list are skipped.
        // The pointers are plain and give the caller no ownership.
        std::vector<SMFloatingObject*> out;
        for (const auto& c : SMControl::GetCivilianList())
            if (c && c->HasQuest()) out.push_back(c.Get());
        return out;
    }
    // The convoy found and its fight won, the hideout marked.
    void ConvoyFightWon() {
        const auto convoys = MarkedConvoys();
        // Exactly one is required before indexing, since convoys[0] on an empty vector is
        // undefined.
        ASSERT_EQ(convoys.size(), 1u);
        ASSERT_TRUE(VisitObject(*convoys[0]));
        walker.ReadPages();
        walker.Pick("Fight back!");
        // Picking the answer starts no battle, so the outcome is handed in here: 0 stands for a
        // won fight, 1 for a lost one. True goes with a page having opened, which the next lines
        // read.
        ASSERT_TRUE(walker.FeedBattleResult(0));
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre("Well done for tracking and taking out the mercs captain. But I'm "
                                "afraid that's not all of them.",
                                "Our latest intel indicates that are more of them hiding in the "
                                "vicinity.\n\nTheir last known position has been marked on your "
                                "map."));
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        // The win changes two things together: the stage, which selects the objective text, and a
        // mark with encounter id 1, by which TheOffer finds the hideout.
        EXPECT_EQ(QuestManager::GetQuestStage(), 1);
        EXPECT_EQ(MarkerIds(), std::vector<std::int32_t>{1});
    }
    // The hideout, to its offer.
    void TheOffer() {
        // Looks the hideout up by the encounter id it carries, not by a position on the map. A
        // visit uses the mark up, so a second call needs the place marked again first.
        SMLocation* hideout = PlaceWith(1);
        ASSERT_NE(hideout, nullptr);
        ASSERT_TRUE(Visit(*hideout));
        EXPECT_EQ(OnePage(),
                  "The intel is good. You found your target without too much problem.\n\nBefore "
                  "you can do anything, you receive transmission from your target.");
        walker.Continue();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetBandit());
        EXPECT_EQ(walker.Node()->iconPos, 1);
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre("We know why you are here...",
                                "Please take this credits and pretend that you have got rid us.We "
                                "promise neither you or your employer will ever hear about us "
                                "again"));
        // The walker stays open at this choice; the caller has to pick one of the two labels,
        // spelled exactly as here.
        EXPECT_THAT(walker.Labels(), ElementsAre("Accept (+1000credits)", "Decline (Attack)"));
    }
};

TEST_F(BountyTest, TheContractsAnswersAndTheObjectiveByStage) {
    auto bounty = Build<Quest_Bounty>();
    EXPECT_EQ(bounty->GetID(), kSlot);
    EXPECT_EQ(bounty->GetName(), "Bounty Hunting");
    EXPECT_EQ(bounty->GetFaction(), "Anonymous");
    EXPECT_EQ(bounty->GetIcon(), PortraitDB::GetHQ());
    EXPECT_EQ(bounty->GetRewardDesp(), "rewards: 3000credits");
    EXPECT_EQ(bounty->GetDesp(),
              "The syndicate has put out a bounty on a group of mercs. We have sources indicate "
              "that they are hiding in the area. ");
    // The count is drawn at random, so one call proves little. Thirty calls check that no draw
    // leaves the range 2 to 4; they do not require that each of the three values turns up.
    for (int i = 0; i < 30; ++i) EXPECT_THAT(bounty->GetHostileCount(), ::testing::AnyOf(2, 3, 4));
    QuestManager::completedQuest = {0, 1, 2, 3, 4, 5};
    EXPECT_EQ(bounty->GetRewardCredits(), 3000) << "no bonus for earlier quests";
    EXPECT_EQ(bounty->GetRewardCreditsEX(), 0);
    bounty->SetCount(2);
    // The setter has no effect on this contract: after SetCount(2) the count still reads 0.
    EXPECT_EQ(bounty->GetCount(), 0);
    struct Stage {
        std::int32_t stage;
        std::string text;
    };
    // Stages 0 and 1 have a text; 2 and -1 stand for values past either end and must give an empty
    // string, not a stale or default line. The loop runs before the timer is set, so the expected
    // texts carry no time line.
    for (const Stage& s :
         {Stage{0, "look for your target by checking the civilian convoys."},
          Stage{1, "seek out and neutralize your target."}, Stage{2, ""}, Stage{-1, ""}}) {
        QuestManager::SetQuestStage(s.stage);
        EXPECT_EQ(bounty->GetObjectiveDesp(), s.text) << s.stage;
    }
    QuestManager::SetQuestStage(0);
    // With a timer running, the objective gains a second line after a line break: 5 hours on the
    // timer at stage 0 gives the convoy text followed by "time remained: 5 hours". The stage is
    // put back to 0 first because the loop left it at -1.
    QuestManager::SetQuestTimer(5, 0);
    EXPECT_EQ(bounty->GetObjectiveDesp(),
              "look for your target by checking the civilian convoys.\ntime remained: 5 hours");

    EXPECT_TRUE(bounty->IsAvailable());
    bounty->CompleteQuest(true);
    // The flag is static and outlives the object, so both the object's answer and the static query
    // must turn to false.
    EXPECT_TRUE(Quest_Bounty::completed);
    EXPECT_FALSE(bounty->IsAvailable());
    EXPECT_FALSE(Quest_Bounty::_IsAvailable());
}

TEST_F(BountyTest, OneConvoyCarriesTheHiddenContactAndNoLocationIsMarked) {
    TakeAndRead();
    const auto convoys = MarkedConvoys();
    ASSERT_EQ(convoys.size(), 1u);
    // Encounter id 0 is the convoy's meeting; id 1 is the hideout's and is not on the map yet,
    // though both are already in the encounter list counted below.
    EXPECT_EQ(convoys[0]->questEncID, 0);
    EXPECT_TRUE(convoys[0]->hideQuest) << "only investigating opens it";
    EXPECT_TRUE(Marked().empty());
    EXPECT_EQ(Quest::encounterList.size(), 2u);
}

TEST_F(BountyTest, FightBackEndsAtOnceAndLeavesNoHideout) {
    TakeAndRead();
    // Using at(0) makes a missing convoy throw, which gtest reports as a failure of this test,
    // where [0] would be undefined.
    SMFloatingObject* convoy = MarkedConvoys().at(0);
    ASSERT_TRUE(VisitObject(*convoy));
    EXPECT_EQ(walker.Node()->icon, nullptr);
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("You approach the convoy, looking for the mercs you are aftering.",
                            "Before you know it, they emerge from the convoy and start "
                            "attacking."));
    EXPECT_THAT(walker.Labels(), ElementsAre("Fight back!"));
    walker.Pick("Fight back!");
    // The answer itself only closes the page and uses up the mark. Stage and hideout wait for a
    // battle result, and none is fed in this test, so the stage stays at 0.
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_FALSE(MainControl::IsInBattle());
    EXPECT_FALSE(convoy->HasQuest());
    EXPECT_TRUE(Marked().empty());
    EXPECT_EQ(QuestManager::GetQuestStage(), 0);
}

TEST_F(BountyTest, TheReportClaimsTheKillAndTheExtraRewardWithoutAFight) {
    auto bounty = TakeAndRead();
    ConvoyFightWon();
    EXPECT_EQ(bounty->GetObjectiveDesp(), "seek out and neutralize your target.");
    TheOffer();
    walker.Pick("Accept (+1000credits)");
    EXPECT_EQ(OnePage(),
              "Thank you captain, for showing mercy.\n\nWe bid you good luck in your future "
              "endevour.");
    walker.Continue();
    EXPECT_EQ(OnePage(), "What are you going to say in your report.  ");
    EXPECT_THAT(walker.Labels(),
                ElementsAre("You have destroy the target", "The target got away after a fight"));
    // Taking the bribe does not touch the extra reward; only the answer in the report does. The
    // value is read on both sides of the Pick to pin the change to that one step.
    EXPECT_EQ(bounty->GetRewardCreditsEX(), 0);
    walker.Pick("You have destroy the target");
    EXPECT_EQ(bounty->GetRewardCreditsEX(), 1000) << "set as the debrief is built";
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
    EXPECT_EQ(OnePage(),
              "Good job! We believe that's all of them.\n\nWe are done with this contract.");
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    // Reaching the end of the debrief logs this warning once, which shows that the completion call
    // was reached even though the contract is not marked completed.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "CompleteQuest() is disabled"), 1);
    EXPECT_FALSE(QuestManager::questCompleted) << "the contract stays active";
    // The claim is kept apart from the base pay: 3000 stays 3000 and the 1000 shows only in the
    // extra.
    EXPECT_EQ(bounty->GetRewardCredits(), 3000);
    EXPECT_TRUE(Marked().empty());

    // A new launch clears the claim.
    bounty->Launch();
    walker.PutAway();
    EXPECT_EQ(bounty->GetRewardCreditsEX(), 0);
}

TEST_F(BountyTest, TheEscapeReportedAndTheHideoutsBattleResults) {
    auto bounty = TakeAndRead();
    ConvoyFightWon();
    // Both ways of failing, the reported escape and the lost battle, must end in these same pages,
    // so they are stated once.
    const std::vector<std::string> lost = {
        "That's dissapointing...",
        "We suppose you still deserve some of the payment for getting part of the job done."};

    TheOffer();
    walker.Pick("Accept (+1000credits)");
    // The pages after accepting are read without checking their text, because the test of the
    // claimed kill already pins them. They still have to be read to reach the report's two
    // answers.
    walker.ReadPages();
    walker.Continue();
    walker.ReadPages();
    walker.Pick("The target got away after a fight");
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
    EXPECT_EQ(walker.ReadPages(), lost);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(bounty->GetRewardCreditsEX(), 0);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "CompleteQuest() is disabled"), 1);

    // Declining starts nothing; a lost battle reported back ends in the same debrief.
    RetiredQuest::MarkLocation(SMControl::GetLocationCount() - 1, 1);
    // Works a second time only because the last location was just given id 1 again; the first
    // visit had used up the hideout's mark.
    TheOffer();
    walker.Pick("Decline (Attack)");
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_FALSE(MainControl::IsInBattle());
    // No battle is in play, so the loss is fed by hand. It first shows the hideout's own two
    // pages, and Continue then leads on to the shared debrief.
    ASSERT_TRUE(walker.FeedBattleResult(1));
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("While you unit regroup, the target has taken the opportunity to get "
                            "away...",
                            "You have no choice but to report back empty handed."));
    walker.Continue();
    EXPECT_EQ(walker.ReadPages(), lost);
    walker.Continue();
    // The log is counted over the whole test: one warning from the reported escape above and one
    // from this debrief make 2.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "CompleteQuest() is disabled"), 2);

    // A won battle there claims the kill.
    ASSERT_TRUE(walker.FeedBattleResult(0));
    EXPECT_EQ(OnePage(),
              "Good job! We believe that's all of them.\n\nWe are done with this contract.");
    EXPECT_EQ(bounty->GetRewardCreditsEX(), 1000);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
}

TEST_F(BountyTest, ALostConvoyFightShowsNothingAndMarksNothing) {
    TakeAndRead();
    SMFloatingObject* convoy = MarkedConvoys().at(0);
    ASSERT_TRUE(VisitObject(*convoy));
    walker.ReadPages();
    walker.Pick("Fight back!");
    // A lost fight returns false here because there is no page to show, whereas the same call with
    // 0 opens the marking pages in ConvoyFightWon.
    EXPECT_FALSE(walker.FeedBattleResult(1));
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_TRUE(Marked().empty());
    EXPECT_EQ(QuestManager::GetQuestStage(), 0);
}

TEST_F(BountyTest, ASectorWithoutConvoysMarksNothingAndWarns) {
    auto bounty = TakeAndRead();
    // Taking the contract has already marked a convoy, so the old marks are cleared before the
    // list is emptied. Only then does the second launch start with neither a convoy nor a leftover
    // mark.
    for (const auto& c : SMControl::GetCivilianList()) c->ClearQuest();
    SMControl::SetCivillianList({});
    bounty->Launch();
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "no civilian convoy"), 1);
    // The briefing does not open within Launch itself, so the test runs time forward until it
    // appears instead of checking at once.
    ASSERT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 2.0f, 0.02f))
        << "the briefing still opens";
    walker.PutAway();
    EXPECT_TRUE(Marked().empty());
}

}  // namespace
}  // namespace Korvane
