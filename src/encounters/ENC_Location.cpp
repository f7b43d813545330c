#include "encounters/ENC_Location.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry, which builds the encounters in a fixed order; the registry sets
// it again when it builds.
std::int32_t ENC_Location::ID = 16;
std::int32_t ENC_Location::count = 0;

KORVANE_REGISTER_RESET(ENC_Location) {
    ENC_Location::ID = 16;
    ENC_Location::count = 0;
}

ENC_Location::ENC_Location(std::int32_t id) {
    ID = id;
}

std::int32_t ENC_Location::GetID() {
    return ID;
}

void ENC_Location::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Location::GetCount() {
    return count;
}

}  // namespace Korvane
