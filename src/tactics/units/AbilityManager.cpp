#include "tactics/units/AbilityManager.h"

#include "tactics/battle/Dravik.h"

#include "platform/Reset.h"

namespace Korvane {

bool AbilityManager::targetMode = false;

KORVANE_REGISTER_RESET(AbilityManager) {
    AbilityManager::targetMode = false;
}

void AbilityManager::ExitAbilityTargetMode() {
    if (!targetMode) return;
    targetMode = false;
    Dravik::onAbilityTargetModeE.Raise(false);
}

}  // namespace Korvane
