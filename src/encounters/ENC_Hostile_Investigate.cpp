#include "encounters/ENC_Hostile_Investigate.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry, which builds the encounters in a fixed order; the registry sets
// it again when it builds.
std::int32_t ENC_Hostile_Investigate::ID = 19;
std::int32_t ENC_Hostile_Investigate::count = 0;

KORVANE_REGISTER_RESET(ENC_Hostile_Investigate) {
    ENC_Hostile_Investigate::ID = 19;
    ENC_Hostile_Investigate::count = 0;
}

ENC_Hostile_Investigate::ENC_Hostile_Investigate(std::int32_t id) {
    ID = id;
}

std::int32_t ENC_Hostile_Investigate::GetID() {
    return ID;
}

void ENC_Hostile_Investigate::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Hostile_Investigate::GetCount() {
    return count;
}

}  // namespace Korvane
