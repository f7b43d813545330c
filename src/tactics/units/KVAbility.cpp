#include "tactics/units/KVAbility.h"

#include "core/AbilityDB.h"

#include <array>

namespace Korvane {

namespace {

// Display names by ability type; ScatterShot (30) has no entry and stays nameless.
constexpr std::array<const char*, 40> kAbilityNames = {
    "Reload",
    "Overwatch",
    "Force Engage",
    "Auxiliary Shield",
    "Bulwark",
    "Shockwave",
    "Target Tag",
    "Charged Shot",
    "Damage Boost",
    "Draw Fire",
    "Hack Defend",
    "Hack Attack",
    "Hack Protocol",
    "Aid Protocol",
    "Suppression Field",
    "System Roboots",
    "Shield Up",
    "Recharge Shield",
    "Stasis Field",
    "Overdrive",
    "Long Shot",
    "Crippling Shot",
    "Cryo-Torpedo",
    "Ion-Torpedo",
    "Ionized Shot",
    "Sticky-Bots",
    "Overload Shield",
    "EM Charge",
    "Rapid Fire",
    "Aim Shot",
    "",
    "Incendiary Shot",
    "Cluster Bomb",
    "Shock Attack",
    "Chained Shot",
    "Focus Fire",
    "Repair",
    "Self-destruct EMP",
    "Spawn Drone",
    "SignalLink",
};

}  // namespace

KVAbility::KVAbility(_AbilityType abilityType, bool isWeap) : type(abilityType), isWeapon(isWeap) {
    Setup();
}

void KVAbility::Setup() {
    ID = type;
    icon = AbilityDB::GetIcon(type);
    if (type >= 0 && type < static_cast<std::int32_t>(kAbilityNames.size()))
        name = kAbilityNames[static_cast<std::size_t>(type)];
}

std::string KVAbility::GetDesp(std::int32_t) const {
    return desp;
}

}  // namespace Korvane
