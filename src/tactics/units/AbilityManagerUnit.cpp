#include "tactics/units/AbilityManagerUnit.h"

#include "platform/Resources.h"

namespace Korvane {

void AbilityManagerUnit::Init() {
    instance = this;
    initialised = true;
    unitAbilityList.clear();
    if (!engine::Resources::HasAsset(kPath)) return;
    if (const auto db = engine::Resources::FindAsset<UnitAbilityDB>(kPath))
        for (const UnitAbility& entry : db->unitAbilityList) unitAbilityList.emplace_back(entry);
}

}  // namespace Korvane
