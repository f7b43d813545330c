/*
 * Feeds the sheet with unit modules, taking the count from the name table's size so that the index
 * stays within the names.
 */
#include "ui/developer/IconListDisplayModule.h"

#include "core/UnitItemDB.h"
#include "core/_UnitModuleType.h"

namespace Korvane_UI {

int IconListDisplayModule::Count() const {
    return static_cast<int>(Korvane::kUnitModuleTypeNames.size());
}

std::string IconListDisplayModule::Name(int k) const {
    return Korvane::UnitModuleTypeName(k);
}

std::shared_ptr<engine::Sprite> IconListDisplayModule::Icon(int k) const {
    return Korvane::UnitItemDB::GetIcon(static_cast<Korvane::_UnitModuleType>(k));
}

}  // namespace Korvane_UI
