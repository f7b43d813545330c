/*
 * Ties entry 1 of the shared sights to a class-wide ID, overwritten by each constructor call with
 * an id and cleared by the reset.
 */
#include "encounters/ENC_Flavour_POI2.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Flavour_POI2::ID = 0;

KORVANE_REGISTER_RESET(ENC_Flavour_POI2) {
    ENC_Flavour_POI2::ID = 0;
}

ENC_Flavour_POI2::ENC_Flavour_POI2(std::int32_t id) {
    ID = id;
    eInterest = true;
}

std::int32_t ENC_Flavour_POI2::GetID() {
    return ID;
}

Encounter::NodePtr ENC_Flavour_POI2::GetFirstNode(const std::string& /*ref_str*/) {
    return FirstNode(1);
}

}  // namespace Korvane
