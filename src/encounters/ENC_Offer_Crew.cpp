#include "encounters/ENC_Offer_Crew.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Offer_Crew::ID = 0;
std::int32_t ENC_Offer_Crew::count = 0;

KORVANE_REGISTER_RESET(ENC_Offer_Crew) {
    ENC_Offer_Crew::ID = 0;
    ENC_Offer_Crew::count = 0;
}

ENC_Offer_Crew::ENC_Offer_Crew(std::int32_t id) {
    ID = id;
    eLocation = true;
    eInterest = true;
}

std::int32_t ENC_Offer_Crew::GetID() {
    return ID;
}

void ENC_Offer_Crew::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Offer_Crew::GetCount() {
    return count;
}

}  // namespace Korvane
