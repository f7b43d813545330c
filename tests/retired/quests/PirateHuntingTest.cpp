// The pirate hunt: every fleet carries the hidden contact, the kills needed are the smaller of
// 4 and the fleets, the two openings and the disengage, and the completion at the kill that
// brings the count to 0; the briefing once a run has completed.
#include "retired/quests/Quest_PirateHunting.h"

#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_PirateHunting_Enc.h"
#include "starmap/SMGenerator.h"

#include "retired/quests/RetiredQuestFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Korvane {
namespace {

using testing::ArrangeDraws;
using ::testing::ElementsAre;
using testing::IntIs;
using testing::ValueIn;

// Fixture that plays the hunt through the dialogue walker. TakeAndRead gets past the briefing,
// FleetsMade fixes how many fleets the sector has, and Kill plays one fleet's contact through to a
// won battle. A test that needs the kill count to match its own fleets has to clear the marks and
// call Launch again after FleetsMade, because encRemain is set from the fleets present at launch.
class PirateHuntingTest : public RetiredQuestTest {
protected:
    // Expects the briefing of a first run, so it only fits while no run has completed; the last
    // test shows the other briefing.
    std::shared_ptr<Quest_PirateHunting> TakeAndRead() {
        auto hunt = TakeRetired<Quest_PirateHunting>();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre("Welcome to the sector-9, notorious for its abundance of lawless "
                                "bandit and pirates.",
                                "Your job here is simple, take out any of those scum you come "
                                "across."));
        EXPECT_THAT(walker.Labels(), ElementsAre("Very well"));
        walker.Pick("Very well");
        return hunt;
    }
    // The sector's fleets made n, spawning more where it has fewer.
    static void FleetsMade(std::size_t n) {
        // A local copy is edited here, so SetHostileList has to hand it back at the end.
        SMControl::FloatingList fleets = SMControl::GetHostileList();
        // i counts the spawned fleets, not the list's size, so new ones stand 2 units apart from x
        // = 0: with 2 fleets present and n = 4 they go to x = 0 and x = 2.
        for (int i = 0; fleets.size() < n; ++i)
            fleets.push_back(
                SMGenerator::instance->SpawnHostile({2.0f * static_cast<float>(i), 0.0f, 1.0f},
                                                    SMControl::GetFloatingObjectParent(), false));
        // Only ever trims. The loop has already brought the list up to n, so no empty entries can
        // be added.
        fleets.resize(n);
        SMControl::SetHostileList(fleets);
    }
    // The contact at a fleet, its opening drawn, and a battle won that reports back to it.
    void Kill(SMFloatingObject& fleet) {
        // A failed ASSERT returns from this helper only, and the calling test carries on.
        ASSERT_TRUE(VisitObject(fleet));
        // The contact is cleared as soon as it opens, before any battle is decided.
        EXPECT_FALSE(fleet.HasQuest());
        walker.ReadPages();
        // No choice is picked and no battle is run: the opening is closed and the result fed in
        // directly, so it does not matter which of the two openings was drawn.
        walker.PutAway();
        ASSERT_TRUE(walker.FeedBattleResult(0));
        EXPECT_EQ(OnePage(),
                  "The pirates has been destroyed.\n\nThe sector is now much safer thanks to you.");
        EXPECT_TRUE(walker.Node()->encEndNode);
        // What follows depends on the count, so the caller checks it: the walker closes while
        // kills remain, and shows the debrief after the last one.
        walker.Continue();
    }
};

TEST_F(PirateHuntingTest, TheContractsAnswers) {
    auto hunt = Build<Quest_PirateHunting>();
    EXPECT_EQ(hunt->GetName(), "Neutralize Rebel");
    EXPECT_EQ(hunt->GetFaction(), "Anonymous");
    EXPECT_EQ(hunt->GetIcon(), PortraitDB::GetHQ());
    EXPECT_EQ(hunt->GetRewardDesp(), "rewards: 3000credits");
    EXPECT_EQ(hunt->GetDesp(),
              "The priates are running amok in this sector. The federation is looking for someone "
              "who can go in and clean it up, or at least thin their ranks. ");
    EXPECT_EQ(hunt->GetObjectiveDesp(), "neutralize all pirates on starmap");
    // The count is drawn on each call, so one call would prove little. The check rules out values
    // other than 4 and 5 but does not demand that both turn up.
    for (int i = 0; i < 20; ++i) EXPECT_THAT(hunt->GetHostileCount(), ::testing::AnyOf(4, 5));
    EXPECT_EQ(hunt->GetRewardCredits(), 3000);
    EXPECT_EQ(hunt->GetRewardCreditsEX(), 0);
    // Repeatable: no count of its own.
    hunt->SetCount(3);
    EXPECT_EQ(hunt->GetCount(), 0);
    EXPECT_TRUE(hunt->IsAvailable());
}

// The sector as generated is checked first, then lists of chosen sizes, each with a launch of its
// own.
TEST_F(PirateHuntingTest, EveryFleetIsMarkedHiddenAndTheKillsNeededAreAtMostFour) {
    auto hunt = TakeAndRead();
    EXPECT_EQ(
        hunt->encRemain,
        std::min<std::int32_t>(4, static_cast<std::int32_t>(SMControl::GetHostileList().size())));
    // Sizes on both sides of the cap: 0, 1, 3 and 4 fleets need that many kills, while 5 and 6
    // still need 4.
    for (const std::size_t fleets : {0u, 1u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(fleets);
        FleetsMade(fleets);
        // Fleets are carried over from one size to the next, so old marks must go or they would
        // pass for marks set by this launch.
        for (const auto& f : SMControl::GetHostileList()) f->ClearQuest();
        hunt->Launch();
        walker.PutAway();
        EXPECT_EQ(hunt->encRemain, std::min<std::int32_t>(4, static_cast<std::int32_t>(fleets)));
        // Every fleet is marked, even beyond the four needed, so the player may choose which ones
        // to fight.
        for (const auto& f : SMControl::GetHostileList()) {
            EXPECT_EQ(f->questEncID, 0);
            EXPECT_TRUE(f->hideQuest) << "no marker: the contact opens on investigating";
        }
    }
}

TEST_F(PirateHuntingTest, BothOpeningsAndNeitherAttackStartsABattle) {
    TakeAndRead();
    FleetsMade(5);
    auto& fleets = SMControl::GetHostileList();
    // Fleets spawned by FleetsMade arrive after the hunt was launched, so the contact is set on
    // all five by hand.
    for (const auto& f : fleets) f->SetQuest(0, true);

    // The opening is drawn during the visit, so the draw must be arranged before it. A 0 gives the
    // wary pirates, a 1 the ones that attack first.
    ArrangeDraws({IntIs(0, 2, 0)});
    ASSERT_TRUE(VisitObject(*fleets[0]));
    EXPECT_EQ(OnePage(),
              "The pirates notice your approach and immediately take up a defensive stance.");
    EXPECT_THAT(walker.Labels(), ElementsAre("Attack!", "Leave them be"));
    walker.Pick("Attack!");
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_FALSE(MainControl::IsInBattle());

    ArrangeDraws({IntIs(0, 2, 1)});
    ASSERT_TRUE(VisitObject(*fleets[1]));
    EXPECT_EQ(OnePage(), "The pirates attacks you as soon as you appraoch.");
    EXPECT_THAT(walker.Labels(), ElementsAre("Attack!", "Try to disengage"));
    walker.Pick("Attack!");
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_FALSE(MainControl::IsInBattle());

    // A failed disengage shows its page and ends without a battle; a success its end page.
    ArrangeDraws({IntIs(0, 2, 1)});
    ASSERT_TRUE(VisitObject(*fleets[2]));
    OnePage();
    // The disengage is drawn when the choice is picked, so it is arranged only now. The two ranges
    // sit at the far ends, near 1 for failure and near 0 for success, and do not pin down the
    // threshold between them.
    ArrangeDraws({ValueIn(0.999f, 1.0f)});
    walker.Pick("Try to disengage");
    EXPECT_EQ(OnePage(), "Attemp fail!\n\nYou will have to fight your way out");
    EXPECT_TRUE(walker.Node()->isQuest);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_FALSE(MainControl::IsInBattle());

    ArrangeDraws({IntIs(0, 2, 1)});
    ASSERT_TRUE(VisitObject(*fleets[3]));
    OnePage();
    ArrangeDraws({ValueIn(0.0f, 0.001f)});
    walker.Pick("Try to disengage");
    EXPECT_EQ(OnePage(), "Success!\n\nYou manage to lose the pirates.");
    EXPECT_TRUE(walker.Node()->encEndNode);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    // Left or got away from, the fleets stay on the map without the contact.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(fleets[i]->HasQuest());
    // The fifth fleet was never visited, which shows that a visit clears only its own fleet's
    // contact.
    EXPECT_TRUE(fleets[4]->HasQuest());
}

TEST_F(PirateHuntingTest, TheFourthKillOfFiveFleetsCompletesTheContract) {
    auto hunt = TakeAndRead();
    FleetsMade(5);
    for (const auto& f : SMControl::GetHostileList()) f->ClearQuest();
    hunt->Launch();
    walker.PutAway();
    // Five fleets are capped to four kills; the countdown below means nothing without this start.
    ASSERT_EQ(hunt->encRemain, 4);
    // Kept as a copy, so the indices stay good whatever a kill does to the live list.
    const SMControl::FloatingList fleets = SMControl::GetHostileList();
    for (std::size_t i = 0; i < 3; ++i) {
        Kill(*fleets[i]);
        EXPECT_FALSE(walker.IsOpen()) << "kill " << i + 1 << " ends with its end page";
    }
    // Three kills bring the count from 4 to 1.
    EXPECT_EQ(hunt->encRemain, 1);
    // Dismissing this kill's end page brings the count to 0 and opens the debrief, with the fifth
    // fleet still unbeaten.
    Kill(*fleets[3]);
    ASSERT_TRUE(walker.IsOpen());
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("Looks like you have been busy dealing with those pirates.",
                            "My federation contact is very happy about the work we have done "
                            "here.\n\nWe can consider the contract done."));
    walker.Continue();
    EXPECT_TRUE(QuestManager::questCompleted);
    EXPECT_TRUE(Quest_PirateHunting::completed);

    // The next run's briefing knows the job.
    QuestManager::StartNewQuest(kSlot);
    // The same quest object is launched again; the static completed flag from the first run is
    // what selects the other briefing.
    hunt->Launch();
    ASSERT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 2.0f, 0.02f));
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("Here we are again.\n\nWe have been through this so you know what to "
                            "do.",
                            "Get out there and give them hell!"));
    EXPECT_THAT(walker.Labels(), ElementsAre("Got it"));
}

}  // namespace
}  // namespace Korvane
