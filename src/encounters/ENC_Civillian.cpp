#include "encounters/ENC_Civillian.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the encounter registry, which builds the encounters in a fixed order.
std::int32_t ENC_Civillian::ID = 17;

KORVANE_REGISTER_RESET(ENC_Civillian) {
    ENC_Civillian::ID = 17;
}

}  // namespace Korvane
