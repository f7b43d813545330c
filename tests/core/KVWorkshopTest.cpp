/*
 * Drives the workshop's two queues, research and production, through queuing, cancelling and
 * ticking. Queuing takes payment at once, each tick shortens the jobs, and a finished job delivers
 * its result, posts a message and pauses the game. The queues, templates, resources and clock are
 * reached through static calls, so setup puts them in a known state and some tests place jobs
 * straight into a queue to skip payment and limits. Messages, sound cues and the research event
 * are recorded to check what the player is told.
 */
#include "core/KVWorkshop.h"

#include "core/KVCrew.h"
#include "core/KVUnit.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/RosterFixture.h"
#include "core/RscControl.h"

#include <vector>

namespace Korvane {
namespace {

using M = KVUnitManager;
using W = KVWorkshop;

// The kind decides which template list a job's index refers to: index 0 means a different design
// for a mech, a module and a weapon.
constexpr int kMech = WorkItem::kindMech;
constexpr int kModule = WorkItem::kindModule;
constexpr int kWeapon = WorkItem::kindWeapon;

class KVWorkshopTest : public RosterTest {
protected:
    // Order matters: the resources are set after Start so that its own amounts do not count, and
    // messages are cleared last so that tests can compare the whole list.
    void SetUp() override {
        RosterTest::SetUp();
        Start(0);
        RscControl::ResetValue(5000, 5000, 100);
        W::onResearchCompleteE.Add([this](std::int32_t kind) { researched.push_back(kind); });
        messages.clear();
    }

    static void Ticks(int n) {
        for (int i = 0; i < n; ++i) W::NewMinuteQ();
    }
    // A queued job of `ticks` five-minute ticks.
    static WorkItem Job(int type, int index, float ticks, const char* name = "job") {
        WorkItem job;
        job.type = type;
        job.index = index;
        // duration is what is left and durationT the full length. Equal values mean that no work
        // has been done.
        job.duration = job.durationT = ticks;
        job.name = name;
        return job;
    }

    std::vector<std::int32_t> researched;
};

// ---- Starting designs -----------------------------------------------------------------------

TEST_F(KVWorkshopTest, TheSponsorDecidesTheStartingDesigns) {
    // Sponsor 0 (Start in SetUp): mechs 0 and 5 by schematic, weapons 0 to 2 buildable.
    EXPECT_TRUE(M::GetTemplateUnit(6)->IsBuildable());
    // Owning a schematic and being able to build are separate states. Research turns the first
    // into the second, so these designs must have one without the other.
    for (int idx : {0, 5}) {
        EXPECT_TRUE(M::GetTemplateUnit(idx)->OwnedSchematic()) << idx;
        EXPECT_FALSE(M::GetTemplateUnit(idx)->IsBuildable()) << idx;
    }
    EXPECT_FALSE(M::GetTemplateUnit(8)->OwnedSchematic());
    for (int idx : {0, 3, 6, 9}) {
        EXPECT_TRUE(M::GetTemplateUnitModule(idx)->OwnedSchematic()) << idx;
        EXPECT_FALSE(M::GetTemplateUnitModule(idx)->IsBuildable()) << idx;
    }
    for (int idx : {0, 1, 2}) {
        const auto weapon = M::GetTemplateUnitWeapon(idx);
        EXPECT_TRUE(weapon->IsBuildable()) << idx;
        // A weapon that can be built has its research behind it, so its follow-up must already be
        // open: weapon 0 leads to weapon 9. The lookup can give null where there is no follow-up.
        if (const auto next = M::GetTemplateUnitWeapon(weapon->ResearchComplete())) {
            EXPECT_TRUE(next->OwnedSchematic());
        }
    }
    EXPECT_FALSE(M::GetTemplateUnitWeapon(3)->IsBuildable());
    // Designs granted at the start must not count as work done by the player.
    EXPECT_EQ(W::researchDone + W::mechBuilt + W::moduleBuilt + W::weaponBuilt, 0);
}

// ---- Queuing --------------------------------------------------------------------------------

TEST_F(KVWorkshopTest, ResearchIsRefusedAtCapacityAndForADuplicate) {
    ASSERT_TRUE(W::ResearchItem(kModule, 0));
    const int credits = RscControl::GetCredits();
    // One of the two research slots is still free here, so only the duplicate can be the reason
    // for refusal.
    EXPECT_FALSE(W::ResearchItem(kModule, 0));
    EXPECT_EQ(messages.back(), "Invalid action. Research already in progress.");
    ASSERT_TRUE(W::ResearchItem(kModule, 3));
    const int afterTwo = RscControl::GetCredits();
    EXPECT_LT(afterTwo, credits);
    // Module 6 is not queued yet, so this refusal comes from the full queue. Credits must stay as
    // they were, which means the limit is checked before payment.
    EXPECT_FALSE(W::ResearchItem(kModule, 6));
    EXPECT_EQ(messages.back(), "Invalid action. Research capacity reached.");
    EXPECT_EQ(RscControl::GetCredits(), afterTwo);
    EXPECT_EQ(W::GetResearchItemList().size(), 2u);
    EXPECT_EQ(Cues("invalid"), 2);
    EXPECT_EQ(Cues("research"), 2);

    // Once the first is gone the same research may be queued again.
    W::CancelResearch(0);
    EXPECT_TRUE(W::ResearchItem(kModule, 0));
}

TEST_F(KVWorkshopTest, AQueuedResearchJobIsPaidAndStartsAtZero) {
    const auto module = M::GetTemplateUnitModule(3);
    const int cost = module->GetResearchCost();
    ASSERT_TRUE(W::ResearchItem(kModule, 3));
    EXPECT_EQ(RscControl::GetCredits(), 5000 - cost);
    const WorkItem* job = W::GetResearchItem(0);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->GetProgress(), 0.0f);
    EXPECT_EQ(job->name, module->GetName());
    // Research length is given in hours and a tick is five minutes, so an hour is 60 / 5 = 12
    // ticks.
    EXPECT_EQ(job->durationT, static_cast<float>(module->GetResearchDuration() * 12));
    EXPECT_EQ(job->tier, module->GetTier());
    // An index past the end gives null, not a failure.
    EXPECT_EQ(W::GetResearchItem(1), nullptr);
}

TEST_F(KVWorkshopTest, AShortfallQueuesNothing) {
    RscControl::ResetValue(0, 0, 100);
    EXPECT_FALSE(W::ResearchItem(kModule, 0));
    EXPECT_FALSE(W::BuildItem(kWeapon, 0));
    EXPECT_TRUE(W::GetResearchItemList().empty());
    EXPECT_TRUE(W::GetWorkItemList().empty());
    // Research is paid in credits and production in parts. Comparing the whole list also proves
    // that each refusal posts just one message.
    EXPECT_EQ(messages, (std::vector<std::string>{"Insufficient credits", "Insufficient parts"}));
}

TEST_F(KVWorkshopTest, ProductionIsRefusedAtCapacityAndForMechsWithAFullBay) {
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(W::BuildItem(kWeapon, 0));
    const int parts = RscControl::GetParts();
    EXPECT_FALSE(W::BuildItem(kWeapon, 1));
    EXPECT_EQ(messages.back(), "Build failed. Production capacity reached.");
    EXPECT_EQ(RscControl::GetParts(), parts);

    // The four queued jobs must go first, or the production limit would refuse the mech before the
    // bay is looked at.
    W::SetWorkItemList({});
    FillRoster(12);
    EXPECT_FALSE(W::BuildItem(kMech, 5));
    EXPECT_EQ(messages.back(), "Build failed. Mech capacity reached.");
    EXPECT_EQ(RscControl::GetParts(), parts);
    // These cues are counted before the module below is queued: two refusals and four accepted
    // weapons.
    EXPECT_EQ(Cues("invalid"), 2);
    EXPECT_EQ(Cues("build"), 4);
    EXPECT_TRUE(W::BuildItem(kModule, 0)) << "only mechs need a free bay";
    EXPECT_FALSE(W::BuildItem(7, 0)) << "no such kind";
    EXPECT_FALSE(W::BuildItem(kWeapon, 99)) << "no such design";
}

// ---- Cancelling -----------------------------------------------------------------------------

TEST_F(KVWorkshopTest, RefundsReturnEverythingUpToATenthThenTheShareLeftRoundedDown) {
    // Past a tenth done, the refund is cost * duration / durationT rounded down: 25 * 6 / 24 =
    // 6.25 gives 6. The row exactly on the limit matters because 1 - 18/20 in floats can land just
    // above 0.1.
    struct Case {
        float durationT, duration;
        int refund;
    };
    const std::vector<Case> cases{
        {24, 24, 25},  // just queued
        {20, 18, 25},  // exactly a tenth done
        {24, 21, 21},  // 0.125 done: 21.875 rounds down
        {24, 12, 12},  // half done: 12.5 rounds down
        {24, 6, 6},    // 6.25
        {40, 4, 2},    // 2.5
        {24, -1, 0},   // finished and waiting for a mech slot: nothing, never negative
    };
    const auto weapon = M::GetTemplateUnitWeapon(0);
    const auto module = M::GetTemplateUnitModule(0);
    // Jobs made by Job carry no price, so the refund is worked out from the template. Setting both
    // templates to 25 gives one expected value for parts and credits.
    weapon->buildCost = 25;
    module->researchCost = 25;
    ASSERT_EQ(weapon->GetBuildCost(), 25);
    ASSERT_EQ(module->GetResearchCost(), 25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        WorkItem build = Job(kWeapon, 0, c.durationT);
        build.duration = c.duration;
        WorkItem research = Job(kModule, 0, c.durationT);
        research.duration = c.duration;
        // Placing the jobs directly takes no payment, so the change in parts and credits below is
        // the refund alone.
        W::SetWorkItemList({build});
        W::SetResearchItemList({research});
        const int parts = RscControl::GetParts();
        const int credits = RscControl::GetCredits();
        W::CancelBuilding(0);
        W::CancelResearch(0);
        EXPECT_EQ(RscControl::GetParts() - parts, c.refund);
        EXPECT_EQ(RscControl::GetCredits() - credits, c.refund);
        EXPECT_TRUE(W::GetWorkItemList().empty());
        EXPECT_TRUE(W::GetResearchItemList().empty());
    }
    W::CancelBuilding(0);  // nothing queued: nothing happens
    W::CancelResearch(-1);
}

// ---- The five-minute tick -------------------------------------------------------------------

TEST_F(KVWorkshopTest, AJobFinishesOnTheTickItsLengthAndTheBuildSpeedGive) {
    struct Case {
        int engineering;  // officer's skill: counted twice, 500 gives the full quarter
        int finishTick;
    };
    // Skill 250 counts twice, giving 500 and the full quarter: each tick takes off 1.25. After 19
    // ticks 23.75 of 24 is done, so the job ends on tick 20. The plain case comes first because
    // the officer stays for later rounds.
    for (const Case& c : std::vector<Case>{{0, 24}, {250, 20}}) {
        SCOPED_TRACE(c.engineering);
        if (c.engineering > 0)
            AddOfficer(_CrewAssignment::Engineering)->engineering = c.engineering;
        const int stock = M::GetTemplateUnitWeapon(1)->StockCount();
        W::SetWorkItemList({Job(kWeapon, 1, 24, "Two-hour gun")});
        // Each finished job pauses the game, so it is resumed every round; otherwise the pause
        // check at the end would pass on the earlier pause.
        TimeControl::ResumeGame();
        Ticks(c.finishTick - 1);
        ASSERT_EQ(W::GetWorkItemList().size(), 1u);
        EXPECT_FALSE(TimeControl::IsPaused());
        Ticks(1);
        EXPECT_TRUE(W::GetWorkItemList().empty());
        EXPECT_EQ(M::GetTemplateUnitWeapon(1)->StockCount(), stock + 1);
        EXPECT_TRUE(TimeControl::IsPaused());
        EXPECT_EQ(messages.back(), "Item completed - Two-hour gun");
    }
    EXPECT_EQ(W::weaponBuilt, 2);
}

TEST_F(KVWorkshopTest, MechJobsNameTemplatePositions) {
    W::SetWorkItemList({Job(kMech, 4, 1), Job(kMech, 5, 1)});
    Ticks(1);
    // The index is a position in the template list, not an ID. Position 4 holds ID 4 but position
    // 5 holds ID 6, and the mechs take slots 5 and 6 in queue order.
    EXPECT_EQ(M::GetPlayerUnit(5)->ID, 4);
    EXPECT_EQ(M::GetPlayerUnit(6)->ID, 6);
    EXPECT_EQ(W::mechBuilt, 2);
}

TEST_F(KVWorkshopTest, JobsFinishingTogetherEachReportAndRaiseOnce) {
    // The unfinished job sits between two that finish on the same tick, so removing the first must
    // not make the walk skip an entry or drop the wrong one.
    W::SetWorkItemList(
        {Job(kModule, 0, 1, "first"), Job(kModule, 3, 2, "later"), Job(kWeapon, 2, 1, "second")});
    W::SetResearchItemList({Job(kModule, 3, 1, "r1"), Job(kWeapon, 3, 1, "r2")});
    const auto module = M::GetTemplateUnitModule(3);
    const auto weapon = M::GetTemplateUnitWeapon(3);
    std::vector<std::string> expected{"Item completed - first", "Item completed - second"};
    // This has to run before the tick. Completion opens the follow-up schematic, and asking
    // OwnedSchematic afterwards would leave out the "New research available" line.
    const auto research = [&](const KVItem& item, const std::shared_ptr<KVItem>& next) {
        expected.push_back("Schematic research completed - " + item.GetName());
        if (next && !next->OwnedSchematic())
            expected.push_back("New research available - " + next->GetName());
    };
    research(*module, M::GetTemplateUnitModule(module->ResearchComplete()));
    research(*weapon, M::GetTemplateUnitWeapon(weapon->ResearchComplete()));
    TimeControl::ResumeGame();
    Ticks(1);
    EXPECT_EQ(W::GetWorkItemList().size(), 1u);
    EXPECT_EQ(W::GetWorkItem(0)->name, "later");
    EXPECT_TRUE(W::GetResearchItemList().empty());
    // The order is fixed: production messages come first, then research in queue order, with each
    // follow-up right after its own completion.
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(researched, (std::vector<std::int32_t>{kModule, kWeapon}));
    EXPECT_TRUE(module->IsBuildable());
    EXPECT_TRUE(weapon->IsBuildable());
    EXPECT_EQ(W::researchDone, 2);
    EXPECT_EQ(W::moduleBuilt, 1);
    EXPECT_EQ(W::weaponBuilt, 1);
    EXPECT_TRUE(TimeControl::IsPaused());
    EXPECT_EQ(Cues("notification"), 2);
    EXPECT_EQ(Cues("upgrade"), 2);
}

TEST_F(KVWorkshopTest, AMechFinishedIntoAFullRosterWaitsForAFreeSlot) {
    // Queued while a bay is free, since a full roster would refuse it. The roster is filled only
    // afterwards.
    ASSERT_TRUE(W::BuildItem(kMech, 5));
    FillRoster(12);
    const auto first = M::GetPlayerUnit(0);
    const int mechs = M::GetPlayerUnitCount();

    // Three ticks past its length show that a waiting job stays finished and is neither dropped
    // nor delivered on a later tick.
    Ticks(static_cast<int>(W::GetWorkItem(0)->durationT) + 3);
    ASSERT_EQ(W::GetWorkItemList().size(), 1u) << "finished, but nowhere to put it";
    EXPECT_TRUE(W::GetWorkItem(0)->IsFinished());
    EXPECT_EQ(M::GetPlayerUnit(0), first);
    EXPECT_EQ(M::GetPlayerUnitCount(), mechs);
    EXPECT_EQ(W::mechBuilt, 0);
    // Nothing is announced while the mech waits; the message and the built count come with
    // delivery.
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(W::BuildItem(kMech, 5));

    // Freeing a slot is enough: the next tick puts the waiting mech into slot 7, and the unit
    // count returns to its old value.
    M::RemoveUnit(7);
    Ticks(1);
    EXPECT_TRUE(W::GetWorkItemList().empty());
    ASSERT_NE(M::GetPlayerUnit(7), nullptr);
    EXPECT_EQ(M::GetPlayerUnit(7)->ID, 6);
    EXPECT_EQ(M::GetPlayerUnit(0), first);
    EXPECT_EQ(M::GetPlayerUnitCount(), mechs);
    EXPECT_EQ(W::mechBuilt, 1);
    EXPECT_EQ(messages.back(), "Item completed - " + M::GetTemplateUnit(5)->GetName());
}

TEST_F(KVWorkshopTest, SavedJobsTakeNameAndIconFromTheirTemplate) {
    WorkItem job;
    EXPECT_EQ(job.durationT, 24.0f);
    EXPECT_EQ(job.type, kMech);
    EXPECT_TRUE(job.name.empty());
    job.type = kWeapon;
    job.index = 4;
    // The name is looked up from type and index, so those two must be set before this call.
    job.SetupNameNIcon();
    EXPECT_EQ(job.name, M::GetTemplateUnitWeapon(4)->GetName());
    WorkItem broken;
    // No template list belongs to kind 9, so the lookup leaves the name empty instead of failing.
    broken.type = 9;
    broken.SetupNameNIcon();
    EXPECT_TRUE(broken.name.empty());
    // Progress is a share of durationT, so zero needs its own answer in place of a division.
    broken.durationT = 0;
    EXPECT_EQ(broken.GetProgress(), 1.0f) << "a job of no length reads as done";
}

}  // namespace
}  // namespace Korvane
