#include "encounters/ENC_Rand_Crew_AddNew.h"

#include "core/KVCrewManager.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Rand_Crew_AddNew::ID = 0;
std::int32_t ENC_Rand_Crew_AddNew::count = 0;

KORVANE_REGISTER_RESET(ENC_Rand_Crew_AddNew) {
    ENC_Rand_Crew_AddNew::ID = 0;
    ENC_Rand_Crew_AddNew::count = 0;
}

ENC_Rand_Crew_AddNew::ENC_Rand_Crew_AddNew(std::int32_t id) {
    ID = id;
    eRandom = true;
}

std::int32_t ENC_Rand_Crew_AddNew::GetID() {
    return ID;
}

void ENC_Rand_Crew_AddNew::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Rand_Crew_AddNew::GetCount() {
    return count;
}

bool ENC_Rand_Crew_AddNew::CheckAvailability() {
    if (KVCrewManager::GetCrewCount() > 12) return false;
    return RandValue(KVCrewManager::NeedMoreCrew());
}

}  // namespace Korvane
