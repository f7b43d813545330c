/*
 * Feeds the sheet with crew perks, using the item index directly as the _CPerkType value for both
 * the name and the icon lookup.
 */
#include "ui/developer/IconListDisplayCrewPerk.h"

#include "core/PerkIconDB.h"
#include "core/_CPerkType.h"

namespace Korvane_UI {

int IconListDisplayCrewPerk::Count() const {
    return Korvane::kCPerkTypeCount;
}

std::string IconListDisplayCrewPerk::Name(int k) const {
    return Korvane::CPerkTypeName(k);
}

std::shared_ptr<engine::Sprite> IconListDisplayCrewPerk::Icon(int k) const {
    return Korvane::PerkIconDB::GetIcon(static_cast<Korvane::_CPerkType>(k));
}

}  // namespace Korvane_UI
