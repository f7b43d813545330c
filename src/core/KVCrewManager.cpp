/*
 * Keeps a game's crew from the first frame on: OnCreate registers the one instance the static
 * methods work through, then OnStart builds or loads the members. A member's post shows in four
 * places that AssignCrew and RemoveCrewAssignment keep in step: its assignment, its department
 * list, the officer field and isLeader. Officer changes rebuild the active perks, and the bonus
 * getters combine those with skill totals. Training refers to members by crew-list index, so
 * RemoveCrew shifts those indices; NewMinuteQ counts a course down and, at zero, raises the skill
 * and either lifts the level or leaves a perk choice waiting.
 */
#include "core/KVCrewManager.h"

#include "core/CrewDB.h"
#include "core/KVMath.h"
#include "core/MainControl.h"
#include "core/PerkIconDB.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "presentation/AudioManager.h"
#include "quests/framework/QuestManager.h"
#include "save/KVSave.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace Korvane {

int KVCrewManager::trainingDuration = 0;
int KVCrewManager::trainingDurationFull = 48;
int KVCrewManager::trainingType = 0;
glm::vec4 KVCrewManager::txtColor{1.0f, 0.88235295f, 0.5882353f, 1.0f};
engine::Ref<KVCrewManager> KVCrewManager::instance;
bool KVCrewManager::crewAssignFlag = false;
std::weak_ptr<KVCrew> KVCrewManager::officerNavigation;
std::weak_ptr<KVCrew> KVCrewManager::officerCombat;
std::weak_ptr<KVCrew> KVCrewManager::officerLogistic;
std::weak_ptr<KVCrew> KVCrewManager::officerEngineering;
std::vector<KVCrewPerk> KVCrewManager::activePerkList;

// The values here mirror the initialisers above, so a change to one belongs in both. Per-instance
// fields need no line, since dropping the instance leaves them behind.
KORVANE_REGISTER_RESET(KVCrewManager) {
    KVCrewManager::trainingDuration = 0;
    KVCrewManager::trainingDurationFull = 48;
    KVCrewManager::trainingType = 0;
    KVCrewManager::txtColor = {1.0f, 0.88235295f, 0.5882353f, 1.0f};
    KVCrewManager::instance = nullptr;
    KVCrewManager::crewAssignFlag = false;
    KVCrewManager::officerNavigation.reset();
    KVCrewManager::officerCombat.reset();
    KVCrewManager::officerLogistic.reset();
    KVCrewManager::officerEngineering.reset();
    KVCrewManager::activePerkList.clear();
}

namespace {

using CrewPtr = KVCrewManager::CrewPtr;
using CrewList = KVCrewManager::CrewList;

// Training, None and other non-department assignments are deliberately absent, which lets
// IsDepartment turn them away.
constexpr std::array<_CrewAssignment, 4> kDepartments = {
    _CrewAssignment::Navigation, _CrewAssignment::Logistic, _CrewAssignment::Engineering,
    _CrewAssignment::Combat};

bool IsDepartment(_CrewAssignment type) {
    return std::find(kDepartments.begin(), kDepartments.end(), type) != kDepartments.end();
}

// The skill a department works with.
int DepartmentSkill(const KVCrew& crew, _CrewAssignment type) {
    switch (type) {
        case _CrewAssignment::Navigation:
            return crew.navigation;
        case _CrewAssignment::Logistic:
            return crew.logistic;
        case _CrewAssignment::Engineering:
            return crew.engineering;
        case _CrewAssignment::Combat:
            return crew.combat;
        default:
            return 0;
    }
}

// The skill raised by a course of a department index.
int& TrainedSkill(KVCrew& crew, int departmentIdx) {
    // The index is the trainingType numbering, 0 to 3. A reference must be returned in every case,
    // so 0 and anything out of range both land on navigation; callers check the range first if
    // that matters.
    switch (departmentIdx) {
        case 1:
            return crew.logistic;
        case 2:
            return crew.engineering;
        case 3:
            return crew.combat;
        default:
            return crew.navigation;
    }
}

bool IsPerkLevel(int level) {
    return level == 1 || level == 4 || level == 7 || level == 10;
}

// Answers for a list the manager would hand out by reference when there is no manager.
CrewList& NoCrew() {
    // Static, so the returned reference outlives the call; emptied each time, so members pushed
    // into it by one caller do not show up for the next.
    static CrewList none;
    none.clear();
    return none;
}

// Compares pointers, not IDs: a copy of a member with equal fields is not found and gives -1.
int Position(const CrewList& list, const CrewPtr& crew) {
    const auto it = std::find(list.begin(), list.end(), crew);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace

// ---- Creation ----------------------------------------------------------------------------

void KVCrewManager::OnCreate() {
    // Registered before the database checks below, so the early return on a missing PerkIconDB
    // still leaves a working manager.
    instance = this;
    // Officers and active perks of an earlier game scene belong to another campaign.
    officerNavigation.reset();
    officerCombat.reset();
    officerLogistic.reset();
    officerEngineering.reset();
    activePerkList.clear();

    if (CrewDB* db = GetComponent<CrewDB>())
        db->Init();
    else
        engine::Log::Warning("KVCrewManager - no CrewDB on the crew manager's object");

    // Falls back to the manager's own object, so the lookup that follows has an object to ask.
    if (!perkIconDBObj) perkIconDBObj = GetObjectRef();
    PerkIconDB* icons = perkIconDBObj->GetComponent<PerkIconDB>();
    if (!icons) {
        engine::Log::Warning("KVCrewManager - no PerkIconDB on " + perkIconDBObj->Name());
        return;
    }
    icons->Init();
    // An unassigned icon is only reported; creation carries on and the slot stays empty.
    for (int type = 0; type < kCPerkTypeCount; ++type)
        if (!*icons->IconField(type))
            engine::Log::Warning(std::string("   ---- PerkIcon unassigned   ") +
                                 CPerkTypeName(type));
}

// For a new game the used-icon and used-name records are emptied and InitName runs before
// CreateCrew, so the starting members are built against fresh records instead of those of a game
// played earlier in the same process.
void KVCrewManager::OnStart() {
    if (MainControl::IsNewGame()) {
        CrewDB::SetMUsedIconList({});
        CrewDB::SetFUsedIconList({});
        CrewDB::mUsedList = {};
        CrewDB::fUsedList = {};
        CrewDB::InitName();
        CreateCrew();
    } else {
        KVSave::LoadCrew();
    }
}

// ---- Crew list ---------------------------------------------------------------------------

CrewList& KVCrewManager::GetCrewList() {
    // Hands out the live list, not a copy. Erasing through this reference skips what RemoveCrew
    // does besides: shifting the training indices and clearing the member's post.
    return I() ? I()->crewList : NoCrew();
}

// Replaces the members only. Training indices, department lists and officer fields keep their old
// contents, so the caller has to bring them into line with the new list.
void KVCrewManager::SetCrewList(CrewList list) {
    if (I()) I()->crewList = std::move(list);
}

// Turns an index outside the list, including the -1 used for "nobody", into a null pointer, which
// is why callers pass crewInTraining and crewTrained without checking them.
CrewPtr KVCrewManager::At(const CrewList& list, int idx) {
    if (idx < 0 || idx >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(idx)];
}

CrewPtr KVCrewManager::GetCrew(int idx) {
    return At(GetCrewList(), idx);
}

CrewPtr KVCrewManager::GetRandomCrew() {
    const CrewList& list = GetCrewList();
    if (list.empty()) return nullptr;
    return At(list, engine::Random::Range(0, static_cast<std::int32_t>(list.size())));
}

int KVCrewManager::GetCrewCount() {
    return static_cast<int>(GetCrewList().size());
}

// A null member is ignored, but one already listed is not detected and would be added twice. The
// member joins without a post; its assignment is left as it came.
void KVCrewManager::AddCrew(CrewPtr crew) {
    KVCrewManager* m = I();
    if (!m || !crew) return;
    // NeedMoreCrew measures its waiting period from this stamp.
    m->lastAddCrewTime = TimeControl::GetTotalMin();
    // Counts up before use, so the first hire on a counter of 0 gets ID 1. The counter does not go
    // down on removal, so the IDs it gives out are not reused.
    m->totalCrewCounter += 1;
    crew->ID = m->totalCrewCounter;
    m->crewList.push_back(std::move(crew));
    engine::Log::Info("AddCrew");
}

void KVCrewManager::RemoveCrew(const CrewPtr& crew) {
    KVCrewManager* m = I();
    if (!m || !crew) return;
    // Taken before anything is erased, because the index shifts below need the old position. It is
    // -1 for a member outside the list, in which case only its department post is cleared.
    const int p = Position(m->crewList, crew);
    // Keep the training positions on their members; the removed member's course or pending
    // choice simply ends.
    auto follow = [p](int& slot) {
        // Example: removing index 2 moves a trainee at 5 to 4, leaves one at 1 alone, and turns a
        // trainee at 2 into -1. Without this the course would pass to whoever slid into the old
        // index.
        if (slot < 0 || p < 0) return;
        if (p < slot)
            slot -= 1;
        else if (p == slot)
            slot = -1;
    };
    follow(m->crewInTraining);
    follow(m->crewTrained);
    RemoveCrewAssignment(crew);
    // Comes last because crew may be a reference to this very list element; after the erase it
    // would name the next member.
    if (p >= 0) m->crewList.erase(m->crewList.begin() + p);
}

void KVCrewManager::CreateCrew() {
    KVCrewManager* m = I();
    if (!m) return;
    using engine::Random;
    // Members are pushed directly instead of through AddCrew, so the hire time and the ID counter
    // stay untouched. The existing list is not cleared first.
    for (int index = 0; index < 4; ++index) {
        auto crew = std::make_shared<KVCrew>(index, index, false);
        m->crewList.push_back(crew);
        // Each starting member is strong in the skill of its own index.
        int* skills[] = {&crew->navigation, &crew->combat, &crew->logistic, &crew->engineering};
        // This skill order differs from the trainingType order: index 1 is combat here but
        // logistic there. Example: the member of index 2 gets four base rolls and an extra roll on
        // logistic.
        for (int skill = 0; skill < 4; ++skill) {
            *skills[skill] = Random::Range(25, 30);
            if (skill == index) *skills[skill] += Random::Range(10, 15);
        }
    }
    trainingDuration = 0;
    trainingType = 0;
}

// ---- Departments and officers ------------------------------------------------------------

CrewList* KVCrewManager::DepartmentList(_CrewAssignment type) {
    KVCrewManager* m = I();
    if (!m) return nullptr;
    switch (type) {
        case _CrewAssignment::Navigation:
            return &m->navigationList;
        case _CrewAssignment::Logistic:
            return &m->logisticList;
        case _CrewAssignment::Engineering:
            return &m->engineeringList;
        case _CrewAssignment::Combat:
            return &m->combatList;
        default:
            return nullptr;
    }
}

std::weak_ptr<KVCrew>* KVCrewManager::OfficerField(_CrewAssignment type) {
    switch (type) {
        case _CrewAssignment::Navigation:
            return &officerNavigation;
        case _CrewAssignment::Logistic:
            return &officerLogistic;
        case _CrewAssignment::Engineering:
            return &officerEngineering;
        case _CrewAssignment::Combat:
            return &officerCombat;
        default:
            return nullptr;
    }
}

void KVCrewManager::AssignCrew(const CrewPtr& crew, _CrewAssignment type, int idx, bool playCue) {
    if (!crew) return;
    crewAssignFlag = true;
    // Removal runs first so that a member never stands in two lists, and because it resets the
    // assignment to None, which would wipe the new value if done later.
    RemoveCrewAssignment(crew);
    crew->assignment = type;
    if (CrewList* list = DepartmentList(type)) {
        // The size is read after the removal, so for a move within one department idx counts
        // positions without the member. With two others listed, 99 becomes 2 and appends, while -5
        // becomes 0 and makes the member officer.
        const int pos = std::clamp(idx, 0, static_cast<int>(list->size()));
        list->insert(list->begin() + pos, crew);
        if (pos == 0) AssignAsOfficer(type, crew);
    }
    if (playCue) AudioManager::PlayCrewAssigned();
}

void KVCrewManager::RemoveCrewAssignment(const CrewPtr& crew) {
    if (!crew) return;
    // Leaving a department hands the post to its (possibly new) first member.
    static constexpr std::array<_CrewAssignment, 4> order = {
        _CrewAssignment::Navigation, _CrewAssignment::Logistic, _CrewAssignment::Combat,
        _CrewAssignment::Engineering};
    for (const _CrewAssignment department : order) {
        // At most one department matches, because the assignment stays unchanged until the loop is
        // over.
        if (crew->assignment != department) continue;
        if (CrewList* list = DepartmentList(department)) {
            const int p = Position(*list, crew);
            if (p >= 0) list->erase(list->begin() + p);
            // Runs for every departure, not just the officer's. With A, B, C listed, A leaving
            // promotes B, while C leaving simply confirms A. An emptied list clears the post.
            AssignAsOfficer(department, list->empty() ? nullptr : list->front());
        }
    }
    crew->assignment = _CrewAssignment::None;
    crew->isLeader = false;
}

// Gives -1 for None and Training, which have no list.
int KVCrewManager::GetCrewAssignmentIndex(const CrewPtr& crew) {
    if (!crew) return -1;
    const CrewList* list = DepartmentList(crew->assignment);
    return list ? Position(*list, crew) : -1;
}

void KVCrewManager::AssignAsOfficer(_CrewAssignment type, const CrewPtr& crew) {
    std::weak_ptr<KVCrew>* field = OfficerField(type);
    if (!field) return;
    if (crew) {
        // The former officer is demoted before the new one is marked. When both are the same
        // member, as when someone else leaves the department, the flag goes false and then true
        // again; the reverse order would leave the officer unmarked.
        if (CrewPtr former = field->lock()) former->isLeader = false;
        AssignCrewAsOfficer(crew);
        *field = crew;
    } else {
        // Only the field is cleared here; the leaving member's isLeader is lowered by
        // RemoveCrewAssignment.
        field->reset();
    }
    // The rebuild inside AssignCrewAsOfficer ran before the field was set and missed this
    // officer's perks, so the list has to be built once more.
    UpdateActivePerkList();
}

// This and the three wrappers below set the post only. They do not move the member to the front of
// the list or change its assignment, so the next departure from the department gives the post to
// the list's first member.
void KVCrewManager::AssignAsNavigationOfficer(const CrewPtr& crew) {
    AssignAsOfficer(_CrewAssignment::Navigation, crew);
}
void KVCrewManager::AssignAsLogisticOfficer(const CrewPtr& crew) {
    AssignAsOfficer(_CrewAssignment::Logistic, crew);
}
void KVCrewManager::AssignAsCombatOfficer(const CrewPtr& crew) {
    AssignAsOfficer(_CrewAssignment::Combat, crew);
}
void KVCrewManager::AssignAsEngineeringOfficer(const CrewPtr& crew) {
    AssignAsOfficer(_CrewAssignment::Engineering, crew);
}

// Takes the member out of any post it holds, so nobody is officer of two departments, and marks it
// as leader. It fills no field itself; AssignAsOfficer does that afterwards.
void KVCrewManager::AssignCrewAsOfficer(const CrewPtr& crew) {
    if (!crew) return;
    for (std::weak_ptr<KVCrew>* field :
         {&officerNavigation, &officerLogistic, &officerCombat, &officerEngineering})
        if (field->lock() == crew) field->reset();
    crew->isLeader = true;
    UpdateActivePerkList();
}

// Officers are looked up through weak pointers, so the answer is null both for an empty post and
// for a member that no longer exists.
CrewPtr KVCrewManager::GetOfficerNavigation() {
    return officerNavigation.lock();
}
CrewPtr KVCrewManager::GetOfficerLogistic() {
    return officerLogistic.lock();
}
CrewPtr KVCrewManager::GetOfficerEngineering() {
    return officerEngineering.lock();
}
CrewPtr KVCrewManager::GetOfficerCombat() {
    return officerCombat.lock();
}

CrewList& KVCrewManager::GetNavigationCrewList() {
    return I() ? I()->navigationList : NoCrew();
}
CrewList& KVCrewManager::GetLogisticCrewList() {
    return I() ? I()->logisticList : NoCrew();
}
CrewList& KVCrewManager::GetEngineeringCrewList() {
    return I() ? I()->engineeringList : NoCrew();
}
CrewList& KVCrewManager::GetCombatCrewList() {
    return I() ? I()->combatList : NoCrew();
}

int KVCrewManager::GetNavigationCount() {
    return static_cast<int>(GetNavigationCrewList().size());
}
int KVCrewManager::GetLogisticCount() {
    return static_cast<int>(GetLogisticCrewList().size());
}
int KVCrewManager::GetEngineeringCount() {
    return static_cast<int>(GetEngineeringCrewList().size());
}
int KVCrewManager::GetCombatCount() {
    return static_cast<int>(GetCombatCrewList().size());
}

CrewPtr KVCrewManager::GetNavigationCrew(int idx) {
    return At(GetNavigationCrewList(), idx);
}
CrewPtr KVCrewManager::GetLogisticCrew(int idx) {
    return At(GetLogisticCrewList(), idx);
}
CrewPtr KVCrewManager::GetEngineeringCrew(int idx) {
    return At(GetEngineeringCrewList(), idx);
}
CrewPtr KVCrewManager::GetCombatCrew(int idx) {
    return At(GetCombatCrewList(), idx);
}

// Filters the whole crew list by assignment and returns a new list, so changing the result moves
// nobody.
CrewList KVCrewManager::GetAssignedCrewList(_CrewAssignment type) {
    CrewList out;
    for (const CrewPtr& crew : GetCrewList())
        if (crew->assignment == type) out.push_back(crew);
    return out;
}

CrewList KVCrewManager::GetUnassignedCrewList() {
    return GetAssignedCrewList(_CrewAssignment::None);
}

// The index counts in hiring order among members with this assignment. It is not the position in
// the department list, where 0 is normally the officer.
CrewPtr KVCrewManager::GetAssignedCrew(_CrewAssignment type, int idx) {
    return At(GetAssignedCrewList(type), idx);
}

CrewPtr KVCrewManager::GetUnassignedCrew(int idx) {
    return GetAssignedCrew(_CrewAssignment::None, idx);
}

// Raised by every AssignCrew call with a member, TrainCrew's included. Removing members does not
// lower it.
bool KVCrewManager::GetCrewAssignFlag() {
    return crewAssignFlag;
}
void KVCrewManager::SetCrewAssignFlag() {
    crewAssignFlag = true;
}

// ---- Totals and encounter support --------------------------------------------------------

float KVCrewManager::GetTotalCrewStats(_CrewAssignment type) {
    // Besides giving 0 for other assignments, this guarantees that OfficerField below returns a
    // real field to dereference.
    if (!IsDepartment(type)) return 0.0f;
    float total = 0.0f;
    for (const CrewPtr& crew : GetCrewList())
        if (crew->assignment == type) total += static_cast<float>(DepartmentSkill(*crew, type));
    // The officer's skill counts twice.
    if (const CrewPtr officer = OfficerField(type)->lock())
        total += static_cast<float>(DepartmentSkill(*officer, type));
    return total;
}

int KVCrewManager::GetNavigationStats() {
    return static_cast<int>(GetTotalCrewStats(_CrewAssignment::Navigation));
}
int KVCrewManager::GetLogisticStats() {
    return static_cast<int>(GetTotalCrewStats(_CrewAssignment::Logistic));
}
int KVCrewManager::GetEngineeringStats() {
    return static_cast<int>(GetTotalCrewStats(_CrewAssignment::Engineering));
}
int KVCrewManager::GetCombatStats() {
    return static_cast<int>(GetTotalCrewStats(_CrewAssignment::Combat));
}

CrewList KVCrewManager::GetCrewForEvent() {
    // A copy, so drawing from it leaves the crew alone. Members in training are not unassigned and
    // cannot be drawn.
    CrewList pool = GetUnassignedCrewList();
    CrewList out;
    // The navigation officer stays on the bridge and is never offered.
    for (const CrewPtr& officer :
         {GetOfficerLogistic(), GetOfficerEngineering(), GetOfficerCombat()}) {
        if (officer) {
            // An empty post with no one left to draw adds no placeholder, so the result can be
            // shorter than three and a position in it does not tell which post it stands for.
            out.push_back(officer);
        } else if (!pool.empty()) {
            // The index is used unchecked, so this relies on Range staying below its upper bound.
            const int pick = engine::Random::Range(0, static_cast<std::int32_t>(pool.size()));
            out.push_back(pool[static_cast<std::size_t>(pick)]);
            // Taking the drawn member out keeps it from being offered for a second post.
            pool.erase(pool.begin() + pick);
        }
    }
    return out;
}

CrewList KVCrewManager::FirstThree(const CrewList& list) {
    return CrewList(list.begin(), list.begin() + std::min<std::size_t>(list.size(), 3));
}

CrewList KVCrewManager::GetLogisticForEvent() {
    return FirstThree(GetLogisticCrewList());
}
CrewList KVCrewManager::GetEngineeringForEvent() {
    return FirstThree(GetEngineeringCrewList());
}
CrewList KVCrewManager::GetCombatForEvent() {
    return FirstThree(GetCombatCrewList());
}

float KVCrewManager::NeedMoreCrew() {
    const KVCrewManager* m = I();
    if (!m) return -1.0f;
    const int count = static_cast<int>(m->crewList.size());
    if (count > 14) return -1.0f;
    // 4320 minutes are three days. A stamp of 0 counts as a hire at minute 0, so the answer is
    // also 0 through the first three days of a game without hires.
    if (TimeControl::GetTotalMin() - m->lastAddCrewTime < 4320) return 0.0f;
    // The first term reads the clock time of the last hire itself (0 after a load), not the
    // time since it.
    const float need =
        static_cast<float>(m->lastAddCrewTime) / 60.0f * 0.006f + 0.3f +
        static_cast<float>(QuestManager::GetCompletedQuestCount() - count + 4) * 0.15f;
    // Example: last hire at minute 1200, 3 quests completed, 6 members: 0.12 + 0.3 + (3 - 6 + 4) *
    // 0.15 = 0.57. Many quests with few members would pass 1, and a large crew with few quests
    // would drop below 0, hence the clamp.
    return std::clamp(need, 0.0f, 1.0f);
}

bool KVCrewManager::HasSpy() {
    return GetSpy() != nullptr;
}

// Returns the first spy in list order; further ones stay hidden behind it.
CrewPtr KVCrewManager::GetSpy() {
    for (const CrewPtr& crew : GetCrewList())
        if (crew->spy) return crew;
    return nullptr;
}

// ---- Active perks ------------------------------------------------------------------------

void KVCrewManager::UpdateActivePerkList() {
    // Built aside and moved in at the end, replacing the old list whole, so perks of former
    // officers cannot linger.
    std::vector<KVCrewPerk> active;
    // Each officer counts only its perks of its own department.
    for (const _CrewAssignment department :
         {_CrewAssignment::Navigation, _CrewAssignment::Combat, _CrewAssignment::Engineering,
          _CrewAssignment::Logistic}) {
        const CrewPtr officer = OfficerField(department)->lock();
        if (!officer) continue;
        for (const KVCrewPerk& perk : officer->perkList)
            if (perk.requirement == department) active.push_back(perk);
    }
    activePerkList = std::move(active);
}

bool KVCrewManager::IsPerkActive(_CPerkType type) {
    // Rebuilding here means that a change to an officer's perkList needs no notice to the manager.
    UpdateActivePerkList();
    // A yes or no answer: two officers holding the same perk do not double its effect.
    return std::any_of(activePerkList.begin(), activePerkList.end(),
                       [type](const KVCrewPerk& perk) { return perk.type == type; });
}

// ---- Department bonuses ------------------------------------------------------------------

namespace {
float Total(_CrewAssignment type) {
    return KVCrewManager::GetTotalCrewStats(type);
}
constexpr float kFull = KVCrewManager::totalCrewPoints;
}  // namespace

// A total of 250 gives 1.35 and 500 gives 1.7. The total is not capped at kFull, so 600 gives
// 1.84; the same holds for the other base bonuses.
float KVCrewManager::GetBaseShipSpeedMultiplier() {
    return 1.0f + 0.7f * Total(_CrewAssignment::Navigation) / kFull;
}
float KVCrewManager::GetShipSpeedMultiplier() {
    return GetBaseShipSpeedMultiplier();
}
// The RadarOperator perk is not included; it has its own query.
float KVCrewManager::GetBaseShipRadarMultiplier() {
    return 1.0f + Total(_CrewAssignment::Navigation) / kFull;
}
// Lower is better here: a total of 500 gives 0.7.
float KVCrewManager::GetBaseUpkeepMultiplier() {
    return 1.0f - 0.3f * Total(_CrewAssignment::Logistic) / kFull;
}
// The perk takes off a flat 0.15 rather than a share, so 0.7 becomes 0.55.
float KVCrewManager::GetUpkeepMultiplier() {
    return GetBaseUpkeepMultiplier() - GetPowerSavingMultiplier();
}
float KVCrewManager::GetBaseCreditGainMultiplier() {
    return 0.25f * Total(_CrewAssignment::Logistic) / kFull;
}
float KVCrewManager::GetCreditGainMultiplier() {
    return GetBaseCreditGainMultiplier();
}
float KVCrewManager::GetBaseRepairMultiplier() {
    return 1.0f + 0.4f * Total(_CrewAssignment::Engineering) / kFull;
}
// The perk adds to the multiplier: a total of 500 with SpeedyRepair gives 1.4 + 0.2 = 1.6.
float KVCrewManager::GetRepairMultiplier() {
    return GetBaseRepairMultiplier() + GetSpeedyRepairMultiplier();
}
float KVCrewManager::GetBaseBuildSpeedMultiplier() {
    return 1.0f + 0.25f * Total(_CrewAssignment::Engineering) / kFull;
}
float KVCrewManager::GetBuildSpeedMultiplier(int /*type*/) {
    return GetBaseBuildSpeedMultiplier();
}
// A combat total of 200 gives 35 * 200 / 500 = 14. Defence uses the same total and scale, so the
// two differ only through the Offensive and Defensive perks.
int KVCrewManager::GetBaseAttackMod() {
    return KVMath::RoundHalfEven(35.0f * Total(_CrewAssignment::Combat) / kFull);
}
int KVCrewManager::GetAttackMod() {
    return GetBaseAttackMod() + GetOffensiveAttackBonus();
}
int KVCrewManager::GetBaseDefendMod() {
    return KVMath::RoundHalfEven(35.0f * Total(_CrewAssignment::Combat) / kFull);
}
int KVCrewManager::GetDefendMod() {
    return GetBaseDefendMod() + GetDefensiveDefendBonus();
}

// ---- Perk queries ------------------------------------------------------------------------

namespace {
using P = _CPerkType;
bool On(P type) {
    return KVCrewManager::IsPerkActive(type);
}
}  // namespace

// clang-format off
float KVCrewManager::GetTacticianBonus() { return On(P::Tactician) ? 0.04f : 0.0f; }
// Already contained in GetDefendMod; adding both would count the 15 twice. The same goes for the
// Offensive bonus and GetAttackMod.
int KVCrewManager::GetDefensiveDefendBonus() { return On(P::Defensive) ? 15 : 0; }
// Reported as a positive amount, although it stands for a penalty.
float KVCrewManager::GetDefensiveCritPenalty() { return On(P::Defensive) ? 0.05f : 0.0f; }
int KVCrewManager::GetOffensiveAttackBonus() { return On(P::Offensive) ? 15 : 0; }
float KVCrewManager::GetOffensiveCritPenalty() { return On(P::Offensive) ? 0.05f : 0.0f; }
int KVCrewManager::GetCounterAttackBonus() { return On(P::CounterAttack) ? 20 : 0; }
int KVCrewManager::GetRetaliationBonus() { return On(P::Retaliation) ? 12 : 0; }
int KVCrewManager::GetMechHunterAttackBonus() { return On(P::MechHunter) ? 10 : 0; }
float KVCrewManager::GetMechHunterCritBonus() { return On(P::MechHunter) ? 0.2f : 0.0f; }
int KVCrewManager::GetDroneHunterAttackBonus() { return On(P::DroneHunter) ? 20 : 0; }
int KVCrewManager::GetShieldBreakerAttackBonus() { return On(P::ShieldBreaker) ? 10 : 0; }
float KVCrewManager::GetShieldBreakerCritBonus() { return On(P::ShieldBreaker) ? 0.2f : 0.0f; }
// Neutral at 0 despite the name, so it is a share to add. Multiplying by it directly would give 0
// whenever the perk is inactive.
float KVCrewManager::GetGreedyMultiplier() { return On(P::Greedy) ? 0.15f : 0.0f; }
float KVCrewManager::GetBargainHunterMultiplier() { return On(P::BargainHunter) ? 0.25f : 0.0f; }
// A true factor, neutral at 1, unlike the queries whose inactive answer is 0.
float KVCrewManager::GetTrainerMultiplier() { return On(P::Trainer) ? 0.8f : 1.0f; }
bool KVCrewManager::HasResourceful() { return On(P::Resourceful); }
float KVCrewManager::GetScientificMultiplier() { return On(P::Scientific) ? 0.75f : 1.0f; }
bool KVCrewManager::HasHoarder() { return On(P::Hoarder); }
bool KVCrewManager::HasRestorative() { return On(P::Restorative); }
int KVCrewManager::GetPerseveranceModifier() { return On(P::Perseverance) ? 2 : 0; }
int KVCrewManager::GetShieldBoosterBonus() { return On(P::ShieldBooster) ? 1 : 0; }
float KVCrewManager::GetMechBuilderMultiplier() { return On(P::MechBuilder) ? 0.85f : 1.0f; }
float KVCrewManager::GetMechModderMultiplier() { return On(P::MechModder) ? 0.75f : 1.0f; }
float KVCrewManager::GetPatchWorkMultiplier() { return On(P::PatchWork) ? 0.5f : 0.0f; }
int KVCrewManager::GetWeaponAugSHBonus() { return On(P::WeaponAugSH) ? 1 : 0; }
int KVCrewManager::GetWeaponAugHPBonus() { return On(P::WeaponAugHP) ? 1 : 0; }
float KVCrewManager::GetSpeedyRepairMultiplier() { return On(P::SpeedyRepair) ? 0.2f : 0.0f; }
float KVCrewManager::GetSalvageWithItemChance() { return On(P::ExpertSalvager) ? 0.5f : 0.0f; }
bool KVCrewManager::HasEvasiveManeuver() { return On(P::EvasiveManeuver); }
int KVCrewManager::GetPreRevealPOICount() { return On(P::TreasureHunter) ? 1 : 0; }
int KVCrewManager::GetTaciticalSupportModifier() { return On(P::TacticalSupport) ? 15 : 0; }
bool KVCrewManager::HasCombatAnalysis() { return On(P::BattleAnalysis); }
float KVCrewManager::GetRadarOperatorMultiplier() { return On(P::RadarOperator) ? 0.5f : 0.0f; }
// Negative when active, so it is meant to be added, not subtracted.
int KVCrewManager::GetRetreatCDModifier() { return On(P::RapidRetrival) ? -2 : 0; }
float KVCrewManager::GetPowerSavingMultiplier() { return On(P::PowerSaving) ? 0.15f : 0.0f; }
int KVCrewManager::GetTacticalAwarenessBonus() { return On(P::TacticalAwareness) ? 15 : 0; }
bool KVCrewManager::HasCloseCombatant() { return On(P::CloseCombatant); }
int KVCrewManager::GetCloseCombatantBonus() { return On(P::CloseCombatant) ? 15 : 0; }
bool KVCrewManager::HasScrounger() { return On(P::Scrounger); }
bool KVCrewManager::HasLooter() { return On(P::Looter); }
float KVCrewManager::GetPenetrativeStrikeBonus() { return On(P::PenetrativeStrike) ? 0.5f : 0.0f; }
int KVCrewManager::GetFailSafeBonus() { return On(P::FailSafe) ? 10 : 0; }
bool KVCrewManager::HasVictoryRush() { return On(P::VictoryRush); }
int KVCrewManager::GetSafetyFirstBonus() { return On(P::SafetyFirst) ? 15 : 0; }
// clang-format on

// ---- Training ----------------------------------------------------------------------------

bool KVCrewManager::CanTrainCrew(int idx) {
    const KVCrewManager* m = I();
    if (!m) return false;
    const CrewPtr crew = At(m->crewList, idx);
    if (!crew || m->crewInTraining >= 0) return false;
    // A course that ends at a perk level hands out new offers; while another member's (or this
    // member's) offers wait for a choice, those would be lost.
    return !(m->crewTrained >= 0 && IsPerkLevel(crew->trainingLevel + 1));
}

bool KVCrewManager::TrainCrew(int idx) {
    if (!CanTrainCrew(idx)) {
        engine::Log::Warning("TrainCrew - course refused for crew " + std::to_string(idx));
        return false;
    }
    KVCrewManager* m = I();
    const CrewPtr crew = At(m->crewList, idx);
    // Frees the department post, passing on the officer role if needed. None has no list, so the
    // position 99 has no effect.
    AssignCrew(crew, _CrewAssignment::None, 99);
    m->crewInTraining = idx;
    // Has to follow AssignCrew, which leaves the assignment at None.
    crew->assignment = _CrewAssignment::Training;
    trainingDuration = trainingDurationFull;
    return true;
}

void KVCrewManager::CancelTraining() {
    KVCrewManager* m = I();
    const CrewPtr crew = GetCrewInTraining();
    if (!crew) return;
    // A null manager also gives a null trainee, so m is valid from here on.
    int refund = crew->GetTrainingCost();
    const float ratio = GetTrainingDurationRatio();
    // The ratio is the share still to run. With 48 ticks, 44 left (0.917) returns the full cost,
    // while 43 left (0.896) returns that share of it.
    if (ratio < 0.9f) refund = KVMath::RoundMul(refund, ratio);
    RscControl::GainCredits(refund);
    // The leftover trainingDuration does no harm: ticks are ignored without a trainee, and
    // TrainCrew sets it afresh.
    m->crewInTraining = -1;
    crew->assignment = _CrewAssignment::None;
}

void KVCrewManager::NewMinuteQ() {
    if (I()) I()->IterateCrewTraining();
}

void KVCrewManager::IterateCrewTraining() {
    KVCrewManager* m = I();
    // The duration check also protects the countdown: a tick at 0 would go to -1 and slip past the
    // test for 0 below.
    if (!m || m->crewInTraining < 0 || trainingDuration < 1) return;
    const CrewPtr crew = At(m->crewList, m->crewInTraining);
    if (!crew) {
        engine::Log::Warning("IterateCrewTraining - no crew at training position " +
                             std::to_string(m->crewInTraining));
        m->crewInTraining = -1;
        return;
    }
    trainingDuration -= 1;
    if (trainingDuration != 0) return;

    crew->assignment = _CrewAssignment::None;
    if (trainingType < 0 || trainingType > 3) {
        engine::Log::Warning("IterateCrewTraining - unknown training type " +
                             std::to_string(trainingType));
        trainingType = 0;
    }
    const int k = MainControl::GetOption(std::vector<float>{0.75f, 1.5f, 1.0f, 0.5f});
    // trainingType is read at the end of the course, not stored at its start, so it must keep its
    // value while a course runs.
    TrainedSkill(*crew, trainingType) += k + 3;

    const int trainee = m->crewInTraining;
    // The course is over before anything is saved, so that a save taken now holds no trainee.
    m->crewInTraining = -1;
    if (IsPerkLevel(crew->trainingLevel + 1)) {
        // The level rises when the player takes one of the two offers.
        m->crewTrained = trainee;
        crew->CachedRandomPerk(trainingType);
        MainControl::DisplayMessage(crew->name + "'s training completed. New perk gained!",
                                    txtColor);
        if (MainControl::IronMan()) KVSave::Save();
    } else {
        // At level 10 the next level, 11, is no perk level, so further courses come here: the
        // skill still grows and the level stays at 10.
        crew->trainingLevel = std::min(crew->trainingLevel + 1, 10);
        MainControl::DisplayMessage(crew->name + "'s training completed. Skill increased!",
                                    txtColor);
    }
    AudioManager::PlayNotification();
    TimeControl::PauseGame();
}

CrewPtr KVCrewManager::GetCrewInTraining() {
    return I() ? At(I()->crewList, I()->crewInTraining) : nullptr;
}
int KVCrewManager::GetCrewInTrainingIdx() {
    return I() ? I()->crewInTraining : -1;
}
// Sets the index alone; the member's assignment and the remaining duration are left to the caller.
void KVCrewManager::SetCrewInTrainingIdx(int idx) {
    if (I()) I()->crewInTraining = idx;
}

int KVCrewManager::GetTrainingDurationHour() {
    // Twelve ticks of five minutes make an hour, rounded up: 48 ticks show 4, 13 show 2, and 1
    // still shows 1, so 0 appears only when no time is left.
    return static_cast<int>(std::ceil(static_cast<float>(trainingDuration) / 12.0f));
}

// The share still to run, from 1 at the start down to 0; 36 of 48 ticks left gives 0.75.
// trainingDurationFull must not be 0.
float KVCrewManager::GetTrainingDurationRatio() {
    return static_cast<float>(trainingDuration) / static_cast<float>(trainingDurationFull);
}

CrewPtr KVCrewManager::GetCrewTrained() {
    return I() ? At(I()->crewList, I()->crewTrained) : nullptr;
}
int KVCrewManager::GetCrewTrainedIdx() {
    return I() ? I()->crewTrained : -1;
}
void KVCrewManager::SetCrewTrained(int value) {
    if (I()) I()->crewTrained = value;
}
// Frees the slot, after which CanTrainCrew again allows courses that end at a perk level. It does
// not touch the member's level or perks.
void KVCrewManager::ClearCrewTrained() {
    SetCrewTrained(-1);
}

}  // namespace Korvane
