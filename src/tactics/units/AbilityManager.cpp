#include "tactics/units/AbilityManager.h"

#include "tactics/battle/Dravik.h"
#include "ui/battle/UIUnitOrder.h"

#include "platform/Reset.h"

#include <utility>

namespace Korvane {

bool AbilityManager::targetMode = false;
std::int32_t AbilityManager::abilityIndex = -1;
AbilityManager::TargetModeCallBack AbilityManager::targetSelectedCallBack;
AbilityManager::TargetModeTargetCheckCallBack AbilityManager::targetCheckCallBack;
AbilityManager::ExitTargetModeCallBack AbilityManager::exitTargetCallBack;

KORVANE_REGISTER_RESET(AbilityManager) {
    AbilityManager::targetMode = false;
    AbilityManager::abilityIndex = -1;
    AbilityManager::targetSelectedCallBack = nullptr;
    AbilityManager::targetCheckCallBack = nullptr;
    AbilityManager::exitTargetCallBack = nullptr;
}

void AbilityManager::ActivateTargetMode(Tile* /*srcTile*/, KVAbility* /*ability*/,
                                        std::int32_t abIndex, TargetModeCallBack sCallBack,
                                        ExitTargetModeCallBack eCallBack,
                                        TargetModeTargetCheckCallBack cCallBack) {
    targetMode = true;
    abilityIndex = abIndex;
    targetSelectedCallBack = std::move(sCallBack);
    exitTargetCallBack = std::move(eCallBack);
    targetCheckCallBack = std::move(cCallBack);
}

void AbilityManager::ExitAbilityTargetMode() {
    Korvane_UI::UIBattleHUD::ClearABSelection();
    if (!targetMode) return;
    targetMode = false;
    abilityIndex = -1;
    targetSelectedCallBack = nullptr;
    targetCheckCallBack = nullptr;
    if (ExitTargetModeCallBack exit = std::exchange(exitTargetCallBack, nullptr)) exit();
    Dravik::onAbilityTargetModeE.Raise(false);
}

}  // namespace Korvane
