#include "encounters/ENC_Civillian.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry, which builds the encounters in a fixed order; the registry sets
// it again when it builds.
std::int32_t ENC_Civillian::ID = 17;
std::int32_t ENC_Civillian::count = 0;

KORVANE_REGISTER_RESET(ENC_Civillian) {
    ENC_Civillian::ID = 17;
    ENC_Civillian::count = 0;
}

ENC_Civillian::ENC_Civillian(std::int32_t id) {
    ID = id;
}

std::int32_t ENC_Civillian::GetID() {
    return ID;
}

void ENC_Civillian::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Civillian::GetCount() {
    return count;
}

}  // namespace Korvane
