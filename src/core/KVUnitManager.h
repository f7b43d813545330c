#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Korvane {

class KVUnitModule;
class KVUnitWeapon;

// The mech roster: its slots and squad, power cores, item gains and the repair tick.
class KVUnitManager {
public:
    static std::int32_t playerUnitCount;  // mechs in the roster
    // The module and weapon templates, each at the position of its type number.
    static std::vector<std::shared_ptr<KVUnitModule>> templateUnitModuleList;
    static std::vector<std::shared_ptr<KVUnitWeapon>> templateUnitWeaponList;

    // The template at a position, or none outside the list (positions may come from saves).
    static std::shared_ptr<KVUnitModule> GetTemplateUnitModule(std::int32_t idx);
    static std::shared_ptr<KVUnitWeapon> GetTemplateUnitWeapon(std::int32_t idx);

    // Five-minute tick of the campaign clock: repairs the roster's mechs (none to repair yet).
    static void NewMinuteQ();
    // Number of mechs in the roster.
    static std::int32_t GetPlayerUnitCount();
    // Called after each won battle: grants a power core when one is due (none are granted yet).
    static void CheckGainPowerCore();
};

}  // namespace Korvane
