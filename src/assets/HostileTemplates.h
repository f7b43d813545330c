#pragma once

#include "core/_UnitWeaponType.h"
#include "tactics/units/_AIUnitType.h"
#include "tactics/units/_UnitType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Korvane {

class Unit;

// The battle-unit templates of the hostile drones, mines and turrets: each is its model
// (HostileModels) with a Unit and its rig on the root, its parts bound, and the values of the
// table below. They wait, inactive, under a drone root and a turret root whose direct
// children the hostile-force generator reads.
class HostileTemplates {
public:
    struct Entry {
        std::string model;  // the HostileModels name ("Drone_Kamikaze")
        std::string unitName;
        _UnitType unitType;
        _AIUnitType aiType;
        _UnitWeaponType weaponType;
        bool aiCanAttack;
        float hull;  // the template's full hull
        std::int32_t minStage;
        std::int32_t limitPerBattle;
        std::vector<std::int32_t> baseFaction;
        std::int32_t sight;
    };
    struct Roots {
        engine::Transform* drones = nullptr;
        engine::Transform* turrets = nullptr;
    };

    // Drones first (by AI type), then turrets.
    static const std::vector<Entry>& Table();
    static void Apply(const Entry& entry, Unit& unit);
    // Builds the two inactive roots under `parent` with a template per entry.
    static Roots Populate(engine::Transform* parent);
};

}  // namespace Korvane
