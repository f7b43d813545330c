#pragma once

#include <cstdint>
#include <string>

namespace Korvane {

// The kind of a battle unit; the last three are the mech classes a weapon is made for.
enum _UnitType : std::int32_t {
    Drone = 0,
    Vehicle = 1,
    Turret = 2,
    AssaultMech = 3,
    SupportMech = 4,
    TacticalMech = 5,
};

// The enumeration's name of a kind, as the information panels print it; the number for any
// other value.
inline std::string UnitTypeName(std::int32_t type) {
    switch (type) {
        case Drone:
            return "Drone";
        case Vehicle:
            return "Vehicle";
        case Turret:
            return "Turret";
        case AssaultMech:
            return "AssaultMech";
        case SupportMech:
            return "SupportMech";
        case TacticalMech:
            return "TacticalMech";
        default:
            return std::to_string(type);
    }
}

// What a weapon made for a mech class is called in the hub's lists ("Assault Weapon"); empty
// for a kind that is not a mech class.
inline std::string WeaponKindName(std::int32_t type) {
    switch (type) {
        case AssaultMech:
            return "Assault Weapon";
        case SupportMech:
            return "Support Weapon";
        case TacticalMech:
            return "Tactical Weapon";
        default:
            return {};
    }
}

}  // namespace Korvane
