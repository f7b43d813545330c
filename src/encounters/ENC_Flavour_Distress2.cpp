/*
 * Ties entry 1 of the shared distress texts to a class-wide ID, which each constructor call with
 * an id overwrites and the reset clears.
 */
#include "encounters/ENC_Flavour_Distress2.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Flavour_Distress2::ID = 0;

KORVANE_REGISTER_RESET(ENC_Flavour_Distress2) {
    ENC_Flavour_Distress2::ID = 0;
}

ENC_Flavour_Distress2::ENC_Flavour_Distress2(std::int32_t id) {
    ID = id;
    eDistress = true;
}

std::int32_t ENC_Flavour_Distress2::GetID() {
    return ID;
}

Encounter::NodePtr ENC_Flavour_Distress2::GetFirstNode(const std::string& /*ref_str*/) {
    return FirstNode(1);
}

}  // namespace Korvane
