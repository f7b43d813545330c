#pragma once

#include "tactics/units/Ability.h"
#include "tactics/units/AbilityManager.h"

#include <vector>

namespace Korvane {

// The battle's target-mode controller as the battle object holds it. At battle start the battle
// controller initialises it: it registers itself and keeps a copy of every entry of the stock
// ability list (the settings asset kPath; none when the asset is missing). Nothing in the
// battle reads the copies: units fight with their KVAbility records.
class AbilityManagerUnit : public AbilityManager {
public:
    static constexpr const char* kPath = "DB_Dravik/UnitAbilityDB";

    void Init();

    bool initialised = false;
    std::vector<UnitAbility> unitAbilityList;
};

}  // namespace Korvane
