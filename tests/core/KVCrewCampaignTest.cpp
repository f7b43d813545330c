#include "core/CampaignFixture.h"
#include "core/CrewDB.h"
#include "core/KVCrewManager.h"
#include "core/PerkIconDB.h"
#include "core/TimeControl.h"

namespace Korvane {
namespace {

using M = KVCrewManager;

// The crew inside a running campaign: the starting crew of a new game and training on the
// campaign clock's five-minute step.
class KVCrewCampaignTest : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        engine::Object& object = engine::Object::Create("CrewManager");
        object.AddComponent<CrewDB>();
        object.AddComponent<PerkIconDB>();
        object.AddComponent<KVCrewManager>();
        Step(0.0f);  // the manager's first frame
    }
};

TEST_F(KVCrewCampaignTest, ANewGameStartsWithFourCrewAndTheirUpkeep) {
    ASSERT_EQ(M::GetCrewCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(M::GetCrew(i)->ID, i);
    EXPECT_FLOAT_EQ(MainControl::GetSupplyUpkeep(),
                    KVUnitManager::GetPlayerUnitCount() * 0.07f + 4 * 0.035f);
}

TEST_F(KVCrewCampaignTest, ACourseEndsOnTheFortyEighthFiveMinuteTick) {
    MainControl::SetPlayerFaction(1);
    M::trainingType = 3;
    ASSERT_TRUE(M::TrainCrew(1));
    const auto trainee = M::GetCrew(1);
    TimeControl::ResumeGame();
    for (int minute = 1; minute < 240; ++minute) TimeControl::StepMinute(true);
    EXPECT_EQ(M::GetCrewInTraining(), trainee) << "47 ticks after 239 minutes";
    EXPECT_FALSE(TimeControl::IsPaused());
    TimeControl::StepMinute(true);
    EXPECT_EQ(M::GetCrewInTrainingIdx(), -1);
    EXPECT_TRUE(TimeControl::IsPaused());
    // Level 0 to 1 is a perk level: the member waits with two combat offers.
    EXPECT_EQ(M::GetCrewTrained(), trainee);
    EXPECT_EQ(trainee->trainingLevel, 0);
    ASSERT_EQ(trainee->cachedPerkList.size(), 2u);
    for (int offer : trainee->cachedPerkList)
        EXPECT_EQ(KVCrewPerk(offer).requirement, _CrewAssignment::Combat);
}

}  // namespace
}  // namespace Korvane
