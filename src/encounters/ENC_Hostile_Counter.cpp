#include "encounters/ENC_Hostile_Counter.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the encounter registry, which builds the encounters in a fixed order.
std::int32_t ENC_Hostile_Counter::ID = 20;
std::int32_t ENC_Hostile_Counter::count = 0;
std::int32_t ENC_Hostile_Counter::fac = 0;

KORVANE_REGISTER_RESET(ENC_Hostile_Counter) {
    ENC_Hostile_Counter::ID = 20;
    ENC_Hostile_Counter::count = 0;
    ENC_Hostile_Counter::fac = 0;
}

}  // namespace Korvane
