#pragma once

#include <cstdint>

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

}  // namespace Korvane
