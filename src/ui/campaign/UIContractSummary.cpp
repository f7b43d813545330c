#include "ui/campaign/UIContractSummary.h"

#include "core/KVCrewManager.h"
#include "core/KVMath.h"
#include "core/RscControl.h"
#include "quests/framework/Quest.h"
#include "save/KVSave.h"
#include "ui/campaign/UIStarmap.h"

#include "platform/Reset.h"

#include <algorithm>

namespace Korvane_UI {

bool UIContractSummary::showing = false;
std::shared_ptr<Korvane::Quest> UIContractSummary::quest;
std::int32_t UIContractSummary::base = 0;
std::int32_t UIContractSummary::extra = 0;
std::int32_t UIContractSummary::bonus = 0;
std::int32_t UIContractSummary::total = 0;

KORVANE_REGISTER_RESET(UIContractSummary) {
    UIContractSummary::showing = false;
    UIContractSummary::quest = nullptr;
    UIContractSummary::base = 0;
    UIContractSummary::extra = 0;
    UIContractSummary::bonus = 0;
    UIContractSummary::total = 0;
}

void UIContractSummary::Show(std::shared_ptr<Korvane::Quest> finished) {
    if (!finished) return;
    quest = std::move(finished);
    // The quest's pay already counts this contract among the completed ones. A quest that pays
    // less than that share never takes credits away.
    base = std::max(0, quest->GetRewardCredits() - Korvane::Quest::contractRewardModifier);
    extra = quest->GetRewardCreditsEX();
    const double sum = static_cast<double>(base + extra);
    bonus = Korvane::KVMath::RoundHalfEven(
                static_cast<float>(Korvane::KVCrewManager::GetBaseCreditGainMultiplier() * sum)) +
            Korvane::KVMath::RoundHalfEven(
                static_cast<float>(Korvane::KVCrewManager::GetGreedyMultiplier() * sum));
    total = base + extra + bonus;
    showing = true;
}

void UIContractSummary::OnContinueButton() {
    if (!showing) return;
    Korvane::RscControl::GainCredits(total);
    UIStarmap::UpdateContractButton();
    Korvane::KVSave::Save();
    showing = false;
    quest = nullptr;
}

}  // namespace Korvane_UI
