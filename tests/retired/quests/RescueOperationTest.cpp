// The two rescue contracts and their encounters: the hidden marks on the distress signals, a
// rescue counted by every signal (at once where the person is found, on the result or on giving
// up where a fleet or a patrol stands), the chance of losing the agent after a won fight at the
// guarded signal, the debrief by failures, and the guards for a short distress list.
#include "retired/quests/Quest_RescueStrandedAllianceAgent.h"
#include "retired/quests/Quest_RescueStrandedFederationAgent.h"

#include "encounters/PortraitDB.h"

#include "retired/quests/RetiredQuestFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

namespace Korvane {
namespace {

using testing::ArrangeDraws;
using ::testing::ElementsAre;
using ::testing::StartsWith;
using testing::ValueIn;

using Alliance = Quest_RescueStrandedAllianceAgent;
using Federation = Quest_RescueStrandedFederationAgent;

// Plays both rescue contracts from briefing to debrief on a generated star map. TakeAndRead
// launches a contract and copies the distress list into signals; Investigate then visits entries
// of that copy, and the page, choice and battle helpers drive the encounter that opens. Progress
// is read from the contract classes' static counters rescueRemain and rescueFailed, which some
// tests also set directly to reach a state quickly. The order matters: signals has to be filled
// before Investigate, and a choice has to start a battle before its result can be reported.
class RescueOperationTest : public RetiredQuestTest {
protected:
    // Taken, the briefing read to its end; the signals as they were marked.
    template <class T>
    std::shared_ptr<T> TakeAndRead(std::size_t briefingPages) {
        auto quest = TakeRetired<T>();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
        EXPECT_EQ(walker.ReadPages().size(), briefingPages);
        EXPECT_TRUE(walker.Labels().empty());
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        // Copied by value, so index i keeps meaning the same signal while each visit takes an
        // entry out of the live list.
        signals = SMControl::GetDistressList();
        return quest;
    }
    // The ship at signal i and the player investigates it.
    void Investigate(std::size_t i) {
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // statement.
        ASSERT_LT(i, signals.size());
        ASSERT_TRUE(VisitObject(*signals[i]));
        EXPECT_FALSE(InDistressList(signals[i].Get())) << "the signal leaves the map";
    }
    static bool InDistressList(const SMFloatingObject* obj) {
        const auto& list = SMControl::GetDistressList();
        // Matches by object identity, not by mark or position, so a re-marked signal still counts
        // as the same one.
        return std::find_if(list.begin(), list.end(), [obj](const auto& r) { return r == obj; }) !=
               list.end();
    }
    // A battle choice taken, the battle left, and its result reported after the given draw.
    void FightWithDraw(const std::string& choice, bool won, float lo, float hi) {
        ASSERT_TRUE(walker.Pick(choice));
        ASSERT_TRUE(MainControl::IsInBattle());
        LeaveBattle();
        // Arranged after the battle is left and right before the result is reported, so that the
        // draw is there for the encounter's own roll and nothing in starting or leaving the battle
        // can use it up.
        ArrangeDraws({ValueIn(lo, hi)});
        // Result 0 reports a win and 1 a loss, the same coding as in FightTo.
        ASSERT_TRUE(walker.FeedBattleResult(won ? 0 : 1));
    }

    // The four signals resolved, the fleet's agent saved or given up, and the debrief read.
    void PlayToTheDebrief(bool loseOne, const std::string& first, std::int32_t extra) {
        auto quest = TakeAndRead<Alliance>(4);
        // Signals 0 and 1 are plain finds: one page, no choice, and the rescue is counted at once.
        // That leaves two of the four open.
        for (std::size_t i : {0u, 1u}) {
            Investigate(i);
            OnePage();
            walker.Continue();
        }
        Investigate(2);
        OnePage();
        if (loseOne) {
            // Declining the fleet is the only failure this helper can cause, so loseOne alone
            // decides between zero and one failure at the debrief.
            walker.Pick("Dont Engage");
        } else {
            ASSERT_TRUE(FightTo("To battle station!", true));
        }
        OnePage();
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        // Long enough for a debrief to open if the completion check fired too early; with
        // rescueRemain at 1 the window has to stay shut.
        walker.PassSeconds(1.5f);
        EXPECT_FALSE(walker.IsOpen()) << "one signal is left";
        Investigate(3);
        OnePage();
        // A draw of 0.9 or more saves the agent whether the count of failures is 0 or 1, so this
        // last signal never changes which debrief follows.
        FightWithDraw("Attack!", true, 0.9f, 1.0f);
        EXPECT_THAT(OnePage(), StartsWith("We somehow managed"));
        walker.Continue();
        ASSERT_TRUE(DebriefAfterTheWait());
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
        const auto pages = walker.ReadPages();
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[0], first);
        EXPECT_THAT(pages[1], ::testing::EndsWith("\n\nYou will get your payment as soon as this "
                                                  "conversation is terminated."));
        // The bonus is read while the debrief is still open, before Continue closes it and the
        // quest is marked completed.
        EXPECT_EQ(quest->GetRewardCreditsEX(), extra);
        walker.Continue();
        EXPECT_TRUE(QuestManager::questCompleted);
        EXPECT_TRUE(Alliance::completed);
    }

    // What Investigate indexes. Tests that re-mark a single signal replace this with a one-entry
    // list, so that index 0 is the signal just marked.
    SMControl::FloatingList signals;
};

TEST_F(RescueOperationTest, TheContractsAnswers) {
    // Two different registry slots, because Build writes the quest into the slot of its id and a
    // shared id would replace the first contract.
    auto a = Build<Alliance>(5);
    auto f = Build<Federation>(6);
    QuestManager::completedQuest = {0, 1, 2, 3};
    // The casts give both pointers the one type that a braced list in a range-for needs.
    for (Quest* q : {static_cast<Quest*>(a.get()), static_cast<Quest*>(f.get())}) {
        EXPECT_EQ(q->GetName(), "Rescue Operation");
        EXPECT_EQ(q->GetRewardDesp(), "rewards: 350credits");
        EXPECT_EQ(q->GetRewardCredits(), 350);
        EXPECT_EQ(q->GetIcon(), PortraitDB::GetHQ());
        EXPECT_EQ(q->GetDistressCount(), 5);
        EXPECT_EQ(q->GetLocCountH(), 5);
        EXPECT_THAT(q->GetDesp(), ::testing::EndsWith("Your help is required to extract them."));
    }
    EXPECT_EQ(a->GetFaction(), "Alliance");
    EXPECT_EQ(f->GetFaction(), "Federation");
    EXPECT_EQ(a->GetPOICount(), 5);
    EXPECT_EQ(f->GetPOICount(), 3);
    EXPECT_EQ(a->GetHostileCount(), 1);
    // The count varies between calls, so it is asked twenty times; each answer has to be 4 or 5,
    // but the test does not insist on seeing both.
    for (int i = 0; i < 20; ++i) EXPECT_THAT(f->GetHostileCount(), ::testing::AnyOf(4, 5));
    EXPECT_EQ(a->GetCivilianCount(), 4);
    EXPECT_EQ(f->GetCivilianCount(), 1);
}

TEST_F(RescueOperationTest, TheAllianceMarksFourSignalsHiddenAndIsNotOfferedAgain) {
    auto quest = TakeAndRead<Alliance>(4);
    ASSERT_GE(signals.size(), 4u);
    for (std::size_t i = 0; i < signals.size(); ++i) {
        // The encounter id equals the position for the first four and is -1 beyond them: five
        // signals give 0, 1, 2, 3, -1.
        EXPECT_EQ(signals[i]->questEncID, i < 4 ? static_cast<std::int32_t>(i) : -1) << i;
        EXPECT_EQ(signals[i]->hideQuest, i < 4) << i;
    }
    EXPECT_EQ(Alliance::rescueRemain, 4);
    EXPECT_EQ(Alliance::rescueFailed, 0);
    EXPECT_EQ(quest->GetObjectiveDesp(),
              "Investigate distress signal and rescue stranded alliance agents.\n\n - 4 "
              "remaining");
    EXPECT_EQ(Alliance::count, 1);
    EXPECT_FALSE(quest->IsAvailable()) << "offered only while never launched";
    // A load gives the count back: still not offered.
    Alliance::count = 0;
    // Only the static count was changed since the last answer, which shows that availability hangs
    // on it and not on the running quest.
    EXPECT_TRUE(quest->IsAvailable());
    quest->SetCount(1);
    EXPECT_FALSE(quest->IsAvailable());
}

TEST_F(RescueOperationTest, AFoundAgentCountsAsSoonAsThePageIsBuilt) {
    auto quest = TakeAndRead<Alliance>(4);
    Investigate(0);
    // Visiting already took the count from 4 to 3. A plain find has no choice that could change
    // the outcome, so nothing waits for the player to read on.
    EXPECT_EQ(Alliance::rescueRemain, 3) << "before the page is read";
    EXPECT_EQ(OnePage(), "We've found one of the stranded alliance agent!");
    EXPECT_EQ(walker.Node()->icon, nullptr);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(Alliance::rescueFailed, 0);
    EXPECT_EQ(quest->GetObjectiveDesp(),
              "Investigate distress signal and rescue stranded alliance agents.\n\n - 3 "
              "remaining");
}

TEST_F(RescueOperationTest, TheFleetEncounterFightsOrGivesUpAndOnlyThenCounts) {
    struct Case {
        std::size_t signal;
        const char* what;
        const char* page;
        std::int32_t failed;
    };
    TakeAndRead<Alliance>(4);
    // The second case below uses index 4, so exactly the four marked signals and one spare have to
    // be there.
    ASSERT_EQ(signals.size(), 5u);
    // The fleet's encounter (id 2) behind signal 2, then put on the spare fifth and the first.
    const Case cases[] = {{2, "give up",
                           "We gave up on the target. Let's hope out employer don't get too upset "
                           "when they learn about this.",
                           1},
                          {4, "won", "We have secured the agent!", 0},
                          {0, "lost", "Not good. We have lost the agent.", 1}};
    // Expected totals run on across the cases, as the contract is taken only once: remain goes 3,
    // 2, 1 and failed goes 1, 1, 2.
    std::int32_t remain = 4, failed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts encounter 2 on the signal whatever it held before, so one contract can play the
        // same encounter three times.
        signals[c.signal]->SetQuest(2, true);
        Investigate(c.signal);
        EXPECT_EQ(OnePage(),
                  "We found one of the stranded alliance agent!\n\nUnfortunately sensors shows "
                  "that a federation fleet is closing in fast. We'll have to engage it to break "
                  "the target out.");
        ASSERT_THAT(walker.Labels(), ElementsAre("To battle station!", "Dont Engage"));
        EXPECT_EQ(Alliance::rescueRemain, remain) << "nothing counted yet";
        // A std::string, so that the comparisons below look at the text and not at the addresses
        // of the literals.
        const std::string what = c.what;
        if (what == "give up") {
            walker.Pick("Dont Engage");
        } else {
            ASSERT_TRUE(FightTo("To battle station!", what == "won"));
        }
        // The outcome page is open when the counters are checked: the choice or the battle result
        // moves them, not the closing of the page.
        EXPECT_EQ(OnePage(), c.page);
        remain -= 1;
        failed += c.failed;
        EXPECT_EQ(Alliance::rescueRemain, remain);
        EXPECT_EQ(Alliance::rescueFailed, failed);
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
    }
}

TEST_F(RescueOperationTest, AWonFightAtTheGuardedSignalLosesTheAgentByTheFailuresSoFar) {
    struct Case {
        std::int32_t failedBefore;
        float lo, hi;
        bool lost;
    };
    // Narrow bands on both sides of each limit. With no failure yet the agent is lost at 0.64 and
    // saved at 0.66; after one failure the limit drops to between 0.24 and 0.26. After two, a draw
    // of 0.26 still saves.
    const Case cases[] = {{0, 0.60f, 0.64f, true},
                          {0, 0.66f, 0.70f, false},
                          {1, 0.20f, 0.24f, true},
                          {1, 0.26f, 0.30f, false},
                          {2, 0.26f, 0.30f, false}};
    TakeAndRead<Alliance>(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.failedBefore) + " " + std::to_string(c.lo));
        // Each pass uses up one signal because the visit removes it from the live list, so the
        // five cases need five signals. Taking the last live entry finds one that is still there.
        SMFloatingObject* signal = SMControl::GetDistressList().back().Get();
        ASSERT_NE(signal, nullptr);
        signals = {signal};
        // Reset in each pass, so the expected value is always 4 - 1 = 3 and the count never runs
        // down to zero, which would make the contract ready for its debrief in the middle of the
        // table.
        Alliance::rescueRemain = 4;
        // Has to be set before the result is reported, since the chance of losing the agent is
        // taken from the failures counted so far.
        Alliance::rescueFailed = c.failedBefore;
        signal->SetQuest(3, true);
        Investigate(0);
        EXPECT_EQ(OnePage(),
                  "The signal source location is guarded by a federation patrol!\n\nOur target is "
                  "probably compromised. We can either attack in attempt to rescue the target, if "
                  "he's still there. Or just leave.");
        ASSERT_THAT(walker.Labels(), ElementsAre("Attack!", "Leave"));
        FightWithDraw("Attack!", true, c.lo, c.hi);
        EXPECT_EQ(OnePage(),
                  c.lost ? "There's no sign of the agent we are looking for. We'll just have to "
                           "inform our employer what happened."
                         : "We somehow managed to find the captured agent within the wreckage of "
                           "the defeated federation patrol. He's safe with us now.");
        EXPECT_EQ(Alliance::rescueRemain, 3);
        EXPECT_EQ(Alliance::rescueFailed, c.failedBefore + (c.lost ? 1 : 0));
        walker.Continue();
    }
}

TEST_F(RescueOperationTest, GivingUpTheGuardedSignalOrLosingThereFails) {
    TakeAndRead<Alliance>(4);
    // Signal 3 carries the guarded encounter from the launch, so it needs no new mark; the second
    // visit below does.
    Investigate(3);
    walker.ReadPages();
    walker.Pick("Leave");
    EXPECT_EQ(OnePage(), "Well, the target is probably a goner at this point.");
    EXPECT_EQ(Alliance::rescueFailed, 1);
    walker.Continue();
    SMFloatingObject* again = SMControl::GetDistressList().back().Get();
    again->SetQuest(3, true);
    signals = {again};
    Investigate(0);
    walker.ReadPages();
    // No draw is arranged here: a lost battle loses the agent whatever the roll would be.
    ASSERT_TRUE(FightTo("Attack!", false));
    EXPECT_EQ(OnePage(), "The federation patrol is gone. We have definitely lost the agent now.");
    EXPECT_EQ(Alliance::rescueFailed, 2);
    // Two of four signals are resolved and both failed, so remaining and failed are each 2.
    EXPECT_EQ(Alliance::rescueRemain, 2);
}

TEST_F(RescueOperationTest, AllSavedGetTheThanksAndTheBonus) {
    // With no failure the debrief opens with thanks and adds 120 credits as an extra, kept apart
    // from the basic reward.
    PlayToTheDebrief(false, "Captain, I understand you have managed to save all our agents. ", 120);
}

TEST_F(RescueOperationTest, OneLostGetsTheOtherDebriefAndNoBonus) {
    // A single failure out of four is enough to change the first page and bring the extra from 120
    // down to 0.
    PlayToTheDebrief(true, "I was informed that you didn't manage to save them all. ", 0);
}

TEST_F(RescueOperationTest, TheCheckIsInertWhileAnotherQuestIsActive) {
    TakeAndRead<Alliance>(4);
    // Nothing remains, so only the foreign quest index, 1 instead of kSlot, can hold the debrief
    // back.
    Alliance::rescueRemain = 0;
    QuestManager::questIndex = 1;
    Alliance::CheckCompletion();
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen());
    QuestManager::questIndex = kSlot;
    // The other half: the right quest is active again, but one rescue is still open. Each half
    // breaks just one of the two conditions.
    Alliance::rescueRemain = 1;
    Alliance::CheckCompletion();
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen());
}

TEST_F(RescueOperationTest, TheFederationMarksTheThreeSignalsItHasEncountersForAndCompletes) {
    auto quest = TakeAndRead<Federation>(2);
    ASSERT_GE(signals.size(), 4u);
    EXPECT_EQ(signals[0]->questEncID, 0);
    EXPECT_EQ(signals[1]->questEncID, 1);
    EXPECT_EQ(signals[2]->questEncID, 2);
    // The Federation contract has encounters 0 to 2 only, so the fourth signal has to stay
    // unmarked even though it exists.
    EXPECT_FALSE(signals[3]->HasQuest());
    EXPECT_EQ(Federation::rescueRemain, 3);
    EXPECT_EQ(quest->GetObjectiveDesp(),
              "Investigate distress signal and rescue stranded federation solider.\n\n - 3 "
              "remaining");

    // The order differs from the Alliance contract: here the fleet encounter is id 0 and the two
    // plain finds are ids 1 and 2.
    Investigate(0);
    EXPECT_EQ(OnePage(),
              "We found one of the stranded federation agent!\n\nUnfortunately sensors shows that "
              "a pirate fleet is closing in fast. We'll have to engage it to break the target "
              "out.");
    walker.Pick("Dont Engage");
    EXPECT_EQ(OnePage(),
              "We gave up on the federation soldier. Let's hope out the federation don't get too "
              "upset when they learn about this.");
    walker.Continue();
    for (std::size_t i : {1u, 2u}) {
        Investigate(i);
        EXPECT_EQ(OnePage(), "We've found one of the stranded federation soldier!");
        walker.Continue();
    }
    // One given up and two found bring the count from 3 to 0. A failed rescue counts as resolved
    // too, so the contract still completes.
    ASSERT_TRUE(DebriefAfterTheWait());
    EXPECT_EQ(walker.ReadPages().at(0), "I was informed that you didn't manage to save them all. ");
    EXPECT_EQ(quest->GetRewardCreditsEX(), 0);
    walker.Continue();
    EXPECT_TRUE(QuestManager::questCompleted);
}

TEST_F(RescueOperationTest, AnEmptyDistressListMarksNothingAndCountsNoRescue) {
    auto quest = Build<Alliance>();
    QuestManager::StartNewQuest(kSlot);
    // Emptied between starting and launching, because Launch marks whatever the list holds at that
    // moment. TakeRetired can't be used, as it generates a map and launches in one go.
    SMControl::SetDistressList({});
    quest->Launch();
    EXPECT_EQ(CountLog(engine::LogLevel::Warning,
                       "Rescue Operation: 4 distress signals wanted, the sector has 0"),
              1);
    // The count follows the signals really marked, not the four wanted; otherwise the objective
    // would ask for rescues that no signal can give.
    EXPECT_EQ(Alliance::rescueRemain, 0);
    walker.PutAway();
}

}  // namespace
}  // namespace Korvane
