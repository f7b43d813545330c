// The deserter hunt: its answers and side gate, the briefing's questions asked once each in
// either order, the bands made from the pirate fleets, a new strength at each showing, the
// battles against the side's own forces, a beaten band gone and a winning one marked again, the
// debrief, and a restore with no band left.
#include "quests/contracts/Quest_DeserterHunt.h"

#include "encounters/PortraitDB.h"
#include "quests/contracts/Quest_DeserterHunt_Target.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMFloatingObject.h"
#include "ui/campaign/UIContractSummary.h"

#include "quests/contracts/ContractFixture.h"

#include <gmock/gmock.h>

#include <set>

namespace Korvane {
namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;

// Drives the contract from the briefing to the payout, with the hostile fleets of the starmap as
// its targets. The side is set before the contract is taken, because the texts, the portraits and
// the forces met in battle depend on it. Afterwards objective1 holds the number of bands left: a
// won battle takes one off, a loss or "Wait" leaves it alone, and the debrief comes at 0. The
// labels here are used both to pick answers and to check the lists offered, so they must match the
// quest's wording exactly.
constexpr const char* kCommander = "the commander?";
constexpr const char* kUnion = "trade union?";
constexpr const char* kDone = "It will be taken care of";

class Quest_DeserterHuntTest : public ContractTest {
protected:
    std::shared_ptr<Quest> Hunt() const { return QuestManager::GetQuest(Quest_DeserterHunt::ID); }
    // Takes the shortest way through the briefing, closing it without asking either question. The
    // side must be set before Take, and defaults to 1, the Alliance.
    void TakeAndRead(std::int32_t side = 1) {
        QuestManager::playerSide = side;
        Take(Quest_DeserterHunt::ID);
        EXPECT_EQ(walker.Node()->icon, Quest::GetFacPortrait());
        OnePage();
        ASSERT_TRUE(walker.Pick(kDone));
        OnePage();
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
    }
    // Returns the whole hostile list without filtering, so beaten bands are still in it. The
    // pointers belong to the map: fetch them again after a load.
    static std::vector<SMFloatingObject*> Bands() {
        std::vector<SMFloatingObject*> out;
        for (const auto& f : SMControl::GetHostileList()) out.push_back(f.Get());
        return out;
    }
    // Takes any SMObject, so the same check serves fleets and plain locations. It stops with the
    // choice page open, and the caller picks the answer.
    void Meet(SMObject& band) {
        ASSERT_TRUE(Visit(band));
        EXPECT_EQ(OnePage(), "You have run into some of the " + Quest::GetFac1Name() +
                                 " deserters. They seem relatively well armed.");
        EXPECT_THAT(walker.Labels(), ElementsAre("Attack", "Wait"));
    }
    // Met and fought: no page follows either result.
    void Fought(SMObject& band, bool won) {
        Meet(band);
        ASSERT_TRUE(walker.Pick("Attack"));
        ASSERT_TRUE(MainControl::IsInBattle());
        LeaveBattle();
        // False means that no page opened. Both results must stay silent, so there is nothing to
        // read before the next band is met.
        EXPECT_FALSE(walker.FeedBattleResult(won ? 0 : 1));
    }
};

TEST_F(Quest_DeserterHuntTest, TheContractsAnswersAndSideGate) {
    const auto q = Hunt();
    EXPECT_EQ(q->GetName(), "Deserter");
    EXPECT_TRUE(q->IsFactionQuest());
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 300credits");
    EXPECT_EQ(q->GetRewardCreditsEX(), 0);
    EXPECT_EQ(q->GetIcon(), PortraitDB::GetHQ());
    EXPECT_EQ(q->GetLocCountH(), 5);
    EXPECT_EQ(q->GetLocCountV(), 2);
    EXPECT_EQ(q->GetCivilianCount(), 6);
    EXPECT_EQ(q->GetDistressCount(), 1);
    // The hostile count varies between calls, so it is sampled several times. Both 2 and 3 are
    // accepted, and the test does not demand that each appears.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(q->GetPOICount(), 2);
        EXPECT_THAT(q->GetHostileCount(), AnyOf(2, 3));
    }
    struct Case {
        std::int32_t side;
        bool offered;
        const char* name;
    };
    // The deserters come from the company's own side, so the name follows the side. Without a side
    // the contract is not offered, yet its texts must still be whole, and they use the Alliance.
    for (const Case& c :
         {Case{-1, false, "Alliance"}, Case{0, true, "Federation"}, Case{1, true, "Alliance"}}) {
        SCOPED_TRACE(c.side);
        QuestManager::playerSide = c.side;
        EXPECT_EQ(q->IsAvailable(), c.offered);
        EXPECT_EQ(q->GetFaction(), c.name);
        EXPECT_EQ(q->GetDesp(), std::string("Help ") + c.name +
                                    " to take care of a deserter problem in the area");
        // Set by hand to show that the objective text reads the count at the moment it is asked
        // for: 2 gives "2 remaining".
        Quest_DeserterHunt::objective1 = 2;
        EXPECT_EQ(q->GetObjectiveDesp(), std::string("Neutralize all the ") + c.name +
                                             " deserters in the area\n\n - 2 remaining");
    }
}

// Asked in either order: after one answer only the other question and the close are offered,
// after both only the close.
class DeserterBriefingTest
    : public Quest_DeserterHuntTest,
      public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(DeserterBriefingTest, EachQuestionIsOfferedUntilAsked) {
    // The second label is also what must remain after the first is asked. With the commander
    // first, the lists run from three entries to the union question and the close, then to the
    // close alone.
    const auto [first, second] = GetParam();
    QuestManager::playerSide = 0;
    Take(Quest_DeserterHunt::ID);
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetFederation());
    OnePage();
    EXPECT_THAT(walker.Labels(), ElementsAre(kCommander, kUnion, kDone));
    ASSERT_TRUE(walker.Pick(first));
    OnePage();
    EXPECT_THAT(walker.Labels(), ElementsAre(second, kDone));
    ASSERT_TRUE(walker.Pick(second));
    OnePage();
    EXPECT_THAT(walker.Labels(), ElementsAre(kDone));
    ASSERT_TRUE(walker.Pick(kDone));
    OnePage();
    EXPECT_TRUE(walker.Labels().empty());
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
}

// Both orders are needed, as a question wrongly offered again might show up in only one of them.
INSTANTIATE_TEST_SUITE_P(EitherOrder, DeserterBriefingTest,
                         ::testing::Values(std::pair{kCommander, kUnion},
                                           std::pair{kUnion, kCommander}));

TEST_F(Quest_DeserterHuntTest, EveryFleetBecomesAPassiveMarkedBand) {
    TakeAndRead(0);
    const auto bands = Bands();
    // The number of fleets is drawn when the contract is taken, so the count and the objective
    // text are checked against the bands found and not against a fixed number.
    EXPECT_THAT(bands.size(), AnyOf(2u, 3u));
    EXPECT_EQ(Quest_DeserterHunt::objective1, static_cast<std::int32_t>(bands.size()));
    EXPECT_EQ(Hunt()->GetObjectiveDesp(),
              "Neutralize all the Federation deserters in the area\n\n - " +
                  std::to_string(bands.size()) + " remaining");
    for (const SMFloatingObject* b : bands) {
        // Every band carries the same marker id 0. They are told apart by the object visited, not
        // by the id.
        EXPECT_EQ(b->questEncID, 0);
        EXPECT_FALSE(b->hideQuest);
        EXPECT_EQ(b->objName, "Federation Deserter");
        EXPECT_GE(b->speed, 1.2f);
        EXPECT_LE(b->speed, 1.6f);
        EXPECT_FALSE(b->hostileToPlayer);
        EXPECT_FALSE(b->hostileToCivilian);
        EXPECT_FALSE(b->enableReset);
    }
    // Time has to pass for this to mean anything: a fleet that still hunted the player would get
    // its chance to open an encounter in these hours.
    walker.PassHours(3.0f);
    EXPECT_FALSE(walker.IsOpen()) << "no band engages on its own";
    EXPECT_FALSE(MainControl::IsInBattle());
}

TEST_F(Quest_DeserterHuntTest, TheSidesOwnForcesAtANewStrengthEachShowing) {
    // Side and enemy force are the same number in both cases, since the company fights deserters
    // of its own side.
    for (const auto& [side, fac] : {std::pair{0, 0}, std::pair{1, 1}}) {
        SCOPED_TRACE(side);
        TakeAndRead(side);
        SMFloatingObject& band = *Bands()[0];
        std::set<float> strengths;
        // Every battle is lost on purpose, because a win would destroy the band and end the
        // series. The same fleet can thus be met six times and its strength compared.
        for (int i = 0; i < 6; ++i) {
            Meet(band);
            ASSERT_TRUE(walker.Pick("Attack"));
            ASSERT_TRUE(MainControl::IsInBattle());
            const Battle b = Started();
            EXPECT_EQ(b.fac, fac);
            EXPECT_GE(b.difMul, 0.85f);
            EXPECT_LE(b.difMul, 1.15f);
            strengths.insert(b.difMul);
            LeaveBattle();
            EXPECT_FALSE(walker.FeedBattleResult(1));
        }
        // A strength fixed when the band was made would leave a single entry in the set. Two
        // different values among six draws are enough.
        EXPECT_GT(strengths.size(), 1u) << "drawn anew";
        // Losses do not finish the contract, so it is marked completed by hand before the loop
        // takes it for the other side.
        QuestManager::questCompleted = true;
    }
}

TEST_F(Quest_DeserterHuntTest, ABeatenBandIsGoneAWinningOneStaysMarked) {
    TakeAndRead();
    const auto bands = Bands();
    const std::int32_t start = Quest_DeserterHunt::objective1;

    Meet(*bands[0]);
    // Putting the meeting off must give the marker back, otherwise the band could not be met again
    // in the next step.
    ASSERT_TRUE(walker.Pick("Wait"));
    EXPECT_EQ(bands[0]->questEncID, 0);
    Fought(*bands[0], false);
    EXPECT_EQ(bands[0]->questEncID, 0) << "marked again";
    EXPECT_TRUE(bands[0]->IsActive());
    // After a loss the band is active and marked, but canEngage has to be false, so meeting it
    // again is left to the player.
    EXPECT_FALSE(bands[0]->canEngage);
    EXPECT_EQ(Quest_DeserterHunt::objective1, start);

    // The same band is beaten after a "Wait" and a loss. Only this win counts: with three bands
    // the count goes from 3 to 2.
    Fought(*bands[0], true);
    EXPECT_TRUE(bands[0]->destroyed);
    EXPECT_FALSE(bands[0]->IsActive());
    EXPECT_EQ(Quest_DeserterHunt::objective1, start - 1);
}

// A marker that "Wait" put back on a location leads to no band: both results skip the band
// and do the rest.
TEST_F(Quest_DeserterHuntTest, AMarkerOnALocationRunsWithoutABand) {
    TakeAndRead();
    SMLocation& loc = *SMControl::GetLocationList()[0];
    // Puts the bands' marker id on an ordinary location, so the encounter opens with no fleet
    // behind it and GetObject gives null.
    loc.SetQuest(0, false);
    const std::int32_t start = Quest_DeserterHunt::objective1;
    Fought(loc, false);
    EXPECT_EQ(Quest_DeserterHunt_Target::GetObject(), nullptr);
    EXPECT_EQ(loc.questEncID, 0) << "marked again";
    Fought(loc, true);
    // The win still takes one off the count although no band was destroyed, which the loop below
    // confirms.
    EXPECT_EQ(Quest_DeserterHunt::objective1, start - 1);
    for (const SMFloatingObject* b : Bands()) EXPECT_FALSE(b->destroyed);
}

TEST_F(Quest_DeserterHuntTest, TheLastBandBringsTheDebriefAndThePay) {
    TakeAndRead();
    // The list is built once, before the first battle, so destroying bands on the way does not
    // disturb the loop. The last win brings the count to 0 and starts the wait for the debrief.
    for (SMFloatingObject* b : Bands()) Fought(*b, true);
    ASSERT_TRUE(DebriefAfterTheWait());
    // The first page is narration and has no portrait. The second is spoken by the company's own
    // side, here the Alliance.
    EXPECT_EQ(walker.Node()->icon, nullptr);
    OnePage();
    walker.Continue();
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetAlliance());
    OnePage();
    walker.Continue();
    EXPECT_TRUE(QuestManager::questCompleted);
    EXPECT_FALSE(walker.IsOpen()) << "no join offer with a side";
    walker.PassSeconds(4.5f);
    ASSERT_TRUE(Korvane_UI::UIContractSummary::IsShowing());
    EXPECT_EQ(Korvane_UI::UIContractSummary::instance->base, 300);
}

TEST_F(Quest_DeserterHuntTest, ARestoreKeepsTheBandsAndWithNoneLeftCompletes) {
    TakeAndRead();
    auto bands = Bands();
    const std::size_t n = bands.size();
    Fought(*bands[0], true);
    SaveAndLoad();
    EXPECT_EQ(Quest_DeserterHunt::objective1, static_cast<std::int32_t>(n) - 1);
    // The load replaces the objects, so the list is fetched again. The beaten band keeps its place
    // at index 0, which is why its size is still n and the loops start at 1.
    bands = Bands();
    ASSERT_EQ(bands.size(), n);
    for (std::size_t i = 1; i < n; ++i) {
        EXPECT_EQ(bands[i]->objName, "Alliance Deserter");
        EXPECT_EQ(bands[i]->questEncID, 0);
        EXPECT_FALSE(bands[i]->hostileToCivilian);
    }
    // Bands remain, so the load must not start the debrief. The pause gives a wrongly started one
    // time to open.
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen());
    // Destroyed without a battle, so no win is reported for them. The load has to find that no
    // band is left, set the count to 0 and bring the debrief by itself.
    for (std::size_t i = 1; i < n; ++i) bands[i]->Destroyed();
    SaveAndLoad();
    EXPECT_EQ(Quest_DeserterHunt::objective1, 0);
    ASSERT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 3.0f, 0.02f)) << "the debrief";
}

}  // namespace
}  // namespace Korvane
