/*
 * Keeps the selected unit's portrait, name, ammunition bar and effect icons up to date. Selection,
 * stat and turn events go through the static calls to _UpdateUnitStats, which rewrites everything
 * and restarts the timed routines: the bar's slide, the low-ammunition flash and the watch on the
 * effects. The flash and the watch end by themselves once their unit is no longer selected, so a
 * change of selection need not stop them. A separate button holds a second unit and opens the
 * information panel for it.
 */
#include "ui/battle/UIUnitOrder.h"

#include "tactics/battle/Dravik.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/units/KVEffect.h"
#include "tactics/units/Unit.h"
#include "ui/battle/UIBattleControl.h"
#include "ui/battle/UIUnitInfo.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIMain.h"
#include "ui/framework/UITooltip.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <string>

namespace Korvane_UI {

using Korvane::GameControl;
using Korvane::Unit;

engine::Ref<UIUnitOrder> UIUnitOrder::instance;

// Drops the static reference on a reset, after which the class-wide calls do nothing until a new
// screen is created.
KORVANE_REGISTER_RESET(UIUnitOrder) {
    UIUnitOrder::instance = nullptr;
}

namespace {

// The null test matters when nothing is selected: without it a null unit would compare equal to
// the empty selection.
bool IsSelected(const Unit* unit) {
    return unit && GameControl::GetSelectedUnit() == unit;
}

// Used for the main portrait and the sub-unit button. It also enables both images again, since a
// refresh without a unit switches the portrait's images off.
void ShowPortrait(UIButton& item, const Unit& unit) {
    if (item.imgIcon) {
        item.imgIcon->SetSprite(unit.iconSprite ? unit.iconSprite : UIMain::GetEmptySprite());
        item.imgIcon->SetEnabled(true);
    }
    if (item.imgHighlight) {
        item.imgHighlight->SetColor(unit.isAIUnit ? UIUnitOrder::kHostileColor
                                                  : UIUnitOrder::kOwnColor);
        item.imgHighlight->SetEnabled(true);
    }
}

}  // namespace

// ---- Creation -------------------------------------------------------------------------------

void UIUnitOrder::OnCreate() {
    UIScreen::OnCreate();
    // Only the first entry is used as the portrait; without it the rest of the screen still works.
    if (!itemList.empty() && itemList.front().rootObj) {
        itemList.front().Init();
        itemList.front().rootT->SetSiblingIndex(0);
    }
    const engine::Ref<UIUnitOrder> self(this);
    if (!effectItemList.empty() && effectItemList.front().rootObj) {
        // A reference to the scene object and not to the vector's element, so growing the list
        // does not invalidate it.
        const engine::Object& first = *effectItemList.front().rootObj;
        effectItemList.resize(1);
        for (std::int32_t i = 1; i < kEffectIcons; ++i)
            effectItemList.push_back(
                UIObject::Clone(first, "item" + std::to_string(i + 1), glm::vec3(0.0f)));
        for (UIObject& item : effectItemList) {
            item.Init();
            item.SetCallback(
                [self](engine::Object* obj) {
                    if (self) self->OnHoverEffectItem(obj);
                },
                [self](engine::Object* obj) {
                    if (self) self->OnExitEffectItem(obj);
                },
                nullptr, nullptr);
        }
    }
    if (unitTooltipObj) {
        // Looked up while the object is at hand; the tooltip object itself starts hidden.
        unitTooltipRectT = unitTooltipObj->GetComponent<engine::RectTransform>();
        unitTooltipObj->SetActive(false);
    }
    if (effectTooltipObj) effectTooltipObj->SetActive(false);
    if (buttonSubUnit.rootObj) {
        buttonSubUnit.Init();
        if (buttonSubUnit.button)
            buttonSubUnit.button->Clicked().Add(this, [this] { OnSubUnitButton(); });
        // Stays hidden until ShowSubUnit gives the button a unit to open.
        buttonSubUnit.SetActive(false);
    }
    instance = this;
    // Each handler below leads to a static call that works on the current instance. The comparison
    // keeps a replaced screen that is still subscribed from running the same refresh a second
    // time.
    Korvane::GridManager::onHideSubUnitE.Add(this, [this] {
        if (instance.Get() == this) HideSubUnit();
    });
    Korvane::GameControl::onUnitSelectedE.Add(this, [this](bool flag) {
        if (instance.Get() == this) UpdateDisplay(flag);
    });
    Korvane::GameControl::onSubUnitE.Add(this, [this](Unit* unit) {
        if (instance.Get() == this) ShowSubUnit(unit);
    });
    Korvane::GameControl::onUnitStatsE.Add(this, [this](Unit* unit) {
        if (instance.Get() == this) UpdateUnitStats(unit);
    });
}

void UIUnitOrder::OnDestroy() {
    // Leaves the reference alone if another screen has already taken it.
    if (instance.Get() == this) instance = nullptr;
}

void UIUnitOrder::OnEnable() {
    // Every side's new turn: the selected unit's state has moved on.
    newTurnHandler_ = Korvane::Dravik::onNewTurnE.Add(this, [this](bool) {
        if (instance.Get() == this) UpdateDisplay(true);
    });
}

void UIUnitOrder::OnDisable() {
    Korvane::Dravik::onNewTurnE.Remove(newTurnHandler_);
}

// ---- Class-wide operations ------------------------------------------------------------------

void UIUnitOrder::UpdateDisplay(bool /*flag*/) {
    // The flag is ignored: the selection is read from GameControl, and an empty one clears the
    // display.
    UIUnitOrder* self = instance.Get();
    if (!self) return;
    self->_UpdateUnitStats(GameControl::GetSelectedUnit());
    // The screen is opened on the first refresh only, after its contents are written; later calls
    // find the flag set.
    if (!self->show) {
        self->show = true;
        self->_Show();
    }
}

// Shows the unit it is given without checking that it is selected. For another unit the flash and
// the watch end on their first test.
void UIUnitOrder::UpdateUnitStats(Unit* unit) {
    if (UIUnitOrder* self = instance.Get()) self->_UpdateUnitStats(unit);
}

void UIUnitOrder::ShowSubUnit(Unit* unit) {
    UIUnitOrder* self = instance.Get();
    // A null unit leaves the button and the unit it holds as they were; HideSubUnit is the way to
    // take it away.
    if (!self || !unit) return;
    // Kept for OnSubUnitButton, which runs only when the button is pressed.
    self->subUnit = unit;
    ShowPortrait(self->buttonSubUnit, *unit);
    if (self->buttonSubUnit.rootObj) self->buttonSubUnit.SetActive(true);
}

void UIUnitOrder::HideSubUnit() {
    UIUnitOrder* self = instance.Get();
    if (self && self->buttonSubUnit.rootObj) self->buttonSubUnit.SetActive(false);
}

// Null when there is no screen, no portrait entry or no icon image, so callers must be ready for
// that.
std::shared_ptr<engine::Sprite> UIUnitOrder::GetFirstUnitIcon() {
    const UIUnitOrder* self = instance.Get();
    if (!self || self->itemList.empty() || !self->itemList.front().imgIcon) return nullptr;
    return self->itemList.front().imgIcon->GetSprite();
}

void UIUnitOrder::OnSubUnitButton() {
    // If the unit is gone by now this passes null, and the information panel then ignores the
    // call.
    UIUnitInfo::Show(subUnit.Get());
}

// ---- Refresh --------------------------------------------------------------------------------

void UIUnitOrder::_UpdateUnitStats(Unit* unit) {
    UIButton* portrait = itemList.empty() ? nullptr : &itemList.front();
    // With no unit the display is blanked and nothing new is started. Routines still running for
    // the last unit end on their own.
    if (!unit) {
        if (portrait && portrait->imgIcon) portrait->imgIcon->SetEnabled(false);
        if (portrait && portrait->imgHighlight) portrait->imgHighlight->SetEnabled(false);
        if (lbUnitName) lbUnitName->SetText("");
        if (ammoObj) ammoObj->SetActive(false);
        for (UIObject& item : effectItemList) item.SetActive(false);
        return;
    }
    if (portrait) ShowPortrait(*portrait, *unit);
    if (lbUnitName) lbUnitName->SetText(unit->unitName);

    // A unit that carries no ammunition (full ammunition below 1) has no bar to show.
    if (unit->isAIUnit || unit->ammoFull < 1) {
        if (ammoObj) ammoObj->SetActive(false);
    } else {
        const float full = static_cast<float>(unit->ammoFull);
        // 32 units of length per round, at the same width on screen for every full load.
        if (sliderAmmoRectT) {
            // The length grows with the load while the scale shrinks by the same factor: 6 rounds
            // give 192 x 1 and 3 rounds give 96 x 2, both 192 before the scene's own scale.
            sliderAmmoRectT->SetSizeDelta({32.0f * full, 16.0f});
            sliderAmmoRectT->GetTransform().SetLocalScale(
                {ammoSliderScale.x * 6.0f / full, ammoSliderScale.y, 1.0f});
        }
        // The bar's value is a share of the full load, so 2 of 5 rounds give 0.4. A count below
        // zero is taken as empty.
        const float target = unit->ammo <= 0 ? 0.0f : static_cast<float>(unit->ammo) / full;
        // A newly shown unit gets its value at once, since sliding from another unit's load would
        // look like shots fired. The old slide is stopped first, or it would go on writing the
        // previous target.
        if (lastUnit.Get() != unit) {
            lastUnit = unit;
            slide_.Stop();
            if (sliderAmmo) sliderAmmo->SetValue(target);
        } else if (sliderAmmo && sliderAmmo->Value() != target) {
            slide_.Stop();
            slide_ = StartRoutine(LerpBar(target));
        }
        // With one round or none the flash starts over. The earlier one is stopped first, so two
        // routines do not set the colour in turn.
        if (unit->ammo <= 1) {
            flash_.Stop();
            flash_ = StartRoutine(FlashAmmoSlider(unit));
        }
        if (ammoObj) ammoObj->SetActive(true);
    }
    FillEffects(*unit);
    // Each refresh leaves just one watcher, and it belongs to the unit now shown.
    watch_.Stop();
    watch_ = StartRoutine(CheckEffects(unit));
}

// Icon i shows effect i, which OnHoverEffectItem relies on. Effects beyond the last icon have no
// icon, and the whole tab is hidden when there are none.
void UIUnitOrder::FillEffects(Unit& unit) {
    const auto& effects = unit.GetKVEffectList();
    for (std::size_t i = 0; i < effectItemList.size(); ++i) {
        UIObject& item = effectItemList[i];
        if (i < effects.size()) {
            if (item.imgIcon) item.imgIcon->SetSprite(effects[i].icon);
            item.SetActive(true);
        } else {
            item.SetActive(false);
        }
    }
    if (effectTab) effectTab->SetActive(!effects.empty());
}

// ---- Timed routines -------------------------------------------------------------------------

engine::Routine UIUnitOrder::LerpBar(float target) {
    engine::Slider* bar = sliderAmmo.Get();
    if (!bar) co_return;
    // Read once, so each step is a share of the whole way and not of what is left: from 1.0 to 0.5
    // the bar is at 0.75 halfway.
    const float start = bar->Value();
    float t = 0.0f;
    while (t < 1.0f) {
        if (!sliderAmmo) co_return;
        sliderAmmo->SetValue(start + (target - start) * t);
        // Four per second makes the slide last a quarter of a second, whatever the distance.
        t += engine::Time::DeltaTime() * 4.0f;
        co_await engine::NextFrame{};
    }
    // The loop ends before it writes the full value, so the exact target is set here. A later
    // comparison with the same target then starts no new slide.
    if (sliderAmmo) sliderAmmo->SetValue(target);
}

engine::Routine UIUnitOrder::FlashAmmoSlider(engine::Ref<Unit> unit) {
    bool light = true;
    // Tested every half second, so the colour may linger that long after a reload or a change of
    // selection.
    while (unit && unit->ammo <= 1 && IsSelected(unit.Get())) {
        if (sliderAmmoBG) sliderAmmoBG->SetColor(light ? kFlashLight : kFlashRed);
        light = !light;
        co_await engine::WaitSeconds{0.5};
    }
    // Reached however the loop ends, so the bar is not left in a flash colour. A routine that is
    // stopped from outside does not get here, but its successor takes over the colour.
    if (sliderAmmoBG) sliderAmmoBG->SetColor(kAmmoRest);
    // If the unit is still selected, the loop ended because it has at least two rounds again. The
    // refresh then moves the bar to the new load and cannot start another flash, which needs one
    // round or fewer.
    if (unit && IsSelected(unit.Get()) && unit->ammo > 0) _UpdateUnitStats(unit.Get());
}

engine::Routine UIUnitOrder::CheckEffects(engine::Ref<Unit> unit) {
    std::size_t count = unit ? unit->GetKVEffectList().size() : 0;
    while (unit && IsSelected(unit.Get())) {
        const std::size_t now = unit->GetKVEffectList().size();
        // Polls each frame and redraws the icons only when the number of effects has changed.
        if (now != count) {
            count = now;
            FillEffects(*unit);
        }
        co_await engine::NextFrame{};
    }
}

// ---- Effect tooltip -------------------------------------------------------------------------

void UIUnitOrder::OnHoverEffectItem(engine::Object* butObj) {
    // Asks for the selection at the moment of the hover, so the tooltip follows the unit selected
    // now.
    Unit* unit = GameControl::GetSelectedUnit();
    if (!unit || !butObj) return;
    const auto& effects = unit->GetKVEffectList();
    for (std::size_t i = 0; i < effectItemList.size(); ++i) {
        // The object must match an icon exactly; an unknown one shows nothing, whereas
        // UIUnitInfo::GetIndex would fall back to the first.
        if (effectItemList[i].rootObj.Get() != butObj) continue;
        if (i >= effects.size()) return;  // the effect has ended meanwhile
        UITooltip::Show(GetEffectTooltip(effects[i]),
                        UI::GetCorner(effectItemList[i].rectT.Get(), 1), 0, {0.0f, 0.5f, 0.0f},
                        UIBattleControl::GetCanvasT(), 350.0f);
        return;
    }
}

void UIUnitOrder::OnExitEffectItem(engine::Object* /*butObj*/) {
    UITooltip::Hide();
}

// The effect's name and description, with the turns left for an effect that runs out (a
// duration of 50 or more lasts the battle).
std::string UIUnitOrder::GetEffectTooltip(const Korvane::KVEffect& eff) {
    // UIUnitInfo uses this text for its effect icons too. An effect with a duration of 3 ends with
    // "3 turns remain", and 49 is the longest duration that still gets the line.
    std::string txt = eff.name + " - " + eff.desp;
    if (eff.duration <= 49)
        txt += "\n\n<I>" + std::to_string(eff.duration) + " turn" + (eff.duration > 1 ? "s" : "") +
               " remain</I>";
    return txt;
}

}  // namespace Korvane_UI
