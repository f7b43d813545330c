/*
 * Ties entry 3 of the shared sights to a class-wide ID, overwritten by each constructor call with
 * an id and cleared by the reset.
 */
#include "encounters/ENC_Flavour_POI4.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Flavour_POI4::ID = 0;

KORVANE_REGISTER_RESET(ENC_Flavour_POI4) {
    ENC_Flavour_POI4::ID = 0;
}

ENC_Flavour_POI4::ENC_Flavour_POI4(std::int32_t id) {
    ID = id;
    eInterest = true;
}

std::int32_t ENC_Flavour_POI4::GetID() {
    return ID;
}

Encounter::NodePtr ENC_Flavour_POI4::GetFirstNode(const std::string& /*ref_str*/) {
    return FirstNode(3);
}

}  // namespace Korvane
