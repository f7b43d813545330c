#include "core/KVCrewManager.h"

namespace Korvane {

void KVCrewManager::NewMinuteQ() {}
float KVCrewManager::GetUpkeepMultiplier() {
    return 1.0f;
}
int KVCrewManager::GetCrewCount() {
    return 0;
}
float KVCrewManager::GetScientificMultiplier() {
    return 1.0f;
}
float KVCrewManager::GetMechBuilderMultiplier() {
    return 1.0f;
}
float KVCrewManager::GetMechModderMultiplier() {
    return 1.0f;
}
float KVCrewManager::GetBargainHunterMultiplier() {
    return 0.0f;
}
float KVCrewManager::GetRepairMultiplier() {
    return 1.0f;
}
bool KVCrewManager::HasRestorative() {
    return false;
}
float KVCrewManager::GetSalvageWithItemChance() {
    return 0.0f;
}

}  // namespace Korvane
