/*
 * Drives the crew manager through its static calls and checks which members hold which posts,
 * which perks count as a result, and how queries answer when crew, posts or the manager itself are
 * absent. Members enter the crew list first; AssignCrew then places them in a department's list,
 * whose first entry is that department's officer. Officers in turn decide which perks are active,
 * so many tests change an assignment and then read a perk modifier to see whether the change
 * carried through. State reached through the static calls is shared, so tests that loop over cases
 * undo assignments before emptying the crew list.
 */
#include "core/KVCrewManager.h"

#include "core/CrewManagerFixture.h"
#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "platform/Random.h"

#include <set>

namespace Korvane {
namespace {

using M = KVCrewManager;
using KVCrewManagerTest = CrewManagerTest;

// Creating the fixture's object is enough to register all three components, since nothing is
// called here before the checks. The 39 warnings match the number of perk types.
TEST_F(KVCrewManagerTest, CreationRegistersTheManagerAndItsRegistries) {
    EXPECT_EQ(M::instance.Get(), manager);
    EXPECT_EQ(CrewDB::instance.Get(), db);
    EXPECT_EQ(PerkIconDB::instance.Get(), icons);
    EXPECT_EQ(CrewDB::mNameList.size(), 41u);
    // The test scene supplies no perk icons: one warning per perk type.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "   ---- PerkIcon unassigned   "), 39);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "PerkIcon unassigned   SafetyFirst"), 1);
}

// Perk icons may be held by a different object when perkIconDBObj points to it. The second manager
// must then register that registry as the instance instead of looking for one beside itself.
TEST_F(KVCrewManagerTest, PerkIconsMayLiveOnAnotherObject) {
    engine::Object& other = engine::Object::Create("Icons");
    auto& elsewhere = other.AddComponent<PerkIconDB>();
    for (int t = 0; t < kCPerkTypeCount; ++t) *elsewhere.IconField(t) = FakeSprite();
    engine::Object& object = engine::Object::Create("SecondManager");
    // Staying inactive holds back the manager's start-up until SetActive(true), so perkIconDBObj
    // is already set when start-up reads it.
    object.SetActive(false);  // set up before it is created, as a scene would
    object.AddComponent<CrewDB>();
    object.AddComponent<KVCrewManager>().perkIconDBObj = &other;
    // The fixture's own manager has already logged warnings by now, so only the difference across
    // the activation says anything about the second one.
    const int before = CountLog(engine::LogLevel::Warning, "PerkIcon unassigned");
    object.SetActive(true);
    EXPECT_EQ(PerkIconDB::instance.Get(), &elsewhere);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "PerkIcon unassigned"), before);
}

// Member i is strong in skill index i and weak in the other three. Member 2, for example, has
// logistic between 35 and 43 and its other skills between 25 and 29. The training values set first
// are leftovers that CreateCrew has to reset to 0.
TEST_F(KVCrewManagerTest, StartingCrewIsStrongInOneSkillEach) {
    M::trainingDuration = 17;
    M::trainingType = 2;
    M::CreateCrew();
    ASSERT_EQ(M::GetCrewCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const CrewPtr c = M::GetCrew(i);
        EXPECT_EQ(c->ID, i);
        EXPECT_EQ(c->assignment, A::None);
        EXPECT_TRUE(c->perkList.empty());
        EXPECT_EQ(c->trainingLevel, 0);
        const int skills[] = {c->navigation, c->combat, c->logistic, c->engineering};
        for (int s = 0; s < 4; ++s) {
            const int low = s == i ? 35 : 25, high = s == i ? 43 : 29;
            EXPECT_GE(skills[s], low) << i << " " << s;
            EXPECT_LE(skills[s], high) << i << " " << s;
        }
    }
    EXPECT_EQ(M::trainingDuration, 0);
    EXPECT_EQ(M::trainingType, 0);
    // The starting crew gets IDs 0 to 3 without moving the running counter, which is why the first
    // member added later can receive ID 1.
    EXPECT_EQ(manager->totalCrewCounter, 0);
}

// The used lists are filled as if by an earlier game. If the first frame kept those entries, the
// totals below would be well above the four that the starting crew takes.
TEST_F(KVCrewManagerTest, FirstFrameOfANewGameStartsFreshLists) {
    MainControl::startNewGame = true;
    CrewDB::mUsedList = {1, 2, 3};
    CrewDB::fUsedList = {4};
    db->mUsedIconList = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    db->fUsedIconList = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    Step();
    ASSERT_EQ(M::GetCrewCount(), 4);
    // Only the starting crew's entries are in use now.
    EXPECT_EQ(CrewDB::mUsedList.size() + CrewDB::fUsedList.size(), 4u);
    // The sexes of the starting crew are drawn, so only the sum over both lists is fixed, not the
    // size of either one.
    EXPECT_EQ(db->mUsedIconList.size() + db->fUsedIconList.size(), 4u);
}

// AddCrew replaces the ID given at construction (-1 here) with the next running number. The crew
// list starts empty, so position 1 holds ID 2: positions and IDs are separate things and must not
// be swapped.
TEST_F(KVCrewManagerTest, AddCrewStampsTimeAndRunningId) {
    TimeControl::SetTotalMin(1234);
    const auto recruit = std::make_shared<KVCrew>(-1, -1, true);
    M::AddCrew(recruit);
    M::AddCrew(std::make_shared<KVCrew>(-1, 2, false));
    EXPECT_EQ(recruit->ID, 1);
    EXPECT_EQ(M::GetCrew(1)->ID, 2);
    EXPECT_EQ(manager->lastAddCrewTime, 1234);
    EXPECT_EQ(recruit->assignment, A::None);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "AddCrew"), 2);
}

// A position past the end is cut back to the end of the list: c asks for 7 in a list of two and
// lands at index 2. Only the front entry leads, so appending leaves a as officer.
TEST_F(KVCrewManagerTest, AssignAtALargePositionAppendsWithoutPromotion) {
    const CrewPtr a = Member(), b = Member(), c = Member();
    M::AssignCrew(a, A::Logistic, 0);
    M::AssignCrew(b, A::Logistic, 1);
    M::AssignCrew(c, A::Logistic, 7);
    EXPECT_EQ(M::GetLogisticCrewList(), (M::CrewList{a, b, c}));
    EXPECT_EQ(M::GetOfficerLogistic(), a);
    EXPECT_TRUE(a->isLeader);
    EXPECT_FALSE(c->isLeader);
    EXPECT_EQ(M::GetCrewAssignmentIndex(c), 2);
    EXPECT_TRUE(M::GetCrewAssignFlag());
}

// Inserting at 0 pushes the former officer back to index 1 rather than out of the department, and
// the leader flag moves along with the post.
TEST_F(KVCrewManagerTest, AssignAtPositionZeroReplacesTheOfficer) {
    const CrewPtr a = Member(), b = Member();
    M::AssignCrew(a, A::Combat, 0);
    M::AssignCrew(b, A::Combat, 0);
    EXPECT_EQ(M::GetCombatCrewList(), (M::CrewList{b, a}));
    EXPECT_EQ(M::GetOfficerCombat(), b);
    EXPECT_TRUE(b->isLeader);
    EXPECT_FALSE(a->isLeader);
    EXPECT_EQ(M::GetCrewAssignmentIndex(a), 1);
}

// Trainer (type 10) makes the multiplier 0.8 while its holder leads logistic. Removal has to clear
// the post, the flag, the assignment and the active perk together, or a discount would live on
// without an officer.
TEST_F(KVCrewManagerTest, RemovingTheOnlyMemberLeavesNoOfficerAndNoPerk) {
    const CrewPtr a = Officer(A::Logistic, {10});
    EXPECT_EQ(M::GetTrainerMultiplier(), 0.8f);
    M::RemoveCrewAssignment(a);
    EXPECT_EQ(M::GetOfficerLogistic(), nullptr);
    EXPECT_EQ(M::GetLogisticCount(), 0);
    EXPECT_FALSE(a->isLeader);
    EXPECT_EQ(a->assignment, A::None);
    EXPECT_EQ(M::GetTrainerMultiplier(), 1.0f);
    EXPECT_TRUE(M::activePerkList.empty());
}

TEST_F(KVCrewManagerTest, RemovingTheOfficerPromotesTheNextMember) {
    const CrewPtr a = Member(), b = Member(), c = Member();
    // Position 99 always appends, so the list is a, b, c, and a becomes officer because the list
    // was empty when it joined.
    for (const CrewPtr& m : {a, b, c}) M::AssignCrew(m, A::Engineering, 99);
    M::RemoveCrewAssignment(b);
    EXPECT_EQ(M::GetOfficerEngineering(), a) << "a non-officer leaving changes nothing";
    EXPECT_TRUE(a->isLeader);
    // With b already gone the list is a, c, so c is the next in line.
    M::RemoveCrewAssignment(a);
    EXPECT_EQ(M::GetOfficerEngineering(), c);
    EXPECT_TRUE(c->isLeader);
}

// One member holds a perk for each of two departments, so a move between them must switch one perk
// off and the other on.
TEST_F(KVCrewManagerTest, MovingAnOfficerSwitchesWhichPerksCount) {
    // Power Saving (navigation) and Trainer (logistic) on one member.
    const CrewPtr mover = Officer(A::Navigation, {30, 10});
    const CrewPtr next = Member();
    M::AssignCrew(next, A::Navigation, 1);
    EXPECT_EQ(M::GetPowerSavingMultiplier(), 0.15f);
    EXPECT_EQ(M::GetTrainerMultiplier(), 1.0f);

    // No removal is made first: AssignCrew itself takes the member out of the old department and
    // promotes whoever is next there.
    M::AssignCrew(mover, A::Logistic, 0);
    EXPECT_EQ(M::GetOfficerNavigation(), next);
    EXPECT_TRUE(next->isLeader);
    EXPECT_EQ(M::GetOfficerLogistic(), mover);
    EXPECT_TRUE(mover->isLeader);
    EXPECT_EQ(M::GetNavigationCrewList(), (M::CrewList{next}));
    EXPECT_EQ(M::GetPowerSavingMultiplier(), 0.0f);
    EXPECT_EQ(M::GetTrainerMultiplier(), 0.8f);
}

// A perk counts only if its holder is an officer and the perk belongs to the department that
// officer leads. The cases break one of these conditions at a time.
TEST_F(KVCrewManagerTest, OnlyAnOfficersOwnDepartmentPerksCount) {
    struct Case {
        const char* who;
        A department;
        int position;  // 0 officer, 1 behind another officer
        bool counts;
    };
    const Case cases[] = {
        {"logistic officer", A::Logistic, 0, true},
        {"navigation officer", A::Navigation, 0, false},
        {"combat officer", A::Combat, 0, false},
        {"engineering officer", A::Engineering, 0, false},
        {"second logistic member", A::Logistic, 1, false},
        {"unassigned", A::None, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        // Posts are given up before the list is cleared, because afterwards this loop would find
        // no members to release and the last case's officer could still be in place.
        for (const CrewPtr& m : M::GetCrewList()) M::RemoveCrewAssignment(m);
        manager->crewList.clear();
        // The officer in front has no perks, so any Trainer effect could come only from the holder
        // behind it.
        if (c.position == 1) Officer(c.department, {});
        const CrewPtr holder = Member({10});  // Trainer, a logistic perk
        M::AssignCrew(holder, c.department, c.position);
        EXPECT_EQ(M::IsPerkActive(_CPerkType::Trainer), c.counts);
        EXPECT_EQ(M::GetTrainerMultiplier(), c.counts ? 0.8f : 1.0f);
    }
}

// Three of the officers also carry a perk of a foreign department: 24 is a navigation perk, 0 a
// combat perk and 9 a logistic perk. These must be left out, while combat keeps both of its own.
TEST_F(KVCrewManagerTest, ActivePerksListEachOfficersOwnDepartment) {
    Officer(A::Logistic, {8, 24});
    Officer(A::Engineering, {16, 0});
    Officer(A::Combat, {1, 2});
    Officer(A::Navigation, {25, 9});
    M::UpdateActivePerkList();
    std::vector<int> types;
    for (const KVCrewPerk& p : M::activePerkList) types.push_back(static_cast<int>(p.type));
    // navigation, combat, engineering, then logistic officer
    EXPECT_EQ(types, (std::vector<int>{25, 1, 2, 16, 8}));
}

TEST_F(KVCrewManagerTest, DepartmentTotalsCountTheOfficerTwice) {
    const CrewPtr officer = Member(40, 11, 12, 13), second = Member(30, 21, 22, 23);
    M::AssignCrew(officer, A::Navigation, 0);
    M::AssignCrew(second, A::Navigation, 1);
    // The officer's 40 counts twice and the second member's 30 once: 2 x 40 + 30 = 110.
    EXPECT_EQ(M::GetNavigationStats(), 110);
    EXPECT_FLOAT_EQ(M::GetTotalCrewStats(A::Navigation), 110.0f);

    // Each department reads its own skill.
    const CrewPtr e = Member(1, 2, 3, 50), c = Member(1, 60, 3, 4), l = Member(1, 2, 70, 4);
    M::AssignCrew(e, A::Engineering, 0);
    M::AssignCrew(c, A::Combat, 0);
    M::AssignCrew(l, A::Logistic, 0);
    EXPECT_EQ(M::GetEngineeringStats(), 100);
    EXPECT_EQ(M::GetCombatStats(), 120);
    EXPECT_EQ(M::GetLogisticStats(), 140);
    // None and Training have no skill of their own, so their total is 0 rather than an error.
    EXPECT_EQ(M::GetTotalCrewStats(A::None), 0.0f);
    EXPECT_EQ(M::GetTotalCrewStats(A::Training), 0.0f);
}

// The result lists the logistic, engineering and combat posts in that order. A post without an
// officer is filled from unassigned members, and nobody is offered twice, so two free members give
// a list of two.
TEST_F(KVCrewManagerTest, CrewForEventDrawsForEmptyPosts) {
    EXPECT_TRUE(M::GetCrewForEvent().empty());
    const CrewPtr a = Member(), b = Member();
    std::set<CrewPtr> firsts;
    for (int n = 0; n < 40; ++n) {
        const M::CrewList list = M::GetCrewForEvent();
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(std::set<CrewPtr>(list.begin(), list.end()), (std::set<CrewPtr>{a, b}));
        firsts.insert(list[0]);
    }
    // Both members must turn up in front at least once over the 40 calls, which a fixed order
    // would never do.
    EXPECT_EQ(firsts.size(), 2u) << "the order is drawn";

    // Officers take their posts; the navigation officer is never offered.
    const CrewPtr nav = Officer(A::Navigation, {});
    const CrewPtr combat = Officer(A::Combat, {});
    const CrewPtr logistic = Officer(A::Logistic, {});
    const M::CrewList list = M::GetCrewForEvent();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], logistic);
    EXPECT_TRUE(list[1] == a || list[1] == b) << "engineering post drawn from the unassigned";
    EXPECT_EQ(list[2], combat);
}

TEST_F(KVCrewManagerTest, ForEventListsTakeTheFirstThreeOfADepartment) {
    M::CrewList members;
    for (int i = 0; i < 4; ++i) {
        members.push_back(Member());
        M::AssignCrew(members.back(), A::Combat, 99);
    }
    EXPECT_EQ(M::GetCombatForEvent(), (M::CrewList{members[0], members[1], members[2]}));
    EXPECT_TRUE(M::GetLogisticForEvent().empty());
}

// The answer is 0 until 4320 minutes have passed since the last hire, and -1 once the crew has 15
// members. In between it grows with waiting time and falls with crew size. With four members the
// size term is (0 - 4 + 4) x 0.15 = 0, which leaves 0.3.
TEST_F(KVCrewManagerTest, NeedMoreCrew) {
    for (int i = 0; i < 4; ++i) Member();
    // Right after a load: no hire on record, so the first term is 0.
    TimeControl::SetTotalMin(4320);
    EXPECT_FLOAT_EQ(M::NeedMoreCrew(), 0.3f);

    TimeControl::SetTotalMin(6000);
    M::AddCrew(std::make_shared<KVCrew>());
    TimeControl::SetTotalMin(6000 + 4319);
    // One minute short of the waiting time still gives 0.
    EXPECT_EQ(M::NeedMoreCrew(), 0.0f);
    TimeControl::SetTotalMin(6000 + 4320);
    // 6000 / 60 x 0.006 + 0.3 + (0 - 5 + 4) x 0.15
    EXPECT_FLOAT_EQ(M::NeedMoreCrew(), 0.75f);

    while (M::GetCrewCount() < 15) Member();
    EXPECT_EQ(M::NeedMoreCrew(), -1.0f);
}

// Training is tracked by position in the crew list, so each removal in front has to shift the
// stored positions. Removing a moves c from 2 to 1 and d from 3 to 2; removing c then moves d to 1
// and sets the trainee position to -1.
TEST_F(KVCrewManagerTest, RemovingAMemberKeepsTrainingPositionsOnTheirMembers) {
    const CrewPtr a = Member(), b = Member(), c = Member(), d = Member();
    manager->crewInTraining = 2;  // c
    manager->crewTrained = 3;     // d
    M::RemoveCrew(a);
    EXPECT_EQ(M::GetCrewInTraining(), c);
    EXPECT_EQ(M::GetCrewTrained(), d);
    M::RemoveCrew(c);
    EXPECT_EQ(M::GetCrewInTrainingIdx(), -1) << "the trainee's course ends";
    EXPECT_EQ(M::GetCrewTrained(), d);
    M::RemoveCrew(d);
    EXPECT_EQ(M::GetCrewTrainedIdx(), -1);
    EXPECT_EQ(M::GetCrewList(), (M::CrewList{b}));
}

TEST_F(KVCrewManagerTest, RemovingAnOfficerFromTheCrewPromotesTheNext) {
    const CrewPtr a = Officer(A::Combat, {1}), b = Member();
    M::AssignCrew(b, A::Combat, 1);
    M::RemoveCrew(a);
    EXPECT_EQ(M::GetOfficerCombat(), b);
    EXPECT_EQ(M::GetCrewCount(), 1);
    // Defensive left with a, and b has no perks, so the bonus is back to 0 although combat still
    // has an officer.
    EXPECT_EQ(M::GetDefensiveDefendBonus(), 0);
}

TEST_F(KVCrewManagerTest, AssignedAndUnassignedQueriesFollowCrewListOrder) {
    const CrewPtr a = Member(), b = Member(), c = Member();
    M::AssignCrew(c, A::Logistic, 0);
    M::AssignCrew(a, A::Logistic, 0);
    EXPECT_EQ(M::GetAssignedCrewList(A::Logistic), (M::CrewList{a, c}));
    EXPECT_EQ(M::GetAssignedCrew(A::Logistic, 1), c);
    // Positions past the end answer null, as does -1 in GetCrew, and a member without a post has
    // assignment index -1. Callers have to check for these.
    EXPECT_EQ(M::GetAssignedCrew(A::Logistic, 2), nullptr);
    EXPECT_EQ(M::GetUnassignedCrewList(), (M::CrewList{b}));
    EXPECT_EQ(M::GetUnassignedCrew(0), b);
    EXPECT_EQ(M::GetLogisticCrew(0), a);
    EXPECT_EQ(M::GetLogisticCrew(5), nullptr);
    EXPECT_EQ(M::GetCrew(-1), nullptr);
    EXPECT_EQ(M::GetCrewAssignmentIndex(b), -1);
}

// An empty crew gives null and no spy. With two spies GetSpy returns the one that comes first in
// the crew list, not a random one.
TEST_F(KVCrewManagerTest, RandomCrewAndSpies) {
    EXPECT_EQ(M::GetRandomCrew(), nullptr);
    EXPECT_FALSE(M::HasSpy());
    const CrewPtr a = Member(), b = Member(), c = Member();
    b->spy = true;
    c->spy = true;
    EXPECT_TRUE(M::HasSpy());
    EXPECT_EQ(M::GetSpy(), b);
    std::set<CrewPtr> drawn;
    for (int n = 0; n < 60; ++n) drawn.insert(M::GetRandomCrew());
    EXPECT_EQ(drawn.size(), 3u);
}

// Officers and perks are read through static calls, so they could outlast the manager object. A
// new manager has to start from nothing even though the old officer is still alive.
TEST_F(KVCrewManagerTest, ANewSceneStartsWithoutTheOldOfficers) {
    const CrewPtr officer = Officer(A::Navigation, {30});
    ASSERT_EQ(M::GetPowerSavingMultiplier(), 0.15f);
    engine::Object::DestroyNow(&manager->GetObject());
    // The member is still held here (as an encounter might hold it), yet it belongs to the
    // campaign that just ended.
    engine::Object& object = engine::Object::Create("NextScene");
    object.AddComponent<CrewDB>();
    object.AddComponent<PerkIconDB>();
    object.AddComponent<KVCrewManager>();
    EXPECT_EQ(M::GetOfficerNavigation(), nullptr);
    EXPECT_EQ(M::GetPowerSavingMultiplier(), 0.0f);
    EXPECT_EQ(M::GetCrewCount(), 0);
}

// Without a manager, counts are 0, factors are 1 and lookups are null, so callers can use the
// results unchanged. NeedMoreCrew gives -1, the same answer as for a full crew. The calls without
// a result only have to return.
TEST_F(KVCrewManagerTest, WithoutAManagerQueriesAreNeutral) {
    engine::Object::DestroyNow(&manager->GetObject());
    EXPECT_EQ(M::GetCrewCount(), 0);
    EXPECT_EQ(M::GetUpkeepMultiplier(), 1.0f);
    EXPECT_EQ(M::GetCrew(0), nullptr);
    EXPECT_EQ(M::NeedMoreCrew(), -1.0f);
    M::NewMinuteQ();
    M::CancelTraining();
    EXPECT_FALSE(M::TrainCrew(0));
}

}  // namespace
}  // namespace Korvane
