/*
 * Builds weapons from two tables and applies them to mechs. The type number carries two keys: type
 * % 9 picks the family row with the shared traits, and type / 9 + 1 gives the tier; the whole
 * number picks the row with damage, power and price offset. Setup merges these, prices the weapon
 * and applies the Mass Destruction option, and the constructors run it before anything else can
 * use the object. ModifyUnit and UnequipFromUnit are a pair that adds and subtracts the same
 * stats. The other methods turn the stats into text and the family into a firing pattern.
 */
#include "core/KVUnitWeapon.h"

#include "core/KVUnit.h"
#include "core/KVUnitAI.h"
#include "core/MainControl.h"
#include "core/UnitItemDB.h"
#include "presentation/UIText.h"
#include "tactics/units/KVAbility.h"

#include "platform/Log.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace Korvane {

namespace {

using UI = Korvane_UI::UIText;

// The nine families, in type order within a tier.
enum Family : std::int32_t {
    // The values index kFamilies and give the order inside each block of nine in kWeapons. A
    // family added in the middle would shift the type numbers after it.
    BeamLaser,
    PulseLaser,
    EnergyBlaster,
    AutoCannon,
    GaussCannon,
    ScatterCannon,
    StingerMissile,
    ParticleCannon,
    IonBlaster,
};
// Also the distance from a type to the same family's next tier. Setup writes it as a plain 9 in
// its tier formula, so the two must agree.
constexpr std::int32_t kFamilyCount = 9;

// What every tier of a family shares.
struct FamilyRow {
    const char* name;        // display name before the tier numeral
    // Can differ from the display name: the Stinger-Missile is "Missile" here, and GetTypeName
    // makes "Missile1" of it.
    const char* memberName;  // _UnitWeaponType member name before the tier digit
    _UnitType unitType;
    std::int32_t baseRange;  // one less than the range the weapon ends up with
    _AbilityType ability;
    bool mountOnArm;
    bool requireLOS;
    bool shootSoundOnEachSO;
    const char* desp;
};

constexpr std::array<FamilyRow, kFamilyCount> kFamilies = {{
    {"Beam-Laser", "Laser", AssaultMech, 3, _AbilityType::AimShot, false, true, true,
     "A high power energy especially effective against shields. Have a higher range than a "
     "typical energy weapon."},
    {"Pulse-Laser", "PulseLaser", AssaultMech, 2, _AbilityType::RapidFire, false, true, true,
     "Standard energy weapon. A decent all-around weapon. Especially effective against shield."},
    {"Energy-Blaster", "EMBlaster", AssaultMech, 2, _AbilityType::EMRound, false, true, true,
     "A close range weapon designed specifically for front-line units. Relatively low power "
     "consumption to give room for modules."},
    {"Auto-Cannon", "AutoCannon", SupportMech, 3, _AbilityType::FocusFire, false, true, true,
     "Standard kinetic weapon. Packs a decent punch against hull but ineffective against "
     "shields."},
    {"Gauss-Cannon", "GaussCannon", SupportMech, 4, _AbilityType::ChainShot, false, true, true,
     "High power kinetic weapon. Sacrifice firing rate for improved range and accuracy."},
    {"Scatter-Cannon", "ScatterCannon", SupportMech, 2, _AbilityType::IncendiaryRound, false, true,
     false,
     "A close range kinetic weapon designed for shock tactic. Packed a heavy deal of damage "
     "against hull."},
    {"Stinger-Missile", "Missile", TacticalMech, 4, _AbilityType::ClusterBomb, true, false, true,
     "A long-range tactical weapon that does not require line of sight. Ineffective against "
     "shields."},
    {"Particle-Cannon", "ParticleCannon", TacticalMech, 3, _AbilityType::AuxShield, true, true,
     true,
     "A hybrid weapon combining both energy and kinetic weapon. Effective against both shields "
     "and hull."},
    {"Ion-Blaster", "PlasmaCannon", TacticalMech, 2, _AbilityType::SystemShock, false, true, true,
     "A hybrid weapon that fires plasma rounds. Very effective against shields but has "
     "unpredictable damage against hull."},
}};

// What differs per type.
struct WeaponRow {
    float damageSHMin, damageSHMax, damageMin, damageMax;
    std::int32_t power;
    std::int32_t offset;  // added to the tier's base cost
};

// The position is (tier - 1) * 9 + family. Gauss-Cannon II is 9 + 4 = 13: shield damage 1-1, hull
// damage 4-6, power 6, offset 4.
constexpr std::array<WeaponRow, KVUnitWeapon::typeCount> kWeapons = {{
    // Tier I
    {2, 2, 2, 3, 6, 5},
    {2, 2, 2, 3, 4, -1},
    {3, 3, 2, 3, 3, -10},
    {1, 1, 3, 4, 4, -7},
    {1, 1, 3, 4, 5, 3},
    {1, 1, 3, 5, 5, -2},
    {0, 0, 3, 4, 4, 8},
    {1, 2, 2, 3, 6, 0},
    {2, 3, 1, 3, 5, -4},
    // Tier II
    {2, 3, 2, 4, 7, 3},
    {2, 3, 3, 4, 5, 0},
    {3, 4, 2, 4, 4, -8},
    {1, 1, 4, 6, 5, -5},
    {1, 1, 4, 6, 6, 4},
    {1, 1, 4, 7, 6, 0},
    {0, 0, 4, 6, 5, 4},
    {2, 3, 3, 5, 7, -1},
    {3, 5, 1, 4, 6, -1},
    // Tier III
    {2, 4, 3, 5, 8, 1},
    {3, 4, 4, 5, 6, -2},
    {3, 5, 2, 5, 5, -7},
    {1, 1, 5, 8, 6, -4},
    {1, 1, 5, 8, 7, 4},
    {1, 1, 6, 10, 7, 0},
    {0, 0, 5, 8, 6, 2},
    {2, 4, 4, 7, 8, -2},
    {4, 7, 2, 5, 7, 1},
}};

constexpr std::array<const char*, 3> kTierNumerals = {"I", "II", "III"};
constexpr std::array<std::int32_t, 3> kTierMinStage = {0, 2, 4};

bool InCatalogue(std::int32_t type) {
    return type >= 0 && type < KVUnitWeapon::typeCount;
}

// The family of a catalogue type, or -1.
std::int32_t FamilyOf(std::int32_t type) {
    // The range test comes first because % alone would let bad numbers through: -9 % 9 is 0, which
    // would pass for a Beam-Laser.
    return InCatalogue(type) ? type % kFamilyCount : -1;
}

// Reals in their shortest decimal form: 2 prints as "2", 1.5 as "1.5".
std::string Real(float value) {
    std::array<char, 32> buffer{};
    // to_chars writes no terminating zero, so the string has to end at result.ptr. The shortest
    // form of a float fits well within 32 characters.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string DamageRange(float low, float high) {
    return Real(low) + "-" + Real(high);
}

}  // namespace

KVUnitWeapon::KVUnitWeapon(std::int32_t weaponID) : KVUnitWeapon(weaponID, false) {}

KVUnitWeapon::KVUnitWeapon(std::int32_t t, bool isDefault)
    : type(static_cast<_UnitWeaponType>(t)),
      isDefaultWeapon(isDefault),
      reseachComplete([] { return -1; }) {
    Setup();
}

void KVUnitWeapon::Setup() {
    ID = type;
    name = "weapon";
    desp = "weapon's description";
    // Integer division: types 0-8 give 1, 9-17 give 2 and 18-26 give 3. Other numbers can give a
    // tier without a numeral, so the tables indexed by tier - 1 are read only once the family is
    // known to be valid.
    tier = type / 9 + 1;
    minStage = 1;
    icon = UnitItemDB::GetIcon(type);
    modelTemplate = UnitItemDB::GetModelTemplate(type);
    // Uses the type name because the display name is still the placeholder at this point.
    if (!icon) engine::Log::Warning("weapon " + GetTypeName(type) + " has no icon");

    const std::int32_t family = FamilyOf(type);
    if (family < 0) {
        engine::Log::Warning("Error initiating KVWeapon - " + std::to_string(type));
    } else {
        const FamilyRow& fam = kFamilies[static_cast<std::size_t>(family)];
        const WeaponRow& row = kWeapons[static_cast<std::size_t>(type)];
        unitType = fam.unitType;
        damageSHMin = row.damageSHMin;
        damageSHMax = row.damageSHMax;
        damageMin = row.damageMin;
        damageMax = row.damageMax;
        name = std::string(fam.name) + " " + kTierNumerals[static_cast<std::size_t>(tier - 1)];
        powerCost = row.power;
        // This line and the next two write only what departs from the member defaults:
        // Stinger-Missile and Particle-Cannon mount on the arm, Stinger-Missile needs no line of
        // sight, and Scatter-Cannon does not play its sound for each shot object.
        if (fam.mountOnArm) mountOnArm = true;
        if (!fam.requireLOS) requireLOS = false;
        if (!fam.shootSoundOnEachSO) shootSoundOnEachSO = false;
        // Each Setup makes a new ability object; anyone still holding the earlier shared pointer
        // keeps the old one.
        ability = std::make_shared<KVAbility>(fam.ability, true);
        // Research of tiers I and II grants the same family's next tier.
        if (tier < 3) {
            // Gauss-Cannon I, type 4, leads to 13, and that one to 22.
            const std::int32_t next = type + kFamilyCount;
            reseachComplete = [next] { return next; };
        }
    }

    // The clip follows from the mech class and not from the weapon's row. The switch stands
    // outside the family branch, so an unknown type also gets a clip, by the class it already
    // holds.
    switch (unitType) {
        case AssaultMech:
            ammo = 6;
            break;
        case SupportMech:
            ammo = 4;
            break;
        case TacticalMech:
            // The Ion-Blaster is the one tactical family with a clip of 3.
            ammo = family == IonBlaster ? 3 : 2;
            break;
        default:
            break;
    }

    SetupCost();

    // For a catalogue type the scaling starts from the row values copied above, so a repeated
    // Setup does not compound it. Floor keeps the bounds whole: 3 becomes 4, 5 becomes 7, and 1
    // stays 1.
    if (MainControl::MassDestruction()) {
        damageSHMin = std::floor(damageSHMin * 1.5f);
        damageSHMax = std::floor(damageSHMax * 1.5f);
        damageMin = std::floor(damageMin * 1.5f);
        damageMax = std::floor(damageMax * 1.5f);
    }

    // Replaces the placeholder description; for a type outside the catalogue the result is an
    // empty string.
    desp = GetDesp(type, unitType);

    // Range and stage start again from the row, so a second Setup gives the same values.
    if (family >= 0) {
        range = kFamilies[static_cast<std::size_t>(family)].baseRange + 1;
        // Works out as max(1, 0) = 1 for tier I, max(2, 2) = 2 for tier II and max(3, 4) = 4 for
        // tier III.
        minStage = std::max(tier, kTierMinStage[static_cast<std::size_t>(tier - 1)]);
    }
}

void KVUnitWeapon::SetupCost() {
    const std::int32_t offset =
        InCatalogue(type) ? kWeapons[static_cast<std::size_t>(type)].offset : 0;
    ApplyTierPrices({35, 52, 70}, offset, 0.66f);
}

std::int32_t KVUnitWeapon::GetAmmo() const {
    // Doubled on each request and not in the stored clip, so repeated calls do not double it
    // again.
    return MainControl::DoubleAmmo() ? ammo * 2 : ammo;
}

// Adds on every call, so each fitting needs exactly one UnequipFromUnit; a second call would count
// the weapon twice.
KVUnit& KVUnitWeapon::ModifyUnit(KVUnit& unit) const {
    // Damage bounds reach the mech as whole numbers, fractions dropped toward zero.
    unit.damageSHMin += static_cast<std::int32_t>(damageSHMin);
    unit.damageSHMax += static_cast<std::int32_t>(damageSHMax);
    unit.damageMin += static_cast<std::int32_t>(damageMin);
    unit.damageMax += static_cast<std::int32_t>(damageMax);
    unit.ammo += GetAmmo();
    unit.aRange += range;
    return unit;
}

KVUnitAI& KVUnitWeapon::ModifyUnit(KVUnitAI& unit) const {
    // Plain assignment: another weapon's values replace these without an unequip step.
    unit.damageSHMin = static_cast<std::int32_t>(damageSHMin);
    unit.damageSHMax = static_cast<std::int32_t>(damageSHMax);
    unit.damageMin = static_cast<std::int32_t>(damageMin);
    unit.damageMax = static_cast<std::int32_t>(damageMax);
    unit.aRange = range;
    return unit;
}

// Subtracts what ModifyUnit would add now, not what it added then. The stats and the Double Ammo
// option must therefore be the same as at fitting, and the casts must drop fractions the same way.
KVUnit& KVUnitWeapon::UnequipFromUnit(KVUnit& unit) const {
    unit.damageSHMin -= static_cast<std::int32_t>(damageSHMin);
    unit.damageSHMax -= static_cast<std::int32_t>(damageSHMax);
    unit.damageMin -= static_cast<std::int32_t>(damageMin);
    unit.damageMax -= static_cast<std::int32_t>(damageMax);
    unit.aRange -= range;
    unit.ammo -= GetAmmo();
    // A module that lowers ammo can push the difference below zero: a clip of 2 less 1 leaves 1,
    // and taking off 2 gives -1, stored as 0.
    if (unit.ammo < 1) unit.ammo = 0;
    // The bonus is cleared last, after the weapon's own stats are off.
    return bonus.enabled ? bonus.ClearBonus(unit) : unit;
}

std::string KVUnitWeapon::GetTooltipDesp(const KVUnit* unit) const {
    const std::int32_t clip = GetAmmo();
    std::string text =
        "<B><I>Power-Cost: " + UI::HighlightTxt(std::to_string(powerCost)) + "</I></B>\n\n";
    text += "Damage Shield: " + UI::HighlightTxt(DamageRange(damageSHMin, damageSHMax)) + "\n";
    text += "Damage Hull: " + UI::HighlightTxt(DamageRange(damageMin, damageMax)) + "\n";
    text += "Range: " + UI::HighlightTxt(std::to_string(range)) + "\n";
    text += "Ammo: " + (clip >= 1 ? UI::HighlightTxt(std::to_string(clip)) : "-") + "\n\n";
    if (bonus.enabled) text += bonus.desp + "\n";
    // The pointer is null for a type outside the catalogue, which has no family to name an
    // ability.
    if (ability) text += "Gain ability - " + UI::HighlightTxt(ability->name) + "\n";
    text += "\n" + desp;
    if (unit != nullptr) {
        text += "<color=#ff3232ff>";
        text += KVUnit::GetEquipRefusalText(unit->CanEquip(*this));
        text += "</color>";
    }
    return text;
}

std::string KVUnitWeapon::GetFullStatsDesp() const {
    const std::int32_t clip = GetAmmo();
    std::string text =
        " - <I>Power-Cost: " + UI::HighlightTxt(std::to_string(powerCost)) + "</I>\n";
    text += " - <B><I>Damage Shield:\t" + UI::HighlightTxt(DamageRange(damageSHMin, damageSHMax)) +
            "</I></B>\n";
    text += " - <B><I>Damage Hull:\t\t" + UI::HighlightTxt(DamageRange(damageMin, damageMax)) +
            "</I></B>\n";
    text += " - Range: " + UI::HighlightTxt(std::to_string(range)) + "\n";
    text +=
        " - Ammo: " + (clip >= 1 ? UI::HighlightTxt(std::to_string(clip)) : "-") + "\n\n" + "<I>";
    if (bonus.enabled) text += bonus.desp + "\n\n";
    if (ability) text += " - Gain ability - " + UI::HighlightTxt(ability->name) + ".\n\n";
    const std::string className = KVUnit::GetTypeName(unitType);
    // A class without a name drops the whole sentence instead of leaving a gap in it.
    if (!className.empty())
        text += " - Can only be equipped on " + UI::HighlightTxt(className) + ".";
    // Closes the italics opened after the ammo line, so it stays outside the conditions above.
    text += "</I>";
    text += "\n\n" + desp;
    return text;
}

KVUnitWeapon::ShootPointList KVUnitWeapon::SetupShootPoint(const ShootPointList& spList,
                                                           bool isMech) const {
    // Has to come before the reads of spList[0] below.
    if (spList.empty()) return {};
    const engine::Ref<engine::Transform> p0 = spList[0];
    // A mech with a single shoot point fires every shot from it.
    const engine::Ref<engine::Transform> p1 = spList.size() > 1 ? spList[1] : spList[0];
    const std::int32_t family = FamilyOf(type);
    if (isMech) {
        switch (family) {
            case PulseLaser:
            case AutoCannon:
                // One entry per shot: eight shots that switch barrels each time.
                return {p0, p1, p0, p1, p0, p1, p0, p1};
            case BeamLaser:
            case GaussCannon:
                return {p0, p1, p0};
            case EnergyBlaster:
            case IonBlaster:
                return {p0, p1, p0, p1};
            case ScatterCannon:
                // Ten shots, starting from the second point, unlike the other alternating
                // patterns.
                return {p1, p0, p1, p0, p1, p0, p1, p0, p1, p0};
            default:
                return spList;
        }
    }
    switch (family) {
        case PulseLaser:
        case AutoCannon:
            // Parentheses select the count constructor: six shots from the first point, even when
            // more points are given.
            return ShootPointList(6, p0);
        case BeamLaser:
        case GaussCannon:
        case IonBlaster:
            return ShootPointList(3, p0);
        default:
            return spList;
    }
}

// The number of delays is not the number of shots: on a mech the Pulse-Laser has 8 shots and 10
// delays, the Scatter-Cannon 10 shots and 9 delays. Code that walks both lists must check each
// length.
std::vector<float> KVUnitWeapon::GetShootSpacing(bool isMech) const {
    const std::int32_t family = FamilyOf(type);
    if (isMech) {
        switch (family) {
            case PulseLaser:
            case AutoCannon:
                // Parentheses matter here too: braces would make a list of two delays, 10 and
                // 0.075 seconds.
                return std::vector<float>(10, 0.075f);
            case BeamLaser:
            case GaussCannon:
            case IonBlaster:
                return std::vector<float>(4, 0.15f);
            case EnergyBlaster:
                return std::vector<float>(3, 0.115f);
            case ScatterCannon:
                return std::vector<float>(9, 0.01f);
            case StingerMissile:
                // The zero after the second shot sends the third off together with it.
                return {0.1f, 0.0f, 0.1f};
            case ParticleCannon:
                return {0.25f};
            default:
                return {};
        }
    }
    switch (family) {
        case PulseLaser:
        case AutoCannon:
            return std::vector<float>(6, 0.1f);
        case BeamLaser:
        case GaussCannon:
        case IonBlaster:
            // Slower than on a mech: three shots take 2 * 0.5 = 1 second from first to last,
            // against 2 * 0.15 = 0.3 for the mech's Beam-Laser.
            return std::vector<float>(3, 0.5f);
        default:
            return {};
    }
}

std::string KVUnitWeapon::GetDesp(std::int32_t weaponType, std::int32_t) {
    const std::int32_t family = FamilyOf(weaponType);
    return family < 0 ? std::string() : kFamilies[static_cast<std::size_t>(family)].desp;
}

std::string KVUnitWeapon::GetTypeName(std::int32_t weaponType) {
    const std::int32_t family = FamilyOf(weaponType);
    if (family < 0) return std::to_string(weaponType);
    // Type 14 gives family 14 % 9 = 5 and tier 14 / 9 + 1 = 2, so "ScatterCannon2".
    return kFamilies[static_cast<std::size_t>(family)].memberName +
           std::to_string(weaponType / kFamilyCount + 1);
}

}  // namespace Korvane
