#include "encounters/ENC_POI_AbandonedBase.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_POI_AbandonedBase::ID = 0;
std::int32_t ENC_POI_AbandonedBase::count = 0;

KORVANE_REGISTER_RESET(ENC_POI_AbandonedBase) {
    ENC_POI_AbandonedBase::ID = 0;
    ENC_POI_AbandonedBase::count = 0;
}

ENC_POI_AbandonedBase::ENC_POI_AbandonedBase(std::int32_t id) {
    ID = id;
    eLocation = true;
    eInterest = true;
}

std::int32_t ENC_POI_AbandonedBase::GetID() {
    return ID;
}

void ENC_POI_AbandonedBase::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_POI_AbandonedBase::GetCount() {
    return count;
}

}  // namespace Korvane
