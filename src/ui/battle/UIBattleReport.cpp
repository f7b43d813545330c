#include "ui/battle/UIBattleReport.h"

#include "tactics/battle/GameControl.h"

#include "platform/Object.h"
#include "platform/Reset.h"

namespace Korvane_UI {

engine::Ref<UIBattleReport> UIBattleReport::instance;

KORVANE_REGISTER_RESET(UIBattleReport) {
    UIBattleReport::instance = nullptr;
}

namespace {

// The report's page has no controls of its own yet: the player leaves it on the frame after
// it opened, which lets the end of the battle go on.
engine::Routine LeaveNextFrame(engine::Ref<UIBattleReport> report) {
    co_await engine::NextFrame{};
    if (report) {
        report->showing = false;
        report->_Hide(0.25f);
    }
    Korvane::GameControl::ClearPostBattleUI();
}

}  // namespace

void UIBattleReport::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
}

void UIBattleReport::Show() {
    UIBattleReport* self = instance.Get();
    if (self) {
        self->showing = true;
        self->_Show();
    }
    // The report screen's object hosts the leave, or else the battle that waits for it.
    engine::Object* host = self && self->GetObject().ActiveInHierarchy() ? &self->GetObject()
                           : Korvane::GameControl::instance
                               ? &Korvane::GameControl::instance->GetObject()
                               : nullptr;
    if (!host) {
        Korvane::GameControl::ClearPostBattleUI();
        return;
    }
    host->StartRoutine(LeaveNextFrame(engine::Ref<UIBattleReport>(self)));
}

}  // namespace Korvane_UI
