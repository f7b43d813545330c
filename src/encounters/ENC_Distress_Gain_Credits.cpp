#include "encounters/ENC_Distress_Gain_Credits.h"

#include "encounters/ENC_Distress_Gain.h"
#include "encounters/ENode.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Distress_Gain_Credits::ID = 0;
std::int32_t ENC_Distress_Gain_Credits::count = 0;

KORVANE_REGISTER_RESET(ENC_Distress_Gain_Credits) {
    ENC_Distress_Gain_Credits::ID = 0;
    ENC_Distress_Gain_Credits::count = 0;
}

ENC_Distress_Gain_Credits::ENC_Distress_Gain_Credits(std::int32_t id) {
    ID = id;
    eInterest = true;
}

std::int32_t ENC_Distress_Gain_Credits::GetID() {
    return ID;
}

void ENC_Distress_Gain_Credits::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Distress_Gain_Credits::GetCount() {
    return count;
}

Encounter::NodePtr ENC_Distress_Gain_Credits::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    const std::int32_t amount = GetRewardCredits(0);
    return ENC_Distress_Gain::GainNode(
        ENC_Distress_Gain::GetText(std::to_string(amount), "credits", false),
        ENC_Distress_Gain::kCredits, amount);
}

}  // namespace Korvane
