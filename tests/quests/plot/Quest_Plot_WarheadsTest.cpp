// The stolen warhead step for a company with a side: its answers, the briefing's questions, the
// first hideout's faction drawn at each attempt, the rival at the second, "Wait" and lost
// battles keeping the phase, the phase markers and their re-marking after a load, the pronoun
// page, and the hand-in through cutscene 2 to the payout.
#include "quests/plot/Quest_Plot_Warheads.h"

#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "quests/framework/QuestManager.h"
#include "quests/plot/Quest_Plot_Warheads_Loc3.h"
#include "starmap/SMLocation.h"

#include "platform/Random.h"

#include "quests/plot/PlotFixture.h"

#include <gmock/gmock.h>

#include <set>

namespace Korvane {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The same numbers serve as the company's side in JoinFaction and as the faction of a battle, so
// the rival of side 0 is battle faction 1 and the other way round.
constexpr std::int32_t kFederation = 0;
constexpr std::int32_t kAlliance = 1;

// The quest's phase is kept in the static objective1: 0 for the first hideout, 1 for the second, 2
// for the hand-in. The marker's encounter id follows it, so MarkerIds gives the phase as seen on
// the map. The two helpers declared without a body are defined next to the tests that use them.
class Quest_Plot_WarheadsTest : public PlotTest {
protected:
    std::shared_ptr<Quest> Step2() const { return QuestManager::GetQuest(Quest_Plot_Warheads::ID); }
    // Taken after four quests by a company of side; the briefing read to its end.
    void TakeAndRead(std::int32_t side) {
        Start(Quest_Plot_Warheads::ID, 4, side);
        // This is the shortest way through the briefing: the two optional questions are skipped,
        // which is possible because the closing answer is offered from the start.
        ASSERT_TRUE(ReadAndPick("Armageddon warhead?"));
        ASSERT_TRUE(ReadAndPick("We will recover the warhead"));
        ReadAndContinue();
        ASSERT_FALSE(walker.IsOpen());
    }
    // The hideout with encounter id marked, visited, its battle fought.
    void FightAt(std::int32_t id, bool won) {
        // id must be the phase the quest is in, and it must be the one marker on the map, so a
        // phase that moved too early or too late fails before the battle begins.
        ASSERT_THAT(MarkerIds(), ElementsAre(id));
        ASSERT_TRUE(Visit(*Marked()[0]));
        walker.ReadPages();
        ASSERT_THAT(walker.Labels(), ElementsAre("Attack", "Wait"));
        ASSERT_TRUE(walker.Pick("Attack"));
        ASSERT_TRUE(MainControl::IsInBattle());
        LeaveBattle();
        // The return value tells whether a page opened. After a win that page is left open and the
        // caller has to read and close it; after a loss the walker is closed and the same hideout
        // can be fought again at once.
        const bool page = walker.FeedBattleResult(won ? 0 : 1);
        EXPECT_EQ(page, won) << "a lost battle shows no page";
    }
    // The briefing's two questions asked in one order.
    void Briefing(bool trackingFirst);
    // Both hideouts for a company of side, the second one lost once.
    void SecondHideout(std::int32_t side);
};

TEST_F(Quest_Plot_WarheadsTest, TheQuestsAnswers) {
    QuestManager::JoinFaction(kFederation);
    const auto q = Step2();
    EXPECT_EQ(q->GetName(), "Stolen Warhead");
    EXPECT_EQ(q->GetFaction(), "Federation");
    EXPECT_EQ(q->GetIcon(), nullptr);
    EXPECT_EQ(q->GetDesp(),
              "A major incident has devastated a Federation's colony. You are needed to deal with "
              "the aftermath.");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 300credits");
    EXPECT_EQ(q->GetRewardCreditsEX(), 0);
    EXPECT_EQ(q->GetLocCountH(), 5);
    EXPECT_EQ(q->GetLocCountV(), 2);
    EXPECT_EQ(q->GetPOICount(), 2);
    EXPECT_EQ(q->GetHostileCount(), 1);
    EXPECT_THAT(q->GetCivilianCount(), ::testing::AnyOf(5, 6));
    EXPECT_EQ(q->GetDistressCount(), 1);
    // The phase is set by hand because the objective text depends on it alone here; no battle is
    // needed to see both texts.
    Quest_Plot_Warheads::objective1 = 1;
    EXPECT_EQ(q->GetObjectiveDesp(), "Track down and retrieve the stolen warheads");
    Quest_Plot_Warheads::objective1 = 2;
    EXPECT_EQ(q->GetObjectiveDesp(),
              "Return the warheads to Federation base on the marked location in starmap");
    q->SetProgressCache2(9);
    EXPECT_EQ(Quest_Plot_Warheads::GetFac(), 9) << "the save record's value is the faction";
    // Changing the side changes more than the name: the description also switches from "a
    // Federation's" to "an Alliance's", so the article is checked with it.
    QuestManager::JoinFaction(kAlliance);
    EXPECT_EQ(q->GetFaction(), "Alliance");
    EXPECT_EQ(q->GetDesp(),
              "A major incident has devastated an Alliance's colony. You are needed to deal "
              "with the aftermath.");
}

TEST_F(Quest_Plot_WarheadsTest, WithASideItIsTheSingleOfferAtFourCompleted) {
    QuestManager::JoinFaction(kAlliance);
    // Four entries are written straight into the list, all of them 0. That is enough to bring up
    // the offer, so the test need not play four quests.
    QuestManager::completedQuest.assign(4, 0);
    EXPECT_EQ(QuestManager::GetAvailableQuestLimit(), 1);
    EXPECT_EQ(QuestManager::GetNextAvailableQuest(), Quest_Plot_Warheads::ID);
}

void Quest_Plot_WarheadsTest::Briefing(bool trackingFirst) {
    Start(Quest_Plot_Warheads::ID, 4, kFederation);
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetFederation());
    ASSERT_TRUE(ReadAndPick("Armageddon warhead?"));
    walker.ReadPages();
    // An asked question must drop out of the list while the rest keep their order. With tracking
    // first, the three labels become "Any idea who we are after?" and the closing answer, then the
    // closing answer alone; with the other order the remaining question is "Where to start?".
    EXPECT_THAT(walker.Labels(), ElementsAre("Where to start?", "Any idea who we are after?",
                                             "We will recover the warhead"));
    const std::string first = trackingFirst ? "Where to start?" : "Any idea who we are after?";
    const std::string second = trackingFirst ? "Any idea who we are after?" : "Where to start?";
    ASSERT_TRUE(walker.Pick(first));
    walker.ReadPages();
    EXPECT_THAT(walker.Labels(), ElementsAre(second, "We will recover the warhead"));
    ASSERT_TRUE(walker.Pick(second));
    walker.ReadPages();
    EXPECT_THAT(walker.Labels(), ElementsAre("We will recover the warhead"));
    ASSERT_TRUE(walker.Pick("We will recover the warhead"));
    ReadAndContinue();
    EXPECT_FALSE(walker.IsOpen());
    // Once the briefing has been read to its end, the first hideout is marked with id 0.
    EXPECT_THAT(MarkerIds(), ElementsAre(0));
}

TEST_F(Quest_Plot_WarheadsTest, EachBriefingQuestionOnceTrackingFirst) {
    Briefing(true);
}

TEST_F(Quest_Plot_WarheadsTest, EachBriefingQuestionOnceTargetFirst) {
    Briefing(false);
}

TEST_F(Quest_Plot_WarheadsTest, TheFirstHideoutDrawsItsFactionAnewAtEachAttempt) {
    TakeAndRead(kFederation);
    // The pointer is kept to check after each loss that the marker returned to this very location
    // and not to another one with the same id.
    SMLocation* camp = Marked()[0];
    std::set<int> factions;
    for (int attempt = 0; attempt < 8; ++attempt) {
        FightAt(0, false);
        // The record is read after the battle is over and describes the last one started, so each
        // round sees its own draw.
        const Battle b = Started();
        EXPECT_GE(b.fac, 4);
        EXPECT_LE(b.fac, 11);
        EXPECT_EQ(b.difMul, 0.8f);
        EXPECT_EQ(b.odds, (std::vector<float>{0.75f, 0, 0, 1}));
        EXPECT_EQ(b.surrender, -1.0f);
        factions.insert(b.fac);
        EXPECT_EQ(Quest_Plot_Warheads::objective1, 0);
        EXPECT_THAT(Marked(), ElementsAre(camp)) << "the same camp marked again";
    }
    // Factions 4 to 11 are eight values. If they are equally likely, eight draws agree by chance
    // once in 8 to the 7th, about two million runs, so a single faction in the set means it is no
    // longer drawn per attempt.
    EXPECT_GT(factions.size(), 1u) << "not the one faction drawn at the launch";
}

TEST_F(Quest_Plot_WarheadsTest, WaitKeepsThePhaseAndMarksThePlaceAgain) {
    TakeAndRead(kFederation);
    // Both hideouts are tried in one playthrough, because phase 1 can be reached only through a
    // win in phase 0.
    for (const std::int32_t phase : {0, 1}) {
        SCOPED_TRACE(phase);
        SMLocation* place = Marked()[0];
        ASSERT_TRUE(Visit(*place));
        walker.ReadPages();
        ASSERT_TRUE(walker.Pick("Wait"));
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_EQ(Quest_Plot_Warheads::objective1, phase);
        EXPECT_THAT(Marked(), ElementsAre(place));
        // Id and location are both checked: a marker at the right place with the other phase's id
        // would open the wrong encounter.
        EXPECT_EQ(place->questEncID, phase);
        if (phase == 0) {
            // Winning here moves the quest on for the second round, and it also shows that a
            // hideout can still be attacked after waiting there.
            FightAt(0, true);
            walker.ReadPages();
            walker.Continue();
        }
    }
}

// The run goes through a win at the first hideout, then a loss and a win at the second. The loss
// comes first because it must leave phase and marker as they were, which the later win relies on.
void Quest_Plot_WarheadsTest::SecondHideout(std::int32_t side) {
    TakeAndRead(side);
    FightAt(0, true);
    EXPECT_THAT(walker.ReadPages().at(0), HasSubstr("Time to pay them a visit."));
    walker.Continue();
    EXPECT_EQ(Quest_Plot_Warheads::objective1, 1);
    FightAt(1, false);
    // Read between the two fights, so these values belong to the lost battle at the second
    // hideout.
    const Battle b = Started();
    EXPECT_EQ(b.fac, side == kFederation ? 1 : 0) << "the rival's forces";
    EXPECT_EQ(b.difMul, 1.1f);
    EXPECT_EQ(b.odds, (std::vector<float>{0.75f, 0, 1, 1}));
    EXPECT_EQ(Quest_Plot_Warheads::objective1, 1) << "a loss keeps the phase";
    EXPECT_THAT(MarkerIds(), ElementsAre(1));
    FightAt(1, true);
    const std::string rival = side == kFederation ? "Alliance" : "Federation";
    EXPECT_THAT(walker.ReadPages().at(0), HasSubstr("covert " + rival + " military base"));
    walker.Continue();
    // This win has two pages, where the first hideout's had one. The phase and the marker are
    // checked after both are closed.
    walker.ReadPages();
    walker.Continue();
    EXPECT_EQ(Quest_Plot_Warheads::objective1, 2);
    EXPECT_THAT(MarkerIds(), ElementsAre(2));
}

TEST_F(Quest_Plot_WarheadsTest, TheSecondHideoutFightsTheAllianceForTheFederation) {
    SecondHideout(kFederation);
}

TEST_F(Quest_Plot_WarheadsTest, TheSecondHideoutFightsTheFederationForTheAlliance) {
    SecondHideout(kAlliance);
}

TEST_F(Quest_Plot_WarheadsTest, ThePhaseOneMarkerCanLandAnywhereTheShipsPlaceIncluded) {
    TakeAndRead(kFederation);
    std::set<std::int32_t> drawn;
    for (std::int32_t seed = 1; seed <= 80; ++seed) {
        // The marker from the round before is removed, so the one found after the call is the one
        // just placed.
        for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
        // Fixed seeds make the draws the same in each run, so the result cannot change from one
        // run to the next.
        engine::Random::InitState(seed);
        // The call is repeated although the quest has long left phase 0; just the place it marks
        // is of interest here.
        Quest_Plot_Warheads::CompletePhase1();
        ASSERT_EQ(MarkerIds(), std::vector<std::int32_t>{1});
        drawn.insert(Marked()[0]->ID);
    }
    // The set drops repeated ids, so its size reaches the number of locations only when each has
    // been drawn at least once. A rule that left out the ship's own place would end one short.
    EXPECT_EQ(drawn.size(), SMControl::GetLocationList().size());
}

TEST_F(Quest_Plot_WarheadsTest, ThePhaseTwoMarkerIsAtTheSmallestXTheFirstOnATie) {
    TakeAndRead(kFederation);
    const auto& list = SMControl::GetLocationList();
    // With three or more locations, index 1 and the last are different and index 0 stays out of
    // the tie. With two, both indexes would be the same location and there would be no tie to
    // break.
    ASSERT_GE(list.size(), 3u);
    for (const auto& loc : list) loc->ClearQuest();
    // The second and the last location share the smallest x.
    float least = list[0]->GetPos().x;
    for (const auto& loc : list) least = std::min(least, loc->GetPos().x);
    for (const std::size_t i : {std::size_t{1}, list.size() - 1}) {
        glm::vec3 pos = list[i]->GetPos();
        // Both get the same value below all others: if the smallest x were -20, both would be at
        // -25. Since the two results are equal, the order in the list has to decide, and index 1
        // comes first.
        pos.x = least - 5.0f;
        list[i]->SetPos(pos);
    }
    Quest_Plot_Warheads::CompletePhase2();
    EXPECT_THAT(Marked(), ElementsAre(list[1].Get()));
    EXPECT_EQ(list[1]->questEncID, 2);
}

TEST_F(Quest_Plot_WarheadsTest, ALoadPutsAMissingMarkerBackByPhaseAndKeepsASurvivingOne) {
    TakeAndRead(kFederation);
    FightAt(0, true);
    walker.ReadPages();
    walker.Continue();
    // Phase 1, marker kept: the same place after the load.
    const std::int32_t kept = Marked()[0]->ID;
    const std::int32_t fac = Quest_Plot_Warheads::GetFac();
    SaveAndLoad();
    EXPECT_EQ(Quest_Plot_Warheads::GetFac(), fac) << "the faction comes back with the record";
    ASSERT_EQ(MarkerIds(), std::vector<std::int32_t>{1});
    EXPECT_EQ(Marked()[0]->ID, kept);
    // Phase 1, marker gone: a fresh one for the second hideout.
    for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
    SaveAndLoad();
    // The place is not compared here, because a new marker for phase 1 may land anywhere; its id
    // and the unchanged phase are what matter.
    EXPECT_EQ(MarkerIds(), std::vector<std::int32_t>{1});
    EXPECT_EQ(Quest_Plot_Warheads::objective1, 1);
    // Phase 2, marker gone: the hand-in at the smallest x.
    Quest_Plot_Warheads::objective1 = 2;
    for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
    SaveAndLoad();
    ASSERT_EQ(MarkerIds(), std::vector<std::int32_t>{2});
    // No location may lie further left than the marked one. Greater or equal is used because the
    // marked location is in the list too and others may share its x.
    for (const auto& loc : SMControl::GetLocationList())
        EXPECT_GE(loc->GetPos().x, Marked()[0]->GetPos().x);
}

TEST_F(Quest_Plot_WarheadsTest, OnlyTheAllianceOfficerIsSpokenOfAsShe) {
    struct Case {
        std::int32_t side;
        const char* page;
    };
    for (const Case& c : {Case{kAlliance, "She stops for a moment, lost in her own thoughts."},
                          Case{kFederation, "He stops for a moment, lost in his own thoughts."}}) {
        QuestManager::JoinFaction(c.side);
        // The side is joined before NextNode2 is called, so the page is built for the case at
        // hand. Opening the node directly saves playing through both hideouts for one line of
        // text.
        walker.Open(Quest_Plot_Warheads_Loc3::NextNode2());
        EXPECT_EQ(OnePage(), c.page);
        walker.PutAway();
    }
}

TEST_F(Quest_Plot_WarheadsTest, TheHandInPlaysCutsceneTwoThenThePayout) {
    TakeAndRead(kAlliance);
    FightAt(0, true);
    ReadAndContinue();
    FightAt(1, true);
    // The two calls in a row close the two pages of the second win; the first win needed just one.
    ReadAndContinue();
    ReadAndContinue();
    ASSERT_THAT(MarkerIds(), ElementsAre(2));
    ASSERT_TRUE(Visit(*Marked()[0]));
    // The arrival page has no portrait; the officer's appears from the next page on.
    EXPECT_EQ(walker.Node()->icon, nullptr);
    ReadAndContinue();
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetAlliance());
    EXPECT_THAT(OnePage(), HasSubstr("!" + std::string(23, ' ') + "\n\n"));
    walker.Continue();
    ReadAndContinue();
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetAlliance());
    ASSERT_TRUE(ReadAndPick("Hand in the datapad"));
    ReadAndContinue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_FALSE(QuestManager::questCompleted) << "a second of real time first";
    // The waiting second passes in this helper, which also checks the cutscene number before it
    // hands back the payout.
    const Paid paid = CutsceneThenPayout(2);
    EXPECT_TRUE(Quest_Plot_Warheads::completed);
    EXPECT_EQ(QuestManager::completedQuest.back(), Quest_Plot_Warheads::ID);
    EXPECT_EQ(QuestManager::GetQuestStage(), 2);
    // 300 + 90 = 390: with four quests done the raise of 30 is counted three times, one fewer than
    // the quests completed, as in the follow-up step with five for six.
    EXPECT_EQ(paid.base, 300 + 3 * 30) << "as the board showed it with four quests done";
    EXPECT_EQ(paid.extra, 0) << "the datapad adds nothing";
}

TEST_F(Quest_Plot_WarheadsTest, TheCompletionWithoutAPageOpensNoQuestEncounter) {
    TakeAndRead(kFederation);
    // Both hideouts are skipped by setting the last phase directly, so the completion can be
    // tested without any page having been opened by a battle or a visit.
    Quest_Plot_Warheads::objective1 = 2;
    Quest_Plot_Warheads::CheckCompletion();
    // Whatever was in progress meanwhile keeps its kind: the completion has no page to show.
    EncManager::SetEncType(0);
    ASSERT_TRUE(RunUntil([] { return QuestManager::questCompleted; }, 2.0f, 0.02f));
    EXPECT_EQ(EncManager::GetEncType(), 0);
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(QuestManager::completedQuest.back(), Quest_Plot_Warheads::ID);
}

}  // namespace
}  // namespace Korvane
