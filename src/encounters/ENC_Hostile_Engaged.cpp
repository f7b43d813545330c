#include "encounters/ENC_Hostile_Engaged.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the encounter registry, which builds the encounters in a fixed order.
std::int32_t ENC_Hostile_Engaged::ID = 22;

KORVANE_REGISTER_RESET(ENC_Hostile_Engaged) {
    ENC_Hostile_Engaged::ID = 22;
}

}  // namespace Korvane
