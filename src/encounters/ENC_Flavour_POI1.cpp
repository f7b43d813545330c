/*
 * Ties entry 0 of the shared sights to a class-wide ID, overwritten by each constructor call with
 * an id and cleared by the reset.
 */
#include "encounters/ENC_Flavour_POI1.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Flavour_POI1::ID = 0;

KORVANE_REGISTER_RESET(ENC_Flavour_POI1) {
    ENC_Flavour_POI1::ID = 0;
}

ENC_Flavour_POI1::ENC_Flavour_POI1(std::int32_t id) {
    ID = id;
    eInterest = true;
}

std::int32_t ENC_Flavour_POI1::GetID() {
    return ID;
}

Encounter::NodePtr ENC_Flavour_POI1::GetFirstNode(const std::string& /*ref_str*/) {
    return FirstNode(0);
}

}  // namespace Korvane
