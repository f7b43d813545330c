// Nexus-117: its answers and offer gate, the Alliance's briefing naming the colony, the colony's
// one defence battle, a won defence paid with its extra and a lost one failed, and the colony's
// name and progress across a save and load.
#include "quests/contracts/Quest_DefendAllianceColony.h"

#include "core/RscControl.h"
#include "encounters/PortraitDB.h"
#include "presentation/UIText.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIContractSummary.h"

#include "quests/contracts/ContractFixture.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;

// Plays the contract the way the game does: Take opens the briefing, the walker reads its pages,
// the one marked colony is visited, and the battle's result is fed back so that the debrief and
// the payout can follow. Progress lives in statics such as objective1 and the fields of
// QuestManager, so a test sets the ones it depends on. The helpers build on each other:
// ReadBriefing must finish before ToTheBattle can find the marker, and LeaveBattle comes before
// FeedBattleResult.
class Quest_DefendAllianceColonyTest : public ContractTest {
protected:
    std::shared_ptr<Quest> Colony() const {
        return QuestManager::GetQuest(Quest_DefendAllianceColony::ID);
    }
    // Reads pages until the walker closes, so it copes with any number of plain pages before the
    // choice. The optional question is skipped by picking "Got it" directly. A failed pick returns
    // from the helper, which also keeps the loop from spinning on the same page.
    void ReadBriefing() {
        while (walker.IsOpen()) {
            OnePage();
            if (walker.Labels().empty()) {
                walker.Continue();
            } else {
                ASSERT_TRUE(walker.Pick("Got it"));
            }
        }
    }
    // The colony entered: the arrival and the wait read, the battle started.
    void ToTheBattle() {
        // Guards the [0] below. An ASSERT in a helper ends only the helper, so the calling test
        // still runs on after a failure here.
        ASSERT_EQ(Marked().size(), 1u);
        ASSERT_TRUE(Visit(*Marked()[0]));
        OnePage();
        EXPECT_TRUE(walker.Labels().empty()) << "no holding off at the colony";
        walker.Continue();
        OnePage();
        EXPECT_TRUE(walker.Labels().empty());
        // The battle starts on this second Continue, not on arrival, so both pages have to be read
        // first.
        walker.Continue();
        ASSERT_TRUE(MainControl::IsInBattle());
    }
};

TEST_F(Quest_DefendAllianceColonyTest, TheContractsAnswersAndItsGate) {
    const auto q = Colony();
    EXPECT_EQ(q->GetName(), "Nexus-117");
    EXPECT_EQ(q->GetFaction(), "Alliance");
    EXPECT_EQ(q->GetDesp(), "Defend an alliance colony from a potential threat");
    EXPECT_EQ(q->GetObjectiveDesp(),
              "Get to the marked location in starmap and fend off any attack");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 160credits");
    EXPECT_FALSE(q->IsFactionQuest());
    EXPECT_EQ(q->GetLocCountH(), 5);
    EXPECT_EQ(q->GetLocCountV(), 2);
    EXPECT_EQ(q->GetHostileCount(), 1);
    EXPECT_EQ(q->GetDistressCount(), 1);
    // The civilian count can differ between calls, so it is asked twelve times. This proves that
    // it stays at 5 or 6, not that both values turn up.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(q->GetPOICount(), 2);
        EXPECT_THAT(q->GetCivilianCount(), ::testing::AnyOf(5, 6));
    }
    // Progress is written directly, without taking the contract. One successful defence (1) gives
    // an extra of 70, and setting the cache back to 0 must bring the extra back to 0, which shows
    // that cache and pay read the same value.
    Quest_DefendAllianceColony::objective1 = 1;
    EXPECT_EQ(q->GetProgressCache1(), 1);
    EXPECT_EQ(q->GetProgressCache2(), 0) << "the second cache is not kept";
    EXPECT_EQ(q->GetRewardCreditsEX(), 70);
    q->SetProgressCache1(0);
    EXPECT_EQ(q->GetRewardCreditsEX(), 0);
    // Sides are -1 for none, 0 for the Federation and 1 for the Alliance, so only a Federation
    // company is refused. The first element spells out the pair type and the others take it over.
    for (const auto& [side, offered] : {std::pair{-1, true}, {0, false}, {1, true}}) {
        QuestManager::playerSide = side;
        EXPECT_EQ(q->IsAvailable(), offered) << side;
    }
}

TEST_F(Quest_DefendAllianceColonyTest, TheBriefingNamesTheColonyWhichIsMarkedAndRenamed) {
    // With the flag false, the Alliance's introduction comes as a page of its own before the
    // briefing, which is why the first Continue below is needed.
    QuestManager::introToAlliance = false;
    Take(Quest_DefendAllianceColony::ID);
    EXPECT_EQ(OnePage(), QuestManager::GetAllianceIntroText(""));
    walker.Continue();
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetAlliance());
    // Only the end of the page is pinned. The name is built with the same italic helper as the
    // game's text, so a change of markup does not break the test.
    EXPECT_THAT(OnePage(), EndsWith("We need you to station yourself on " +
                                    Korvane_UI::UIText::ItalicText("Nexus-117") +
                                    " to aid our defense effort. Fend off any hostile intruders."));
    ASSERT_THAT(walker.Labels(), ElementsAre("Unprecented Attacks?", "Got it"));
    ASSERT_TRUE(walker.Pick("Unprecented Attacks?"));
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetAlliance());
    OnePage();
    // The question is gone once it has been asked, which leaves the close as the only way on.
    ASSERT_THAT(walker.Labels(), ElementsAre("Got it"));
    ASSERT_TRUE(walker.Pick("Got it"));
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetAlliance());
    OnePage();
    EXPECT_TRUE(walker.Labels().empty());
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    // One marker with id 0, and the name must be both on the marked location and in the quest's
    // own locName, since the two are stored apart.
    EXPECT_THAT(MarkerIds(), ElementsAre(0));
    EXPECT_EQ(Marked()[0]->objName, "Nexus-117");
    EXPECT_EQ(Colony()->locName, "Nexus-117");
    EXPECT_EQ(Quest_DefendAllianceColony::objective1, 0);
}

TEST_F(Quest_DefendAllianceColonyTest, TheDefenceIsAFederationAttack) {
    QuestManager::introToAlliance = true;
    Take(Quest_DefendAllianceColony::ID);
    ReadBriefing();
    ToTheBattle();
    const Battle b = Started();
    EXPECT_EQ(b.fac, 0);
    // EXPECT_EQ on floats is exact, so the quest has to hand over 1.1f itself and not a value that
    // is merely close.
    EXPECT_EQ(b.difMul, 1.1f);
    EXPECT_EQ(b.odds, (std::vector<float>{1, 0, 0, 1}));
    EXPECT_EQ(b.surrender, -1.0f);
}

TEST_F(Quest_DefendAllianceColonyTest, AWonDefencePaysBaseBonusAndSeventy) {
    QuestManager::introToAlliance = true;
    Take(Quest_DefendAllianceColony::ID);
    // The earlier contracts are put in by hand, after Take and before the debrief, so that the
    // base pay below has a known bonus: 160 + 60 = 220.
    QuestManager::completedQuest = {0, 1, 2};  // two earlier contracts: 60 of contract bonus
    ReadBriefing();
    ToTheBattle();
    LeaveBattle();
    // Result 0 is a win and 1 a loss. True means that a page has opened for the result, which must
    // be read before the debrief can come.
    ASSERT_TRUE(walker.FeedBattleResult(0));
    OnePage();
    walker.Continue();
    EXPECT_EQ(Quest_DefendAllianceColony::objective1, 1);
    ASSERT_TRUE(DebriefAfterTheWait());
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetAlliance());
    OnePage();
    // The balance is taken before the debrief's last page closes, so a credit paid at any later
    // point shows up in the final comparison.
    const std::int32_t credits = RscControl::GetCredits();
    walker.Continue();
    EXPECT_TRUE(QuestManager::questCompleted);
    walker.PassSeconds(4.5f);
    const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(Korvane_UI::UIContractSummary::IsShowing());
    EXPECT_EQ(summary->base, 160 + 60);
    EXPECT_EQ(summary->extra, 70);
    walker.TakePayout();
    // Compared with the summary's own total instead of 220 + 70, so the test checks that what is
    // shown is what is paid.
    EXPECT_EQ(RscControl::GetCredits(), credits + summary->totalCreditGain);
}

TEST_F(Quest_DefendAllianceColonyTest, ALostDefenceFailsAndTheColonyIsNotMarkedAgain) {
    QuestManager::introToAlliance = true;
    Take(Quest_DefendAllianceColony::ID);
    ReadBriefing();
    ToTheBattle();
    LeaveBattle();
    ASSERT_TRUE(walker.FeedBattleResult(1));
    OnePage();
    walker.Continue();
    // The marker has to go with the result page, before the debrief. The same check after
    // completion catches a colony marked again at the end.
    EXPECT_TRUE(Marked().empty());
    ASSERT_TRUE(DebriefAfterTheWait());
    OnePage();
    const std::int32_t credits = RscControl::GetCredits();
    walker.Continue();
    EXPECT_TRUE(QuestManager::questCompleted);
    // A failed contract goes into the completed list too, so being in that list does not mean that
    // it was won.
    EXPECT_EQ(QuestManager::completedQuest.back(), Quest_DefendAllianceColony::ID);
    EXPECT_TRUE(Marked().empty());
    // The same 4.5 seconds as after a win, so a summary that was on its way would be showing by
    // now.
    walker.PassSeconds(4.5f);
    EXPECT_FALSE(Korvane_UI::UIContractSummary::IsShowing()) << "no payout";
    EXPECT_EQ(RscControl::GetCredits(), credits);
}

TEST_F(Quest_DefendAllianceColonyTest, ALoadKeepsTheNameAndAReplacedColonyIsRenamed) {
    QuestManager::introToAlliance = true;
    Take(Quest_DefendAllianceColony::ID);
    ReadBriefing();
    SaveAndLoad();
    ASSERT_THAT(MarkerIds(), ElementsAre(0));
    EXPECT_EQ(Marked()[0]->objName, "Nexus-117") << "the save keeps no location names";
    // Taking the marker off by hand leaves the contract without its place. VerifyQuest must then
    // mark a location again with id 0 and give it the colony's name, whichever location it is.
    for (SMLocation* loc : Marked()) loc->ClearQuest();
    QuestManager::VerifyQuest();
    ASSERT_THAT(MarkerIds(), ElementsAre(0));
    EXPECT_EQ(Marked()[0]->objName, "Nexus-117");
}

TEST_F(Quest_DefendAllianceColonyTest, AWonDefenceSurvivesASaveInTheCompletionWait) {
    QuestManager::introToAlliance = true;
    Take(Quest_DefendAllianceColony::ID);
    ReadBriefing();
    ToTheBattle();
    LeaveBattle();
    ASSERT_TRUE(walker.FeedBattleResult(0));
    OnePage();
    walker.Continue();
    // Saved after the win was counted but before the debrief opened. The load has to bring back
    // the 1 and also start the wait again, or the contract could never finish.
    SaveAndLoad();
    EXPECT_EQ(QuestManager::GetQuestProgressCached1(), 1);
    EXPECT_TRUE(Marked().empty()) << "the battle is not offered again";
    ASSERT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 3.0f, 0.02f)) << "the debrief";
    OnePage();
    walker.Continue();
    EXPECT_TRUE(QuestManager::questCompleted);
    walker.PassSeconds(4.5f);
    const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
    ASSERT_NE(summary, nullptr);
    // The extra follows from progress, 70 for 1 and 0 for 0, so this shows that the loaded value
    // is the one that pays.
    EXPECT_EQ(summary->extra, 70);
}

}  // namespace
}  // namespace Korvane
