#include "encounters/ENC_Hostile_Counter.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Hostile_Counter::fac = 0;

KORVANE_REGISTER_RESET(ENC_Hostile_Counter) {
    ENC_Hostile_Counter::fac = 0;
}

}  // namespace Korvane
