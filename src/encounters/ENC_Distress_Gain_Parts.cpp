#include "encounters/ENC_Distress_Gain_Parts.h"

#include "encounters/ENC_Distress_Gain.h"
#include "encounters/ENode.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Distress_Gain_Parts::ID = 0;
std::int32_t ENC_Distress_Gain_Parts::count = 0;

KORVANE_REGISTER_RESET(ENC_Distress_Gain_Parts) {
    ENC_Distress_Gain_Parts::ID = 0;
    ENC_Distress_Gain_Parts::count = 0;
}

ENC_Distress_Gain_Parts::ENC_Distress_Gain_Parts(std::int32_t id) {
    ID = id;
    eInterest = true;
}

std::int32_t ENC_Distress_Gain_Parts::GetID() {
    return ID;
}

void ENC_Distress_Gain_Parts::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Distress_Gain_Parts::GetCount() {
    return count;
}

Encounter::NodePtr ENC_Distress_Gain_Parts::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    const std::int32_t amount = GetRewardParts(0);
    return ENC_Distress_Gain::GainNode(
        ENC_Distress_Gain::GetText(std::to_string(amount), "parts", false),
        ENC_Distress_Gain::kParts, amount);
}

}  // namespace Korvane
