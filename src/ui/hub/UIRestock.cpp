/*
 * Sells supplies and parts to the player before a jump. Opening resets both sliders and derives
 * their maxima from the completed quests, then a routine brings the screen into view. Each slider
 * change runs UpdateDisplay, which stores the total in cost; the continue handler charges that
 * stored total, so cost and sliders must stay in step. The static Show and Hide reach the dialog
 * through instance, which OnCreate sets.
 */
#include "ui/hub/UIRestock.h"

#include "core/RscControl.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIJumpScreen.h"
#include "ui/hub/UIHUB.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

namespace Korvane_UI {

using Korvane::RscControl;

engine::Ref<UIRestock> UIRestock::instance;

KORVANE_REGISTER_RESET(UIRestock) {
    UIRestock::instance = nullptr;
}

// Rises by 3 per quest until the bonus stops at 50: one quest gives 30, 17 give 78, and from 18 on
// it stays at 80. With none completed the bonus is -3, which leaves 27.
std::int32_t UIRestock::SupplyMax(std::int32_t completedQuests) {
    return std::min(3 * (completedQuests - 1), 50) + 30;
}

// The same shape in steps of 25: 100 with no quests, 125 with one, and 500 from 16 on.
std::int32_t UIRestock::PartsMax(std::int32_t completedQuests) {
    return std::min(25 * (completedQuests - 1), 375) + 125;
}

void UIRestock::OnCreate() {
    UIScreen::OnCreate();
    if (buttonContinue.rootObj) {
        buttonContinue.Init();
        const engine::Ref<UIRestock> self(this);
        buttonContinue.SetCallback(nullptr, nullptr, nullptr, [self](engine::Object* obj, int id) {
            if (UIRestock* r = self.Get()) r->OnContinueButton(obj, id);
        });
    }
    for (const engine::Ref<engine::Slider>& slider : {sliderSupplies, sliderParts}) {
        if (!slider) continue;
        slider->ValueChanged().Add(this, [this](float) { UpdateDisplay(); });
    }
    instance = this;
}

void UIRestock::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    // OnCreate has already set instance, so Show can still find the inactive dialog.
    thisObj->SetActive(false);
}

void UIRestock::Show() {
    if (UIRestock* self = instance.Get()) self->_Show();
}

void UIRestock::Hide() {
    if (UIRestock* self = instance.Get()) self->_Hide(0.25f);
}

void UIRestock::_Show() {
    if (buttonContinue.rootObj) buttonContinue.SetActive(true);
    // Present at once, but unseen until the routine fades it in.
    thisObj->SetActive(true);
    canvasGroup->SetAlpha(0.0f);
    UIHUB::Hide();
    // The contract just accepted is not yet among the completed quests.
    const auto q = static_cast<std::int32_t>(Korvane::QuestManager::GetCompletedQuest().size());
    if (sliderSupplies) {
        // Set without notifying, so the reset itself does not trigger a redraw while the second
        // slider still holds its old state; the call below redraws once for both.
        sliderSupplies->SetValueWithoutNotify(0.0f);
        sliderSupplies->SetMaxValue(static_cast<float>(SupplyMax(q)));
    }
    if (sliderParts) {
        sliderParts->SetValueWithoutNotify(0.0f);
        sliderParts->SetMaxValue(static_cast<float>(PartsMax(q)));
    }
    UpdateDisplay();
    StartRoutine(ShowRoutine());
}

engine::Routine UIRestock::ShowRoutine() {
    co_await engine::WaitSeconds{1.0};
    // The qualified call picks the base version. A plain _Show() would enter the override above
    // and start this routine again.
    UIScreen::_Show();
}

namespace {

// Slider values count whole goods, truncated toward zero.
std::int32_t Whole(const engine::Ref<engine::Slider>& slider) {
    return slider ? static_cast<std::int32_t>(slider->Value()) : 0;
}

std::int32_t WholeMax(const engine::Ref<engine::Slider>& slider) {
    return slider ? static_cast<std::int32_t>(slider->MaxValue()) : 0;
}

}  // namespace

void UIRestock::UpdateDisplay() {
    const std::int32_t s = Whole(sliderSupplies);
    const std::int32_t p = Whole(sliderParts);
    // With supplies at 6 credits and parts at 3, choosing 10 and 20 costs 60 + 60 = 120.
    cost = RscControl::supplyValue * s + RscControl::partValue * p;
    if (lbSupplies)
        lbSupplies->SetText(std::to_string(s) + "/" + std::to_string(WholeMax(sliderSupplies)));
    if (lbParts) lbParts->SetText(std::to_string(p) + "/" + std::to_string(WholeMax(sliderParts)));
    const std::int32_t credits = RscControl::GetCredits();
    if (lbCredits) {
        lbCredits->SetText(std::to_string(cost) + " / " + std::to_string(credits) + " credits");
        lbCredits->SetColor(credits < cost ? colorCreditInsufficient : colorCreditSufficient);
    }
    buttonContinue.SetInteractable(credits >= cost);
}

void UIRestock::OnSupplySliderValueChanged() {
    UpdateDisplay();
}

void UIRestock::OnPartsSliderValueChanged() {
    UpdateDisplay();
}

void UIRestock::OnContinueButton(engine::Object*, int) {
    // Tested again here because the button state dates from the last redraw. Credits equal to the
    // cost are enough.
    if (RscControl::GetCredits() < cost) return;
    RscControl::GainSupplies(Whole(sliderSupplies));
    RscControl::GainParts(Whole(sliderParts));
    RscControl::SpendCredits(cost);
    UIJumpScreen::Show();
    Hide();
}

}  // namespace Korvane_UI
