#include "ui/hub/UIHUBCrewListRemove.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIUtility.h"
#include "ui/frontend/UIPopUp.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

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
    if (!crewItemList.empty() && crewItemList[0].rootObj) {
        crewItemList.resize(1);
        const engine::Object& src = *crewItemList[0].rootObj;
        for (int i = 0; i < rowCount; ++i) {
            if (i > 0)
                crewItemList.push_back(UICrewItem::Clone(src, "Item" + std::to_string(i + 1), {}));
            UICrewItem& row = crewItemList[static_cast<std::size_t>(i)];
            row.Init();
            row.SetCallback(
                nullptr, nullptr,
                [self](engine::Object* obj, int pointerID) {
                    if (UIHUBCrewListRemove* s = self.Get()) s->OnSelectItem(obj, pointerID);
                },
                nullptr);
        }
    } else {
        crewItemList.clear();
    }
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
    for (UICrewItem& row : crewItemList)
        if (row.imgHighlight) row.imgHighlight->SetEnabled(false);
    UIUtility::SetActive(buttonBack, true);
    UpdateDisplay();
    UIScreen::_Show();
}

void UIHUBCrewListRemove::OnSelectItem(engine::Object* butObj, int) {
    for (std::size_t i = 0; i < crewItemList.size(); ++i) {
        if (crewItemList[i].rootObj.Get() == butObj) {
            OnSelectItem(static_cast<int>(i));
            return;
        }
    }
    OnSelectItem(0);
}

void UIHUBCrewListRemove::OnSelectItem(int idx) {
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
    const auto crew = KVCrewManager::GetCrew(selectedIdx);
    if (!crew) {
        engine::Log::Warning("ConfirmRemove - no crew at " + std::to_string(selectedIdx));
        return;
    }
    Korvane::MainControl::DisplayMessage(crew->name + " has left the squad", glm::vec4(0.0f));
    KVCrewManager::RemoveCrew(crew);
    UpdateDisplay();
    UIHUBCrew::UpdateDisplay();
}

void UIHUBCrewListRemove::UpdateDisplay() {
    const auto& crewList = KVCrewManager::GetCrewList();
    int shown = 0;
    for (std::size_t i = 0; i < crewItemList.size(); ++i) {
        UICrewItem& row = crewItemList[i];
        if (i >= crewList.size() || !crewList[i]) {
            row.SetActive(false);
            continue;
        }
        const Korvane::KVCrew& m = *crewList[i];
        UIUtility::SetText(row.label, m.name);
        if (row.sliderNavigation)
            row.sliderNavigation->SetValue(static_cast<float>(m.trainingLevel) / 10.0f);
        if (row.imgIcon) row.imgIcon->SetSprite(m.icon);
        // Every other row shaded.
        if (row.imgHighlight) row.imgHighlight->SetEnabled(i % 2 == 0);
        row.SetActive(true);
        ++shown;
    }
    if (contentRect) contentRect->SetHeight(86.0f * static_cast<float>(shown) + 4.0f);
}

void UIHUBCrewListRemove::OnBackButton(engine::Object*, int) {
    Hide();
}

}  // namespace Korvane_UI
