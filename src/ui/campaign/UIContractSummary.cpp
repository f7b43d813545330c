/*
 * Works out what a completed contract pays, credits it and shows the breakdown until the player
 * continues. Show admits one quest at a time and passes it to _Show, which lets UpdateDisplay
 * compute the figures before it credits the total and saves. The showing flag ties the steps
 * together: it is set before anything is paid, turns away another Show meanwhile, and is cleared
 * by Hide, which also switches the time controls back on.
 */
#include "ui/campaign/UIContractSummary.h"

#include "core/KVCrewManager.h"
#include "core/KVMath.h"
#include "core/RscControl.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "save/KVSave.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/campaign/UITopPanel.h"
#include "ui/campaign/UITutorial.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIMain.h"
#include "ui/framework/UIUtility.h"
#include "ui/hub/UIHUB.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace Korvane_UI {

engine::Ref<UIContractSummary> UIContractSummary::instance;

KORVANE_REGISTER_RESET(UIContractSummary) {
    UIContractSummary::instance = {};
}

namespace {

// A share as a percentage with one decimal and a point, whatever the user's locale.
std::string Percent(float share) {
    std::array<char, 32> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), share * 100.0f,
                                   std::chars_format::fixed, 1);
    // to_chars writes no terminating null, so the end of the text is taken from res.ptr. A share
    // of 0.125 gives "12.5".
    return std::string(buf.data(), res.ptr);
}

// While it lives, the completed list reads as it did before the active quest's completion.
class CompletionSetAside {
public:
    // Needs a list with at least one entry, as back() and pop_back() have no meaning on an empty
    // one; GetOfferedCredits checks that before it creates the object.
    CompletionSetAside() : last_(Korvane::QuestManager::completedQuest.back()) {
        Korvane::QuestManager::completedQuest.pop_back();
    }
    ~CompletionSetAside() { Korvane::QuestManager::completedQuest.push_back(last_); }
    // A copy would put the same completion back a second time when it is destroyed.
    CompletionSetAside(const CompletionSetAside&) = delete;
    CompletionSetAside& operator=(const CompletionSetAside&) = delete;

private:
    std::int32_t last_;
};

}  // namespace

void UIContractSummary::OnCreate() {
    UIScreen::OnCreate();
    for (UIObject& item : extraItemList) item.Init();
    buttonContinue.Init();
    buttonContinue.SetCallback(nullptr, nullptr, nullptr,
                               [this](engine::Object* o, int id) { OnContinueButton(o, id); });
    instance = this;
}

void UIContractSummary::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    thisObj->SetActive(false);
}

void UIContractSummary::Show(std::shared_ptr<Korvane::Quest> quest) {
    UIContractSummary* self = instance.Get();
    if (!self || !quest) return;
    if (self->showing) {
        engine::Log::Warning("UIContractSummary: a payout is already on show; " + quest->GetName() +
                             " is not paid twice");
        return;
    }
    self->_Show(std::move(quest));
}

void UIContractSummary::Hide() {
    UIContractSummary* self = instance.Get();
    if (!self) return;
    UIMain::SetSMCamTilt(true);
    UITopPanel::SetTimeControlStatus(true);
    UITutorial::ShowContract(1.5f);
    // Cleared before the 0.25 s fade, so a second click on Continue during the fade returns at
    // once.
    self->showing = false;
    self->_Hide(0.25f);
}

bool UIContractSummary::IsShowing() {
    return instance && instance->showing;
}

std::int32_t UIContractSummary::GetOfferedCredits(Korvane::Quest& quest) {
    using Korvane::QuestManager;
    // The board showed the pay before this quest counted among the completed ones. Whether a
    // quest's pay grows with that count is its own business, so it is asked again with its own
    // completion set aside: a first completion, or a quest without the bonus, loses nothing.
    const bool ownCompletionCounted =
        QuestManager::questCompleted && !QuestManager::completedQuest.empty() &&
        QuestManager::completedQuest.back() == QuestManager::GetQuestIndex() &&
        QuestManager::GetActiveQuest().get() == &quest;
    // Filled just when the last completed entry is this quest's own. With a list of 3 and 7 and
    // the active quest 7, the pay is asked while the list holds 3 alone. The return value is
    // computed before the destructor puts 7 back.
    std::optional<CompletionSetAside> before;
    if (ownCompletionCounted) before.emplace();
    return std::max(0, quest.GetRewardCredits());
}

void UIContractSummary::_Show(std::shared_ptr<Korvane::Quest> quest) {
    showing = true;
    UIHUB::DeactivateStarmapElement();
    buttonContinue.SetActive(true);
    // Must come before GainCredits, which would otherwise pay the total left from the previous
    // fill.
    UpdateDisplay(*quest);
    // Paid and saved now: the payout survives a game that ends before Continue.
    Korvane::RscControl::GainCredits(totalCreditGain);
    Korvane::KVSave::Save();
    UIScreen::_Show();
}

void UIContractSummary::UpdateDisplay(Korvane::Quest& quest) {
    using Korvane::KVCrewManager;
    using Korvane::KVMath;
    const float c = KVCrewManager::GetCreditGainMultiplier();
    const float g = KVCrewManager::GetGreedyMultiplier();
    base = GetOfferedCredits(quest);
    extra = quest.GetRewardCreditsEX();
    // Both crew shares apply to base plus extra and are rounded one by one. With base 1000, extra
    // 200, c 0.1 and g 0.05, s is 1200, bonus 120, greedy 60 and the total 1380; the detail line
    // reads (15.0%).
    const float s = static_cast<float>(base + extra);
    bonus = KVMath::RoundHalfEven(c * s);
    greedy = KVMath::RoundHalfEven(g * s);
    // However low the extra pay or the shares turn out, the total stops at 0, so a payout never
    // takes credits away.
    totalCreditGain = std::max(0, base + extra + bonus + greedy);

    UIUtility::SetText(lbValueBase, UI::IntToString(base));
    UIUtility::SetText(lbValueExtra, extra == 0 ? "-" : UI::IntToString(extra));
    // The two shares have one row between them, so the dash also appears when they cancel each
    // other out.
    UIUtility::SetText(lbValueBonus, bonus + greedy == 0 ? "-" : UI::IntToString(bonus + greedy));
    UIUtility::SetText(lbValueTotal, UI::IntToString(totalCreditGain));
    // The label mentions greedy from 1 credit up; a share that rounds to 0 is left out.
    UIUtility::SetText(
        lbValueBonusLabel,
        std::string("   - crew bonus") + (greedy >= 1 ? " + <color=#64ff64ff>greedy</color>" : ""));
    UIUtility::SetText(lbValueBonusDetail, "(" + Percent(c + g) + "%)");
    if (extraObj) extraObj->SetActive(false);
}

void UIContractSummary::OnContinueButton(engine::Object*, int) {
    if (!showing) return;
    UIStarmap::UpdateContractButton();
    Korvane::KVSave::Save();
    Hide();
}

}  // namespace Korvane_UI
