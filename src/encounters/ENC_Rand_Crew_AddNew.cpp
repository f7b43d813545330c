#include "encounters/ENC_Rand_Crew_AddNew.h"

#include "core/KVCrewManager.h"

namespace Korvane {

bool ENC_Rand_Crew_AddNew::CheckAvailability() {
    if (KVCrewManager::GetCrewCount() > 12) return false;
    return RandValue(KVCrewManager::NeedMoreCrew());
}

}  // namespace Korvane
