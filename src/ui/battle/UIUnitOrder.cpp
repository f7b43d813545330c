#include "ui/battle/UIUnitOrder.h"

#include "platform/Reset.h"

namespace Korvane_UI {

std::int32_t UIBattleHUD::selectedABIdx = -1;

KORVANE_REGISTER_RESET(UIBattleHUD) {
    UIBattleHUD::selectedABIdx = -1;
}

}  // namespace Korvane_UI
