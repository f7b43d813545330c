#include "encounters/ENC_POI_Bounty.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_POI_Bounty::ID = 0;
std::int32_t ENC_POI_Bounty::count = 0;

KORVANE_REGISTER_RESET(ENC_POI_Bounty) {
    ENC_POI_Bounty::ID = 0;
    ENC_POI_Bounty::count = 0;
}

ENC_POI_Bounty::ENC_POI_Bounty(std::int32_t id) {
    ID = id;
    eInterest = true;
}

std::int32_t ENC_POI_Bounty::GetID() {
    return ID;
}

void ENC_POI_Bounty::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_POI_Bounty::GetCount() {
    return count;
}

}  // namespace Korvane
