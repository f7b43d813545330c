/*
 * Turns a module type number into a complete module: its texts, prices, power cost, slot and the
 * function that changes a mech. One static table holds a row per type. Setup finds the row by
 * position, copies its plain values and wraps the effect list and the follow-up schematic in
 * callables; SetupCost then prices the module from the tier just stored. A type outside the table
 * becomes a placeholder that leaves a mech unchanged. The two text builders at the end only read
 * what Setup stored.
 */
#include "core/KVUnitModule.h"

#include "core/KVUnit.h"
#include "core/UnitItemDB.h"
#include "presentation/UIText.h"

#include "platform/Log.h"

#include <array>
#include <vector>

namespace Korvane {

namespace {

// One change to a mech field: add the amount, or assign it.
struct StatChange {
    // A pointer to a member names a field without naming a mech. The two are joined only when
    // ModifyUnit runs, so one row serves every mech.
    std::int32_t KVUnit::*field;
    // When true, the amount replaces the old value and applying it twice changes nothing more; an
    // added amount counts again with each application.
    bool assign;
    std::int32_t amount;
};

// Penalties are negative amounts: Add(&KVUnit::defend, -4) turns a defend of 10 into 6.
StatChange Add(std::int32_t KVUnit::*field, std::int32_t amount) {
    return {field, false, amount};
}
// For fields that hold a level or a strength and not a sum. The earlier value is lost, so
// subtracting the amount does not bring it back.
StatChange Set(std::int32_t KVUnit::*field, std::int32_t amount) {
    return {field, true, amount};
}

// Moves both ends of both ranges together, so their width stays: with 2, a shield range of 1-3
// becomes 3-5. Raising a minimum alone could lift it above its maximum.
std::vector<StatChange> AllDamage(std::int32_t amount) {
    return {Add(&KVUnit::damageSHMin, amount), Add(&KVUnit::damageSHMax, amount),
            Add(&KVUnit::damageMin, amount), Add(&KVUnit::damageMax, amount)};
}

// The table fills these fields by position, and six integers stand side by side. Swapping two of
// them still compiles, so a change of field order must be carried through every row.
struct ModuleRow {
    const char* name;
    // Different module lines that share a number exclude one another: the Ionized, Armor
    // Penetration, EMP and High Velocity rounds all use 14, so a mech carries only one of them.
    std::int32_t slotType;
    std::int32_t power;
    std::int32_t tier;
    std::int32_t minStage;
    std::int32_t offset;    // added to the tier's base cost
    std::int32_t followUp;  // schematic granted by finishing research; -1 for none
    const char* desp;
    // Applied in list order. The description is separate text, so a changed amount here needs the
    // same change in desp.
    std::vector<StatChange> effect;
};

// The catalogue by type number.
const std::array<ModuleRow, KVUnitModule::typeCount>& Catalogue() {
    using U = KVUnit;
    // Built on the first call and kept until the program exits, which lets the callables made in
    // Setup hold a row's address. The position is the type number, so inserting a row renumbers
    // all later ones and the follow-up values that point at them. A list shorter than typeCount
    // would still compile, but its empty rows would have a null name, which Setup must not assign
    // to a string.
    static const std::array<ModuleRow, KVUnitModule::typeCount> rows = {{
        {"Offence Module I", 3, 3, 1, 0, 4, 1, "Increase mech's attack by 8", {Add(&U::attack, 8)}},
        {"Offence Module II",
         3,
         5,
         2,
         2,
         5,
         2,
         "Increase mech's attack by 15",
         {Add(&U::attack, 15)}},
        {"Offence Module III",
         3,
         6,
         3,
         4,
         6,
         -1,
         "Increase mech's attack by 20",
         {Add(&U::attack, 20)}},
        {"Defence Module I", 4, 3, 1, 0, 4, 4, "Increase mech's defend by 8", {Add(&U::defend, 8)}},
        {"Defence Module II",
         4,
         5,
         2,
         2,
         5,
         5,
         "Increase mech's defend by 15",
         {Add(&U::defend, 15)}},
        {"Defence Module III",
         4,
         6,
         3,
         4,
         6,
         -1,
         "Increase mech's defend by 20",
         {Add(&U::defend, 20)}},
        {"Hull Reinforcement I",
         0,
         3,
         1,
         0,
         0,
         7,
         "Increase mech's hull by 3\nReduce defend by 4",
         {Add(&U::hull, 3), Add(&U::defend, -4)}},
        {"Hull Reinforcement II",
         0,
         4,
         2,
         2,
         0,
         8,
         "Increase mech's hull by 6\nReduce defend by 5",
         {Add(&U::hull, 6), Add(&U::defend, -5)}},
        {"Hull Reinforcement III",
         0,
         6,
         3,
         4,
         -2,
         -1,
         "Increase mech's hull by 8\nReduce defend by 5",
         {Add(&U::hull, 8), Add(&U::defend, -5)}},
        {"Damage Booster I", 7, 6, 1, 1, 8, 10, "Increase mech's damage by 1", AllDamage(1)},
        {"Damage Booster II", 7, 8, 2, 3, 9, 11, "Increase mech's damage by 2", AllDamage(2)},
        {"Damage Booster III", 7, 10, 3, 5, 10, -1, "Increase mech's damage by 3", AllDamage(3)},
        {"Energy Shield I",
         1,
         5,
         1,
         1,
         6,
         13,
         "Increase mech's shield by 2\nReduce attack by 4",
         {Add(&U::shield, 2), Add(&U::attack, -4)}},
        {"Energy Shield II",
         1,
         7,
         2,
         3,
         8,
         14,
         "Increase mech's shield by 3\nReduce attack by 5",
         {Add(&U::shield, 3), Add(&U::attack, -5)}},
        {"Energy Shield III",
         1,
         10,
         3,
         5,
         10,
         -1,
         "Increase mech's shield by 4\nReduce attack by 6",
         {Add(&U::shield, 4), Add(&U::attack, -6)}},
        {"Targeting Module I",
         6,
         4,
         1,
         1,
         -3,
         16,
         "Increase mech's critical chance by 10%",
         {Add(&U::critical, 10)}},
        {"Targeting Module II",
         6,
         6,
         2,
         3,
         -4,
         17,
         "Increase mech's critical chance by 20%",
         {Add(&U::critical, 20)}},
        {"Targeting Module III",
         6,
         7,
         3,
         5,
         -5,
         -1,
         "Increase mech's critical chance by 30%",
         {Add(&U::critical, 30)}},
        {"Aim Correction I",
         8,
         4,
         2,
         0,
         -4,
         19,
         "Each missed attack increases attack by 8. Resets when an attack hits",
         {Add(&U::aimCorrection, 8)}},
        {"Aim Correction II",
         8,
         6,
         3,
         3,
         -4,
         -1,
         "Each missed attack increases attack by 15. Resets when an attack hits",
         {Add(&U::aimCorrection, 15)}},
        {"Ammo Rack I",
         9,
         2,
         1,
         0,
         -8,
         21,
         "Increase mech's weapon ammo count by 1",
         {Add(&U::ammo, 1)}},
        {"Ammo Rack II",
         9,
         3,
         2,
         3,
         -8,
         -1,
         "Increase mech's weapon ammo count by 2",
         {Add(&U::ammo, 2)}},
        {"Reactive-Defence I",
         10,
         4,
         1,
         0,
         4,
         23,
         "Gain 10 defence bonus for 2 turns when hit by an attack, effect cannot happen more "
         "than once every 3 turns",
         {Set(&U::reactiveDefense, 10)}},
        {"Reactive-Defence II",
         10,
         5,
         2,
         2,
         6,
         24,
         "Gain 18 defence bonus for 2 turns when hit by an attack, effect cannot happen more "
         "than once every 3 turns",
         {Set(&U::reactiveDefense, 18)}},
        {"Reactive-Defence III",
         10,
         6,
         3,
         4,
         7,
         -1,
         "Gain 25 defence bonus for 2 turns when hit by an attack, effect cannot happen more "
         "than once every 3 turns",
         {Set(&U::reactiveDefense, 25)}},
        {"Emergency Repair I",
         11,
         4,
         1,
         1,
         2,
         26,
         "Restore hull to 3 and shield to 1 when the mech is struck by a killing blow, can only "
         "happen once per battle",
         {Set(&U::emergencyRepair, 1)}},
        // The second tier hands out no follow-up: the third comes only from shops and rewards.
        {"Emergency Repair II",
         11,
         6,
         2,
         3,
         2,
         -1,
         "Restore hull to 6 and shield to 1 when the mech is struck by a killing blow, can only "
         "happen once per battle",
         {Set(&U::emergencyRepair, 2)}},
        {"Emergency Repair III",
         11,
         8,
         3,
         5,
         2,
         -1,
         "Restore hull to 9 and shield to 1 when the mech is struck by a killing blow, can only "
         "happen once per battle",
         {Set(&U::emergencyRepair, 3)}},
        {"Power Surge I",
         12,
         5,
         2,
         1,
         6,
         29,
         "50% chance to gain a free action when an attack destroy the target",
         {Set(&U::powerSurge, 1)}},
        {"Power Surge II",
         12,
         7,
         3,
         3,
         8,
         -1,
         "100% chance to gain a free action when an attack destroy the target",
         {Set(&U::powerSurge, 2)}},
        {"Speed Boost I",
         13,
         5,
         2,
         0,
         -5,
         31,
         "Increase movement range by 1 but reduced hull by 1",
         {Add(&U::mRange, 1), Add(&U::hull, -1)}},
        {"Speed Boost II",
         13,
         7,
         3,
         3,
         -5,
         -1,
         "Increase movement range by 2 but reduced hull by 1",
         {Add(&U::mRange, 2), Add(&U::hull, -1)}},
        {"Ionized Round I",
         14,
         3,
         1,
         1,
         2,
         33,
         "Increase damage against shield by 1",
         {Add(&U::damageSHMin, 1), Add(&U::damageSHMax, 1)}},
        {"Ionized Round II",
         14,
         5,
         2,
         3,
         3,
         -1,
         "Increase damage against shield by 2",
         {Add(&U::damageSHMin, 2), Add(&U::damageSHMax, 2)}},
        {"Armor Penetration Round I",
         14,
         3,
         1,
         1,
         1,
         35,
         "Increase damage against hull by 1",
         {Add(&U::damageMin, 1), Add(&U::damageMax, 1)}},
        {"Armor Penetration Round II",
         14,
         5,
         2,
         3,
         2,
         -1,
         "Increase damage against hull by 2",
         {Add(&U::damageMin, 2), Add(&U::damageMax, 2)}},
        {"EMP Round I",
         14,
         3,
         1,
         1,
         7,
         37,
         "Each attack has a 20% chance to stun target for one turn, reduce weapon's ammo clip "
         "size by 1",
         {Set(&U::empRound, 1), Add(&U::ammo, -1)}},
        {"EMP Round II",
         14,
         5,
         2,
         3,
         11,
         -1,
         "Each attack has a 35% chance to stun target for one turn, reduce weapon's ammo clip "
         "size by 1",
         {Set(&U::empRound, 2), Add(&U::ammo, -1)}},
        // The text says two, the round takes one.
        {"High Velocity Round",
         14,
         3,
         2,
         2,
         0,
         -1,
         "Increase attack range by 1, reduce weapon's ammo clip size by 2",
         {Add(&U::aRange, 1), Add(&U::ammo, -1)}},
        {"Damage Control I",
         15,
         5,
         2,
         2,
         7,
         40,
         "Limit the hull damage taken in a single turn to 50%",
         {Set(&U::damageControl, 1)}},
        {"Damage Control II",
         15,
         7,
         3,
         4,
         7,
         -1,
         "Limit the hull damage taken in a single turn to 30%",
         {Set(&U::damageControl, 2)}},
        {"Compensator I",
         16,
         5,
         2,
         1,
         0,
         42,
         "Guarantee 1 damage even when an attack misses",
         {Set(&U::compensator, 1)}},
        {"Compensator II",
         16,
         7,
         3,
         3,
         0,
         -1,
         "Guarantee 2 damage even when an attack misses",
         {Set(&U::compensator, 2)}},
        {"Auto Trigger I",
         17,
         5,
         2,
         2,
         0,
         44,
         "25% chance to gain a free action after an attack",
         {Set(&U::autoTrigger, 1)}},
        {"Auto Trigger II",
         17,
         7,
         3,
         4,
         0,
         -1,
         "50% chance to gain a free action after an attack",
         {Set(&U::autoTrigger, 2)}},
        {"Auto Loader I",
         18,
         4,
         1,
         0,
         0,
         46,
         "The first reload in a battle is free",
         {Set(&U::autoLoader, 1)}},
        {"Auto Loader II",
         18,
         6,
         2,
         2,
         0,
         47,
         "The first 3 reload in a battle is free",
         {Set(&U::autoLoader, 2)}},
        {"Auto Loader III",
         18,
         8,
         3,
         4,
         0,
         -1,
         "Reloading weapon is always free",
         {Set(&U::autoLoader, 3)}},
    }};
    // Returned by reference because FindRow passes on addresses inside the table; a copy would be
    // gone after the call.
    return rows;
}

const ModuleRow* FindRow(std::int32_t type) {
    // Both bounds are tested before the cast: -1 would turn into a huge unsigned index, and
    // operator[] is not required to check it. The last type accepted is 47.
    if (type < 0 || type >= KVUnitModule::typeCount) return nullptr;
    return &Catalogue()[static_cast<std::size_t>(type)];
}

const std::string kSetupError = "Error initiating KVUnitModule  ";

}  // namespace

// The answer -1 is installed before Setup, which replaces it only for rows with a follow-up.
// Without it, ResearchComplete would call an empty std::function for the other rows and throw
// std::bad_function_call.
KVUnitModule::KVUnitModule(std::int32_t moduleID)
    : type(static_cast<_UnitModuleType>(moduleID)), reseachComplete([] { return -1; }) {
    Setup();
}

void KVUnitModule::Setup() {
    ID = type;
    cost = 50;
    buildCost = 20;
    researchCost = 45;
    // A type without a row keeps this name, the description and the power cost below, while
    // slotType, tier and minStage stay as they were before the call.
    name = "module";
    desp = "module's description";
    powerCost = 5;
    icon = UnitItemDB::GetIcon(type);

    if (const ModuleRow* row = FindRow(type)) {
        name = row->name;
        slotType = row->slotType;
        desp = row->desp;
        powerCost = row->power;
        tier = row->tier;
        minStage = row->minStage;
        // Captures the row's address and not this, so a copied module holds a callable that does
        // not depend on the object it was copied from.
        ModifyUnit = [row](KVUnit& unit) -> KVUnit& {
            for (const StatChange& change : row->effect) {
                std::int32_t& field = unit.*(change.field);
                field = change.assign ? change.amount : field + change.amount;
            }
            return unit;
        };
        // Rows with -1 skip this and keep the callable from the constructor.
        if (row->followUp >= 0) {
            const std::int32_t followUp = row->followUp;
            reseachComplete = [followUp] { return followUp; };
        }
    } else {
        engine::Log::Warning(kSetupError + std::to_string(type));
        // Hands the mech back untouched, so callers can invoke ModifyUnit without first testing
        // for an empty function.
        ModifyUnit = [](KVUnit& unit) -> KVUnit& { return unit; };
    }
    // Has to follow the row copy, because the price depends on tier; called earlier, it would use
    // the previous one.
    SetupCost();
}

void KVUnitModule::SetupCost() {
    std::int32_t offset = 0;
    // Looks the row up again instead of taking it from Setup, since repricing is also done on its
    // own.
    if (const ModuleRow* row = FindRow(type)) {
        offset = row->offset;
    } else {
        // Setup has already warned about the same type, so building an unknown module logs this
        // message twice. Its price then uses an offset of 0.
        engine::Log::Warning(kSetupError + std::to_string(type));
    }
    // The list holds the base costs of tiers 1 to 3. Offence Module II starts from 45 + 5 = 50,
    // Hull Reinforcement III from 65 - 2 = 63.
    ApplyTierPrices({30, 45, 65}, offset, 0.7f);
}

std::string KVUnitModule::GetTooltipDesp(const KVUnit* unit, std::int32_t slotIdx) const {
    std::string text =
        "<B><I>Power-Cost: " + Korvane_UI::UIText::TextToColor3(std::to_string(powerCost)) +
        "</I></B>\n\n" + desp;
    // Returns before the unit pointer is followed. Slot 0 is a real slot and goes on to the check.
    if (unit == nullptr || slotIdx < 0) return text;
    text += "<color=#ff3232ff><B><I>";
    // The mech decides and KVUnit words the answer. The tags opened above are closed below
    // whatever text comes back, so the markup stays balanced.
    text += KVUnit::GetEquipRefusalText(unit->CanEquip(*this, slotIdx));
    text += "</I></B></color>";
    return text;
}

// Needs no mech, and shows the power cost without the highlight colour used in the tooltip.
std::string KVUnitModule::GetFullStatsDesp() const {
    return "<B><I>Power-Cost: " + std::to_string(powerCost) + "</I></B>\n\n" + desp;
}

}  // namespace Korvane
