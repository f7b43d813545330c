/*
 * Feeds the sheet with unit abilities, counted by their name table; the icon lookup takes the
 * plain index without a cast.
 */
#include "ui/developer/IconListDisplayUnitAbility.h"

#include "core/AbilityDB.h"
#include "tactics/units/_AbilityType.h"

namespace Korvane_UI {

int IconListDisplayUnitAbility::Count() const {
    return static_cast<int>(Korvane::kAbilityTypeNames.size());
}

std::string IconListDisplayUnitAbility::Name(int k) const {
    return Korvane::AbilityTypeName(k);
}

std::shared_ptr<engine::Sprite> IconListDisplayUnitAbility::Icon(int k) const {
    return Korvane::AbilityDB::GetIcon(k);
}

}  // namespace Korvane_UI
