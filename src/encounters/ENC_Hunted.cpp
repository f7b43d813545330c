#include "encounters/ENC_Hunted.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Hunted::ID = 0;
std::int32_t ENC_Hunted::count = 0;

KORVANE_REGISTER_RESET(ENC_Hunted) {
    ENC_Hunted::ID = 0;
    ENC_Hunted::count = 0;
}

ENC_Hunted::ENC_Hunted(std::int32_t id) {
    ID = id;
}

std::int32_t ENC_Hunted::GetID() {
    return ID;
}

void ENC_Hunted::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Hunted::GetCount() {
    return count;
}

}  // namespace Korvane
