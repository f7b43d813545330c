/*
 * Fills one panel from a unit and controls when it may open and close. The static calls act on the
 * current instance and do nothing without one: Show leads to _Show, which fills the widgets and
 * then makes the screen visible, and Close checks a short time guard before it leads to Hide.
 * OnCreate builds the icons and stat bars once, and filling only writes values into them. An
 * icon's position in its list is also the index of its ability or effect, so filling and the hover
 * handlers must use the same lists in the same order.
 */
#include "ui/battle/UIUnitInfo.h"

#include "presentation/AudioManager.h"
#include "tactics/grid/GridManager.h"
#include "tactics/units/KVAbility.h"
#include "tactics/units/KVEffect.h"
#include "tactics/units/Unit.h"
#include "ui/battle/UIBattleControl.h"
#include "ui/battle/UIUnitOrder.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIMain.h"
#include "ui/framework/UITooltip.h"
#include "ui/framework/UIUtility.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace Korvane_UI {

using Korvane::KVAbility;
using Korvane::Unit;

engine::Ref<UIUnitInfo> UIUnitInfo::instance;
double UIUnitInfo::showTimer = 0.0;

// The timer goes back along with the instance: a stale time later than the present clock would
// make the difference in Close negative and keep the panel from closing.
KORVANE_REGISTER_RESET(UIUnitInfo) {
    UIUnitInfo::instance = nullptr;
    UIUnitInfo::showTimer = 0.0;
}

namespace {

constexpr double kCloseGuard = 0.1;  // seconds of game time after a Show

// Rounds to the nearest whole number with halves away from zero, so 12.5 reads as 13 and 0.4 as 0.
std::string Whole(float v) {
    return std::to_string(static_cast<long>(std::lround(v)));
}

// The abilities the panel lists: an own unit's first two (reload and overwatch, which every own
// unit has) are left out.
std::vector<std::shared_ptr<KVAbility>> ListedAbilities(const Unit& unit) {
    // A copy, so that leaving entries out here does not take them from the unit.
    std::vector<std::shared_ptr<KVAbility>> list = unit.GetKVAbilityList();
    // The minimum keeps the erase within a list of fewer than two abilities. A hostile's list is
    // used whole.
    if (!unit.isAIUnit)
        list.erase(list.begin(), list.begin() + std::min<std::size_t>(2, list.size()));
    return list;
}

void SetSlider(const engine::Ref<engine::Slider>& s, float v) {
    if (s) s->SetValue(v);
}

}  // namespace

// ---- Creation -------------------------------------------------------------------------------

void UIUnitInfo::OnCreate() {
    UIScreen::OnCreate();
    const std::pair<UIStatsItem*, float> bars[] = {
        {&itemAttack, 100.0f},   {&itemDefend, 100.0f},  {&itemInitiative, 100.0f},
        {&itemDamageHP, 15.0f},  {&itemDamageSH, 15.0f}, {&itemRangeMove, 5.0f},
        {&itemRangeAttack, 5.0f}};
    // A bar the scene does not supply is passed over here and again in Fill, so none is given a
    // value without having been set up.
    for (const auto& [bar, maxVal] : bars)
        if (bar->rootObj) bar->Init(maxVal);
    BuildIcons(abilityItemList, true);
    BuildIcons(effectItemList, false);
    if (buttonClose.rootObj) {
        buttonClose.Init();
        // Captured in place of a bare pointer, so a click that arrives after the panel is gone
        // does nothing.
        const engine::Ref<UIUnitInfo> self(this);
        buttonClose.SetCallback(
            nullptr, nullptr,
            [self](engine::Object* obj, int id) {
                if (self) self->OnCloseButton(obj, id);
            },
            nullptr);
    }
    instance = this;
    // Close works on the static instance, so a panel that is no longer the current one must not
    // react, or it would close its successor.
    Korvane::GridManager::onOrderIssuedE.Add(this, [this] {
        if (instance.Get() == this) Close();
    });
}

void UIUnitInfo::BuildIcons(std::vector<UIObject>& list, bool abilities) {
    // Without a scene icon to copy the list is left alone, and that kind of icon gets no tooltips.
    if (list.empty() || !list.front().rootObj) return;
    // Refers to the scene object and not to the list element, so it stays valid when the vector
    // reallocates below.
    const engine::Object& first = *list.front().rootObj;
    list.resize(1);
    // The clones are named Item2 to Item8.
    for (std::int32_t i = 1; i < kIcons; ++i)
        list.push_back(UIObject::Clone(first, "Item" + std::to_string(i + 1), glm::vec3(0.0f)));
    const engine::Ref<UIUnitInfo> self(this);
    // Runs once the list is complete, so the scene's own icon gets the same callbacks as its
    // clones.
    for (UIObject& item : list) {
        item.Init();
        if (abilities)
            item.SetCallback(
                [self](engine::Object* o) {
                    if (self) self->OnHoverAbilityItem(o);
                },
                [self](engine::Object* o) {
                    if (self) self->OnExitAbilityItem(o);
                },
                nullptr, nullptr);
        else
            item.SetCallback(
                [self](engine::Object* o) {
                    if (self) self->OnHoverEffectItem(o);
                },
                [self](engine::Object* o) {
                    if (self) self->OnExitEffectItem(o);
                },
                nullptr, nullptr);
    }
}

void UIUnitInfo::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    // The panel stays active through creation and is switched off here. From then on its active
    // state is what _Show and Close take as open.
    GetObject().SetActive(false);
}

void UIUnitInfo::OnDestroy() {
    // A newer panel may have taken over the reference, and that one must stay.
    if (instance.Get() == this) instance = nullptr;
}

// ---- Opening and closing --------------------------------------------------------------------

void UIUnitInfo::Show(Unit* unit) {
    if (UIUnitInfo* self = instance.Get()) self->_Show(unit);
}

void UIUnitInfo::_Show(Unit* unit) {
    // The sub-unit button passes on whatever unit it holds, which may be none.
    if (!unit) return;
    const bool active = GetObject().ActiveSelf();
    // Asking again for the unit already on display plays no sound and refills nothing; it only
    // restarts the guard time. A different unit replaces the contents of the open panel.
    if (!active || currentUnit.Get() != unit) {
        Korvane::AudioManager::PlayPopUpMenu();
        Fill(*unit);
    }
    showTimer = engine::Time::TimeSinceStart();
    // Comes after Fill, so the panel does not appear with the previous unit's values.
    if (!active) UIScreen::_Show(false);
}

void UIUnitInfo::Close() {
    const UIUnitInfo* self = instance.Get();
    if (!self || !self->GetObject().ActiveSelf()) return;
    // After a Show at 12.00 s, a Close at 12.05 s is ignored and one at 12.20 s goes through.
    if (engine::Time::TimeSinceStart() - showTimer < kCloseGuard) return;
    Hide();
}

// Skips the time guard, so the close button works even right after opening.
void UIUnitInfo::Hide() {
    if (UIUnitInfo* self = instance.Get()) self->_Hide(0.25f);
}

void UIUnitInfo::OnCloseButton(engine::Object* /*butObj*/, int /*pointerID*/) {
    // Hidden here because the icons' exit handlers leave the tooltip alone.
    UITooltip::Hide();
    Hide();
}

// ---- Filling --------------------------------------------------------------------------------

void UIUnitInfo::Fill(Unit& unit) {
    // Set first because the blinking and both hover handlers read the unit from here.
    currentUnit = &unit;
    // The empty sprite stands in for a missing icon, so the last unit's portrait does not remain.
    if (imgUnitIcon)
        imgUnitIcon->SetSprite(unit.iconSprite ? unit.iconSprite : UIMain::GetEmptySprite());
    UIUtility::SetText(lbUnitName, unit.unitName);
    SetSlider(sliderHP, unit.GetHPRatio());
    SetSlider(sliderSH, unit.GetSHRatio());
    UIUtility::SetText(lbHP, Whole(unit.HP) + "/" + Whole(unit.HPFull));
    // A unit without shield capacity shows a dash and not 0/0.
    UIUtility::SetText(lbSH, unit.SHFull > 0.0f ? Whole(unit.SH) + "/" + Whole(unit.SHFull) : "-");

    // OnUpdate may have left the line at half alpha for the previous unit, and it does not touch
    // the alpha of a unit that still has ammunition.
    if (canvasAmmo) canvasAmmo->SetAlpha(1.0f);
    // A hostile's ammunition is not shown: the number is a dash and the bar is empty.
    if (unit.isAIUnit) {
        UIUtility::SetText(lbAmmo, "-");
        SetSlider(sliderAmmo, 0.0f);
    } else {
        UIUtility::SetText(lbAmmo, std::to_string(unit.ammo) + "/" + std::to_string(unit.ammoFull));
        // A unit that carries no ammunition shows an empty bar rather than a division by 0.
        SetSlider(sliderAmmo, unit.ammoFull >= 1 ? static_cast<float>(unit.ammo) /
                                                       static_cast<float>(unit.ammoFull)
                                                 : 0.0f);
    }

    // The order follows the bars in OnCreate. Range and initiative are whole numbers in the unit
    // and are converted for the bar.
    const std::pair<UIStatsItem*, float> stats[] = {
        {&itemAttack, unit.attack},
        {&itemDefend, unit.defend},
        {&itemInitiative, static_cast<float>(unit.initiative)},
        {&itemDamageHP, unit.damageMax},
        {&itemDamageSH, unit.damageSHMax},
        {&itemRangeMove, static_cast<float>(unit.moveRange)},
        {&itemRangeAttack, static_cast<float>(unit.attackRange)}};
    for (const auto& [bar, v] : stats)
        if (bar->rootObj) bar->ShowValue(v);

    const auto abilities = ListedAbilities(unit);
    for (std::size_t i = 0; i < abilityItemList.size(); ++i) {
        UIObject& item = abilityItemList[i];
        // A null ability hides its icon but keeps its place, so the icons after it still match
        // their index. Abilities beyond the last icon are not shown.
        const bool shown = i < abilities.size() && abilities[i];
        if (shown && item.imgIcon) item.imgIcon->SetSprite(abilities[i]->icon);
        item.SetActive(shown);
    }
    const auto& effects = unit.GetKVEffectList();
    for (std::size_t i = 0; i < effectItemList.size(); ++i) {
        UIObject& item = effectItemList[i];
        const bool shown = i < effects.size();
        if (shown && item.imgIcon) item.imgIcon->SetSprite(effects[i].icon);
        item.SetActive(shown);
    }
    UIUtility::SetText(lbDesp, unit.desp);
    if (buttonClose.rootObj) buttonClose.SetActive(true);
}

void UIUnitInfo::OnUpdate() {
    const Unit* unit = currentUnit.Get();
    // Ammunition is read from the unit each frame, so the blinking starts as soon as the last
    // round is gone, even if the panel was filled before.
    if (!unit || unit->isAIUnit || unit->ammo > 0 || !canvasAmmo) return;
    // An own unit out of ammunition: the line blinks, about 0.63 s a period.
    const double t = engine::Time::TimeSinceSceneLoad();
    // The sign of the sine makes a hard switch, with full and half alpha each lasting half the
    // period.
    canvasAmmo->SetAlpha(std::sin(10.0 * t) > 0.0 ? 1.0f : 0.5f);
}

// ---- Tooltips -------------------------------------------------------------------------------

std::int32_t UIUnitInfo::GetIndex(const std::vector<UIObject>& itemList,
                                  const engine::Object* butObj) {
    // An object that is not in the list gives 0, the same as the first icon, so callers cannot
    // tell the two apart. They still have to check the index against the unit's own list.
    for (std::size_t i = 0; i < itemList.size(); ++i)
        if (itemList[i].rootObj.Get() == butObj) return static_cast<std::int32_t>(i);
    return 0;
}

std::string UIUnitInfo::GetAbilityTooltip(const std::string& name, const std::string& desp,
                                          std::int32_t cooldown) {
    char size[32];
    // Dividing by the interface scale keeps the name the same size on screen: a factor of 2 gives
    // 11.5. The format drops trailing zeros, so a factor of 1 gives 23.
    std::snprintf(size, sizeof size, "%g", static_cast<double>(23.0f / UIMain::GetScaleFactor()));
    return std::string("<B><I><size=") + size + ">" + name + "</size></I></B>\n" + desp +
           "\n\n<I>cooldown:" + std::to_string(cooldown) + "</I>";
}

void UIUnitInfo::OnHoverAbilityItem(engine::Object* butObj) {
    const Unit* unit = currentUnit.Get();
    if (!unit) return;
    const std::size_t i = static_cast<std::size_t>(GetIndex(abilityItemList, butObj));
    // Must be the list Fill used, without an own unit's first two, or the tooltip would describe
    // another ability than the icon.
    const auto abilities = ListedAbilities(*unit);
    if (i >= abilities.size() || !abilities[i] || i >= abilityItemList.size()) return;
    const KVAbility& ab = *abilities[i];
    UITooltip::Show(GetAbilityTooltip(ab.name, ab.GetDesp(-1), ab.cooldown),
                    UI::GetCorner(abilityItemList[i].rectT.Get(), 1), 3, {0.0f, 0.5f, 0.0f},
                    UIBattleControl::GetCanvasT(), 350.0f);
}

void UIUnitInfo::OnHoverEffectItem(engine::Object* butObj) {
    Unit* unit = currentUnit.Get();
    if (!unit) return;
    const std::size_t i = static_cast<std::size_t>(GetIndex(effectItemList, butObj));
    const auto& effects = unit->GetKVEffectList();
    // The effects are read anew while the icons date from the last fill. If one has ended since,
    // the index can lie past the end and no tooltip is shown.
    if (i >= effects.size() || i >= effectItemList.size()) return;
    UITooltip::Show(UIUnitOrder::GetEffectTooltip(effects[i]),
                    UI::GetCorner(effectItemList[i].rectT.Get(), 1), 3, {0.0f, 0.5f, 0.0f},
                    UIBattleControl::GetCanvasT(), 350.0f);
}

// Leaving an icon changes nothing in this panel, but BuildIcons hands these to the icons as exit
// callbacks.
void UIUnitInfo::OnExitAbilityItem(engine::Object* /*butObj*/) {}
void UIUnitInfo::OnExitEffectItem(engine::Object* /*butObj*/) {}

}  // namespace Korvane_UI
