#include "tactics/battle/GameControl.h"

#include "platform/Reset.h"

namespace Korvane {

bool GameControl::raidingCivilian = false;

KORVANE_REGISTER_RESET(GameControl) {
    GameControl::raidingCivilian = false;
}

}  // namespace Korvane
