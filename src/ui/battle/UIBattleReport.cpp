#include "ui/battle/UIBattleReport.h"

#include "platform/Reset.h"

namespace Korvane_UI {

engine::Ref<UIBattleReport> UIBattleReport::instance;

KORVANE_REGISTER_RESET(UIBattleReport) {
    UIBattleReport::instance = nullptr;
}

void UIBattleReport::OnCreate() {
    instance = this;
}

void UIBattleReport::Show() {
    if (UIBattleReport* self = instance.Get()) self->showing = true;
}

}  // namespace Korvane_UI
