#include "encounters/ENC_Hostile_Engaged.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry, which builds the encounters in a fixed order; the registry sets
// it again when it builds.
std::int32_t ENC_Hostile_Engaged::ID = 22;
std::int32_t ENC_Hostile_Engaged::count = 0;

KORVANE_REGISTER_RESET(ENC_Hostile_Engaged) {
    ENC_Hostile_Engaged::ID = 22;
    ENC_Hostile_Engaged::count = 0;
}

ENC_Hostile_Engaged::ENC_Hostile_Engaged(std::int32_t id) {
    ID = id;
}

std::int32_t ENC_Hostile_Engaged::GetID() {
    return ID;
}

void ENC_Hostile_Engaged::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Hostile_Engaged::GetCount() {
    return count;
}

}  // namespace Korvane
