/*
 * Lists the crew so that a member can be dismissed. A tap on a row is turned into a crew index,
 * which is kept in selectedIdx while a warning pop-up is open; only its confirm callback removes
 * the member, then both this list and the crew board are redrawn. The static Show and Hide act on
 * instance, so they do nothing until OnCreate has set it.
 */
#include "ui/hub/UIHUBCrewListRemove.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIUtility.h"
#include "ui/frontend/UIPopUp.h"
#include "ui/hub/UICrewRows.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace Korvane_UI {

using Korvane::KVCrewManager;

engine::Ref<UIHUBCrewListRemove> UIHUBCrewListRemove::instance;

KORVANE_REGISTER_RESET(UIHUBCrewListRemove) {
    UIHUBCrewListRemove::instance = nullptr;
}

void UIHUBCrewListRemove::OnCreate() {
    UIScreen::OnCreate();
    const engine::Ref<UIHUBCrewListRemove> self(this);
    // One callback serves all the rows: it receives the pressed object, and OnSelectItem finds the
    // row's index from that.
    UICrewRows::Build(crewItemList, rowCount, [self](engine::Object* obj, int pointerID) {
        if (UIHUBCrewListRemove* s = self.Get()) s->OnSelectItem(obj, pointerID);
    });
    if (buttonBack.rootObj) {
        buttonBack.Init();
        buttonBack.SetCallback(
            nullptr, nullptr,
            [self](engine::Object* obj, int pointerID) {
                if (UIHUBCrewListRemove* s = self.Get()) s->OnBackButton(obj, pointerID);
            },
            nullptr);
    }
    instance = this;
}

void UIHUBCrewListRemove::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    GetObject().SetActive(false);
}

void UIHUBCrewListRemove::Show() {
    if (UIHUBCrewListRemove* self = instance.Get()) self->_Show();
}

void UIHUBCrewListRemove::Hide() {
    if (UIHUBCrewListRemove* self = instance.Get()) self->_Hide(0.25f);
}

void UIHUBCrewListRemove::_Show() {
    UICrewRows::ClearHighlights(crewItemList);
    UIUtility::SetActive(buttonBack, true);
    // The shading uses the same highlight images that were just cleared, so the rows must be
    // filled after ClearHighlights, not before.
    UpdateDisplay();
    UIScreen::_Show();
}

void UIHUBCrewListRemove::OnSelectItem(engine::Object* butObj, int) {
    OnSelectItem(UICrewRows::IndexOf(crewItemList, butObj));
}

void UIHUBCrewListRemove::OnSelectItem(int idx) {
    // The index is stored before the member is looked up, because ConfirmRemove takes no argument
    // and reads it from here.
    selectedIdx = idx;
    const auto crew = KVCrewManager::GetCrew(idx);
    if (!crew) return;
    const engine::Ref<UIHUBCrewListRemove> self(this);
    UIPopUp::Show2(
        std::string("<B>Warning</B>\n\n") + "Remove " + UI::HighlightTxt(crew->name) +
            " from your squad?" + "You cannot undo this action.",
        [self] {
            if (UIHUBCrewListRemove* s = self.Get()) s->ConfirmRemove();
        },
        nullptr, "Confirm", "Cancel");
}

void UIHUBCrewListRemove::ConfirmRemove() {
    // The member is looked up again by index, since the pop-up was open in between; if none is
    // found, the removal is dropped with a log entry.
    const auto crew = KVCrewManager::GetCrew(selectedIdx);
    if (!crew) {
        engine::Log::Warning("ConfirmRemove - no crew at " + std::to_string(selectedIdx));
        return;
    }
    Korvane::MainControl::DisplayMessage(crew->name + " has left the squad", glm::vec4(0.0f));
    KVCrewManager::RemoveCrew(crew);
    // Removal can shift the members behind the gap to lower indices, so the rows are filled again
    // before another tap is matched to an index.
    UpdateDisplay();
    UIHUBCrew::UpdateDisplay();
}

void UIHUBCrewListRemove::UpdateDisplay() {
    // Every other row shaded.
    UICrewRows::Show(crewItemList, contentRect.Get(), [](UICrewItem& row, int idx) {
        // Rows 0, 2, 4 and so on are lit; here the highlight image serves as shading and does not
        // mark a selection.
        if (row.imgHighlight) row.imgHighlight->SetEnabled(idx % 2 == 0);
    });
}

void UIHUBCrewListRemove::OnBackButton(engine::Object*, int) {
    Hide();
}

}  // namespace Korvane_UI
