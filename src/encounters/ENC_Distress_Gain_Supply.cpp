#include "encounters/ENC_Distress_Gain_Supply.h"

#include "encounters/ENC_Distress_Gain.h"
#include "encounters/ENode.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Distress_Gain_Supply::ID = 0;
std::int32_t ENC_Distress_Gain_Supply::count = 0;

KORVANE_REGISTER_RESET(ENC_Distress_Gain_Supply) {
    ENC_Distress_Gain_Supply::ID = 0;
    ENC_Distress_Gain_Supply::count = 0;
}

ENC_Distress_Gain_Supply::ENC_Distress_Gain_Supply(std::int32_t id) {
    ID = id;
    eInterest = true;
}

std::int32_t ENC_Distress_Gain_Supply::GetID() {
    return ID;
}

void ENC_Distress_Gain_Supply::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Distress_Gain_Supply::GetCount() {
    return count;
}

Encounter::NodePtr ENC_Distress_Gain_Supply::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    const std::int32_t amount = GetRewardSupplies(0);
    return ENC_Distress_Gain::GainNode(
        ENC_Distress_Gain::GetText(std::to_string(amount), "supplies", false),
        ENC_Distress_Gain::kSupplies, amount);
}

}  // namespace Korvane
