/*
 * Holds one shared flag, which starts off and is switched off again by the registered reset.
 */
#include "presentation/DeveloperSwitch.h"

#include "platform/Reset.h"

namespace Korvane {

bool DeveloperSwitch::on = false;

KORVANE_REGISTER_RESET(DeveloperSwitch) {
    DeveloperSwitch::on = false;
}

}  // namespace Korvane
