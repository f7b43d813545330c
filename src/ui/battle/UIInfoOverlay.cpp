/*
 * Shows a forecast of the selected unit's attack while the pointer is on a hostile tile within its
 * range. Dravik's hover event drives it: each hovered tile first hides the overlay, then is
 * checked, and a normal attack is built to supply the rolls, chances and damage. The event is
 * subscribed only while the component is enabled.
 */
#include "ui/battle/UIInfoOverlay.h"
#include "ui/framework/UIUtility.h"

#include "tactics/battle/Dravik.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/AttackInstance.h"
#include "tactics/units/Unit.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace Korvane_UI {

engine::Ref<UIInfoOverlay> UIInfoOverlay::instance;

KORVANE_REGISTER_RESET(UIInfoOverlay) {
    UIInfoOverlay::instance = {};
}

namespace {

// A number with no decimals, whatever the user's locale.
std::string Whole(float value) {
    // Rounds instead of cutting off: 12.6 becomes "13".
    std::array<char, 32> buf{};
    const auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, 0);
    return std::string(buf.data(), res.ptr);
}

}  // namespace

std::string UIInfoOverlay::DamageText(const Korvane::AttackInstance& attack) {
    if (!attack.attackShield)
        return Whole(attack.dmgHPRollMin) + "-" + Whole(attack.dmgHPRollMax) + " (Hull)";
    // Equal shield rolls collapse to one number: 10 and 10 give "10 (Shield)", where a hull attack
    // would read "10-10 (Hull)".
    if (attack.dmgSHRollMin != attack.dmgSHRollMax)
        return Whole(attack.dmgSHRollMin) + "-" + Whole(attack.dmgSHRollMax) + " (Shield)";
    return Whole(attack.dmgSHRollMax) + " (Shield)";
}

void UIInfoOverlay::OnCreate() {
    UIScreen::OnCreate();
    if (overlayRectT) overlayRectT->GetObject().SetActive(false);
    // The overlay is shown and hidden by activating its object, so the group's alpha stays at
    // full.
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
    instance = this;
}

void UIInfoOverlay::OnEnable() {
    hoverHandler =
        Korvane::Dravik::onHoverTileE.Add(this, [this](Korvane::Tile* t) { OnHoverTile(t); });
}

void UIInfoOverlay::OnDisable() {
    // Uses the handle kept by OnEnable, so the two must stay paired.
    Korvane::Dravik::onHoverTileE.Remove(hoverHandler);
}

void UIInfoOverlay::HideTooltip() {
    if (overlayRectT) overlayRectT->GetObject().SetActive(false);
}

void UIInfoOverlay::Show() {
    _Show();
}

void UIInfoOverlay::OnHoverTile(Korvane::Tile* tile) {
    // Hiding first means that every early return below leaves no outdated forecast on screen.
    HideTooltip();
    if (!tile || !tile->GetUnit()) return;
    Korvane::Unit* selected = Korvane::GameControl::GetSelectedUnit();
    if (!selected || !selected->CanAttack() || !selected->tile) return;
    const auto& inRange = selected->tile->GetHostileInRange();
    if (std::find(inRange.begin(), inRange.end(), tile) == inRange.end()) return;

    UIUtility::SetText(lbType, selected->GetAttackDesp());
    const auto attack = Korvane::AttackInstance::Normal(selected, tile->GetUnit(), false);
    if (!attack) return;
    UIUtility::SetText(lbHitAttRoll, Whole(attack->attRollHitMax));
    UIUtility::SetText(lbHitDefRoll, Whole(attack->defRollHitMax));
    // Chances are fractions, so 0.75 reads "75%".
    UIUtility::SetText(lbHitChance, Whole(attack->hitChance * 100.0f) + "%");
    UIUtility::SetText(lbCritChance, Whole(attack->criticalChance * 100.0f) + "%");
    UIUtility::SetText(lbDamage, DamageText(*attack));
    // Activated last, once all the texts belong to this target.
    if (overlayRectT) overlayRectT->GetObject().SetActive(true);
}

}  // namespace Korvane_UI
