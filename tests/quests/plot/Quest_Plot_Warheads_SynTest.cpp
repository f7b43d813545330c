// The stolen warhead step for a company without a side: Ridora's briefing and its two ways to
// page 6, the fixed faction words, the Federation at the second hideout, and the Alliance's
// contact an hour of running clock after the hand-in, paying 75 credits once and not at all
// when the campaign is restored before it.
#include "quests/plot/Quest_Plot_Warheads_Syn.h"

#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "encounters/PortraitDB.h"
#include "presentation/UIText.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMLocation.h"

#include "quests/plot/PlotFixture.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The contact is recognised by this exact opening paragraph, so ContactShown stops seeing it if
// the page's wording changes.
constexpr const char* kTransmission = "You receive a transmission from the Alliance.";

// The helpers form one chain: ToTheWarheadPage stops at an open choice, the test picks and reads
// page 6, FinishBriefing closes the window, and HandIn plays the two fights and the delivery. Each
// starts from the state the one before it leaves. A failed ASSERT inside a helper returns from
// that helper alone, so the test goes on and the later failures follow from the first.
class Quest_Plot_Warheads_SynTest : public PlotTest {
protected:
    std::shared_ptr<Quest> Step2() const {
        return QuestManager::GetQuest(Quest_Plot_Warheads_Syn::ID);
    }
    // Ridora's first four pages; page 6 is next by the way the test picks.
    void ToTheWarheadPage() {
        Start(Quest_Plot_Warheads_Syn::ID, 4, -1);
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetRidora());
        ASSERT_TRUE(ReadAndPick("The Rose Ridora? Head of the syndicate?"));
        ASSERT_TRUE(ReadAndPick("Go on..."));
        ASSERT_TRUE(ReadAndPick("Armageddon warhead?"));
        walker.ReadPages();
        // The helper ends with this choice still open, because the answer picked here decides how
        // page 6 begins.
        ASSERT_THAT(walker.Labels(), ElementsAre("So why are you aftering the warheads?",
                                                 "Where's the warhead then"));
    }
    // Page 6 and 7 read to the end of the briefing.
    void FinishBriefing() {
        // Page 6 must be read before this call, as the tests do with OnePage, since this answer
        // belongs to it.
        ASSERT_TRUE(walker.Pick("Got it"));
        EXPECT_EQ(OnePage(), "Excellent. I eagerly await your good news.");
        walker.Continue();
        ASSERT_FALSE(walker.IsOpen());
    }
    // Requires a closed window and this id as the one marker on the map; the check also protects
    // the index 0 below. The battle is left before its result is fed in, and 0 reports a win. The
    // page that follows is left unread for the caller.
    void FightAt(std::int32_t id) {
        ASSERT_THAT(MarkerIds(), ElementsAre(id));
        ASSERT_TRUE(Visit(*Marked()[0]));
        walker.ReadPages();
        ASSERT_TRUE(walker.Pick("Attack"));
        ASSERT_TRUE(MainControl::IsInBattle());
        LeaveBattle();
        ASSERT_TRUE(walker.FeedBattleResult(0));
    }
    // Both hideouts won and the hand-in read to Ridora's last page.
    void HandIn() {
        FightAt(0);
        ReadAndContinue();
        FightAt(1);
        // The battle started inside FightAt(1) is looked at here, after it has been won, while the
        // page it led to is still open.
        const Battle b = Started();
        EXPECT_EQ(b.fac, 0) << "the Federation for a company without a side";
        EXPECT_EQ(b.difMul, 1.1f);
        EXPECT_THAT(OnePage(), HasSubstr("small covert Federation military base"));
        walker.Continue();
        EXPECT_THAT(OnePage(), HasSubstr("the Alliance would gladly pay for"));
        walker.Continue();
        // With both hideouts won, the delivery point is the one marker left.
        ASSERT_THAT(MarkerIds(), ElementsAre(2));
        ASSERT_TRUE(Visit(*Marked()[0]));
        ReadAndContinue();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetRidora());
        ReadAndContinue();
        ASSERT_FALSE(walker.IsOpen());
    }
    // The conditions run from left to right, so a closed window, a missing node or a page without
    // paragraphs gives false before paragraph 0 is touched. Tests can therefore also use it to
    // show that nothing has come.
    bool ContactShown() const {
        return walker.IsOpen() && walker.Node() && !walker.Node()->mainText.empty() &&
               walker.Node()->mainText[0] == kTransmission;
    }
};

TEST_F(Quest_Plot_Warheads_SynTest, TheQuestsAnswersUseFixedFactionWords) {
    // A side is joined first, so the answers below are shown not to follow the player's faction.
    QuestManager::JoinFaction(0);
    const auto q = Step2();
    EXPECT_EQ(q->GetName(), "Stolen Warhead");
    EXPECT_EQ(q->GetFaction(), "Undisclosed");
    EXPECT_EQ(q->GetIcon(), nullptr);
    EXPECT_EQ(q->GetDesp(),
              "A major incident has devastated an Alliance's colony. You are needed to deal with "
              "the aftermath.");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 300credits");
    EXPECT_EQ(q->GetRewardCreditsEX(), 0);
    // The objective is set directly on the static field, which lets both texts be checked without
    // playing the quest: 1 is the search, 2 the delivery.
    Quest_Plot_Warheads_Syn::objective1 = 1;
    EXPECT_EQ(q->GetObjectiveDesp(), "Track down and retrieve the stolen warheads");
    Quest_Plot_Warheads_Syn::objective1 = 2;
    EXPECT_EQ(q->GetObjectiveDesp(),
              "Deliver the warheads to the Syndicate depot on the marked location on Starmap");
    // The side is dropped again before asking for the next quest, which is checked here for a
    // company without one and with nothing marked as completed.
    QuestManager::JoinFaction(-1);
    QuestManager::completedQuest.assign(4, 0);
    EXPECT_EQ(QuestManager::GetNextAvailableQuest(), Quest_Plot_Warheads_Syn::ID);
}

TEST_F(Quest_Plot_Warheads_SynTest, TheEagerWayOpensPageSixWithItsWords) {
    ToTheWarheadPage();
    ASSERT_TRUE(walker.Pick("Where's the warhead then"));
    EXPECT_THAT(OnePage(), StartsWith("Very eager to get to work, are we? "));
    FinishBriefing();
    EXPECT_THAT(MarkerIds(), ElementsAre(0));
}

TEST_F(Quest_Plot_Warheads_SynTest, TheWayThroughWhyOpensPageSixWithAnyway) {
    ToTheWarheadPage();
    ASSERT_TRUE(walker.Pick("So why are you aftering the warheads?"));
    OnePage();
    // The page giving Ridora's reasons offers no answers, so Continue is what leads on to page 6.
    EXPECT_TRUE(walker.Labels().empty());
    walker.Continue();
    const std::string page = OnePage();
    EXPECT_THAT(page, StartsWith("Anyway, "));
    // The two openings exclude each other: the words for the eager way must not turn up after the
    // detour.
    EXPECT_THAT(page, ::testing::Not(HasSubstr("eager")));
    FinishBriefing();
}

TEST_F(Quest_Plot_Warheads_SynTest, TheAlliancePaysSeventyFiveOnceAnHourAfterTheHandIn) {
    ToTheWarheadPage();
    ASSERT_TRUE(walker.Pick("Where's the warhead then"));
    OnePage();
    FinishBriefing();
    HandIn();
    const Paid paid = CutsceneThenPayout(2);
    EXPECT_EQ(paid.extra, 0);
    EXPECT_TRUE(Quest_Plot_Warheads_Syn::completed);
    EXPECT_FALSE(ContactShown()) << "the hour has not run yet";
    walker.PassHours(1.1f);
    // The clock is stopped once the hour has run. The contact must be on screen 0.6 seconds later,
    // so a pause at that point does not hold it back.
    TimeControl::PauseGame();
    walker.PassSeconds(0.6f);
    ASSERT_TRUE(ContactShown());
    walker.ReadPages();
    walker.Continue();
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetAlliance());
    ASSERT_TRUE(ReadAndPick("Cooperate"));
    ReadAndContinue();
    // Taken once the last page has been reached. Credits granted on the way to it would already be
    // in this figure, and the check for 75 more would fail.
    const std::int32_t credits = RscControl::GetCredits();
    EXPECT_THAT(OnePage(), EndsWith("\n\nYou have gained " +
                                    Korvane_UI::UIText::WrapTextGain("75 credits") + "!"));
    walker.Continue();
    EXPECT_EQ(RscControl::GetCredits(), credits + 75);
    EXPECT_FALSE(walker.IsOpen());
    // Three more hours are well beyond the one-hour wait, so a second payment on the same delay
    // would show up here.
    walker.PassHours(3.0f);
    EXPECT_EQ(RscControl::GetCredits(), credits + 75) << "paid once";
}

TEST_F(Quest_Plot_Warheads_SynTest, NoContactWhenTheCampaignIsRestoredBeforeIt) {
    ToTheWarheadPage();
    ASSERT_TRUE(walker.Pick("Where's the warhead then"));
    OnePage();
    FinishBriefing();
    HandIn();
    CutsceneThenPayout(2);
    // The restore falls between the payout and the contact, while the hour is still pending.
    // Credits are read after it, so the comparison starts from the restored amount.
    SaveAndLoad();
    const std::int32_t credits = RscControl::GetCredits();
    walker.PassHours(2.0f);
    EXPECT_FALSE(ContactShown());
    EXPECT_EQ(RscControl::GetCredits(), credits);
}

TEST_F(Quest_Plot_Warheads_SynTest, NoContactWhileTheClockStandsStill) {
    ToTheWarheadPage();
    ASSERT_TRUE(walker.Pick("Where's the warhead then"));
    OnePage();
    FinishBriefing();
    HandIn();
    CutsceneThenPayout(2);
    TimeControl::PauseGame();
    // Five seconds is far more than the 0.6 that is enough once the hour has run, so a wait
    // counted in real time would have a fair chance to show.
    walker.PassSeconds(5.0f);
    EXPECT_FALSE(ContactShown()) << "only running hours count";
}

TEST_F(Quest_Plot_Warheads_SynTest, ASideJoinedSinceFightsItsRivalWhileThePageStaysFederal) {
    ToTheWarheadPage();
    ASSERT_TRUE(walker.Pick("Where's the warhead then"));
    OnePage();
    FinishBriefing();
    FightAt(0);
    ReadAndContinue();
    // The side changes between the two fights. The enemy is therefore settled when the second
    // battle starts, not at the briefing, while the page after it keeps its fixed text.
    QuestManager::JoinFaction(0);
    FightAt(1);
    EXPECT_EQ(Started().fac, 1) << "the Alliance for a Federation privateer";
    EXPECT_THAT(OnePage(), HasSubstr("small covert Federation military base"));
}

}  // namespace
}  // namespace Korvane
