/*
 * Drives crew training tick by tick: a course takes a member out of its department, NewMinuteQ
 * counts it down from 48, and its end either raises a skill or leaves a perk choice waiting. The
 * manager's state is static and refers to members by their position in the crew list, so the order
 * in which a test creates them decides the numbers it passes. Perk offers sit on the member until
 * GainPerkFromCache takes one, and ClearCrewTrained then frees the manager for the next offer.
 * Cancelling turns the remaining ticks into a credit refund.
 */
#include "core/KVCrewManager.h"

#include "core/CrewManagerFixture.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "save/SaveLoad.h"

namespace Korvane {
namespace {

using M = KVCrewManager;

class KVCrewTrainingTest : public CrewManagerTest {
protected:
    void SetUp() override {
        CrewManagerTest::SetUp();
        MainControl::SetPlayerFaction(1);  // no sponsor discount
        // The clock must run at the start, or a later IsPaused check could not show that the end
        // of a course paused it.
        TimeControl::ResumeGame();
        MainControl::onGameMessageE.Add([this](const std::string& msg, const glm::vec4& color) {
            messages.push_back(msg);
            colors.push_back(color);
        });
    }

    // Starts a course the way the training screen does.
    CrewPtr StartCourse(int level, int type, std::initializer_list<int> perks = {}) {
        // The new recruit joins at the end of the list, hence GetCrewCount() - 1 below.
        const CrewPtr crew = Member(30, 30, 30, 30, perks);
        crew->trainingLevel = level;
        M::trainingType = type;
        EXPECT_TRUE(M::TrainCrew(M::GetCrewCount() - 1));
        return crew;
    }
    static void Ticks(int n) {
        // Calls the minute handler directly, so the countdown goes on even while a finished course
        // has the game paused.
        for (int i = 0; i < n; ++i) M::NewMinuteQ();
    }

    std::vector<std::string> messages;
    std::vector<glm::vec4> colors;
};

TEST_F(KVCrewTrainingTest, StartingACourseTakesTheMemberOutOfItsDepartment) {
    const CrewPtr officer = Officer(A::Navigation, {30});
    const CrewPtr next = Member();
    M::AssignCrew(next, A::Navigation, 1);
    EXPECT_TRUE(M::TrainCrew(0));
    EXPECT_EQ(officer->assignment, A::Training);
    EXPECT_FALSE(officer->isLeader);
    EXPECT_EQ(M::GetOfficerNavigation(), next);
    EXPECT_EQ(M::GetCrewInTraining(), officer);
    EXPECT_EQ(M::GetCrewAssignmentIndex(officer), -1);
    EXPECT_EQ(M::trainingDuration, 48);
    EXPECT_EQ(M::GetPowerSavingMultiplier(), 0.0f);
}

TEST_F(KVCrewTrainingTest, CourseEndsOnTheFortyEighthTick) {
    // Level 4 ends in a skill rise; levels 0, 3, 6 and 9 lead to a perk offer instead.
    const CrewPtr crew = StartCourse(4, 2);
    // Hours are ticks divided by 12, rounded up: 48 gives 4, 13 gives 2 and 12 gives 1.
    EXPECT_EQ(M::GetTrainingDurationHour(), 4);
    Ticks(35);  // 13 left
    EXPECT_EQ(M::GetTrainingDurationHour(), 2);
    Ticks(1);  // 12 left
    EXPECT_EQ(M::GetTrainingDurationHour(), 1);
    Ticks(11);
    EXPECT_EQ(M::GetCrewInTraining(), crew) << "47 ticks: still training";
    EXPECT_FALSE(TimeControl::IsPaused());

    Ticks(1);
    EXPECT_EQ(M::GetCrewInTrainingIdx(), -1);
    EXPECT_EQ(crew->assignment, A::None);
    EXPECT_EQ(crew->trainingLevel, 5);
    EXPECT_GE(crew->engineering, 33);
    EXPECT_LE(crew->engineering, 36);
    EXPECT_EQ(crew->logistic, 30) << "only the trained department's skill rises";
    EXPECT_TRUE(TimeControl::IsPaused());
    EXPECT_EQ(M::GetCrewTrainedIdx(), -1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], crew->name + "'s training completed. Skill increased!");
    EXPECT_EQ(colors[0], glm::vec4(1.0f, 0.88235295f, 0.5882353f, 1.0f));

    Ticks(5);  // idle ticks change nothing
    EXPECT_EQ(crew->trainingLevel, 5);
}

TEST_F(KVCrewTrainingTest, EachTrainingTypeRaisesItsOwnSkill) {
    for (int type = 0; type < 4; ++type) {
        const CrewPtr crew = StartCourse(1, type);
        Ticks(48);
        // The order must match the training type numbers, since the loop compares position with
        // type.
        const int skills[] = {crew->navigation, crew->logistic, crew->engineering, crew->combat};
        for (int s = 0; s < 4; ++s) {
            if (s == type) {
                EXPECT_GE(skills[s], 33) << type;
                EXPECT_LE(skills[s], 36) << type;
            } else {
                EXPECT_EQ(skills[s], 30) << type << " " << s;
            }
        }
    }
}

TEST_F(KVCrewTrainingTest, PerkLevelsEndInAnOfferAndWaitForTheChoice) {
    for (int level : {0, 3, 6, 9}) {
        SCOPED_TRACE(level);
        // A choice still waiting would make TrainCrew refuse another course at a perk level.
        M::ClearCrewTrained();
        const CrewPtr crew = StartCourse(level, 1);
        Ticks(48);
        EXPECT_EQ(crew->trainingLevel, level) << "the level waits for the choice";
        EXPECT_EQ(M::GetCrewTrained(), crew);
        ASSERT_EQ(crew->cachedPerkList.size(), 2u);
        for (int offer : crew->cachedPerkList)
            EXPECT_EQ(KVCrewPerk(offer).requirement, A::Logistic);
        EXPECT_TRUE(TimeControl::IsPaused());
        EXPECT_EQ(messages.back(), crew->name + "'s training completed. New perk gained!");
        TimeControl::ResumeGame();
        // Taking the perk raises the level; the manager's waiting index is cleared by a separate
        // call.
        crew->GainPerkFromCache(0);
        M::ClearCrewTrained();
        EXPECT_EQ(crew->trainingLevel, level + 1);
    }
}

TEST_F(KVCrewTrainingTest, IronManSavesWhenAnOfferIsMade) {
    // What the save stored: the course is over, the choice is waiting.
    SaveLoad::Flush();
    std::vector<std::pair<int, int>> atSave;  // trainee, member waiting for a choice
    const auto listener = engine::Log::AddListener([&atSave](engine::LogLevel,
                                                             const std::string& text) {
        // The save data is read at the moment the log line appears, so later changes to it cannot
        // blur the result.
        if (text.find("Auto Save") != std::string::npos)
            atSave.emplace_back(SaveLoad::data->CM_CrewInTraining, SaveLoad::data->CM_CrewTrained);
    });
    // The listener reads this test's locals: it must not outlive them.
    struct Unlisten {
        engine::Log::ListenerId id;
        ~Unlisten() { engine::Log::RemoveListener(id); }
    } unlisten{listener};
    MainControl::SetIronMan(true);
    StartCourse(3, 0);
    Ticks(48);
    SaveLoad::Flush();
    ASSERT_EQ(atSave.size(), 1u);
    // The trainee index is already -1 and the waiting member is the first recruit, index 0.
    EXPECT_EQ(atSave[0], (std::pair<int, int>{-1, 0}));

    StartCourse(4, 0);
    Ticks(48);
    SaveLoad::Flush();
    EXPECT_EQ(atSave.size(), 1u) << "no save for a skill rise";
}

TEST_F(KVCrewTrainingTest, PendingChoiceBlocksOnlyCoursesThatWouldOfferAgain) {
    const CrewPtr waiting = StartCourse(3, 0);
    Ticks(48);
    ASSERT_EQ(M::GetCrewTrained(), waiting);

    // They take positions 1 and 2, after the waiting member at 0.
    const CrewPtr atThree = Member(), atFour = Member();
    atThree->trainingLevel = 3;
    atFour->trainingLevel = 4;
    EXPECT_FALSE(M::CanTrainCrew(0)) << "the waiting member itself";
    EXPECT_FALSE(M::TrainCrew(1));
    EXPECT_EQ(atThree->assignment, A::None);
    EXPECT_EQ(waiting->cachedPerkList.size(), 2u);

    // A level 4 course ends in a skill rise, so it needs no room for a second offer.
    EXPECT_TRUE(M::TrainCrew(2));
    EXPECT_FALSE(M::CanTrainCrew(1)) << "one course at a time";
    Ticks(48);
    EXPECT_EQ(M::GetCrewTrained(), waiting) << "a skill rise leaves the choice alone";

    waiting->GainPerkFromCache(1);
    M::ClearCrewTrained();
    EXPECT_TRUE(M::CanTrainCrew(1));
    EXPECT_FALSE(M::CanTrainCrew(3)) << "no such member";
}

TEST_F(KVCrewTrainingTest, CancelRefundsTheRemainingShareBelowNineTenths) {
    struct Case {
        int level;
        int ticksLeft;
        int refund;
    };
    // Above nine tenths of the time left the whole cost comes back, otherwise the cost times the
    // share, rounded. The cost is 50 at level 4 and 30 at level 0: 44 / 48 is 0.917 and returns
    // 50, while 1 / 48 of 30 is 0.625 and returns 1.
    const Case cases[] = {
        {4, 48, 50},             // not started: everything back
        {4, 44, 50},             // 0.917
        {4, 43, 45},             // 0.896 x 50 = 44.8
        {4, 24, 25}, {0, 4, 2},  // 30 x 4/48 = 2.5, half to even
        {0, 12, 8},              // 7.5, half to even
        {0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.ticksLeft);
        const CrewPtr crew = StartCourse(c.level, 0);
        Ticks(48 - c.ticksLeft);
        const int before = RscControl::GetCredits();
        M::CancelTraining();
        EXPECT_EQ(RscControl::GetCredits() - before, c.refund);
        EXPECT_EQ(M::GetCrewInTrainingIdx(), -1);
        EXPECT_EQ(crew->assignment, A::None);
        EXPECT_EQ(crew->trainingLevel, c.level);
    }
}

TEST_F(KVCrewTrainingTest, CancelUsesTheCostWithThePerksActiveNow) {
    StartCourse(4, 0);
    Officer(A::Logistic, {10});  // Trainer arrives during the course
    const int before = RscControl::GetCredits();
    M::CancelTraining();
    // With all 48 ticks left the full cost returns, but at the current price of 40 instead of 50.
    EXPECT_EQ(RscControl::GetCredits() - before, 40);
    M::CancelTraining();  // nothing left to cancel
    EXPECT_EQ(RscControl::GetCredits() - before, 40);
}

TEST_F(KVCrewTrainingTest, RatioAndHoursReadTheTicksLeft) {
    // The duration is set by hand without a trainee; 43 / 12 is 3.58, which rounds up to 4.
    M::trainingDuration = 43;
    EXPECT_FLOAT_EQ(M::GetTrainingDurationRatio(), 43.0f / 48.0f);
    EXPECT_EQ(M::GetTrainingDurationHour(), 4);
    M::trainingDuration = 0;
    EXPECT_EQ(M::GetTrainingDurationHour(), 0);
}

TEST_F(KVCrewTrainingTest, ASavedTraineeIndexOutsideTheCrewIsDropped) {
    Member();
    M::SetCrewInTrainingIdx(5);
    M::trainingDuration = 10;
    EXPECT_EQ(M::GetCrewInTraining(), nullptr);
    M::NewMinuteQ();
    EXPECT_EQ(M::GetCrewInTrainingIdx(), -1);
    // The tick that drops the index does not also count down.
    EXPECT_EQ(M::trainingDuration, 10);
}

}  // namespace
}  // namespace Korvane
