#include "core/KVUnitManager.h"

#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t KVUnitManager::playerUnitCount = 0;
std::vector<std::shared_ptr<KVUnitModule>> KVUnitManager::templateUnitModuleList;
std::vector<std::shared_ptr<KVUnitWeapon>> KVUnitManager::templateUnitWeaponList;

namespace {

template <class T>
std::shared_ptr<T> At(const std::vector<std::shared_ptr<T>>& list, std::int32_t idx) {
    if (idx < 0 || idx >= static_cast<std::int32_t>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(idx)];
}

}  // namespace

KORVANE_REGISTER_RESET(KVUnitManager) {
    KVUnitManager::playerUnitCount = 0;
    KVUnitManager::templateUnitModuleList.clear();
    KVUnitManager::templateUnitWeaponList.clear();
}

void KVUnitManager::NewMinuteQ() {}

std::int32_t KVUnitManager::GetPlayerUnitCount() {
    return playerUnitCount;
}

void KVUnitManager::CheckGainPowerCore() {}

std::shared_ptr<KVUnitModule> KVUnitManager::GetTemplateUnitModule(std::int32_t idx) {
    return At(templateUnitModuleList, idx);
}

std::shared_ptr<KVUnitWeapon> KVUnitManager::GetTemplateUnitWeapon(std::int32_t idx) {
    return At(templateUnitWeaponList, idx);
}

}  // namespace Korvane
