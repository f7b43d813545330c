/*
 * Maps a perk type number to its icon field by position in a table. GetIcon reads through the
 * registered instance and IconField, the same lookup that hands out writable fields for filling.
 */
#include "core/PerkIconDB.h"

#include "platform/Log.h"
#include "platform/Reset.h"

#include <string>

namespace Korvane {

engine::Ref<PerkIconDB> PerkIconDB::instance;

KORVANE_REGISTER_RESET(PerkIconDB) {
    PerkIconDB::instance = nullptr;
}

void PerkIconDB::Init() {
    instance = this;
}

PerkIconDB::SpritePtr PerkIconDB::GetIcon(_CPerkType type) {
    PerkIconDB* db = instance.Get();
    if (!db) return nullptr;
    // A null pointer here means the type has no field. A known type whose field was not filled
    // returns that empty icon, not the default one.
    if (SpritePtr* field = db->IconField(static_cast<int>(type))) return *field;
    engine::Log::Warning("perk icon not in control statement " +
                         std::to_string(static_cast<int>(type)));
    return db->defaultIcon;
}

// The returned pointer refers into this object, so it must not outlive the registry. Type 5, for
// example, gives the address of MechHunter. A new perk type needs its field at the matching
// position, or later types show the wrong icon.
PerkIconDB::SpritePtr* PerkIconDB::IconField(int type) {
    // In type order, so that a field's position is its type number.
    SpritePtr* const fields[kCPerkTypeCount] = {
        &Tactician,         &Defensive,         &Offensive,      &CounterAttack,  &Retaliation,
        &MechHunter,        &DroneHunter,       &ShieldBreaker,  &Greedy,         &BargainHunter,
        &Trainer,           &Resourceful,       &Scientific,     &Hoarder,        &Restorative,
        &Perseverance,      &ShieldBooster,     &MechBuilder,    &MechModder,     &PatchWork,
        &WeaponAugSH,       &WeaponAugHP,       &SpeedyRepair,   &ExpertSalvager, &EvasiveManeuver,
        &TreasureHunter,    &TacticalSupport,   &BattleAnalysis, &RadarOperator,  &RapidRetrival,
        &PowerSaving,       &TacticalAwareness, &CloseCombatant, &Scrounger,      &Looter,
        &PenetrativeStrike, &FailSafe,          &VictoryRush,    &SafetyFirst,
    };
    if (type < 0 || type >= kCPerkTypeCount) return nullptr;
    return fields[type];
}

}  // namespace Korvane
