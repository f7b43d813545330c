#include "core/KVCrewManager.h"

namespace Korvane {

void KVCrewManager::NewMinuteQ() {}
float KVCrewManager::GetUpkeepMultiplier() { return 1.0f; }
int KVCrewManager::GetCrewCount() { return 0; }

}  // namespace Korvane
