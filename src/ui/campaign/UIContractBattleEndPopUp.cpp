/*
 * Shows the closing banner for a battle or a contract on the current banner screen, and hands a
 * completed contract on to its summary. Battle ends arrive through the static call, contract ends
 * also through the quest manager's event; both lead to SetBanner and a timed HideRoutine. OnCreate
 * sets the instance and the reset clears it; in between, the static calls act on that one object.
 */
#include "ui/campaign/UIContractBattleEndPopUp.h"

#include "core/TimeControl.h"
#include "presentation/AudioManager.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIContractSummary.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/campaign/UITopPanel.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Korvane_UI {

engine::Ref<UIContractBattleEndPopUp> UIContractBattleEndPopUp::instance;

KORVANE_REGISTER_RESET(UIContractBattleEndPopUp) {
    UIContractBattleEndPopUp::instance = nullptr;
}

namespace {
// How long the banner stands after its show before it fades out over 1 s.
constexpr float kHold = 2.5f;
}  // namespace

void UIContractBattleEndPopUp::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
    Korvane::QuestManager::onContractEndE.Add(
        this, [this](std::shared_ptr<Korvane::Quest> quest, bool success) {
            // ShowContractEnd acts on the current instance, whichever object the event reached.
            // Another banner that still listens must therefore stay silent, or one contract end
            // would start two routines.
            if (instance.Get() == this) ShowContractEnd(std::move(quest), success);
        });
}

void UIContractBattleEndPopUp::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    GetObject().SetActive(false);
}

void UIContractBattleEndPopUp::ShowBattleEnd(bool playerWon) {
    if (UIContractBattleEndPopUp* self = instance.Get()) self->_ShowBattleEnd(playerWon);
}

void UIContractBattleEndPopUp::ShowContractEnd(std::shared_ptr<Korvane::Quest> quest,
                                               bool success) {
    UIContractBattleEndPopUp* self = instance.Get();
    if (!self) return;
    // Up at once but still transparent, so that its routine runs on it.
    self->GetObject().SetActive(true);
    // The routine takes the quest by value and keeps it in its own frame, so the quest stays alive
    // through the waits.
    self->StartRoutine(self->_ShowContractEnd(std::move(quest), success));
}

void UIContractBattleEndPopUp::Hide() {
    if (UIContractBattleEndPopUp* self = instance.Get()) self->_Hide(1.0f);
}

void UIContractBattleEndPopUp::_ShowBattleEnd(bool playerWon) {
    UIScreen::_Show();
    if (playerWon) {
        Korvane::AudioManager::PlayGameWon();
        SetBanner("Battle Won", kWonColor);
    } else {
        Korvane::AudioManager::PlayGameLost();
        SetBanner("Battle Lost", kLostColor);
    }
    StartRoutine(HideRoutine(kHold));
}

void UIContractBattleEndPopUp::SetBanner(const std::string& message, const glm::vec4& colour) {
    for (const auto& t : textList)
        if (t) t->SetText(message);
    for (const auto& i : imageList)
        if (i) i->SetColor(colour);
}

engine::Routine UIContractBattleEndPopUp::HideRoutine(float delay) {
    co_await engine::WaitSeconds{delay};
    Hide();
}

engine::Routine UIContractBattleEndPopUp::_ShowContractEnd(std::shared_ptr<Korvane::Quest> quest,
                                                           bool success) {
    co_await engine::WaitSeconds{1.0};
    Korvane::AudioManager::PlayContractCompleted();
    Korvane::TimeControl::PauseGame();
    UITopPanel::SetFFButtonStatus(false);
    UITopPanel::SetOptionButtonStatus(false);
    UIScreen::_Show();
    if (success)
        SetBanner("Contract Completed", kWonColor);
    else
        SetBanner("Contract Failed", kLostColor);
    // The fade-out starts 2.5 s after the show and ends at 3.5 s, so the summary, due at 3.25 s,
    // opens 0.25 s before the banner is gone. Counted from ShowContractEnd, with its first wait of
    // 1 s, that is 4.25 s against 4.5 s.
    StartRoutine(HideRoutine(kHold));
    // A failed contract gets no summary, so its button refresh happens here; after a completed one
    // the summary's Continue does it.
    if (success)
        StartRoutine(ShowContractSummary(std::move(quest), 3.25f));
    else
        UIStarmap::UpdateContractButton();
}

engine::Routine UIContractBattleEndPopUp::ShowContractSummary(std::shared_ptr<Korvane::Quest> quest,
                                                              float delay) {
    co_await engine::WaitSeconds{delay};
    UIContractSummary::Show(std::move(quest));
}

}  // namespace Korvane_UI
