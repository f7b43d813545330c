#include "encounters/ENC_Hostile_Attacked.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Hostile_Attacked::ID = 0;
std::int32_t ENC_Hostile_Attacked::count = 0;
std::int32_t ENC_Hostile_Attacked::fac = 0;

KORVANE_REGISTER_RESET(ENC_Hostile_Attacked) {
    ENC_Hostile_Attacked::ID = 0;
    ENC_Hostile_Attacked::count = 0;
    ENC_Hostile_Attacked::fac = 0;
}

ENC_Hostile_Attacked::ENC_Hostile_Attacked(std::int32_t id) {
    ID = id;
}

std::int32_t ENC_Hostile_Attacked::GetID() {
    return ID;
}

void ENC_Hostile_Attacked::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Hostile_Attacked::GetCount() {
    return count;
}

}  // namespace Korvane
