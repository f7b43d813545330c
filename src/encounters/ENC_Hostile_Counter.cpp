#include "encounters/ENC_Hostile_Counter.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Hostile_Counter::ID = 0;
std::int32_t ENC_Hostile_Counter::count = 0;
std::int32_t ENC_Hostile_Counter::fac = 0;

KORVANE_REGISTER_RESET(ENC_Hostile_Counter) {
    ENC_Hostile_Counter::ID = 0;
    ENC_Hostile_Counter::count = 0;
    ENC_Hostile_Counter::fac = 0;
}

ENC_Hostile_Counter::ENC_Hostile_Counter(std::int32_t id) {
    ID = id;
}

std::int32_t ENC_Hostile_Counter::GetID() {
    return ID;
}

void ENC_Hostile_Counter::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Hostile_Counter::GetCount() {
    return count;
}

}  // namespace Korvane
