#include "encounters/ENC_Distress_RogueAIDrone.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Distress_RogueAIDrone::ID = 0;
std::int32_t ENC_Distress_RogueAIDrone::count = 0;

KORVANE_REGISTER_RESET(ENC_Distress_RogueAIDrone) {
    ENC_Distress_RogueAIDrone::ID = 0;
    ENC_Distress_RogueAIDrone::count = 0;
}

ENC_Distress_RogueAIDrone::ENC_Distress_RogueAIDrone(std::int32_t id) {
    ID = id;
    eDistress = true;
}

std::int32_t ENC_Distress_RogueAIDrone::GetID() {
    return ID;
}

void ENC_Distress_RogueAIDrone::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Distress_RogueAIDrone::GetCount() {
    return count;
}

}  // namespace Korvane
