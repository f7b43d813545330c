/*
 * Moves crew data from the crew manager into a record, through the save's byte form, and back into
 * an emptied manager. The first test fills the manager, gathers it with KVSaveData(true), sends
 * the record through ThroughTheFile, clears the manager and calls LoadCrew, so what it then finds
 * in the crew list came from the record. The second builds a record by hand with contradictory and
 * out-of-range crew entries and checks what LoadCrew makes of them. Much of the state is static in
 * KVCrewManager, so it outlives a single object and has to be cleared explicitly.
 */
#include "save/KVSaveData.h"

#include "core/CrewManagerFixture.h"
#include "core/KVCrewPerk.h"
#include "save/SaveLoad.h"

#include <vector>

namespace Korvane {
namespace {

// The crew in the campaign record: what a save takes from the crew manager and what the
// crew manager's first frame gets back.
class KVSaveDataCrewTest : public CrewManagerTest {
protected:
    // Empties the crew manager as a freshly loaded game scene has it.
    void ClearManager() {
        manager->crewList.clear();
        manager->navigationList.clear();
        manager->logisticList.clear();
        manager->engineeringList.clear();
        manager->combatList.clear();
        // The officers are held apart from the department lists, so emptying the lists alone would
        // leave the old officers in place.
        KVCrewManager::officerNavigation.reset();
        KVCrewManager::officerLogistic.reset();
        KVCrewManager::officerEngineering.reset();
        KVCrewManager::officerCombat.reset();
        KVCrewManager::crewAssignFlag = false;
        KVCrewManager::trainingDuration = 0;
        KVCrewManager::trainingType = 0;
        // Index 0 is a real crew member, so -1 is what says nobody is in training or has been
        // trained.
        KVCrewManager::SetCrewInTrainingIdx(-1);
        KVCrewManager::SetCrewTrained(-1);
    }
    static std::vector<int> PerkIds(const KVCrew& crew) {
        std::vector<int> ids;
        for (const KVCrewPerk& p : crew.perkList) ids.push_back(p.ID);
        return ids;
    }
    // Serialises and reads back in memory. On a failed read it reports the reason and returns an
    // empty record, so the caller never dereferences an empty optional.
    static KVSaveData ThroughTheFile(const KVSaveData& r) {
        std::string why;
        std::optional<KVSaveData> read = SaveLoad::Deserialise(SaveLoad::Serialise(r), why);
        EXPECT_TRUE(read) << why;
        return read ? std::move(*read) : KVSaveData(false);
    }
};

TEST_F(KVSaveDataCrewTest, TheCrewSurvivesASaveAndALoad) {
    const int nav = KVCrewPerk::GetPool(0).front();
    const int com = KVCrewPerk::GetPool(3).front();
    const CrewPtr officer = Officer(A::Navigation, {nav});
    const CrewPtr second = Member({com});
    // Places this member at index 1, behind the officer, which is why the record must show
    // assignment 1 and assignmentIdx 1 for crew entry 1.
    KVCrewManager::AssignCrew(second, A::Navigation, 1);
    const CrewPtr fighter = Officer(A::Combat, {com});
    // The numbers come back below as navigation 12, combat 34, logistic 56 and engineering 78. All
    // four differ, so two swapped skills would show.
    const CrewPtr idle = Member(12, 34, 56, 78);
    idle->name = "Ñiva";
    idle->sex = 1;
    idle->iconID = 7;
    idle->exp = 42.5f;
    idle->gainPerkCounter = 2;
    idle->cachedPerkList = {nav, com};
    KVCrewManager::SetCrewInTrainingIdx(3);
    KVCrewManager::trainingDuration = 40;
    KVCrewManager::trainingType = 2;
    KVCrewManager::SetCrewTrained(1);
    CrewDB::mUsedList = {3, 9};
    CrewDB::fUsedList = {1};
    db->mUsedIconList = {0, 4};
    db->fUsedIconList = {7};

    const KVSaveData saved = ThroughTheFile(KVSaveData(true));
    ASSERT_EQ(saved.CM_CrewList.size(), 4u);
    EXPECT_TRUE(saved.CM_CrewAssigned);
    EXPECT_EQ(saved.CM_CrewInTraining, 3);
    EXPECT_EQ(saved.CM_TrainingDur, 40);
    EXPECT_EQ(saved.CM_TrainingType, 2);
    EXPECT_EQ(saved.CM_CrewTrained, 1);
    EXPECT_EQ(saved.CM_CrewList[1].assignment, 1);
    EXPECT_EQ(saved.CM_CrewList[1].assignmentIdx, 1);
    EXPECT_EQ(saved.CM_CrewList[3].assignmentIdx, -1);

    ClearManager();
    saved.LoadCrew();
    ASSERT_EQ(KVCrewManager::GetCrewCount(), 4);
    const CrewPtr back = KVCrewManager::GetCrew(3);
    EXPECT_EQ(back->name, "Ñiva");
    EXPECT_EQ(back->sex, 1);
    EXPECT_EQ(back->iconID, 7);
    EXPECT_NE(back->icon, nullptr);
    EXPECT_EQ(back->navigation, 12);
    EXPECT_EQ(back->combat, 34);
    EXPECT_EQ(back->logistic, 56);
    EXPECT_EQ(back->engineering, 78);
    EXPECT_EQ(back->exp, 42.5f);
    EXPECT_EQ(back->gainPerkCounter, 2);
    EXPECT_EQ(back->cachedPerkList, (std::vector<int>{nav, com}));
    EXPECT_EQ(back->assignment, A::None);
    // Departments in their order, with their officers.
    EXPECT_EQ(KVCrewManager::GetNavigationCount(), 2);
    // Compares pointers: the officer must be the very object in the crew list, not a copy with
    // equal values.
    EXPECT_EQ(KVCrewManager::GetOfficerNavigation(), KVCrewManager::GetCrew(0));
    EXPECT_EQ(KVCrewManager::GetNavigationCrew(1), KVCrewManager::GetCrew(1));
    EXPECT_EQ(KVCrewManager::GetOfficerCombat(), KVCrewManager::GetCrew(2));
    EXPECT_EQ(PerkIds(*KVCrewManager::GetCrew(2)), (std::vector<int>{com}));
    EXPECT_EQ(KVCrewManager::GetCrewInTrainingIdx(), 3);
    EXPECT_EQ(KVCrewManager::trainingDuration, 40);
    EXPECT_EQ(KVCrewManager::trainingType, 2);
    EXPECT_EQ(KVCrewManager::GetCrewTrainedIdx(), 1);
    EXPECT_EQ(CrewDB::mUsedList, (std::vector<int>{3, 9}));
    EXPECT_EQ(CrewDB::fUsedList, (std::vector<int>{1}));
    EXPECT_EQ(CrewDB::GetMUsedIconList(), (std::vector<int>{0, 4}));
    EXPECT_EQ(CrewDB::GetFUsedIconList(), (std::vector<int>{7}));
}

TEST_F(KVSaveDataCrewTest, TheRestoreChecksWhatTheFileSays) {
    KVSaveData r(false);
    KVSaveData::CrewContainer four;
    four.name = "Four perks";
    // One perk from each of the four pools. The level of 2 set below contradicts them, and the
    // perks win: the member comes back at level 10.
    for (int pool = 0; pool < 4; ++pool) four.perkIDList.push_back(KVCrewPerk::GetPool(pool)[0]);
    four.trainLevel = 2;
    KVSaveData::CrewContainer edited;
    edited.assignment = 99;  // no such assignment
    edited.assignmentIdx = 0;
    // An absurdly long list of one repeated id; the restored member may hold four perks at most.
    edited.perkIDList.assign(100000, KVCrewPerk::GetPool(1)[0]);
    r.CM_CrewList = {four, edited};
    ClearManager();
    r.LoadCrew();
    ASSERT_EQ(KVCrewManager::GetCrewCount(), 2);
    // Four perks imply the top training level.
    EXPECT_EQ(KVCrewManager::GetCrew(0)->trainingLevel, 10);
    EXPECT_EQ(KVCrewManager::GetCrew(1)->assignment, A::None);
    EXPECT_LE(KVCrewManager::GetCrew(1)->perkList.size(), 4u);
    // A record without assigned members leaves the assignment flag as it was.
    EXPECT_FALSE(KVCrewManager::GetCrewAssignFlag());
    // Sets the flag first, so the empty record loaded next would be caught if it cleared it.
    KVCrewManager::SetCrewAssignFlag();
    KVSaveData(false).LoadCrew();
    EXPECT_TRUE(KVCrewManager::GetCrewAssignFlag());
}

}  // namespace
}  // namespace Korvane
