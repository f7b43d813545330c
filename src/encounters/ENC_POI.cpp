#include "encounters/ENC_POI.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the encounter registry, which builds the encounters in a fixed order.
std::int32_t ENC_POI::ID = 15;

KORVANE_REGISTER_RESET(ENC_POI) {
    ENC_POI::ID = 15;
}

}  // namespace Korvane
