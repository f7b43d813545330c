#include "encounters/ENC_Shop.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Shop::ID = 0;
std::int32_t ENC_Shop::count = 0;

KORVANE_REGISTER_RESET(ENC_Shop) {
    ENC_Shop::ID = 0;
    ENC_Shop::count = 0;
}

ENC_Shop::ENC_Shop(std::int32_t id) {
    ID = id;
    eCivilian = true;
}

std::int32_t ENC_Shop::GetID() {
    return ID;
}

void ENC_Shop::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Shop::GetCount() {
    return count;
}

}  // namespace Korvane
