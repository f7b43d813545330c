#include "ui/framework/UIMain.h"

#include "core/HUBHangerView.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "encounters/ENode.h"
#include "ui/hub/UIHUB.h"

#include "platform/Log.h"
#include "platform/Reset.h"

#include <memory>

namespace Korvane_UI {

bool UIMain::smCamTilt = true;
std::int32_t UIMain::currentTab = 0;

KORVANE_REGISTER_RESET(UIMain) {
    UIMain::smCamTilt = true;
    UIMain::currentTab = 0;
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

bool UIMain::InStarMap() {
    return currentTab == 0;
}

void UIMain::NewSMObject(Korvane::SMObject* /*obj*/) {}

void UIMain::OnHUB() {
    UIHUB::Show();
}

}  // namespace Korvane_UI
