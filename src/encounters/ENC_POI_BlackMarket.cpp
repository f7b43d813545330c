#include "encounters/ENC_POI_BlackMarket.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_POI_BlackMarket::ID = 0;
std::int32_t ENC_POI_BlackMarket::count = 0;

KORVANE_REGISTER_RESET(ENC_POI_BlackMarket) {
    ENC_POI_BlackMarket::ID = 0;
    ENC_POI_BlackMarket::count = 0;
}

ENC_POI_BlackMarket::ENC_POI_BlackMarket(std::int32_t id) {
    ID = id;
    eLocation = true;
    eInterest = true;
}

std::int32_t ENC_POI_BlackMarket::GetID() {
    return ID;
}

void ENC_POI_BlackMarket::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_POI_BlackMarket::GetCount() {
    return count;
}

}  // namespace Korvane
