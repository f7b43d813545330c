// The location jobs: the reward drawn for a location, the offer and its battle, declining, and
// the payout with crew and greedy bonuses.
#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVCrewPerk.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/_CrewAssignment.h"
#include "encounters/ENC_Job.h"
#include "encounters/EncManager.h"
#include "presentation/UIText.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"
#include "starmap/SMObject.h"
#include "ui/campaign/UIEncounter.h"

#include "platform/Log.h"

#include "encounters/ContentFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Korvane {
namespace {

using namespace Korvane::testing;
using Korvane_UI::UIText;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;

// Checks how a location job is drawn, described, offered, fought and paid. Some tests call
// ENC_Job's static functions directly; the others open the offer in the encounter window and drive
// it through the fixture's walker: read the page, pick an answer, leave the battle, feed its
// result, read the next page and continue. ENC_Job keeps the current job's reward, lineup and
// surrender score in static fields, so a test either sets the reward before opening a job or
// launches from a location that carries its own.
class JobTest : public ContentTest {
protected:
    // The sector once it is built, with the new campaign's briefing put away, and the ship at
    // its first location.
    SMObject* ShipAtALocation() {
        // A location count above zero is the sign that the sector is built; location 0 is asked
        // for only after that.
        RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, 0.02f);
        // A briefing that stays away for three seconds is no failure: the wait ends and there is
        // nothing to hide.
        if (RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 3.0f, 0.02f))
            Korvane_UI::UIEncounter::Hide();
        RunFor(0.3f, 0.02f);
        SMLocation* loc = SMControl::GetLocation(0);
        // The ship is placed by writing the map's current object, not by travelling. Without a map
        // or a location the write is skipped, so callers assert on the returned pointer.
        if (SMControl* map = SMControl::GetInstance(); map && loc) map->currentSMObject = loc;
        return SMControl::GetCurrentSMObject();
    }
    // The job launched with the star map's Job button at the ship's location; its page shows
    // after the window's cue.
    bool LaunchHere() {
        SMObject* here = SMControl::GetCurrentSMObject();
        if (!here || !here->LaunchJob()) return false;
        return RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 2.0f, 0.02f);
    }
    // The company's only officer, in logistics, with the Greedy perk or none.
    static void Officer(int logistic, bool greedy) {
        // Starting from an empty crew makes the gain multipliers depend on this one officer.
        CrewOf(0);
        auto crew = std::make_shared<KVCrew>();
        crew->navigation = crew->combat = crew->engineering = 0;
        crew->logistic = logistic;
        if (greedy) crew->perkList.emplace_back(static_cast<int>(_CPerkType::Greedy));
        KVCrewManager::AddCrew(crew);
        KVCrewManager::AssignCrew(crew, _CrewAssignment::Logistic, 0, false);
    }
};

TEST_F(JobTest, TheRewardGrowsWithTheStageAndTheLongVoyage) {
    struct Case {
        int type, base;
        float progress;
        bool longVoyage;
        int value;
    };
    // At progress 0 the factor depends on the type: 1.1 for type 0, 1.15 for type 1 and 1.2 for
    // type 2. The exact halves 34.5 and 32.5 go to the even 34 and 32, where rounding half up
    // would give 35 and 33.
    const std::vector<Case> cases = {
        {1, 30, 0.0f, false, 34},     // 34.5 rounds to the even 34
        {1, 25, 100.0f, false, 32},   // 25 x 1.3 = 32.5
        {0, 50, 0.0f, true, 165},     // 3 x 50 x 1.1
        {2, 5, 0.0f, false, 6},       // 5 x 1.2
        {0, 99, 250.0f, false, 129},  // 99 x 1.3 = 128.7
    };
    // Both arrays are indexed by the reward type. The arranged draw names the range as well as the
    // result, so a change to a reward's range has to be repeated here.
    const int lows[] = {42, 25, 5}, highs[] = {100, 42, 10};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.base));
        MainControl::SetProgress(c.progress);
        MainControl::SetLongVoyage(c.longVoyage);
        ArrangeDraws({IntIs(lows[c.type], highs[c.type], c.base)});
        EXPECT_EQ(ENC_Job::GetRewardValue(c.type), c.value);
    }
    MainControl::SetLongVoyage(false);
    // Type 3 is past the three kinds of reward and yields zero and an empty text instead of an
    // error.
    EXPECT_EQ(ENC_Job::GetRewardValue(3), 0);
    EXPECT_EQ(ENC_Job::GetRewardString(1, 34), UIText::WrapTextGain("34 parts"));
    EXPECT_EQ(ENC_Job::GetRewardString(3, 34), "");
}

TEST_F(JobTest, EveryDescriptionStartsFromTheDefaultSurrenderOdds) {
    // Description 3 goes first because it moves the surrender score to -99. Description 0 must
    // then bring back -0.1, which fails if a description inherits the score of the one before it.
    ENC_Job::GetDescription(3);
    EXPECT_EQ(ENC_Job::surrenderScore, -99.0f);
    EXPECT_EQ(ENC_Job::locB, 1);
    EXPECT_THAT(ENC_Job::lineup, ElementsAre(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_GE(ENC_Job::fac, 0);
    EXPECT_LE(ENC_Job::fac, 2);
    ENC_Job::GetDescription(0);
    EXPECT_EQ(ENC_Job::surrenderScore, -0.1f);
    EXPECT_EQ(ENC_Job::locB, 0);
    EXPECT_GE(ENC_Job::fac, 4);
    EXPECT_LE(ENC_Job::fac, 11);
    ENC_Job::GetDescription(6);
    EXPECT_EQ(ENC_Job::locB, -1);
    EXPECT_EQ(ENC_Job::GetDescription(15), "");
    EXPECT_EQ(ENC_Job::GetDescription(-1, true), "");
}

TEST_F(JobTest, TheOfferStartsItsBattleAndLogsItsLineup) {
    // The reward fields are set before the job opens because the page text quotes them.
    ENC_Job::rewardType = 0;
    ENC_Job::rewardValue = 77;
    Open(7);
    const auto pages = walker.ReadPages();
    EXPECT_THAT(pages,
                ElementsAre("An underground battle arena is looking for takers on their upcoming "
                            "fight where winner takes all.\n\nThe prize being offered is " +
                            UIText::WrapTextGain("77 credits") + ".\n\nSign up for the fight?"));
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "lineup: 1 0 0 0 "), 1);
    EXPECT_THAT(walker.Labels(), ElementsAre("Yes", "No"));
    ASSERT_TRUE(walker.Pick("Yes"));
    EXPECT_FALSE(walker.IsOpen());
    const Battle b = Started();
    EXPECT_GE(b.fac, 4);
    EXPECT_EQ(b.difMul, 1.0f);
    // The generator keeps the odds with the first and last swapped.
    EXPECT_THAT(b.odds, ElementsAre(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(b.surrender, 0.1f);
    LeaveBattle();
}

TEST_F(JobTest, DecliningPutsTheJobBackWithItsReward) {
    SMObject* here = ShipAtALocation();
    ASSERT_TRUE(here);
    here->SetJob(0);
    // The reward is copied now because the launch takes the job off the location, and declining
    // has to restore these same values.
    const int type = here->jobRewardType;
    const int value = here->jobRewardValue;
    ASSERT_TRUE(LaunchHere());
    EXPECT_FALSE(here->HasJob());
    const auto first = walker.ReadPages();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_THAT(first[0], StartsWith("The local authority is looking for an assault team"));
    EXPECT_THAT(first[0], EndsWith("\n\nThe reward on offer is " +
                                   ENC_Job::GetRewardString(type, value) + ".\n\nTake the job?"));
    ASSERT_TRUE(walker.Pick("No"));
    EXPECT_FALSE(walker.IsOpen());
    ASSERT_TRUE(here->HasJob());
    EXPECT_EQ(here->jobRewardType, type);
    EXPECT_EQ(here->jobRewardValue, value);
    // A wrong value is planted in the static field. The second launch must show the first page
    // again, so the reward has to come from the location and not from what the field last held.
    ENC_Job::rewardValue = -5;
    ASSERT_TRUE(LaunchHere());
    EXPECT_EQ(walker.ReadPages(), first);
}

TEST_F(JobTest, AWonJobPaysWithOneBonusNoteWhenThePageCloses) {
    struct Case {
        int logistic;
        bool greedy;
        std::string note;  // empty for none
        int paid;
    };
    // The two bonuses are added, not compounded: 100 with 5% and 15% pays 120, while 100 x 1.05 x
    // 1.15 would come to 120.75.
    const std::vector<Case> cases = {
        {0, false, "", 100},
        {0, true, "(+15 from greedy)", 115},
        {50, false, "(+5 from crew bonus)", 105},
        {50, true, "(+20 from crew bonus and greedy)", 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paid);
        Officer(c.logistic, c.greedy);
        ASSERT_FLOAT_EQ(KVCrewManager::GetBaseCreditGainMultiplier(), c.logistic ? 0.05f : 0.0f);
        ASSERT_FLOAT_EQ(KVCrewManager::GetGreedyMultiplier(), c.greedy ? 0.15f : 0.0f);
        RscControl::ResetValue(0, 0, 0);
        ENC_Job::rewardType = 0;
        ENC_Job::rewardValue = 100;
        Open(0);
        walker.ReadPages();
        ASSERT_TRUE(walker.Pick("Yes"));
        LeaveBattle();
        // Result 0 is a won battle and brings a further page; result 1, fed in the next test, is a
        // lost one and brings none.
        ASSERT_TRUE(walker.FeedBattleResult(0));
        const std::string line = "You have gained " + UIText::WrapTextGain("100 credits") + ". " +
                                 (c.note.empty() ? "" : UIText::WrapTextCBonus(c.note));
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre("Job's done! The bandit are no more.\n\n" + line));
        EXPECT_EQ(RscControl::GetCredits(), 0) << "paid when the page closes";
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_EQ(RscControl::GetCredits(), c.paid);
    }
}

TEST_F(JobTest, ALostJobPaysNothingAndLeavesNoJob) {
    SMObject* here = ShipAtALocation();
    ASSERT_TRUE(here);
    here->SetJob(9);
    RscControl::ResetValue(0, 0, 0);
    ASSERT_TRUE(LaunchHere());
    walker.ReadPages();
    ASSERT_TRUE(walker.Pick("Yes"));
    LeaveBattle();
    EXPECT_FALSE(walker.FeedBattleResult(1));
    EXPECT_FALSE(walker.IsOpen());
    // Losing differs from declining here: the job is used up and does not return to the location.
    EXPECT_FALSE(here->HasJob());
    EXPECT_EQ(RscControl::GetCredits(), 0);
    EXPECT_EQ(RscControl::GetParts(), 0);
    EXPECT_EQ(RscControl::GetSupplies(), 0);
}

}  // namespace
}  // namespace Korvane
