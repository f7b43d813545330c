/*
 * Turns a perk type number into a filled perk and draws random type numbers by department. The
 * constructor stores the number and runs Setup, which copies name, department and text from a
 * constant table whose row index is the type number. A second constant table groups the same
 * numbers by department, and the draws return one of them, ready for the constructor. The two
 * tables must agree: a new perk needs a row and an entry in its department's pool, or the draws
 * cannot return it. The percentages in the texts are only shown, not applied, by this code.
 */
#include "core/KVCrewPerk.h"

#include "core/PerkIconDB.h"
#include "platform/Log.h"
#include "platform/Random.h"

#include <array>

namespace Korvane {

namespace {

// One catalogue row. The strings are literals, so the plain pointers stay valid for the whole run.
// A surplus row does not compile, but a missing one leaves a zeroed row at the end of the array,
// whose null name must not be assigned to a std::string.
struct PerkRow {
    const char* name;
    _CrewAssignment department;
    const char* desp;
};

using A = _CrewAssignment;

// The perk catalogue in type order: display name, department and tooltip text.
constexpr std::array<PerkRow, kCPerkTypeCount> kPerks = {{
    {"Tactician", A::Combat,
     "Units gain +4% critical chance for every hostile on the battle field"},
    {"Defensive", A::Combat, "Units gain 15 bonus defend but lost 5% critical chance"},
    {"Offensive", A::Combat, "Units gain 15 bonus attack but lost 5% critical chance"},
    {"Counter-Attack", A::Combat, "Unit gains 20 attack for one round after taking hull damage"},
    {"Retaliation", A::Combat,
     "All units gain 12 attack for the rest of the battle when a friendly unit is "
     "destroyed\n<I>Can only activate once per battle</I>"},
    {"Mech Hunter", A::Combat, "Units will gain 10 attack and 20% crit chance when attacking mech"},
    {"Drone Hunter", A::Combat, "Units will gain 20 attack when attacking drone"},
    {"Shield Breaker", A::Combat,
     "Units will gain 10 attack and 20% crit chance when attacking unit with shield"},
    {"Greedy", A::Logistic, "Gain 15% bonus payout when completing a contract or job"},
    {"Merchant", A::Logistic, "25% Better price when buy/selling item at shop"},
    {"Trainer", A::Logistic, "Crew training cost 20% less"},
    {"Resourceful", A::Logistic, "Station will always have some parts and supplies available"},
    {"Scientific", A::Logistic, "Research cost is reduced by 20%"},
    {"Hoarder", A::Logistic, "Gain additional parts and credits after winning a battle"},
    {"Restorative", A::Logistic,
     "Destroyed mech cost 50% less to salvage and is restored with better status"},
    {"Perseverance", A::Logistic,
     " Lose only 2 <I>(instead of 4)</I> supplies when a battle is lost"},
    {"Shield Booster", A::Engineering, "All deployed mech gain one extra shield"},
    {"Mech Builder", A::Engineering, "All mechs in workshop are 20% cheaper to build"},
    {"Mech Modder", A::Engineering,
     "All mech modules and weapons in workshop are 25% cheaper to build"},
    {"Patch Work", A::Engineering,
     "Damaged mechs gain 50% of lost hull for the duration of battle when deployed"},
    {"Weapon Aug. Shield", A::Engineering, "All mechs gain 1 extra damage against shield"},
    {"Weapon Aug. Hull", A::Engineering, "All mechs gain 1 extra damage against hull"},
    {"Speedy Repair", A::Engineering, "Increase mech repair speed by 20%"},
    {"Expert Salvager", A::Engineering,
     "50% chance to salvage destroyed mech with all equipped items intact"},
    {"Evasive Maneuver", A::Navigation, "Higher chance to avoid a fight when attacked"},
    {"Treasure Hunter", A::Navigation,
     "Automatically reveal one point of interest on the starmap when entering a new area"},
    {"Tactical Support", A::Navigation,
     "Consume 1 supplies and grant all units 15 attack in next battle <I>(only applies when "
     "there is 15 or more supplies in stock)</I>"},
    {"Battle Analysis", A::Navigation,
     "Overwatch attack has 50% of normal critical chance <I>(instead of 0%)</I>"},
    {"Radar Operator", A::Navigation, "Increase radar range by 50%"},
    {"Rapid Retrival", A::Navigation,
     "Retreat becomes available after 3 turns into battle <I>(instead of 5)</I>"},
    {"Power Saving", A::Navigation, "Reduce supplies upkeep by 15%"},
    {"Tactical Awareness", A::Navigation,
     "Unit positioned next to an obstacle will gain a 15 defense bonus"},
    {"Close Combatant", A::Navigation,
     "Unit will gain 15 attack bonus when attacking an hostile in adjacent tile"},
    {"Scrounger", A::Logistic,
     "Random loot boxes will be spawned on the battle field at the start of a battle"},
    {"Loot-crazed", A::Logistic,
     "Automatically pick up all loot-boxes on the battle-field when a battle is won"},
    {"Penetrative Strike", A::Engineering,
     "Each successful attack on a shielded unit will have a chance to inflict hull damage"},
    {"Fail Safe", A::Engineering, "Unit gains 10 defend whenever the shield is down"},
    {"Victory Rush", A::Combat, "Guarantee to hit in the next attack after scoring a kill"},
    {"Safety First", A::Combat,
     "All units gain 15 defend bonus for the next round after scoring a kill"},
}};

// Department pools by department index, in the order a draw indexes them.
const std::array<std::vector<int>, 4> kPools = {{
    {24, 25, 26, 27, 28, 29, 30, 31, 32},
    {8, 9, 10, 11, 12, 13, 14, 15, 33, 34},
    {16, 17, 18, 19, 20, 21, 22, 23, 35, 36},
    {0, 1, 2, 3, 4, 5, 6, 7, 37, 38},
}};

// The index is not checked here, since the four callers pass constants from 0 to 3. The pool size
// is the upper end of the draw, which relies on Range excluding it: for the nine navigation types
// the index must lie in 0 to 8.
int PickFromPool(int departmentIdx) {
    const std::vector<int>& pool = kPools[static_cast<std::size_t>(departmentIdx)];
    return pool[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<std::int32_t>(pool.size())))];
}

}  // namespace

// type is set first because Setup reads it. The parameter hides the field of the same name, which
// Setup then fills from type.
KVCrewPerk::KVCrewPerk(int ID) : type(static_cast<_CPerkType>(ID)) {
    Setup();
}

void KVCrewPerk::Setup() {
    const int t = static_cast<int>(type);
    ID = t;
    const char* memberName = CPerkTypeName(t);
    // A valid type has this name replaced by its row's name below, so it lasts only for numbers
    // outside the catalogue.
    name = memberName ? memberName : std::to_string(t);
    icon = PerkIconDB::GetIcon(type);
    // Must precede the table access. Out of range, requirement and desp keep their values, which
    // in a new perk are None and the default text.
    if (t < 0 || t >= kCPerkTypeCount) {
        engine::Log::Warning("Error initiating crew perk");
        return;
    }
    // Row and type match by position: type 10 yields Trainer in Logistic, and the logistic pool is
    // the one that holds 10.
    const PerkRow& row = kPerks[static_cast<std::size_t>(t)];
    name = row.name;
    requirement = row.department;
    desp = row.desp;
}

std::string KVCrewPerk::GetTooltipDesp() const {
    return "<B><I>" + name + "</I></B> - " + desp;
}

int KVCrewPerk::GetRandNavigationIdx() {
    return PickFromPool(0);
}
int KVCrewPerk::GetRandLogisticIdx() {
    return PickFromPool(1);
}
int KVCrewPerk::GetRandEngineeringIdx() {
    return PickFromPool(2);
}
int KVCrewPerk::GetRandCombatIdx() {
    return PickFromPool(3);
}

const std::vector<int>& KVCrewPerk::GetPool(int departmentIdx) {
    // Static because the function returns a reference: a local empty list would be gone once the
    // call returns.
    static const std::vector<int> none;
    if (departmentIdx < 0 || departmentIdx > 3) return none;
    return kPools[static_cast<std::size_t>(departmentIdx)];
}

}  // namespace Korvane
