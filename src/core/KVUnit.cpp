/*
 * Builds a company mech's values from its chassis row and keeps them right as items are fitted.
 * Setup puts the stats back to the chassis, adds sponsor and power level bonuses and derives the
 * costs; OnEquipModule and Copy then let the modules and the weapon apply their changes on top.
 * That order matters, because a change applied before Setup would be overwritten. The CanEquip
 * overloads answer with a reason code that GetEquipRefusalText turns into words. Repair, Restore
 * and Salvage work on status, where 1 is fully repaired and salvage starts again at -1.
 */
#include "core/KVUnit.h"

#include "core/KVAchievement.h"
#include "core/KVCrewManager.h"
#include "core/KVMath.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/MainControl.h"
#include "core/MechDB.h"
#include "core/RscControl.h"
#include "presentation/UIText.h"
#include "tactics/units/KVAbility.h"

#include "platform/Log.h"
#include "platform/Random.h"

#include <glm/vec4.hpp>

#include <algorithm>
#include <array>
#include <optional>

namespace Korvane {

namespace {

using UI = Korvane_UI::UIText;

// One chassis as the catalogue lists it. The rows are filled by position, so the order of the
// fields is part of the data: swapping two of the numbers still compiles but gives the stats each
// other's values.
struct ChassisRow {
    std::int32_t id;
    _UnitType type;
    // Becomes the mech's manufacturer, which a brand-loyal shop compares with the sponsor. Chassis
    // 7 has -1 here, yet lists three factions that field it.
    std::int32_t maker;
    std::vector<std::int32_t> factions;  // who may field it as a hostile
    std::int32_t hull, shield, slots, power, attack, defend, initiative;
    // Setup turns these into ability objects in the order given, which is also the order in the
    // tooltip.
    std::vector<_AbilityType> abilities;
    // Added to the stage-based cost, build cost and research cost.
    std::int32_t costAdj, buildAdj, researchAdj;
    const char* desp;
};

// The chassis catalogue by id; there is no chassis 5.
const std::vector<ChassisRow>& Catalogue() {
    using A = _AbilityType;
    // Built once, on the first call, and kept until the program ends, so the row pointers that
    // FindRow hands out stay valid.
    static const std::vector<ChassisRow> rows = {
        {0,
         SupportMech,
         0,
         {0},
         10,
         2,
         3,
         12,
         60,
         45,
         45,
         {A::AidProtocol, A::RechargeShield},
         0,
         0,
         0,
         "Combining toughness and versatility, Paladin is an excellent all-rounder from ProTech "
         "Industries. It's has been a common sight in federation forces."},
        {1,
         SupportMech,
         0,
         {0},
         12,
         3,
         4,
         20,
         65,
         70,
         70,
         {A::AidProtocol, A::RechargeShield, A::SuppressionField},
         4,
         8,
         5,
         "A big step up from paladin. Mark-II is similar to its predecessor, but superior in "
         "almost every single way."},
        {2,
         TacticalMech,
         0,
         {0},
         12,
         2,
         2,
         8,
         80,
         60,
         40,
         {A::IonizedShot, A::IonBomb, A::CripplingShot},
         2,
         5,
         4,
         "The only tactical mech in the whole of ProTech Industries lineup. Despite that, Lancer "
         "would fill a competent tactical role in any squad."},
        {3,
         AssaultMech,
         0,
         {0},
         14,
         4,
         2,
         10,
         60,
         60,
         50,
         {A::AuxShield, A::DamageBoost, A::TargetTag},
         2,
         5,
         4,
         "Designed for survivability, Vindicator is one tough customer on the battlefield. It's "
         "has been the star of Federation forces in many battles."},
        {4,
         AssaultMech,
         0,
         {0},
         15,
         5,
         3,
         15,
         65,
         70,
         60,
         {A::AuxShield, A::DrawFire, A::Shockwave},
         2,
         5,
         10,
         "The crown jewel of ProTech Industries. Vindicator MK-II is arguably one the best "
         "assault mech ever deployed on a battle field."},
        {6,
         AssaultMech,
         0,
         {0},
         12,
         3,
         3,
         12,
         70,
         75,
         85,
         {A::AuxShield, A::ForceEngage, A::Shockwave},
         -2,
         -5,
         0,
         "The baseline assault mech from ProTech Industries. The backbone of Federation military "
         "forces."},
        {7,
         SupportMech,
         -1,
         {0, 1, 2},
         8,
         0,
         2,
         12,
         70,
         75,
         85,
         {A::AidProtocol, A::HackProtocol},
         -5,
         -10,
         0,
         "Originally design for as a mining mech. It has since found its place as a versatile "
         "battle mech. A favourite among privateers and private arm forces."},
        {8,
         SupportMech,
         1,
         {1},
         12,
         3,
         4,
         20,
         70,
         60,
         50,
         {A::SystemReboot, A::Overdrive, A::StasisField},
         5,
         5,
         5,
         "With a redesigned chassis that makes it superior in every way, Jaeger mkII is a far "
         "cry from its predecessor. "},
        {9,
         AssaultMech,
         1,
         {1},
         16,
         4,
         2,
         10,
         70,
         30,
         35,
         {A::AuxShield, A::ForceEngage, A::ChargeShot},
         0,
         0,
         0,
         "An Omega Tech attempt to out-do ProTech Industries, Tempest is designed for maximum "
         "survivability and attack prowess. "},
        {10,
         TacticalMech,
         2,
         {2},
         8,
         3,
         3,
         14,
         65,
         20,
         40,
         {A::IonBomb, A::OverloadShield, A::TargetTag},
         5,
         8,
         5,
         "A superior version of Cyclops and the most popular mech from Teradev Engineering. All "
         "in all, Cyclops mkII is a very competent tactical mech."},
        {11,
         TacticalMech,
         2,
         {2},
         8,
         2,
         2,
         12,
         60,
         50,
         60,
         {A::IonBomb, A::IonizedShot, A::StasisField},
         -5,
         -8,
         0,
         "From Teradev Engineering, the cheapest tactical mech to produce and run. The low cost "
         "makes it a popular choice among privateers."},
        {12,
         SupportMech,
         2,
         {2},
         9,
         2,
         3,
         12,
         55,
         65,
         40,
         {A::HackProtocol, A::ShieldUp, A::SystemReboot},
         2,
         4,
         5,
         "The baseline support mech from Teradev Engineering."},
        {13,
         TacticalMech,
         1,
         {1},
         14,
         2,
         2,
         10,
         60,
         30,
         30,
         {A::EMRound, A::CryogenBomb, A::Overdrive},
         -2,
         -4,
         -5,
         "A tactical mech that boasts the toughest hull, a hallmark of Omega Tech. "},
        {14,
         AssaultMech,
         1,
         {1},
         20,
         4,
         2,
         16,
         70,
         30,
         25,
         {A::AuxShield, A::ChargeShot, A::Bulwark},
         0,
         0,
         0,
         "A mech best represent Omega Tech design. Packed with a tough hull, Hurricane is a "
         "juggernaut on the battlefield."},
        {15,
         SupportMech,
         2,
         {2},
         10,
         3,
         4,
         14,
         60,
         55,
         65,
         {A::HackProtocol, A::ShieldUp, A::Overdrive},
         4,
         6,
         10,
         "A versatile all-rounder from Teradev Engineering. With the correct module equipped, "
         "Chimera and hold it's own against any mech."},
        {16,
         AssaultMech,
         1,
         {1},
         16,
         5,
         3,
         12,
         70,
         60,
         55,
         {A::AuxShield, A::DrawFire, A::DamageBoost},
         8,
         12,
         8,
         "Omega Tech best offer, Vanguard is one of the most advance mech available. A perfect "
         "assault mech combing survivability and attack prowess."},
        {17,
         SupportMech,
         1,
         {1},
         8,
         2,
         2,
         10,
         70,
         55,
         70,
         {A::SystemReboot, A::Overdrive},
         -2,
         -5,
         -5,
         "The baseline support mech from Omega Tech. Its low production and running cost makes "
         "it a favourite for pirates and raiders."},
        {18,
         AssaultMech,
         2,
         {2},
         13,
         4,
         4,
         14,
         60,
         75,
         80,
         {A::AuxShield, A::DrawFire, A::TargetTag},
         0,
         0,
         0,
         "The only assault mech by Teradev Engineering. It lacks the hull integrity of similar "
         "class mech but it more than makes it up in its versatility."},
        {19,
         TacticalMech,
         2,
         {2},
         10,
         3,
         2,
         12,
         70,
         40,
         40,
         {A::CripplingShot, A::CryogenBomb, A::StickyBot},
         -2,
         4,
         0,
         "By default, Hydra is a decent tactical mech. But with the correct module, it's "
         "arguably the best tactical mech available."},
    };
    return rows;
}

// Searches by id because a row's position is not its id: chassis 6 is the sixth row, at position
// 5. An id without a row gives null, which callers must test.
const ChassisRow* FindRow(std::int32_t id) {
    for (const ChassisRow& row : Catalogue())
        if (row.id == id) return &row;
    return nullptr;
}

// The built-in weapon of a chassis: a few chassis carry their own, the rest one by class.
std::optional<_UnitWeaponType> BuiltInWeaponType(std::int32_t id, std::int32_t unitType) {
    // The exceptions come before the class rule: chassis 0 and 17 are support mechs and would
    // otherwise get AutoCannon1, and assault chassis 9 would get PulseLaser1.
    if (id == 0 || id == 17) return GaussCannon1;
    if (id == 9) return EMBlaster1;
    switch (unitType) {
        case AssaultMech:
            return PulseLaser1;
        case SupportMech:
            return AutoCannon1;
        case TacticalMech:
            return PlasmaCannon1;
        // Reached for the -1 that GetUnitType gives when the class is unknown; EquipDefaultWeapon
        // then leaves the weapon as it is.
        default:
            return std::nullopt;
    }
}

}  // namespace

std::string KVUnit::GetTypeName(std::int32_t unitType) {
    switch (unitType) {
        case AssaultMech:
            return "Assault Mech";
        case SupportMech:
            return "Support Mech";
        case TacticalMech:
            return "Tactical Mech";
        default:
            return "";
    }
}

namespace {

// Colour of the company model's game messages.
const glm::vec4 kMessageColor{1.0f, 0.88235295f, 0.5882353f, 1.0f};

}  // namespace

// A new mech takes its template's name, its built-in weapon and empty module slots.
KVUnit::KVUnit(std::int32_t unitID) {
    Setup(unitID, true, true, true);
}

// Puts the mech back to its bare chassis. The three flags decide what else is replaced: the weapon
// by the built-in one, the modules by empty slots, the name by the template's. With all three
// false the fitted items stay in place but their effects are gone, so the caller has to apply them
// again, as OnEquipModule and Copy do.
void KVUnit::Setup(std::int32_t newID, bool defaultWeapon, bool emptyModule, bool resetName) {
    // A negative id means the mech keeps the one it has.
    if (newID >= 0) ID = newID;
    ID = std::clamp(ID, 0, typeLimit - 1);

    if (resetName) name = "mech";
    desp = "mech's description";

    unitTemplate = MechDB::GetTemplate(ID);
    if (Unit* tmpl = unitTemplate.Get()) {
        if (resetName) name = tmpl->unitName;
        // The template's stage is one higher than the one used here: a template stage of 1 becomes
        // 0, for which SetupCost starts from its base cost of 108.
        minStage = tmpl->minStage - 1;
        // A starting value, replaced below by the factions of the chassis row when there is one.
        tmpl->baseFaction = {0};
    } else {
        engine::Log::Warning("No battle-unit template for mech " + std::to_string(ID));
    }

    // InitAbilityList appends, so without this each rebuild would list the abilities again.
    abilityList.clear();
    // Done before the resets, so whatever it changes in the stats below is set anew afterwards.
    if (weapon) weapon->UnequipFromUnit(*this);

    // Everything an item may change starts again from the chassis, so fitting never piles up.
    mRange = 3;
    critical = ammo = aRange = 0;
    damageSHMin = damageSHMax = damageMin = damageMax = 0;
    aimCorrection = reactiveDefense = emergencyRepair = powerSurge = empRound = 0;
    damageControl = compensator = autoTrigger = autoLoader = 0;

    if (const ChassisRow* row = FindRow(ID)) {
        hull = row->hull;
        manufacturer = row->maker;
        shield = row->shield;
        modCount = row->slots;
        power = row->power;
        attack = row->attack;
        defend = row->defend;
        initiative = row->initiative;
        desp = row->desp;
        if (Unit* tmpl = unitTemplate.Get()) {
            // Written into the battle template, which GetUnitType reads first. It must therefore
            // come before the sponsor bonuses and the built-in weapon, as both depend on the
            // class.
            tmpl->unitType = row->type;
            tmpl->baseFaction = row->factions;
        }
        InitAbilityList(row->abilities);
    }

    // The sponsor's bonus is part of the chassis values, so it counts once however often the
    // mech is rebuilt.
    const std::int32_t sponsor = MainControl::GetPlayerFaction();
    // Sponsor 1 takes support chassis 8 from 20 power to 23; sponsor 2 takes tactical chassis 10
    // from shield 3 to 5.
    if (sponsor == 1 && GetUnitType() == SupportMech) power += 3;
    if (sponsor == 2 && GetUnitType() == TacticalMech) shield += 2;

    // Each power level is worth 4 power: the same chassis 8 with sponsor 1 at level 2 has 23 + 8 =
    // 31.
    power += 4 * powerLevel;

    // Has to follow the template lookup above, since the costs grow with minStage.
    SetupCost();

    // Captures this, so the function belongs to the object whose Setup made it; Copy runs Setup on
    // the target and thereby gives it its own. It can be called again later to go back to the
    // built-in weapon. The result is 0 whether or not the class has such a weapon.
    EquipDefaultWeapon = [this]() -> std::int32_t {
        const auto builtIn = BuiltInWeaponType(ID, GetUnitType());
        if (!builtIn) return 0;
        // The old weapon is taken off while it is still held; after the next assignment this mech
        // no longer has it.
        if (weapon) weapon->UnequipFromUnit(*this);
        weapon = std::make_shared<KVUnitWeapon>(*builtIn, true);
        weapon->ModifyUnit(*this);
        return 0;
    };

    if (defaultWeapon) {
        EquipDefaultWeapon();
        // Takes the weapon's own ammunition only if fitting it left the mech with less than 1.
        if (ammo < 1 && weapon) ammo = weapon->ammo;
    }

    // Old modules are dropped here without being unequipped. The clamp matters because a negative
    // count turned into size_t would ask for an enormous list.
    if (emptyModule) moduleList.assign(static_cast<std::size_t>(std::max(modCount, 0)), nullptr);
}

// Chassis 1 at stage 2 has a cost of 132 + 4 = 136, a build cost of 82 + 8 = 90 and a research
// cost of 79 + 5 = 84, all before AdjustCostToModifier.
void KVUnit::SetupCost() {
    const std::int32_t s = minStage;
    cost = 108 + 12 * s;
    buildCost = 68 + 7 * s;
    // Taken from the stage-based cost before the chassis adjustment is added, so costAdj does not
    // reach the research cost: 132 x 0.6 is 79.2, rounded down to 79.
    researchCost = KVMath::FloorMul(cost, 0.6f);
    if (const ChassisRow* row = FindRow(ID)) {
        cost += row->costAdj;
        buildCost += row->buildAdj;
        researchCost += row->researchAdj;
    }
    // Runs last so that it works on the complete costs, with the chassis adjustments included.
    AdjustCostToModifier();
}

void KVUnit::InitAbilityList(const std::vector<_AbilityType>& list) {
    for (const _AbilityType type : list)
        abilityList.push_back(std::make_shared<KVAbility>(type, false));
}

// Recomputes the whole mech after its modules or weapon have changed. Starting from the chassis
// each time means that a removed module leaves no trace and a kept one counts once. The name and
// the items themselves are untouched.
void KVUnit::OnEquipModule() {
    Setup(ID, false, false, false);
    for (const auto& module : moduleList)
        if (module) module->ModifyUnit(*this);
    if (weapon) weapon->ModifyUnit(*this);
    CheckAchievement();
}

// Makes this mech the same chassis with the same equipment as the other. The weapon object is
// shared between the two, not duplicated. Name, status and paint are not taken over.
void KVUnit::Copy(const KVUnit& unit) {
    Setup(unit.ID, false, false, false);
    weapon = unit.weapon;
    if (weapon) weapon->ModifyUnit(*this);
    moduleList = unit.moduleList;
    for (const auto& module : moduleList)
        if (module) module->ModifyUnit(*this);
    // Set outright at the end, because Setup worked with this mech's own power level: at level 0,
    // copying a mech of level 2 would leave power 8 short.
    power = unit.power;
    powerLevel = unit.powerLevel;
    shield = unit.shield;
}

// Closes the gap in the ids, so it matches the position in the catalogue: 4 stays 4, 6 becomes 5
// and 19 becomes 18.
std::int32_t KVUnit::GetIndex() const {
    return ID <= 4 ? ID : ID - 1;
}

// Answers for a chassis id without needing a mech, by the same rule as EquipDefaultWeapon. An id
// with no row gives nothing.
std::optional<_UnitWeaponType> KVUnit::GetDefaultWeaponType(std::int32_t id) {
    const ChassisRow* row = FindRow(id);
    return row ? BuiltInWeaponType(id, row->type) : std::nullopt;
}

// Prefers the template, whose class Setup fills from the row, and uses the row when there is no
// template. With neither the result is -1, which GetTypeName shows as an empty text and which gets
// no built-in weapon.
std::int32_t KVUnit::GetUnitType() const {
    if (const Unit* tmpl = unitTemplate.Get()) return tmpl->unitType;
    if (const ChassisRow* row = FindRow(ID)) return row->type;
    return -1;
}

std::shared_ptr<engine::Sprite> KVUnit::GetTypeIcon() const {
    return MechDB::GetMechTypeIcon(GetUnitType());
}

std::string KVUnit::GetTooltipDesp(const KVUnit*) const {
    // The figures are the mech's current fields, so changes made by fitted items are included.
    std::string text;
    const std::string typeName = GetTypeName(GetUnitType());
    if (!typeName.empty()) text += "<B><I>" + UI::HighlightTxt(typeName) + "</I></B>\n\n";
    text += "Hull: <I><B>" + UI::HighlightTxt(std::to_string(hull)) + "</B></I>\n";
    text += "Shield: <I><B>" + UI::HighlightTxt(std::to_string(shield)) + "</B></I>\n";
    text += "Module Slot: <I><B>" + UI::HighlightTxt(std::to_string(modCount)) + "</B></I>\n\n";
    text += "Weapon: <I><B>" + UI::HighlightTxt(weapon ? weapon->name : "-") + "</B></I>\n\n";
    text += "Abilities: \n";
    for (const auto& ability : abilityList)
        text += "<I><B>  -  " + UI::HighlightTxt(ability->name) + "</B></I>\n";
    text += "\n" + desp;
    return text;
}

// Cycles from Alt to Single to Dual and back to Alt; any other value also goes to Alt.
void KVUnit::SwitchPaintJob() {
    switch (paintJob) {
        case Alt:
            paintJob = Single;
            break;
        case Single:
            paintJob = Dual;
            break;
        default:
            paintJob = Alt;
            break;
    }
}

// Faction 0 leaves color2 as it was, and a faction outside 0 to 2 changes nothing.
void KVUnit::AssignDefaultColor(std::int32_t fac) {
    switch (fac) {
        case 0:
            color1 = 0;
            paintJob = Alt;
            break;
        case 1:
            color1 = 78;
            color2 = 53;
            paintJob = Dual;
            break;
        case 2:
            color1 = 54;
            color2 = 100;
            paintJob = Dual;
            break;
        default:
            break;
    }
}

bool KVUnit::IsCompatible(const KVUnitWeapon& candidate) const {
    return candidate.unitType == GetUnitType();
}

// The class is tested first, so a weapon of the wrong class gives 3 even when it is also out of
// stock or needs too much power.
std::int32_t KVUnit::CanEquip(const KVUnitWeapon& candidate) const {
    if (!IsCompatible(candidate)) return 3;
    // The present weapon's cost is not counted against the new one, because the new one would
    // replace it.
    return CanEquip(candidate, GetPowerRemained(0, -1), weapon ? weapon->ID : -1, -1);
}

std::int32_t KVUnit::CanEquip(const KVUnitModule& module, std::int32_t slotID) const {
    for (std::size_t i = 0; i < moduleList.size(); ++i) {
        // The slot being refilled is skipped, so a module can give way to another of the same slot
        // type. With a slotID outside the list every slot is compared.
        if (static_cast<std::int32_t>(i) == slotID) continue;
        if (moduleList[i] && moduleList[i]->slotType == module.slotType) return 5;
    }
    const bool inRange = slotID >= 0 && slotID < static_cast<std::int32_t>(moduleList.size());
    const auto& current = inRange ? moduleList[static_cast<std::size_t>(slotID)] : nullptr;
    // An index outside the list counts as an empty slot: no module's cost is given back, and no
    // fitted id can match.
    return CanEquip(module, GetPowerRemained(1, slotID), current ? current->ID : -1,
                    module.slotType);
}

// The checks run in a fixed order and the first that fails decides: with none in stock, an item
// that is already fitted gives 1 rather than 4. Power that exactly matches the cost is enough.
std::int32_t KVUnit::CanEquip(const KVItem& item, std::int32_t powerR, std::int32_t fittedID,
                              std::int32_t) const {
    if (item.stockCount < 1) return 1;
    if (powerR < item.powerCost) return 2;
    if (fittedID == item.ID) return 4;
    return 0;
}

// Type 0 leaves out the weapon's cost, type 1 the cost of the module at ignoredIdx, and any other
// type counts everything. With 12 power, a weapon of 3 and modules of 4 and 2, type 0 gives 6,
// type 1 with slot 0 gives 7, and any other type gives 3.
std::int32_t KVUnit::GetPowerRemained(std::int32_t type, std::int32_t ignoredIdx) const {
    std::int32_t remained = power;
    if (type != 0 && weapon) remained -= weapon->powerCost;
    for (std::size_t i = 0; i < moduleList.size(); ++i) {
        if (type == 1 && static_cast<std::int32_t>(i) == ignoredIdx) continue;
        if (moduleList[i]) remained -= moduleList[i]->powerCost;
    }
    return remained;
}

// The numbers are those returned by the CanEquip overloads and have to change together with them.
// 0, meaning the item fits, gives an empty text.
std::string KVUnit::GetEquipRefusalText(std::int32_t reason) {
    switch (reason) {
        case 1:
            return "\n\nCan't equip: out of stock";
        case 2:
            return "\n\nCan't equip: insufficient power";
        case 3:
            return "\n\nCan't equip: incompatible weapon type";
        case 4:
            return "\n\nCan't equip: same item has been equipped";
        case 5:
            return "\n\nCan't equip: same module type has been equipped";
        default:
            return "";
    }
}

// A single empty slot or a module below tier 3 ends the check. A mech without slots passes the
// loop, so its weapon alone decides.
void KVUnit::CheckAchievement() const {
    for (const auto& module : moduleList)
        if (!module || module->tier < 3) return;
    if (weapon && weapon->tier > 2) KVAchievement::LockedNLoaded();
}

// Payment comes first, so a refused one leaves status as it was. The result is a partly repaired
// mech, and Repair does the rest.
bool KVUnit::Restore() {
    if (!RscControl::SpendRsc(0, 20, true)) return false;
    status = KVCrewManager::HasRestorative() ? 0.4f : 0.2f;
    return true;
}

std::int32_t KVUnit::GetSalvageCost() const {
    return KVCrewManager::HasRestorative() ? 10 : 20;
}

bool KVUnit::Salvage() {
    if (!RscControl::SpendRsc(GetSalvageCost(), 0, true)) return false;
    // Below zero, so repair has a distance of 2 to cover instead of 1, unless Restore lifts the
    // status first.
    status = -1.0f;
    destroyed = false;
    const float roll = engine::Random::Value();
    // A roll up to the chance keeps the equipment: with a chance of 0.3, a roll of 0.25 keeps it
    // and 0.6 strips the mech.
    if (roll > KVCrewManager::GetSalvageWithItemChance()) {
        // Stripped to the chassis: the built-in weapon and empty slots, name kept.
        weapon = nullptr;
        // The weapon is already null at this point, so Setup has nothing to unequip and fits the
        // built-in one; it then creates the empty slots itself.
        moduleList.clear();
        Setup(ID, true, true, false);
    } else {
        MainControl::DisplayMessage(
            "<B><I>Expert Salvager</I></B> - mech has been salvaged with all equipped item intact",
            kMessageColor);
    }
    return true;
}

// One step of repair. It returns true just on the step that completes the mech; a mech that is
// already whole gives false, so a caller can announce the completion once.
bool KVUnit::Repair() {
    if (status >= 1.0f) return false;
    status = std::min(status + GetRepairRate(), 1.0f);
    return status >= 1.0f;
}

// The share of full status gained by one Repair call. Off easy, with a crew multiplier of 1 and a
// sponsor other than 0, it is 0.01 / 6, so going from 0.2 to 1 takes about 480 calls. Sponsor 0
// makes that about 384.
float KVUnit::GetRepairRate() const {
    float rate = MainControl::OnEasy() ? 0.015f : 0.01f;
    rate *= KVCrewManager::GetRepairMultiplier();
    if (MainControl::GetPlayerFaction() == 0) rate *= 1.25f;
    return rate / 6.0f;
}

// Counts in units of twelve Repair calls: at the plain rate a status of 0.2 needs 0.8 / 0.02 = 40,
// and a freshly salvaged mech at -1 needs 100. Because of the rounding, 0 does not prove that the
// mech is whole: a status of 0.995 gives 0.25, which becomes 0.
std::int32_t KVUnit::GetRepairDuration() const {
    if (status >= 1.0f) return 0;
    return KVMath::RoundHalfEven((1.0f - status) / (GetRepairRate() * 12.0f));
}

}  // namespace Korvane
