// The pirate hunt: its answers, every fleet turned into a passive target, the briefing that
// changes with the campaign's progress, battles against each fleet's own faction, the escape
// attempt, a fleet that never returns once beaten, a marker on a location, the debrief and the
// recount at a restore.
#include "quests/contracts/Quest_PirateHunt.h"

#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "presentation/UIText.h"
#include "quests/contracts/Quest_PirateHunt_Enc.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMFloatingObject.h"
#include "ui/campaign/UIContractSummary.h"

#include "quests/contracts/ContractFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using ::testing::AnyOf;
using testing::ArrangeDraws;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::ValueNear;

// Drives the contract through the fixture's walker, which opens pages, picks options and lets time
// pass, while battles end by a result fed in by hand. TakeAndRead brings a test to the point where
// the fleets exist, Fleets picks them out of the starmap's hostile list, and Meet and Beat play an
// encounter with one of them. Quest_PirateHunt::objective1 is class-wide and holds the number of
// pirates left, so the tests compare it with a value read after the contract was taken. A fed
// result of 0 is a win and takes one off; 1 is a loss and leaves the count alone.
class Quest_PirateHuntTest : public ContractTest {
protected:
    std::shared_ptr<Quest> Hunt() const { return QuestManager::GetQuest(Quest_PirateHunt::ID); }
    void TakeAndRead() {
        Take(Quest_PirateHunt::ID);
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetTradeUnion());
        OnePage();
        EXPECT_THAT(walker.Labels(), ElementsAre("consider it done"));
        ASSERT_TRUE(walker.Pick("consider it done"));
        OnePage();
        EXPECT_TRUE(walker.Labels().empty());
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
    }
    // The order is that of the hostile list, and a beaten fleet stays in it, so an index keeps
    // naming the same fleet across a battle. The pointers are plain and own nothing; after a load
    // they have to be fetched again.
    static std::vector<SMFloatingObject*> Fleets() {
        std::vector<SMFloatingObject*> out;
        for (const auto& f : SMControl::GetHostileList()) out.push_back(f.Get());
        return out;
    }
    // At the fleet: its page read.
    void Meet(SMObject& fleet) {
        // Taking the base type lets the same steps serve a fleet and a marked location. The page
        // is left open with its options on show, so the caller must pick one next.
        ASSERT_TRUE(Visit(fleet));
        EXPECT_EQ(OnePage(), "The pirate fleet looks primed to attack!");
        EXPECT_FALSE(walker.Node()->isQuest) << "a plain page";
        const auto labels = walker.Labels();
        ASSERT_EQ(labels.size(), 2u);
        EXPECT_EQ(labels[0], "Engage");
        EXPECT_THAT(labels[1], HasSubstr("Try to disengage"));
    }
    // Met and beaten: no page follows.
    void Beat(SMObject& fleet) {
        // FeedBattleResult tells whether a page opened after the battle, hence the expected false
        // on a win here.
        Meet(fleet);
        ASSERT_TRUE(walker.Pick("Engage"));
        ASSERT_TRUE(MainControl::IsInBattle());
        LeaveBattle();
        EXPECT_FALSE(walker.FeedBattleResult(0));
    }
    // Gives the whole text of the second option, because Meet checks just a part of it while Pick
    // is handed the full label. It needs the fleet's page open; with fewer than two options, at()
    // throws.
    std::string Disengage() const { return walker.Labels().at(1); }
};

TEST_F(Quest_PirateHuntTest, TheContractsAnswers) {
    const auto q = Hunt();
    EXPECT_EQ(q->GetName(), "Pirates!");
    EXPECT_EQ(q->GetFaction(), "Trade Union");
    // The count is written straight into the class-wide value, so the objective text must build
    // its "3 remaining" from it.
    Quest_PirateHunt::objective1 = 3;
    EXPECT_EQ(q->GetObjectiveDesp(), "Neutralize all pirates in the area\n\n - 3 remaining");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 280credits");
    EXPECT_EQ(q->GetRewardCreditsEX(), 0);
    EXPECT_FALSE(q->IsFactionQuest());
    EXPECT_EQ(q->GetLocCountH(), 5);
    EXPECT_EQ(q->GetLocCountV(), 2);
    EXPECT_EQ(q->GetCivilianCount(), 6);
    // Repeated asks give a count that varies from call to call the chance to leave its range; a
    // single ask would show one value.
    for (int i = 0; i < 16; ++i) {
        EXPECT_THAT(q->GetPOICount(), AnyOf(3, 4, 5));
        EXPECT_THAT(q->GetHostileCount(), AnyOf(2, 3));
        EXPECT_EQ(q->GetDistressCount(), 2);
    }
    QuestManager::playerSide = 1;
    EXPECT_TRUE(q->IsAvailable());
}

TEST_F(Quest_PirateHuntTest, TheBriefingsMiddleChangesAtFiveCompletedQuests) {
    QuestManager::firstTradeContract = false;
    std::vector<std::string> pages;
    // The four lengths lie on both sides of the change: the pages for 3 and 4 must match, those
    // for 4 and 5 must differ, and those for 5 and 6 must match again, which pins the switch
    // between 4 and 5.
    for (const std::size_t done : {3u, 4u, 5u, 6u}) {
        // The entries are all 0, so the length of the list is what varies between the rounds.
        QuestManager::completedQuest.assign(done, 0);
        walker.Open(Hunt()->GetInitNode());
        pages.push_back(OnePage());
        EXPECT_THAT(pages.back(), StartsWith("Good to see you again captain.\n\n"));
        walker.PutAway();
    }
    EXPECT_EQ(pages[0], pages[1]);
    EXPECT_NE(pages[1], pages[2]);
    EXPECT_EQ(pages[2], pages[3]);
}

TEST_F(Quest_PirateHuntTest, EveryFleetIsMarkedNamedAndMadePassive) {
    TakeAndRead();
    const auto fleets = Fleets();
    EXPECT_THAT(fleets.size(), AnyOf(2u, 3u));
    for (const SMFloatingObject* f : fleets) {
        EXPECT_EQ(f->questEncID, 0);
        EXPECT_FALSE(f->hideQuest);
        EXPECT_EQ(f->objName, "Pirate");
        EXPECT_GE(f->speed, 1.2f);
        EXPECT_LE(f->speed, 1.6f);
        // These flags make the fleet a target that waits: it is hostile to nobody and has no
        // target of its own. With enableReset off as well, the later tests can expect a beaten
        // fleet to stay gone.
        EXPECT_FALSE(f->hostileToPlayer);
        EXPECT_FALSE(f->hostileToCivilian);
        EXPECT_FALSE(f->enableReset);
        EXPECT_EQ(f->hostileTarget.Get(), nullptr);
    }
    // The count comes from the fleets really on the map, two or three, and not from a fixed
    // number.
    EXPECT_EQ(Quest_PirateHunt::objective1, static_cast<std::int32_t>(fleets.size()));
    // A fleet left alone for hours never comes for the ship.
    walker.PassHours(3.0f);
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_FALSE(MainControl::IsInBattle());
}

TEST_F(Quest_PirateHuntTest, EachFleetFightsAsItsOwnFactionAndABeatenOneNeverReturns) {
    TakeAndRead();
    const auto fleets = Fleets();
    // Two different values are written after the fleets exist, so a battle can show 9 and then 5
    // only by reading the fleet that was met. Index 1 is valid because the contract places at
    // least two fleets.
    fleets[0]->fac = 5;
    fleets[1]->fac = 9;
    const std::int32_t start = Quest_PirateHunt::objective1;

    Meet(*fleets[1]);
    ASSERT_TRUE(walker.Pick("Engage"));
    ASSERT_TRUE(MainControl::IsInBattle());
    EXPECT_EQ(Started().fac, 9);
    EXPECT_EQ(Started().difMul, 0.9f);
    LeaveBattle();
    EXPECT_FALSE(walker.FeedBattleResult(1)) << "no page after a loss";
    // Meeting the fleet uses its marker, so a loss has to set it again or the fleet could not be
    // fought for the contract a second time. With three fleets the count reads 3 before and after
    // this loss, and 2 after the win below.
    EXPECT_EQ(fleets[1]->questEncID, 0) << "marked again";
    EXPECT_FALSE(fleets[1]->canEngage) << "cooling down";
    EXPECT_EQ(Quest_PirateHunt::objective1, start);

    Meet(*fleets[0]);
    ASSERT_TRUE(walker.Pick("Engage"));
    EXPECT_EQ(Started().fac, 5);
    LeaveBattle();
    EXPECT_FALSE(walker.FeedBattleResult(0)) << "no page after a win";
    EXPECT_TRUE(fleets[0]->destroyed);
    EXPECT_FALSE(fleets[0]->IsActive());
    EXPECT_EQ(Quest_PirateHunt::objective1, start - 1);
    // A long stretch of game time gives any return of the fleet room to happen before the last
    // check.
    walker.PassHours(40.0f);
    EXPECT_FALSE(fleets[0]->IsActive()) << "gone for good";
}

TEST_F(Quest_PirateHuntTest, AnEscapeKeepsTheMarkerAndCountAFailedOneFights) {
    TakeAndRead();
    SMFloatingObject& fleet = *Fleets()[0];
    fleet.fac = 7;
    const std::int32_t start = Quest_PirateHunt::objective1;
    // The cooldown's hours are drawn first, then the escape roll.
    Meet(fleet);
    // The first entry lets the cooldown's draw be whatever it is. Without it the 0.0 meant for the
    // escape roll would be spent on the hours. The draws are arranged after the meeting, directly
    // before the pick that uses them.
    ArrangeDraws({testing::AnyDraw(), ValueNear(0.0f)});
    ASSERT_TRUE(walker.Pick(Disengage()));
    EXPECT_THAT(OnePage(), StartsWith(Korvane_UI::UIText::HighlightText("[Success]")));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_FALSE(MainControl::IsInBattle());
    EXPECT_EQ(fleet.questEncID, 0);
    EXPECT_FALSE(fleet.canEngage);
    EXPECT_EQ(Quest_PirateHunt::objective1, start);

    Meet(fleet);
    // A roll near the top of the range fails where 0.0 succeeded, so low rolls are the good ones.
    // The battle starts after the result page is continued, not at the pick.
    ArrangeDraws({testing::AnyDraw(), ValueNear(0.999f)});
    ASSERT_TRUE(walker.Pick(Disengage()));
    EXPECT_THAT(OnePage(), StartsWith(Korvane_UI::UIText::HighlightText("[Fail]")));
    walker.Continue();
    ASSERT_TRUE(MainControl::IsInBattle());
    EXPECT_EQ(Started().fac, 7);
    EXPECT_EQ(Started().difMul, 0.9f);
}

TEST_F(Quest_PirateHuntTest, AMarkerOnALocationRunsWithoutAFleet) {
    TakeAndRead();
    SMLocation& loc = *SMControl::GetLocationList()[0];
    // The marker carries encounter 0, the same number the fleets hold, so the fleet's encounter
    // runs at a place with no fleet behind it.
    loc.SetQuest(0, false);
    const std::int32_t start = Quest_PirateHunt::objective1;
    Meet(loc);
    // An index of -1 stands for no fleet, and GetObject answers null for it. The encounter has to
    // cope with that null when it starts the battle and when it handles the result.
    EXPECT_EQ(EncManager::currentHostileSMObjIdx, -1);
    EXPECT_EQ(Quest_PirateHunt_Enc::GetObject(), nullptr);
    ASSERT_TRUE(walker.Pick("Engage"));
    ASSERT_TRUE(MainControl::IsInBattle());
    // There is no fleet to take a faction from, so the test checks a lower bound instead of one
    // exact value.
    EXPECT_GE(Started().fac, 4);
    LeaveBattle();
    EXPECT_FALSE(walker.FeedBattleResult(1));
    EXPECT_EQ(loc.questEncID, 0);
    Meet(loc);
    ASSERT_TRUE(walker.Pick("Engage"));
    LeaveBattle();
    EXPECT_FALSE(walker.FeedBattleResult(0));
    // The win still counts although no fleet was destroyed: with a start of 3 the result is 2.
    EXPECT_EQ(Quest_PirateHunt::objective1, start - 1);
}

TEST_F(Quest_PirateHuntTest, ARestoreKeepsTheFleetsRecountsAndTheLastWinPays) {
    TakeAndRead();
    auto fleets = Fleets();
    const std::size_t n = fleets.size();
    Beat(*fleets[0]);
    SaveAndLoad();
    // With three fleets at the start and one beaten, the recount after the load must give 2; the
    // destroyed fleet is still in the list but is not counted.
    EXPECT_EQ(Quest_PirateHunt::objective1, static_cast<std::int32_t>(n) - 1);
    fleets = Fleets();
    ASSERT_EQ(fleets.size(), n);
    EXPECT_TRUE(fleets[0]->destroyed);
    // Starts at 1 because the fleet at index 0 was beaten before the save. The remaining ones must
    // have their name, marker and passive flags after the load too.
    for (std::size_t i = 1; i < n; ++i) {
        EXPECT_EQ(fleets[i]->objName, "Pirate");
        EXPECT_EQ(fleets[i]->questEncID, 0);
        EXPECT_FALSE(fleets[i]->hostileToPlayer);
        EXPECT_FALSE(fleets[i]->enableReset);
    }
    for (std::size_t i = 1; i < n; ++i) Beat(*fleets[i]);
    ASSERT_TRUE(DebriefAfterTheWait());
    // The debrief has two pages: the first shows no portrait, the second the Trade Union's.
    EXPECT_EQ(walker.Node()->icon, nullptr);
    OnePage();
    walker.Continue();
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetTradeUnion());
    OnePage();
    walker.Continue();
    EXPECT_TRUE(QuestManager::questCompleted);
    walker.PassSeconds(4.5f);
    ASSERT_TRUE(Korvane_UI::UIContractSummary::IsShowing());
    EXPECT_EQ(Korvane_UI::UIContractSummary::instance->base, 280);
}

TEST_F(Quest_PirateHuntTest, ARestoreWithNoFleetLeftCompletes) {
    TakeAndRead();
    // The fleets are destroyed directly, with no battle result fed to the encounter. After the
    // load the count must still be 0, and the debrief must open without another win to set it off.
    for (SMFloatingObject* f : Fleets()) f->Destroyed();
    SaveAndLoad();
    EXPECT_EQ(Quest_PirateHunt::objective1, 0);
    ASSERT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 3.0f, 0.02f)) << "the debrief";
}

}  // namespace
}  // namespace Korvane
