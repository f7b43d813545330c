/*
 * Ties entry 2, the last of the shared distress texts, to a class-wide ID that the constructor
 * with an id overwrites and the reset clears.
 */
#include "encounters/ENC_Flavour_Distress3.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Flavour_Distress3::ID = 0;

KORVANE_REGISTER_RESET(ENC_Flavour_Distress3) {
    ENC_Flavour_Distress3::ID = 0;
}

ENC_Flavour_Distress3::ENC_Flavour_Distress3(std::int32_t id) {
    ID = id;
    eDistress = true;
}

std::int32_t ENC_Flavour_Distress3::GetID() {
    return ID;
}

Encounter::NodePtr ENC_Flavour_Distress3::GetFirstNode(const std::string& /*ref_str*/) {
    return FirstNode(2);
}

}  // namespace Korvane
