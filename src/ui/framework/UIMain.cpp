#include "ui/framework/UIMain.h"

#include "core/HUBHangerView.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "encounters/ENode.h"

#include "platform/Log.h"
#include "platform/Reset.h"

#include <memory>

namespace Korvane_UI {

bool UIMain::smCamTilt = true;

KORVANE_REGISTER_RESET(UIMain) {
    UIMain::smCamTilt = true;
}

void UIMain::OnBattle() {
    using Korvane::MainControl;
    if (Korvane::KVUnitManager::GetDeployableUnitCount() > 0) {
        MainControl::SetInBattle();
        Korvane::HUBHangerView::Show();
        return;
    }
    engine::Log::Info("Insufficient unit");
    auto node = std::make_shared<Korvane::ENode>(
        "You charge into the battle, planning to engage the hostile head on only to realize that "
        "you don't have any unit to deploy.\n\nIt goes without saying, you lost the fight.",
        nullptr, 0, false, false);
    node->callback = [] {
        MainControl::EndBattle(false);
        return std::shared_ptr<Korvane::ENode>();
    };
    MainControl::LaunchEncounter(node);
}

void UIMain::OnBattleEnd() {}

void UIMain::SetSMCamTilt(bool flag) {
    smCamTilt = flag;
}

}  // namespace Korvane_UI
