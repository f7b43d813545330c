// The supply raid: its answers and side gate, the Alliance's briefing, the two depots with the
// covert approach once per run (also across a load), its success and failure, a lost battle
// that marks the depot again, and the debrief.
#include "quests/contracts/Quest_RaidingFederation.h"

#include "core/RscControl.h"
#include "encounters/PortraitDB.h"
#include "presentation/UIText.h"
#include "quests/contracts/Quest_Plot_RaidingFederation_Target.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIContractSummary.h"

#include "quests/contracts/ContractFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using testing::ArrangeDraws;
using ::testing::ElementsAre;
using ::testing::StartsWith;
using testing::ValueNear;

// Plays the raid on two marked depots that share one encounter, with the rolls of the covert
// approach fixed in advance. TakeAndRead gets past the briefing, and AtDepot visits a depot and
// hands back the options on offer there. Two class-wide values carry the state: objective1 is the
// number of depots left, and useCovertOption turns 1 once the covert approach has been tried. Both
// are kept in the saved progress, so one test follows them through a load and the other through to
// the payout.
constexpr const char* kCovert = "Covertly disable some of the defense";

class Quest_RaidingFederationTest : public ContractTest {
protected:
    std::shared_ptr<Quest> Raid() const {
        return QuestManager::GetQuest(Quest_RaidingFederation::ID);
    }
    void TakeAndRead() {
        // Set before the contract is taken, so the briefing and the debrief both run with the
        // introduction already behind the player.
        QuestManager::introToAlliance = true;
        Take(Quest_RaidingFederation::ID);
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetAlliance());
        while (walker.IsOpen()) {
            OnePage();
            walker.Continue();
        }
    }
    // The labels at the depot, after its page.
    std::vector<std::string> AtDepot(SMLocation& depot) {
        // A failed visit gives an empty list, which then fails the caller's comparison of labels.
        // On success the page stays open, so the caller has to pick an option or put the page
        // away.
        if (!Visit(depot)) return {};
        OnePage();
        return walker.Labels();
    }
};

TEST_F(Quest_RaidingFederationTest, TheContractsAnswersAndSideGate) {
    const auto q = Raid();
    EXPECT_EQ(q->GetName(), "Supply Raid");
    EXPECT_EQ(q->GetFaction(), "Alliance");
    EXPECT_EQ(q->GetDesp(),
              "Attack the Federation supply depot to hinder their operation in the area");
    EXPECT_EQ(q->GetObjectiveDesp(),
              "Attack and destroy the supply depots on the marked locations in starmap.");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 250credits");
    EXPECT_EQ(q->GetRewardCreditsEX(), 0);
    EXPECT_FALSE(q->IsFactionQuest());
    EXPECT_EQ(q->GetLocCountH(), 5);
    EXPECT_EQ(q->GetLocCountV(), 2);
    EXPECT_EQ(q->GetHostileCount(), 1);
    EXPECT_EQ(q->GetDistressCount(), 1);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(q->GetPOICount(), 2);
        EXPECT_THAT(q->GetCivilianCount(), ::testing::AnyOf(5, 6));
    }
    // Side 0 is the one of these three that is refused; -1 and 1 are both offered the contract.
    for (const auto& [side, offered] :
         std::vector<std::pair<std::int32_t, bool>>{{-1, true}, {1, true}, {0, false}}) {
        QuestManager::playerSide = side;
        EXPECT_EQ(q->IsAvailable(), offered) << side;
    }
}

TEST_F(Quest_RaidingFederationTest, TheCovertApproachIsGoneAfterOneUseAlsoAcrossALoad) {
    TakeAndRead();
    // Both markers carry encounter 0, which is why a covert attempt at one depot can take the
    // option away at the other.
    EXPECT_THAT(MarkerIds(), ElementsAre(0, 0));
    const auto depots = Marked();
    EXPECT_THAT(AtDepot(*depots[0]), ElementsAre("Attack", kCovert, "Wait"));
    // A failed attempt (0.9 against 0.75) still fights at full strength.
    ArrangeDraws({ValueNear(0.9f)});
    ASSERT_TRUE(walker.Pick(kCovert));
    EXPECT_THAT(OnePage(), StartsWith(Korvane_UI::UIText::HighlightText("[Fail]")));
    // The attempt itself uses the option up, even though it failed and before any battle is
    // fought.
    EXPECT_EQ(Quest_RaidingFederation::useCovertOption, 1);
    walker.Continue();
    ASSERT_TRUE(MainControl::IsInBattle());
    const Battle b = Started();
    EXPECT_EQ(b.fac, 0);
    EXPECT_EQ(b.difMul, 1.0f);
    EXPECT_EQ(b.odds, (std::vector<float>{1, 0, 1, 0.5f}));
    EXPECT_EQ(b.surrender, -1.0f);
    LeaveBattle();
    EXPECT_FALSE(walker.FeedBattleResult(1)) << "no page after a loss";
    EXPECT_EQ(depots[0]->questEncID, 0) << "the depot is marked again";
    // A loss takes nothing off the count, so both depots are still to be destroyed.
    EXPECT_EQ(Quest_RaidingFederation::objective1, 2);

    // The depot that was just lost can be attacked again, but without the covert option.
    EXPECT_THAT(AtDepot(*depots[0]), ElementsAre("Attack", "Wait"));
    walker.PutAway();
    // The visit was put away without a choice, so the marker is set again by hand. Both depots
    // need theirs before the save, because two markers are expected after the load.
    depots[0]->SetQuest(0, false);
    // The other depot has not been visited before and still lacks the option, so its use is
    // counted for the run and not for a depot.
    EXPECT_THAT(AtDepot(*depots[1]), ElementsAre("Attack", "Wait"));
    walker.PutAway();
    depots[1]->SetQuest(0, false);

    // A save and a load in a fresh run of the program: the class-wide values start over and
    // the saved progress gives them back.
    EXPECT_EQ(QuestManager::GetQuestProgressCached2(), 1);
    SaveAndLoad();
    EXPECT_EQ(Quest_RaidingFederation::objective1, 2);
    EXPECT_EQ(Quest_RaidingFederation::useCovertOption, 1);
    // The depots are fetched again, since the earlier pointers belong to the map before the load.
    const auto loaded = Marked();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_THAT(AtDepot(*loaded[1]), ElementsAre("Attack", "Wait")) << "still used after a load";
}

TEST_F(Quest_RaidingFederationTest, ACovertSuccessWeakensTheDefenceAndBothDepotsComplete) {
    TakeAndRead();
    const auto depots = Marked();
    ASSERT_EQ(depots.size(), 2u);
    AtDepot(*depots[0]);
    // The roll succeeds below 0.75, so 0.5 is a success and the battle is fought at 0.7 instead of
    // the full 1.0.
    ArrangeDraws({ValueNear(0.5f)});
    ASSERT_TRUE(walker.Pick(kCovert));
    EXPECT_THAT(OnePage(), StartsWith(Korvane_UI::UIText::HighlightText("[Success]")));
    walker.Continue();
    ASSERT_TRUE(MainControl::IsInBattle());
    EXPECT_EQ(Started().difMul, 0.7f);
    LeaveBattle();
    ASSERT_TRUE(walker.FeedBattleResult(0));
    OnePage();
    walker.Continue();
    EXPECT_EQ(Quest_RaidingFederation::objective1, 1);
    // One depot is still standing, so letting time pass must not open the debrief.
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen());

    AtDepot(*depots[1]);
    // The second depot falls to a plain attack, which shows that completion does not depend on the
    // covert approach.
    ASSERT_TRUE(Fight("Attack", true));
    OnePage();
    walker.Continue();
    ASSERT_TRUE(DebriefAfterTheWait());
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetAlliance());
    OnePage();
    // Taken before the debrief is continued, so the final comparison shows the whole payout.
    const std::int32_t credits = RscControl::GetCredits();
    walker.Continue();
    EXPECT_TRUE(QuestManager::questCompleted);
    EXPECT_FALSE(walker.IsOpen()) << "no join offer";
    walker.PassSeconds(4.5f);
    const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->base, 250);
    walker.TakePayout();
    EXPECT_EQ(RscControl::GetCredits(), credits + summary->totalCreditGain);
}

}  // namespace
}  // namespace Korvane
