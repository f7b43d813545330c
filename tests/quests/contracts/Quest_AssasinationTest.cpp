// A Mild Inconvenience: its answers and its offer (no side, five completed quests), Ridora's
// four-page briefing, the outpost's head-on attack and the waiting gamble with their battles,
// and the one battle deciding success or failure, also across a save in the completion wait.
#include "quests/contracts/Quest_Assasination.h"

#include "core/RscControl.h"
#include "encounters/PortraitDB.h"
#include "presentation/UIText.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIContractSummary.h"

#include "quests/contracts/ContractFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using Korvane_UI::UIText;
using testing::ArrangeDraws;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using testing::ValueNear;

// The helpers build on one another: TakeAndRead leaves one marked outpost, AtTheOutpost enters it
// and stops at the choice, and Result takes over once a battle has started. A failed ASSERT inside
// a helper returns from that helper only, so the calling test carries on.
class Quest_AssasinationTest : public ContractTest {
protected:
    std::shared_ptr<Quest> Job() const { return QuestManager::GetQuest(Quest_Assasination::ID); }
    void TakeAndRead() {
        // Set on each call, because a test may take the contract several times and each launch
        // should start from the same count.
        Quest_Assasination::count = 1;
        Take(Quest_Assasination::ID);
        for (const char* answer : {"", "What do you need me to do?", "I understand", ""}) {
            EXPECT_EQ(walker.Node()->icon, PortraitDB::GetRidora());
            OnePage();
            // An entry with text must be the only answer on its page and is picked; otherwise the
            // page must have no answers and is put behind with Continue.
            if (*answer) {
                ASSERT_THAT(walker.Labels(), ElementsAre(answer));
                ASSERT_TRUE(walker.Pick(answer));
            } else {
                EXPECT_TRUE(walker.Labels().empty());
                walker.Continue();
            }
        }
        ASSERT_FALSE(walker.IsOpen());
        ASSERT_THAT(MarkerIds(), ElementsAre(0));
    }
    void AtTheOutpost() {
        // Relies on the marker that TakeAndRead checked for; the index itself is not tested here.
        ASSERT_TRUE(Visit(*Marked()[0]));
        OnePage();
        ASSERT_THAT(walker.Labels(), ElementsAre("Attack", "Wait for him to head out", "Wait"));
        EXPECT_EQ(walker.TagOf("Wait for him to head out"), "Logistic");
    }
    // The battle's result page read; its continuation starts the completion wait.
    void Result(bool won) {
        LeaveBattle();
        // The result index runs opposite to the flag: 0 feeds the won page and 1 the lost one.
        ASSERT_TRUE(walker.FeedBattleResult(won ? 0 : 1));
        EXPECT_EQ(OnePage(),
                  won ? "Your attack was swift and vicious. Vasquez did not survive that.\n\n"
                        "Time to report back. "
                      : "Your attack failed. As a result, Vasquez has got away. Looks like you "
                        "won't be able to get another chance like this any time soon.\n\nTime "
                        "to report back. ");
        // The outcome is already recorded while the page is up, before Continue starts the wait.
        EXPECT_EQ(Quest_Assasination::objective1, won ? 1 : 0);
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
    }
};

TEST_F(Quest_AssasinationTest, TheContractsAnswers) {
    const auto q = Job();
    EXPECT_EQ(q->GetName(), "A Mild Inconvenience");
    EXPECT_EQ(q->GetFaction(), "Anonymous");
    EXPECT_EQ(q->GetDesp(),
              "Confidential. You will be briefed further once you accepted the contract. ");
    EXPECT_EQ(q->GetObjectiveDesp(), "Assassinate the Federation agent in the marked location");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 270credits");
    EXPECT_EQ(q->GetRewardCreditsEX(), 0);
    EXPECT_FALSE(q->IsFactionQuest());
    EXPECT_EQ(q->GetLocCountH(), 4);
    EXPECT_EQ(q->GetLocCountV(), 3);
    EXPECT_EQ(q->GetPOICount(), 2);
    EXPECT_EQ(q->GetHostileCount(), 4);
    EXPECT_EQ(q->GetCivilianCount(), 10);
    EXPECT_EQ(q->GetDistressCount(), 1);
    Quest_Assasination::objective1 = 1;
    Quest_Assasination::objective2 = 1;
    EXPECT_EQ(q->GetProgressCache1(), 1);
    EXPECT_EQ(q->GetProgressCache2(), 1);
    // The setters write back to the same static objectives that the getters read, so the progress
    // can be set through the quest object.
    q->SetProgressCache1(0);
    q->SetProgressCache2(0);
    EXPECT_EQ(Quest_Assasination::objective1, 0);
}

TEST_F(Quest_AssasinationTest, NeverOfferedWithASideOrBeforeFiveCompleted) {
    const std::string name = std::to_string(Quest_Assasination::ID) + " A Mild Inconvenience";
    // Three entries are short of the unlock point of five, so the refusal logged is the locked
    // one. The entries repeat id 0, as only their number matters here.
    QuestManager::completedQuest.assign(3, 0);
    QuestManager::GetNextAvailableQuest();
    EXPECT_EQ(CountLog(engine::LogLevel::Info, name + " - not yet unlocked"), 1);
    for (const std::int32_t side : {0, 1}) {
        QuestManager::playerSide = side;
        EXPECT_FALSE(Job()->IsAvailable()) << side;
        // Five entries pass the unlock point, which leaves the side as the reason for the refusal.
        QuestManager::completedQuest.assign(5, 0);
        QuestManager::GetNextAvailableQuest();
        // The log is counted from the start of the test, so the total grows with each pass: 1
        // after side 0, 2 after side 1.
        EXPECT_EQ(CountLog(engine::LogLevel::Info, name + " - is not available"), side + 1);
    }
    QuestManager::playerSide = -1;
    EXPECT_TRUE(Job()->IsAvailable());
    EXPECT_EQ(Job()->GetUnlockPoint(), 5);
}

TEST_F(Quest_AssasinationTest, TheGambleIsEasierOrHarderThanTheHeadOnAttack) {
    TakeAndRead();
    AtTheOutpost();
    ASSERT_TRUE(walker.Pick("Attack"));
    ASSERT_TRUE(MainControl::IsInBattle());
    // The second value is what ranks the three fights: 1.1 here, 0.7 after a successful wait and
    // 1.25 after a failed one.
    EXPECT_EQ(Started(), (Battle{0, 1.1f, {0.5f, 0, 1, 1.5f}, -1.0f}));
    LeaveBattle();
    walker.PutAway();

    struct Case {
        float draw;
        std::string page;
        Battle battle;
    };
    // The two draws lie on either side of the point where the gamble turns: 0.3 succeeds and 0.7
    // fails. The exact turning point is not tested.
    const Case cases[] = {
        {0.3f,
         UIText::HighlightText("[Success]") +
             " You wait for Vasquez to leave the base. Sure enough. he eventually does, but not "
             "with some escort.\n\nYou follow him for a while until he's far from any "
             "reinforcement before you attack.",
         {0, 0.7f, {0, 0, 0, 1}, -1.0f}},
        {0.7f,
         UIText::HighlightText("[Fail]") +
             " You wait for Vasquez to leave the base. unfortunately, you have unknowingly been "
             "detected.\n\nThey call in more reinforcement and start to attack you. You now "
             "have a much tougher fight on your hand. ",
         {0, 1.25f, {0.5f, 0, 0.5f, 1}, -1.0f}},
    };
    CrewOf(0);  // the gamble does not depend on the crew
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        // The contract is taken afresh for each draw, since the previous visit used up the marker
        // and its battle was left without a result.
        TakeAndRead();
        AtTheOutpost();
        // Arranged right before the pick, so that the draw is there for the gamble's own roll.
        ArrangeDraws({ValueNear(c.draw)});
        ASSERT_TRUE(walker.Pick("Wait for him to head out"));
        EXPECT_EQ(OnePage(), c.page);
        // The roll only chooses the page; the battle starts when that page is continued.
        EXPECT_FALSE(MainControl::IsInBattle());
        walker.Continue();
        ASSERT_TRUE(MainControl::IsInBattle());
        EXPECT_EQ(Started(), c.battle);
        LeaveBattle();
        walker.PutAway();
    }
}

TEST_F(Quest_AssasinationTest, WaitMarksTheOutpostAgain) {
    TakeAndRead();
    // Kept before the visit, which takes the marker away.
    SMLocation* outpost = Marked()[0];
    AtTheOutpost();
    ASSERT_TRUE(walker.Pick("Wait"));
    EXPECT_EQ(outpost->questEncID, 0);
    EXPECT_EQ(Quest_Assasination::objective1, 0);
}

TEST_F(Quest_AssasinationTest, AWinSavedInTheWaitIsNotFoughtAgain) {
    TakeAndRead();
    AtTheOutpost();
    ASSERT_TRUE(walker.Pick("Attack"));
    Result(true);
    SaveAndLoad();
    // The saved objective1 of 1 tells a won fight from one not yet fought. Without it, the missing
    // marker would look like an outpost still to be attacked and would be put back.
    EXPECT_TRUE(Marked().empty());
    // The load starts the completion wait again, so the debrief is polled for up to three seconds.
    ASSERT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 3.0f, 0.02f)) << "the debrief";
    EXPECT_EQ(OnePage(), "Captain. I've got the news.\n\nA very fine job you did there.");
}

class AssasinationResultTest : public Quest_AssasinationTest,
                               public ::testing::WithParamInterface<bool> {};

TEST_P(AssasinationResultTest, TheOneBattleDecidesSuccessOrFailure) {
    const bool won = GetParam();
    TakeAndRead();
    AtTheOutpost();
    ASSERT_TRUE(walker.Pick("Attack"));
    Result(won);
    EXPECT_TRUE(Marked().empty()) << "no second attempt";
    ASSERT_TRUE(DebriefAfterTheWait());
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetRidora());
    EXPECT_EQ(OnePage(), won ? "Captain. I've got the news.\n\nA very fine job you did there."
                             : "Captain. I've heard of what happened.\n\nI've to say I'm very, "
                               "very disappointed. ");
    // Read before the debrief is closed, so that a payment made at any later point shows in the
    // comparisons below.
    const std::int32_t credits = RscControl::GetCredits();
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen()) << "no join offer";
    // questCompleted says that the contract is over, not that it succeeded: it is set after a loss
    // too, and the lost contract also joins the completed list.
    EXPECT_TRUE(QuestManager::questCompleted);
    EXPECT_EQ(QuestManager::completedQuest.back(), Quest_Assasination::ID);
    // The payout summary comes up some time after completion, and after a loss it must still be
    // absent by then.
    walker.PassSeconds(4.5f);
    EXPECT_EQ(Korvane_UI::UIContractSummary::IsShowing(), won);
    if (won) {
        const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
        ASSERT_NE(summary, nullptr);
        EXPECT_EQ(summary->base, 270);
        EXPECT_EQ(summary->extra, 0);
        walker.TakePayout();
        // The gain is checked against the summary's own total, which ties the credits paid to the
        // figure it holds.
        EXPECT_EQ(RscControl::GetCredits(), credits + summary->totalCreditGain);
    } else {
        EXPECT_EQ(RscControl::GetCredits(), credits) << "a failure pays nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Result, AssasinationResultTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Won" : "Lost"; });

}  // namespace
}  // namespace Korvane
