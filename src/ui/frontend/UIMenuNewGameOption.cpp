/*
 * Collects the rules of a new campaign and hands them out through static getters. The on/off
 * options share one path: a Toggle entry ties a flag, its button and its hover text together by
 * member pointers, and the click and hover handlers work on whichever entry they are given.
 * Whether the extras were revealed is a static and outlives the screen object, while the choices
 * are members, so the getters answer with defaults when no screen exists.
 */
#include "ui/frontend/UIMenuNewGameOption.h"

#include "save/KVSave.h"
#include "ui/frontend/UIMenu.h"
#include "ui/frontend/UIMenuFactionSelect.h"
#include "ui/frontend/UIMenuSave.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Korvane_UI {

engine::Ref<UIMenuNewGameOption> UIMenuNewGameOption::instance;
bool UIMenuNewGameOption::extra = false;

KORVANE_REGISTER_RESET(UIMenuNewGameOption) {
    UIMenuNewGameOption::instance = nullptr;
    UIMenuNewGameOption::extra = false;
}

using Self = UIMenuNewGameOption;

// Kept apart from kExtras, so hiding the extra rows and switching the extras off at a show both
// leave iron-man as the player set it.
const Self::Toggle Self::kIronman{
    &Self::ironman, &Self::ironmanButton,
    "When Ironman mode is turned on, manual save is disabled. All decisions made and losses "
    "suffered are permanent."};

// In the order in which a show switches them off.
const Self::Toggle Self::kExtras[7] = {
    {&Self::doubleAmmo, &Self::doubleAmmoButton, "All units will have their ammo capacity doubled"},
    {&Self::damageRoulette, &Self::damageRouletteButton, "Attack damage are much more randomized"},
    {&Self::redfog, &Self::redfogButton,
     "Units will suffer attack and defend penalties in proportion to the damage they sustained"},
    {&Self::highStake, &Self::highStakeButton, "Units destroyed during battle cannot be salvaged"},
    {&Self::brandLoyalty, &Self::brandLoyaltyButton, "Only sponsor's mechs are allowed "},
    {&Self::longVoyage, &Self::longVoyageButton,
     "No resupply between contracts. Rewards for jobs and battle are increased"},
    {&Self::massDestruction, &Self::massDestructionButton,
     "Mechs, modules, and weapons are cheaper but all damage is increased"},
};

const char* const Self::kExtraHover =
    "Extra options that alter the way the game is played.\n\nIt's recommended that you play the "
    "game at least once before trying these.";

void Self::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
}

// The click is added to the engine button itself, which leaves SetCallback to the hover handlers.
void Self::SetupClick(UIButton& button, std::function<void()> click) {
    button.Init();
    if (button.button) button.button->Clicked().Add(this, std::move(click));
}

void Self::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    SetupClick(difficultyButton, [this] { OnDifficultyButton(); });
    // The lambdas copy the pointer t, which stays valid after the loop because the entries are
    // static members.
    for (const Toggle* t : {&kIronman, &kExtras[0], &kExtras[1], &kExtras[2], &kExtras[3],
                            &kExtras[4], &kExtras[5], &kExtras[6]}) {
        UIButton& b = this->*(t->button);
        SetupClick(b, [this, t] { OnToggle(*t); });
        b.SetCallback([this, t](engine::Object*) { OnHover(this->*(t->button), t->hover); },
                      nullptr, nullptr, nullptr);
    }
    // While the extras are unrevealed, the Extra row is wired and the seven rows are hidden. The
    // other branch wires nothing for that button, since its row is switched off.
    if (!extra) {
        if (extraObject) extraObject->SetActive(true);
        if (extraSpace) extraSpace->SetActive(true);
        SetupClick(showExtraButton, [this] { OnExtraButton(); });
        showExtraButton.SetCallback(
            [this](engine::Object*) { OnHover(showExtraButton, kExtraHover); }, nullptr, nullptr,
            nullptr);
        SetExtraRows(false);
    } else {
        // Revealed earlier in this run: the seven rows are offered at once.
        if (extraObject) extraObject->SetActive(false);
        if (extraSpace) extraSpace->SetActive(false);
        SetExtraRows(true);
    }
    SetupClick(nextButton, [this] { OnNextButton(); });
    SetupClick(backButton, [this] { OnBackButton(); });
    if (labelTooltip) {
        labelTooltip->SetText("");
        // Cached so that OnHover can move the label without looking up the component each time.
        tooltipT = labelTooltip->GetComponent<engine::RectTransform>();
    }
    thisObj->SetActive(false);
}

void Self::SetExtraRows(bool shown) {
    for (const Toggle& t : kExtras) {
        const UIButton& b = this->*(t.button);
        // The button's parent is switched, not the button, so the whole row disappears or returns.
        if (b.rootT && b.rootT->Parent()) b.rootT->Parent()->GetObject().SetActive(shown);
    }
}

void Self::_Show() {
    // Toggling just the flags that are on turns them off and updates their label and highlight in
    // the same step. Difficulty and iron-man are left out and keep their values.
    for (const Toggle& t : kExtras)
        if (this->*(t.flag)) OnToggle(t);
    for (UIButton* b : {&difficultyButton, &ironmanButton, &doubleAmmoButton, &damageRouletteButton,
                        &redfogButton, &highStakeButton, &brandLoyaltyButton, &longVoyageButton,
                        &massDestructionButton, &nextButton, &backButton})
        b->SetActive(true);
    UIScreen::_Show();
}

void Self::OnDifficultyButton() {
    // Cycles through two values: 0 becomes 1, and 1 becomes 0 because 1 + 1 reaches the limit.
    diff = diff + 1 >= 2 ? 0 : diff + 1;
    if (difficultyButton.label) difficultyButton.label->SetText(diff == 0 ? "Easy" : "Normal");
}

void Self::OnToggle(const Toggle& t) {
    bool& flag = this->*(t.flag);
    flag = !flag;
    UIButton& b = this->*(t.button);
    if (b.label) b.label->SetText(flag ? "On" : "Off");
    if (b.imgHighlight) b.imgHighlight->SetEnabled(flag);
}

void Self::OnHover(UIButton& button, const std::string& text) {
    if (labelTooltip) labelTooltip->SetText(text);
    if (!tooltipT || !button.rootT || !button.rootT->Parent()) return;
    const glm::vec3 row = button.rootT->Parent()->LocalPosition();
    glm::vec3 pos = tooltipT->LocalPosition();
    // Only the height follows the row; x and z stay. Both positions are local, so the tooltip
    // lines up only while its parent and the row's parent share a vertical origin.
    pos.y = row.y;
    tooltipT->SetLocalPosition(pos);
}

void Self::OnExtraButton() {
    // The first press merely changes the label and remembers the prompt; the second reveals the
    // rows. Setting the static extra then lets a screen created later skip both presses.
    if (!extraPrompt) {
        if (showExtraButton.label) showExtraButton.label->SetText("Continue Anyway");
        extraPrompt = true;
        return;
    }
    if (extraObject) extraObject->SetActive(false);
    if (extraSpace) extraSpace->SetActive(false);
    SetExtraRows(true);
    extra = true;
}

void Self::OnNextButton() {
    Hide();
    if (ironman) {
        UIMenuSave::Show();
        return;
    }
    // No slot screen comes in between on this path, so the slot is settled before the sponsor
    // screen opens.
    Korvane::KVSave::NewCurrentSlotID(0);
    UIMenuFactionSelect::Show();
}

void Self::OnBackButton() {
    Hide();
    UIMenu::Show();
}

void Self::Show() {
    if (Self* self = instance.Get()) self->_Show();
}

void Self::Hide() {
    UIMenu::QuitSubScreen();
    if (Self* self = instance.Get()) self->_Hide(0.25f);
}

// Without a screen the answer is 1, the same as the member's default; the boolean getters below
// answer false in that case.
std::int32_t Self::GetDiff() {
    return instance ? instance->diff : 1;
}
bool Self::GetIronman() {
    return instance && instance->ironman;
}
bool Self::GetDoubleAmmo() {
    return instance && instance->doubleAmmo;
}
bool Self::GetDamageRoulette() {
    return instance && instance->damageRoulette;
}
bool Self::GetRedFog() {
    return instance && instance->redfog;
}
bool Self::GetHighStake() {
    return instance && instance->highStake;
}
bool Self::GetBrandLoyalty() {
    return instance && instance->brandLoyalty;
}
bool Self::GetLongVoyage() {
    return instance && instance->longVoyage;
}
bool Self::GetMassDestruction() {
    return instance && instance->massDestruction;
}

}  // namespace Korvane_UI
