#include "encounters/ENC_TestReward.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_TestReward::ID = 0;
std::int32_t ENC_TestReward::count = 0;

KORVANE_REGISTER_RESET(ENC_TestReward) {
    ENC_TestReward::ID = 0;
    ENC_TestReward::count = 0;
}

ENC_TestReward::ENC_TestReward(std::int32_t id) {
    ID = id;
}

std::int32_t ENC_TestReward::GetID() {
    return ID;
}

void ENC_TestReward::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_TestReward::GetCount() {
    return count;
}

}  // namespace Korvane
