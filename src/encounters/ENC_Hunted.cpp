#include "encounters/ENC_Hunted.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the encounter registry, which builds the encounters in a fixed order.
std::int32_t ENC_Hunted::ID = 18;
std::int32_t ENC_Hunted::count = 0;

KORVANE_REGISTER_RESET(ENC_Hunted) {
    ENC_Hunted::ID = 18;
    ENC_Hunted::count = 0;
}

}  // namespace Korvane
