#pragma once

#include "platform/Component.h"

namespace Korvane {

// A marker component of the star map's free-roam objects; it has no state and no behaviour.
class SMFreeRoam_Player : public engine::Component {};

}  // namespace Korvane
