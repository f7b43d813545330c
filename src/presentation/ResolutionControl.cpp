#include "presentation/ResolutionControl.h"

#include "platform/Reset.h"

namespace Korvane {

float ResolutionControl::refHeight = 900.0f;

KORVANE_REGISTER_RESET(ResolutionControl) {
    ResolutionControl::refHeight = 900.0f;
}

}  // namespace Korvane
