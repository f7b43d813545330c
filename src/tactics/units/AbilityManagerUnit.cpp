/*
 * Registers this controller as the shared instance and marks it initialised.
 */
#include "tactics/units/AbilityManagerUnit.h"

namespace Korvane {

void AbilityManagerUnit::Init() {
    instance = this;
    initialised = true;
}

}  // namespace Korvane
