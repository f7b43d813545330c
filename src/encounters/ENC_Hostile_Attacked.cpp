#include "encounters/ENC_Hostile_Attacked.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the encounter registry, which builds the encounters in a fixed order.
std::int32_t ENC_Hostile_Attacked::ID = 21;
std::int32_t ENC_Hostile_Attacked::count = 0;
std::int32_t ENC_Hostile_Attacked::fac = 0;

KORVANE_REGISTER_RESET(ENC_Hostile_Attacked) {
    ENC_Hostile_Attacked::ID = 21;
    ENC_Hostile_Attacked::count = 0;
    ENC_Hostile_Attacked::fac = 0;
}

}  // namespace Korvane
