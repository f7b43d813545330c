#include "ui/campaign/UIContractBattleEndPopUp.h"

#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "presentation/AudioManager.h"
#include "ui/campaign/UIContractSummary.h"
#include "ui/campaign/UIStarmap.h"

#include "platform/Reset.h"

namespace Korvane_UI {

bool UIContractBattleEndPopUp::showing = false;
std::string UIContractBattleEndPopUp::titleText;
glm::vec4 UIContractBattleEndPopUp::titleColor{0.0f};

KORVANE_REGISTER_RESET(UIContractBattleEndPopUp) {
    UIContractBattleEndPopUp::showing = false;
    UIContractBattleEndPopUp::titleText.clear();
    UIContractBattleEndPopUp::titleColor = glm::vec4(0.0f);
}

void UIContractBattleEndPopUp::ShowContractEnd(std::shared_ptr<Korvane::Quest> quest,
                                               bool success) {
    Korvane::MainControl::RunRoutine(_ShowContractEnd(std::move(quest), success));
}

engine::Routine UIContractBattleEndPopUp::_ShowContractEnd(std::shared_ptr<Korvane::Quest> quest,
                                                           bool success) {
    co_await engine::WaitRealSeconds{1.0};
    Korvane::AudioManager::PlayContractCompleted();
    Korvane::TimeControl::PauseGame();
    titleText = success ? "Contract Completed" : "Contract Failed";
    titleColor = success ? glm::vec4(1.0f, 0.5882353f, 0.0f, 1.0f)
                         : glm::vec4(1.0f, 0.2509804f, 0.2509804f, 1.0f);
    showing = true;
    co_await engine::WaitRealSeconds{2.5};
    showing = false;
    if (success) {
        co_await engine::WaitRealSeconds{0.75};
        UIContractSummary::Show(std::move(quest));
    } else {
        UIStarmap::UpdateContractButton();
    }
}

void UIContractBattleEndPopUp::ShowBattleEnd(bool /*battleWon*/) {}

}  // namespace Korvane_UI
