/*
 * Runs the contract board, from the list of offered quests to the start of one. A tapped row
 * becomes currentIdx, Accept copies it to selectedQuestIndex and swaps the list for a pop-up, and
 * Confirm starts that quest and moves on to the jump or restock screen. Rows and both indices are
 * positions in QuestManager's list of available quests, so they are checked against that list
 * before use. The hub is hidden while the board is open and returns when it closes.
 */
#include "ui/campaign/UIContract.h"

#include "core/MainControl.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIJumpScreen.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIUtility.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIRestock.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Korvane_UI {

engine::Ref<UIContract> UIContract::instance;

KORVANE_REGISTER_RESET(UIContract) {
    UIContract::instance = nullptr;
}

namespace {

using Korvane::QuestManager;

// With three offers, 0 to 2 pass while -1 and 3 fail.
bool OnOffer(int idx) {
    return idx >= 0 && idx < QuestManager::GetAvailableQuestCount();
}

// Indexes the list without a check, so call OnOffer first. The result can be null and has to be
// tested.
std::shared_ptr<Korvane::Quest> Offer(int idx) {
    return QuestManager::GetQuest(QuestManager::GetAvailableQuest()[static_cast<std::size_t>(idx)]);
}

}  // namespace

void UIContract::OnCreate() {
    UIScreen::OnCreate();
    const engine::Ref<UIContract> self(this);
    if (buttonBack.rootObj) {
        buttonBack.Init();
        buttonBack.SetCallback(
            nullptr, nullptr,
            [self](engine::Object*, int) {
                if (UIContract* b = self.Get()) b->OnBackButton();
            },
            nullptr);
    }
    // Buttons without a root object are skipped, so a scene may leave some out. The handler goes
    // on the button's own click event, not through SetCallback.
    const auto onClick = [this](UIButton& b, std::function<void()> handler) {
        if (!b.rootObj) return;
        b.Init();
        b.SetCallback(nullptr, nullptr, nullptr, nullptr);  // the cues
        if (b.button) b.button->Clicked().Add(this, std::move(handler));
    };
    // The row number is captured by value, so each handler keeps its own index after the loop
    // ends.
    for (std::size_t i = 0; i < itemList.size(); ++i)
        onClick(itemList[i], [this, i] { OnItem(static_cast<int>(i)); });
    onClick(buttonAccept, [this] { OnAcceptButton(); });
    onClick(buttonCancel, [this] { OnCancelButton(); });
    onClick(buttonConfirm, [this] { OnConfirmButton(); });
    UIUtility::SetActive(popUpObject, false);
    UIUtility::SetActive(popUpScreen, false);
    instance = this;
}

void UIContract::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    // Switched off only now, after OnCreate has wired the buttons and set instance, through which
    // Show reaches the inactive board.
    GetObject().SetActive(false);
}

// Selection and rows are brought up to date before the base class shows the screen, so it does not
// open on the previous visit's contents.
void UIContract::_Show() {
    ClearSelection();
    UIHUB::Hide();
    UpdateDisplay();
    UIScreen::_Show();
}

void UIContract::Show() {
    if (UIContract* self = instance.Get()) self->_Show();
}

void UIContract::Hide() {
    UIHUB::Show();
    if (UIContract* self = instance.Get()) self->_Hide(0.25f);
}

// ---- Rows and selection ------------------------------------------------------------------------

void UIContract::UpdateDisplay() {
    const std::vector<std::int32_t>& offers = QuestManager::GetAvailableQuest();
    engine::Log::Info("availableQuest count " + std::to_string(offers.size()));
    // Row i shows offer i. With three offers and five rows, rows 0 to 2 are filled and rows 3 and
    // 4 are blanked and hidden; offers beyond the last row are not shown.
    for (std::size_t i = 0; i < itemList.size(); ++i) {
        UIButton& row = itemList[i];
        row.SetActive(true);
        const std::shared_ptr<Korvane::Quest> q =
            i < offers.size() ? QuestManager::GetQuest(offers[i]) : nullptr;
        if (q) {
            UIUtility::SetText(row.label, q->GetName());
            UIUtility::SetText(
                row.labelAlt,
                "reward: <B>" +
                    UI::TextToColor1(std::to_string(q->GetRewardCredits()) + "credits") + "</B>");
            UIUtility::SetText(row.labelAlt2, "Issued by: " + q->GetFaction());
        } else {
            UIUtility::SetText(row.label, "");
            UIUtility::SetText(row.labelAlt, "");
            UIUtility::SetText(row.labelAlt2, "");
        }
        // A null quest, whether from a missing offer or a failed lookup, leaves the row both
        // unclickable and hidden.
        if (row.button) row.button->SetInteractable(q != nullptr);
        row.SetActive(q != nullptr);
    }
}

void UIContract::OnItem(int idx) {
    if (QuestManager::GetAvailableQuestCount() <= 0) return;
    if (!OnOffer(idx) || idx >= static_cast<int>(itemList.size())) return;
    // Has to run before currentIdx changes, since it uses the old index to switch off the old
    // highlight and then resets it to -1.
    ClearSelection();
    currentIdx = idx;
    if (itemList[static_cast<std::size_t>(idx)].imgHighlight)
        itemList[static_cast<std::size_t>(idx)].imgHighlight->SetEnabled(true);
    if (const auto q = Offer(idx)) UIUtility::SetText(lableTooltip, q->GetDesp());
    if (buttonAccept.rootObj) buttonAccept.SetActive(true);
}

// Also works with nothing selected: at -1 the highlight step is skipped, and the Accept button and
// description are cleared regardless.
void UIContract::ClearSelection() {
    if (currentIdx >= 0 && currentIdx < static_cast<int>(itemList.size()))
        if (const auto& mark = itemList[static_cast<std::size_t>(currentIdx)].imgHighlight)
            mark->SetEnabled(false);
    if (buttonAccept.rootObj) buttonAccept.SetActive(false);
    UIUtility::SetText(lableTooltip, "");
    currentIdx = -1;
}

// ---- Pop-up -------------------------------------------------------------------------------------

void UIContract::OnAcceptButton() {
    if (currentIdx < 0) return;
    UIUtility::SetActive(mainObj, false);
    ShowPopUp(currentIdx);
}

// Keeps its own copy of the index, so Confirm does not depend on currentIdx.
void UIContract::ShowPopUp(int idx) {
    selectedQuestIndex = idx;
    if (buttonCancel.rootObj) buttonCancel.SetActive(true);
    if (buttonConfirm.rootObj) buttonConfirm.SetActive(true);
    UIUtility::SetActive(popUpObject, true);
    UIUtility::SetActive(popUpScreen, true);
}

// Swaps the pop-up back for the list and leaves the selection alone, so the same row can be
// accepted again. Confirm and Back reuse it to restore this state.
void UIContract::OnCancelButton() {
    UIUtility::SetActive(popUpObject, false);
    UIUtility::SetActive(popUpScreen, false);
    UIUtility::SetActive(mainObj, true);
}

void UIContract::OnConfirmButton() {
    // The offers may have changed since the pop-up opened (a new offer, an expired one): only
    // a row that still names an offer starts a contract.
    if (!OnOffer(selectedQuestIndex)) {
        engine::Log::Warning("contract board: offer " + std::to_string(selectedQuestIndex) +
                             " is no longer on the board");
        // The list must be visible again and the stale selection gone before the rows are rebuilt
        // from the current offers; the board stays open for another choice.
        OnCancelButton();
        ClearSelection();
        UpdateDisplay();
        return;
    }
    Korvane::MainControl::startNewGame = false;
    engine::Log::Info("Set MainControl.startNewGame to false");
    QuestManager::StartNewQuest(
        QuestManager::GetAvailableQuest()[static_cast<std::size_t>(selectedQuestIndex)]);
    // A Long Voyage jumps at once; otherwise the holds are stocked before the jump.
    if (Korvane::MainControl::LongVoyage())
        UIJumpScreen::Show();
    else
        UIRestock::Show();
    // Cancels nothing in the started quest: it only closes the pop-up and turns the list back on,
    // so the next opening finds it. Hide then brings back the hub and fades out the board.
    OnCancelButton();
    Hide();
}

void UIContract::OnBackButton() {
    // Closing with the pop-up open would leave the board's next opening without its list.
    if (popUpObject && popUpObject->ActiveSelf()) OnCancelButton();
    Hide();
}

}  // namespace Korvane_UI
