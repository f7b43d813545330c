#include "encounters/ENC_POI_RestrictedArea.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_POI_RestrictedArea::ID = 0;
std::int32_t ENC_POI_RestrictedArea::count = 0;

KORVANE_REGISTER_RESET(ENC_POI_RestrictedArea) {
    ENC_POI_RestrictedArea::ID = 0;
    ENC_POI_RestrictedArea::count = 0;
}

ENC_POI_RestrictedArea::ENC_POI_RestrictedArea(std::int32_t id) {
    ID = id;
    eLocation = true;
    eInterest = true;
}

std::int32_t ENC_POI_RestrictedArea::GetID() {
    return ID;
}

void ENC_POI_RestrictedArea::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_POI_RestrictedArea::GetCount() {
    return count;
}

}  // namespace Korvane
