#include "encounters/ENC_Hostile_Investigate.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the encounter registry, which builds the encounters in a fixed order.
std::int32_t ENC_Hostile_Investigate::ID = 19;

KORVANE_REGISTER_RESET(ENC_Hostile_Investigate) {
    ENC_Hostile_Investigate::ID = 19;
}

}  // namespace Korvane
