#pragma once

#include <cstdint>

namespace Korvane {

// The mech roster: its slots and squad, power cores, item gains and the repair tick.
class KVUnitManager {
public:
    static std::int32_t playerUnitCount;  // mechs in the roster

    // Five-minute tick of the campaign clock: repairs the roster's mechs (none to repair yet).
    static void NewMinuteQ();
    // Number of mechs in the roster.
    static std::int32_t GetPlayerUnitCount();
    // Called after each won battle: grants a power core when one is due (none are granted yet).
    static void CheckGainPowerCore();
};

}  // namespace Korvane
