/*
 * Lets the player pick a crew member and a skill, then pays for and starts the training course.
 * Two values carry the choice through the steps: selectedIdx, set by a row tap, and
 * selectedTrainType, set by a skill button. A row tap also decides whether the skill buttons
 * accept presses. From there control runs through OnTrain, TrainPopUp and, once the pop-up is
 * confirmed, ConfirmTrain and TrainCrew, which repeats the check for a free training place before
 * it takes the credits.
 */
#include "ui/hub/UIHUBCrewListTraining.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/RscControl.h"
#include "presentation/AudioManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIMain.h"
#include "ui/framework/UIUtility.h"
#include "ui/frontend/UIPopUp.h"
#include "ui/hub/UICrewRows.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace Korvane_UI {

using Korvane::KVCrewManager;

engine::Ref<UIHUBCrewListTraining> UIHUBCrewListTraining::instance;

KORVANE_REGISTER_RESET(UIHUBCrewListTraining) {
    UIHUBCrewListTraining::instance = nullptr;
}

const char* const UIHUBCrewListTraining::kBusyMessage =
    "Another crew member is already in training.";
const char* const UIHUBCrewListTraining::kPerkWaitingMessage =
    "A new perk is still waiting to be chosen.";

const char* UIHUBCrewListTraining::SkillName(int type) {
    switch (type) {
        case 0:
            return "Navigation";
        case 1:
            return "Logistic";
        case 2:
            return "Engineering";
        case 3:
            return "Combat";
        default:
            return "";
    }
}

// The order here fixes the skill numbers: OnCreate numbers the buttons by position and OnTrain
// indexes this list with that number. It must stay in step with SkillName, or the pop-up would
// name another skill than the button pressed.
std::vector<UIButton*> UIHUBCrewListTraining::TrainButtons() {
    return {&buttonNavigation, &buttonLogistic, &buttonEngineering, &buttonCombat};
}

void UIHUBCrewListTraining::OnCreate() {
    UIScreen::OnCreate();
    const engine::Ref<UIHUBCrewListTraining> self(this);
    int type = 0;
    for (UIButton* b : TrainButtons()) {
        if (b->rootObj) {
            b->Init();
            // The lambda copies type, so each button keeps its own number although the counter
            // moves on.
            b->SetCallback(
                nullptr, nullptr,
                [self, type](engine::Object*, int) {
                    if (UIHUBCrewListTraining* s = self.Get()) s->OnTrain(type);
                },
                nullptr);
        }
        // Counted even for a button without a root object, so that a missing button does not shift
        // the numbers of those after it.
        ++type;
    }
    UICrewRows::Build(crewItemList, rowCount, [self](engine::Object* obj, int pointerID) {
        if (UIHUBCrewListTraining* s = self.Get()) s->OnSelectItem(obj, pointerID);
    });
    if (buttonBack.rootObj) {
        buttonBack.Init();
        buttonBack.SetCallback(
            nullptr, nullptr,
            [self](engine::Object* obj, int pointerID) {
                if (UIHUBCrewListTraining* s = self.Get()) s->OnBackButton(obj, pointerID);
            },
            nullptr);
    }
    instance = this;
}

void UIHUBCrewListTraining::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    GetObject().SetActive(false);
}

void UIHUBCrewListTraining::Show() {
    if (UIHUBCrewListTraining* self = instance.Get()) self->_Show();
}

void UIHUBCrewListTraining::Hide() {
    if (UIHUBCrewListTraining* self = instance.Get()) self->_Hide(0.25f);
}

void UIHUBCrewListTraining::_Show() {
    UICrewRows::ClearHighlights(crewItemList);
    for (UIButton* b : TrainButtons()) UIUtility::SetActive(*b, true);
    UIUtility::SetActive(buttonBack, true);
    // Opening always runs the selection step for the first row.
    selectedIdx = 1;
    // Index 0 has to differ from selectedIdx, or OnSelectItem would return early and leave the
    // skill buttons as the last visit set them. As a side effect, opening the list plays the
    // refusal cue when the first member could train but costs too much.
    OnSelectItem(0);
    UpdateDisplay();
    UIScreen::_Show();
}

int UIHUBCrewListTraining::GetCost() const {
    return GetCost(selectedIdx);
}

int UIHUBCrewListTraining::GetCost(int idx) const {
    const auto crew = KVCrewManager::GetCrew(idx);
    // An index without a member costs 0, so a price of 0 does not prove that somebody can be
    // trained; OnSelectItem tests for the member separately.
    return crew ? crew->GetTrainingCost() : 0;
}

bool UIHUBCrewListTraining::CheckCost() const {
    // Credits equal to the price are enough: 500 credits pay for a course costing 500.
    if (Korvane::RscControl::GetCredits() >= GetCost()) return true;
    Korvane::AudioManager::PlayInvalidAction();
    return false;
}

void UIHUBCrewListTraining::OnSelectItem(engine::Object* butObj, int) {
    OnSelectItem(UICrewRows::IndexOf(crewItemList, butObj));
}

void UIHUBCrewListTraining::OnSelectItem(int idx) {
    // Tapping the selected row again changes nothing and does not repeat the cue.
    if (idx == selectedIdx) return;
    // Indices outside the row list are ignored, so the initial selectedIdx of -1 can be passed in
    // as the old selection.
    auto mark = [this](int i, bool on) {
        if (i < 0 || i >= static_cast<int>(crewItemList.size())) return;
        if (const auto& img = crewItemList[static_cast<std::size_t>(i)].imgHighlight)
            img->SetEnabled(on);
    };
    mark(selectedIdx, false);
    mark(idx, true);
    // Must be set before CheckCost runs below, because the GetCost without an argument prices the
    // member at selectedIdx.
    selectedIdx = idx;
    // In this order, so that the refusal cue plays only for a member who could train.
    const auto crew = KVCrewManager::GetCrew(idx);
    const bool allowed =
        KVCrewManager::GetCrewCount() > 0 && crew && !crew->AtMaxTrainingLevel() && CheckCost();
    for (UIButton* b : TrainButtons()) UIUtility::SetInteractable(*b, allowed);
}

void UIHUBCrewListTraining::OnTrain(int type) {
    UIButton* b = TrainButtons()[static_cast<std::size_t>(type)];
    // The state set by OnSelectItem is tested here as well, so a press on a disabled button does
    // not open the pop-up.
    if (!UIUtility::Interactable(*b)) return;
    selectedTrainType = type;
    TrainPopUp();
}

void UIHUBCrewListTraining::TrainPopUp() {
    // One course at a time; a course ending in a perk choice waits for the earlier choice.
    if (!KVCrewManager::CanTrainCrew(selectedIdx)) {
        // CanTrainCrew gives no reason for its refusal, so the message is derived: with somebody
        // in training it is the busy text, otherwise the waiting perk is named.
        UIMain::InvalidAction(KVCrewManager::GetCrewInTraining() ? kBusyMessage
                                                                 : kPerkWaitingMessage);
        return;
    }
    std::string name;
    if (selectedIdx >= 0 && selectedIdx < static_cast<int>(crewItemList.size()))
        if (const auto& label = crewItemList[static_cast<std::size_t>(selectedIdx)].label)
            name = label->GetText();
    const engine::Ref<UIHUBCrewListTraining> self(this);
    UIPopUp::Show2(
        "Train " + UI::HighlightTxt(name) + " in " +
            UI::HighlightTxt(SkillName(selectedTrainType)) + "?",
        [self] {
            if (UIHUBCrewListTraining* s = self.Get()) s->ConfirmTrain();
        },
        nullptr, "Confirm", "Cancel");
}

void UIHUBCrewListTraining::ConfirmTrain() {
    // The skill goes to the manager through this static field, since its TrainCrew receives only
    // the crew index.
    KVCrewManager::trainingType = selectedTrainType;
    TrainCrew();
}

void UIHUBCrewListTraining::TrainCrew() {
    // Tested again although TrainPopUp did so, because time passes while the pop-up is open; the
    // test stands before the payment so that a refused course costs nothing.
    if (!KVCrewManager::CanTrainCrew(selectedIdx)) {
        UIMain::InvalidAction(KVCrewManager::GetCrewInTraining() ? kBusyMessage
                                                                 : kPerkWaitingMessage);
        return;
    }
    // Paid in full or not at all; a shortfall says what is missing and keeps the list open.
    if (!Korvane::RscControl::SpendRsc(GetCost(), 0, true)) return;
    // Reached only after the credits have been spent, so the price was read before the course
    // began.
    KVCrewManager::TrainCrew(selectedIdx);
    UIHUBCrew::UpdateTrainingTab(true);
    Hide();
}

void UIHUBCrewListTraining::UpdateDisplay() {
    // Read once for the whole list, so all rows are coloured against the same balance.
    const int credits = Korvane::RscControl::GetCredits();
    UICrewRows::Show(crewItemList, contentRect.Get(), [this, credits](UICrewItem& row, int idx) {
        const int cost = GetCost(idx);
        UIUtility::SetText(row.labelAlt,
                           "Cost: <B><I>" +
                               UI::TextCostColor(std::to_string(cost), credits >= cost) +
                               "-credits</I></B>");
        // OnSelectItem moves the mark between rows without a refill; this line restores it from
        // selectedIdx when the rows are filled.
        if (row.imgHighlight) row.imgHighlight->SetEnabled(idx == selectedIdx);
    });
}

void UIHUBCrewListTraining::OnBackButton(engine::Object*, int) {
    Hide();
}

}  // namespace Korvane_UI
