#include "encounters/ENC_Location.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the encounter registry, which builds the encounters in a fixed order.
std::int32_t ENC_Location::ID = 16;

KORVANE_REGISTER_RESET(ENC_Location) {
    ENC_Location::ID = 16;
}

}  // namespace Korvane
