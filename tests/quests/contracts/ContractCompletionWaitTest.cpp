// A campaign saved in the second between a counting contract's last place and its debrief, and
// loaded into a fresh program: the progress caches and the markers (none) come back as saved,
// the check after the load starts the debrief again, and the debrief completes the contract
// with its pay. Each counting contract is played place by place up to that second.
#include "quests/contracts/Quest_CollectDeadDrop.h"
#include "quests/contracts/Quest_CorporateHeist.h"
#include "quests/contracts/Quest_CounterRecon.h"
#include "quests/contracts/Quest_DestroyAllianceBase.h"
#include "quests/contracts/Quest_PrisonBreak.h"
#include "quests/contracts/Quest_RaidingFederation.h"
#include "quests/contracts/Quest_SearchNDestroy.h"

#include "core/RscControl.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIContractSummary.h"

#include "quests/contracts/ContractFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Korvane {
namespace {

using ::testing::StartsWith;

struct Case {
    const char* name;
    std::int32_t idx;
    std::int32_t cache2;  // the second progress cache once every place is done
    const char* debrief;  // how the debrief's first page begins
    std::int32_t extra;
};

class ContractCompletionWaitTest : public ContractTest, public ::testing::WithParamInterface<Case> {
protected:
    // One marked place played: its pages read, the attack or the search taken, every battle
    // won, until the window closes.
    void PlayPlace(SMLocation& place) {
        ASSERT_TRUE(Visit(place));
        for (int step = 0; step < 12 && walker.IsOpen(); ++step) {
            walker.ReadPages();
            const auto labels = walker.Labels();
            if (labels.empty()) {
                walker.Continue();
            } else {
                const auto pick =
                    std::find_first_of(labels.begin(), labels.end(), kPicks.begin(), kPicks.end());
                ASSERT_NE(pick, labels.end()) << labels[0];
                ASSERT_TRUE(walker.Pick(*pick));
            }
            if (MainControl::IsInBattle()) {
                LeaveBattle();
                walker.FeedBattleResult(0);
            }
        }
        ASSERT_FALSE(walker.IsOpen());
    }
    const std::vector<std::string> kPicks = {"Initiate the search", "Attack!", "Attack",
                                             // the second set of contracts
                                             "Neutralize the sentries",
                                             "Risk it and collect the package",
                                             "To battle station!", "Leave", "Destroy from range"};
};

TEST_P(ContractCompletionWaitTest, ASaveDuringTheWaitLoadsBackAndCompletesTheContract) {
    const Case& c = GetParam();
    QuestManager::introToFederation = true;
    QuestManager::introToAlliance = true;
    QuestManager::JoinFaction(
        c.idx == Quest_SearchNDestroy::ID || c.idx == Quest_DestroyAllianceBase::ID ? 0 : 1);
    Take(c.idx);
    // The briefing read; a question in it answered with its last answer, the plain one.
    for (int step = 0; step < 12 && walker.IsOpen(); ++step) {
        walker.ReadPages();
        const auto labels = walker.Labels();
        if (labels.empty()) {
            walker.Continue();
        } else {
            ASSERT_TRUE(walker.Pick(labels.back()));
        }
    }
    ASSERT_FALSE(walker.IsOpen()) << "the briefing ended";
    for (int visits = 0; visits < 8 && !Marked().empty(); ++visits) {
        PlayPlace(*Marked()[0]);
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(Marked().empty());
    ASSERT_FALSE(QuestManager::questCompleted) << "the wait runs";
    ASSERT_EQ(QuestManager::GetQuestProgressCached1(), 0);
    ASSERT_EQ(QuestManager::GetQuestProgressCached2(), c.cache2);

    SaveAndLoad();
    ASSERT_EQ(QuestManager::GetActiveQuestID(), c.idx);
    EXPECT_FALSE(QuestManager::questCompleted);
    EXPECT_EQ(QuestManager::GetQuestProgressCached1(), 0);
    EXPECT_EQ(QuestManager::GetQuestProgressCached2(), c.cache2);
    EXPECT_TRUE(Marked().empty()) << "no place is marked again";
    ASSERT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 3.0f, 0.02f)) << "the debrief";
    EXPECT_THAT(walker.ReadPage(), StartsWith(c.debrief));
    for (int step = 0; step < 6 && walker.IsOpen(); ++step) {
        walker.ReadPages();
        walker.Continue();
    }
    EXPECT_TRUE(QuestManager::questCompleted);
    EXPECT_EQ(QuestManager::completedQuest.back(), c.idx);
    const std::int32_t credits = RscControl::GetCredits();
    walker.PassSeconds(4.5f);
    const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(Korvane_UI::UIContractSummary::IsShowing());
    EXPECT_EQ(summary->extra, c.extra);
    walker.TakePayout();
    EXPECT_EQ(RscControl::GetCredits(), credits + summary->totalCreditGain);
    EXPECT_TRUE(QuestManager::enableJump) << "the next contract can be taken";
}

INSTANTIATE_TEST_SUITE_P(
    Counted, ContractCompletionWaitTest,
    ::testing::Values(
        Case{"SearchNDestroy", Quest_SearchNDestroy::ID, 1,
             "That's all the locations you need to search. Time to report back.", 80},
        Case{"PrisonBreak", Quest_PrisonBreak::ID, 2, "Amazing job, both of them! Until next time.",
             120},
        Case{"RaidingFederation", Quest_RaidingFederation::ID, 0,
             "Our scout's report has come in: both target facilities have been destroyed.", 0}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    CountedToo, ContractCompletionWaitTest,
    ::testing::Values(
        Case{"CorporateHeist", Quest_CorporateHeist::ID, 2,
             "With the task completed you report back to your employer. ", 100},
        Case{"DeadDrop", Quest_CollectDeadDrop::ID, 3,
             "Having collected all packages, you hand them in and inform the Alliance about your "
             "encounter with the Federation.",
             150},
        Case{"CounterRecon", Quest_CounterRecon::ID, 0,
             "That's all the objectives secured. Time to report back to Alliance HQ.", 0},
        Case{"OperationFoxhound", Quest_DestroyAllianceBase::ID, 0, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Korvane
