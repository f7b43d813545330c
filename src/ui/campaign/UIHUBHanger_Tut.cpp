/*
 * Keeps a three-bay overlay on the hangar, with two item lists for the same bays: one for unit
 * status, one for abilities. UpdateDisplay copies the first three roster units into both lists and
 * records in filled_ which bays hold one. ApplyMode turns that and powerMode_ into what is
 * visible, so both mode setters end in it. OnUpdate moves both lists with the hangar slots.
 */
#include "ui/campaign/UIHUBHanger_Tut.h"

#include "core/HUBHangerView.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "tactics/units/KVAbility.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIMain.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <cstdio>

namespace Korvane_UI {

engine::Ref<UIHUBHanger_Tut> UIHUBHanger_Tut::instance;

KORVANE_REGISTER_RESET(UIHUBHanger_Tut) {
    UIHUBHanger_Tut::instance = nullptr;
}

namespace {

void ExtendToThree(std::vector<UIUnitItem>& list) {
    // Entry 0 is the template and has to exist with its root; a list without it is left as it is.
    // Starting from one entry, the clones are named Item2 and Item3, and every entry, the template
    // included, then gets its index and Init.
    if (list.empty() || !list[0].rootObj) return;
    while (list.size() < 3)
        list.push_back(UIUnitItem::Clone(*list[0].rootObj, "Item" + std::to_string(list.size() + 1),
                                         glm::vec3(0.0f)));
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].SetIndex(static_cast<std::int32_t>(i));
        list[i].Init();
    }
}

void SetShown(UIUnitItem& item, bool shown) {
    if (item.rootObj) item.rootObj->SetActive(shown);
}

}  // namespace

void UIHUBHanger_Tut::OnCreate() {
    UIScreen::OnCreate();
    ExtendToThree(unitItemList);
    ExtendToThree(unitItemList_AB);
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksRaycasts(false);
    canvasGroup->SetAlpha(1.0f);
    instance = this;
}

void UIHUBHanger_Tut::UpdateDisplay() {
    UIHUBHanger_Tut* self = instance.Get();
    if (!self) return;
    const auto& roster = Korvane::KVUnitManager::GetPlayerUnitList();
    for (std::size_t i = 0; i < 3; ++i) {
        const Korvane::KVUnit* unit = i < roster.size() ? roster[i].get() : nullptr;
        // Recorded before an empty bay is skipped, so ApplyMode also learns of bays that have lost
        // their unit.
        self->filled_[i] = unit != nullptr;
        if (!unit) continue;  // an empty bay: its item and row stay hidden
        if (i < self->unitItemList.size()) {
            UIUnitItem& item = self->unitItemList[i];
            if (item.imgTypeIcon) item.imgTypeIcon->SetSprite(unit->GetTypeIcon());
            if (item.labelName) item.labelName->SetText(unit->GetName());
            if (item.sliderStatus) item.sliderStatus->SetValue(unit->status);
            // Any status above zero counts as working: 0.874 reads 87%, and 0.003 still counts
            // although it rounds to 0%. At zero the text is empty, the slider background goes and
            // labelRestore appears instead.
            const bool working = unit->status > 0.0f;
            if (item.labelStatus) {
                char text[16] = "";
                if (working) std::snprintf(text, sizeof text, "%.0f%%", unit->status * 100.0f);
                item.labelStatus->SetText(text);
            }
            if (item.imgSliderBG) item.imgSliderBG->SetEnabled(working);
            if (item.labelRestore) item.labelRestore->SetEnabled(!working);
            if (working && item.sliderImage)
                item.sliderImage->SetColor(UI::GetStatusColor(unit->status));
        }
        if (i < self->unitItemList_AB.size()) {
            UIUnitItem& row = self->unitItemList_AB[i];
            for (std::size_t s = 0; s < row.abButtonList.size() && s < 3; ++s) {
                UIButton& slot = row.abButtonList[s];
                // A slot shows only if an ability exists at its place; unused slots are hidden,
                // and the highlight is switched off in either case.
                const bool has = s < unit->abilityList.size() && unit->abilityList[s];
                if (has) {
                    if (slot.imgIcon) slot.imgIcon->SetSprite(unit->abilityList[s]->icon);
                    if (slot.imgHighlight) slot.imgHighlight->SetSprite(unit->abilityList[s]->icon);
                }
                if (slot.imgHighlight) slot.imgHighlight->SetEnabled(false);
                if (slot.rootObj) slot.rootObj->SetActive(has);
            }
        }
    }
    self->ApplyMode();
}

void UIHUBHanger_Tut::SetToStatusMode() {
    if (UIHUBHanger_Tut* self = instance.Get()) {
        self->powerMode_ = false;
        self->ApplyMode();
    }
}

void UIHUBHanger_Tut::SetToPowerMode() {
    if (UIHUBHanger_Tut* self = instance.Get()) {
        self->powerMode_ = true;
        self->ApplyMode();
    }
}

void UIHUBHanger_Tut::ApplyMode() {
    if (powerObj) powerObj->SetActive(powerMode_);
    // The test i < 3 comes before filled_ is read, because UpdateDisplay records three bays; a
    // longer list keeps its further entries hidden.
    for (std::size_t i = 0; i < unitItemList.size(); ++i)
        SetShown(unitItemList[i], !powerMode_ && i < 3 && filled_[i]);
    for (std::size_t i = 0; i < unitItemList_AB.size(); ++i)
        SetShown(unitItemList_AB[i], powerMode_ && i < 3 && filled_[i]);
}

void UIHUBHanger_Tut::Show(bool) {
    // Changes neither the data nor the mode: what appears is what the last UpdateDisplay and mode
    // setter left behind.
    UIHUBHanger_Tut* self = instance.Get();
    if (!self) return;
    for (UIUnitItem& item : self->unitItemList)
        if (item.editButton.rootObj) item.editButton.SetActive(true);
    self->_Show();
}

void UIHUBHanger_Tut::Hide() {
    if (UIHUBHanger_Tut* self = instance.Get()) self->_Hide(0.25f);
}

void UIHUBHanger_Tut::OnUpdate() {
    const engine::Camera* cam = Korvane::HUBHangerView::GetCamera();
    if (!cam) return;
    for (std::int32_t i = 0; i < 3; ++i) {
        const engine::Transform* slot = Korvane::HUBHangerView::GetSlotT(i);
        if (!slot) continue;
        // The point taken lies 2.5 units along negative z from the slot, turned into screen
        // coordinates. Both lists are moved, the hidden one too, so a mode change finds its items
        // in place.
        const glm::vec3 pos = UIMain::GetScreenPos(slot->Position() + glm::vec3(0, 0, -2.5f), cam);
        for (auto* list : {&unitItemList, &unitItemList_AB})
            if (static_cast<std::size_t>(i) < list->size() && (*list)[i].rectT)
                (*list)[i].rectT->SetAnchoredPosition({pos.x, pos.y});
    }
}

}  // namespace Korvane_UI
