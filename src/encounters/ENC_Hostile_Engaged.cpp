#include "encounters/ENC_Hostile_Engaged.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Hostile_Engaged::ID = 0;
std::int32_t ENC_Hostile_Engaged::count = 0;

KORVANE_REGISTER_RESET(ENC_Hostile_Engaged) {
    ENC_Hostile_Engaged::ID = 0;
    ENC_Hostile_Engaged::count = 0;
}

ENC_Hostile_Engaged::ENC_Hostile_Engaged(std::int32_t id) {
    ID = id;
}

std::int32_t ENC_Hostile_Engaged::GetID() {
    return ID;
}

void ENC_Hostile_Engaged::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Hostile_Engaged::GetCount() {
    return count;
}

}  // namespace Korvane
