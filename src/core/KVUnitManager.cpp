#include "core/KVUnitManager.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t KVUnitManager::playerUnitCount = 0;

KORVANE_REGISTER_RESET(KVUnitManager) {
    KVUnitManager::playerUnitCount = 0;
}

void KVUnitManager::NewMinuteQ() {}

std::int32_t KVUnitManager::GetPlayerUnitCount() {
    return playerUnitCount;
}

void KVUnitManager::CheckGainPowerCore() {}

}  // namespace Korvane
