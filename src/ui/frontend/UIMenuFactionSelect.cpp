/*
 * Lets the player pick a sponsor and starts the campaign with it. OnCreate ties each faction
 * button to its index and each preview item to a tooltip; _Show fills in the preview icons from
 * the unit templates. OnFactionButton copies the choices made in UIMenuNewGameOption into
 * MainControl, then hands over to UIMenu for the intro. The three preview lists and the rows of
 * kPreview share one index, so their order must match.
 */
#include "ui/frontend/UIMenuFactionSelect.h"

#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIMain.h"
#include "ui/framework/UITooltip.h"
#include "ui/frontend/UIMenu.h"
#include "ui/frontend/UIMenuNewGameOption.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <sstream>

namespace Korvane_UI {

engine::Ref<UIMenuFactionSelect> UIMenuFactionSelect::instance;

KORVANE_REGISTER_RESET(UIMenuFactionSelect) {
    UIMenuFactionSelect::instance = nullptr;
}

using Self = UIMenuFactionSelect;

// Indexes other than 0 and 1 give the third list, so callers must stay within 0 to 2. The
// reference lets OnCreate and _Show change the items in place.
std::vector<UIObject>& Self::PreviewList(std::int32_t list) {
    return list == 0 ? mechItemList1 : list == 1 ? mechItemList2 : mechItemList3;
}

void Self::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
    for (std::size_t i = 0; i < facButtonList.size(); ++i) {
        UIButton& b = facButtonList[i];
        b.Init();
        b.SetCallback(nullptr, nullptr, nullptr, nullptr);
        // Captured by value, so each handler keeps its own number. A button's place in
        // facButtonList is the faction passed to SetPlayerFaction; reordering the list changes
        // which sponsor a button picks.
        const auto fac = static_cast<std::int32_t>(i);
        if (b.button) b.button->Clicked().Add(this, [this, fac] { OnFactionButton(fac); });
    }
    for (std::int32_t list = 0; list < 3; ++list) {
        for (UIObject& item : PreviewList(list)) {
            item.Init();
            item.SetCallback([this, list](engine::Object* obj) { OnHoverMechItem(list, obj); },
                             [this](engine::Object* obj) { OnExitMechItem(obj); }, nullptr,
                             nullptr);
        }
    }
    backButton.Init();
    if (backButton.button) backButton.button->Clicked().Add(this, [this] { OnBackButton(); });
}

void Self::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    thisObj->SetActive(false);
}

void Self::_Show() {
    if (!UIMain::IsMainMenu()) engine::Time::SetTimeScale(0.0f);
    for (std::int32_t list = 0; list < 3; ++list) {
        std::vector<UIObject>& items = PreviewList(list);
        // Only the first three items of a list have a template in kPreview; further ones keep
        // their icon, as does an item whose template is not found.
        for (std::size_t k = 0; k < items.size() && k < 3; ++k) {
            const auto unit = Korvane::KVUnitManager::GetTemplateUnit(kPreview[list][k]);
            if (items[k].imgIcon && unit) items[k].imgIcon->SetSprite(unit->icon);
        }
    }
    for (UIButton& b : facButtonList) b.SetActive(true);
    backButton.SetActive(true);
    UIScreen::_Show();
}

void Self::Show() {
    if (Self* self = instance.Get()) self->_Show();
}

void Self::Hide() {
    // Runs even without an instance, so time is never left stopped by a screen that is gone.
    engine::Time::SetTimeScale(1.0f);
    if (Self* self = instance.Get()) self->_Hide(0.25f);
}

bool Self::IsShowing() {
    return instance && instance->showing;
}

// Builds the tooltip from the name in large bold type and the description in italics; an unknown
// template gives an empty string. The title size is divided by the interface scale: a text size of
// 14 at scale 2 gives (14 + 6) / 2 = 10.
std::string Self::GetMechText(std::int32_t templateIdx) {
    const auto unit = Korvane::KVUnitManager::GetTemplateUnit(templateIdx);
    if (!unit) return "";
    // Written in the C locale: a decimal comma would break the size tag.
    std::ostringstream size;
    size.imbue(std::locale::classic());
    size << (static_cast<float>(UITooltip::GetTextSize()) + 6.0f) / UIMain::GetScaleFactor();
    return "<B><size=" + size.str() + ">" + unit->name + "</size></B>\n\n" + "<I>" + unit->desp +
           "</I>";
}

void Self::OnHoverMechItem(std::int32_t list, engine::Object* obj) {
    const std::vector<UIObject>& items = PreviewList(list);
    const auto found = std::find_if(items.begin(), items.end(),
                                    [obj](const UIObject& o) { return o.rootObj.Get() == obj; });
    // An object that is not in the list falls back to the first item. An index past the three
    // templates gives an empty text below instead of reading beyond the row.
    const std::size_t idx =
        found == items.end() ? 0 : static_cast<std::size_t>(found - items.begin());
    const std::string text = idx < 3 ? GetMechText(kPreview[list][idx]) : "";
    // One branch is a temporary, so the result is a copy whose life the const reference extends to
    // the end of the method. An empty list gives a default item, and items[0] is not read.
    const UIObject& item = items.empty() ? UIObject() : items[idx];
    // Sponsor 0 stands on the left: its tooltip opens to the right of the item, the others'
    // to the left.
    const int corner = list == 0 ? 2 : 1;
    const int pivot = list == 0 ? 0 : 3;
    UITooltip::Show(text, UI::GetCorner(item.rectT.Get(), corner), pivot, {0.0f, -0.5f, 0.0f},
                    nullptr, 350.0f);
}

void Self::OnExitMechItem(engine::Object*) {
    UITooltip::Hide();
}

// The options reach MainControl only here, so going back leaves it as it was. They are set before
// StartNewGame, which begins the path to the game scene; this screen closes last.
void Self::OnFactionButton(std::int32_t i) {
    using Korvane::MainControl;
    MainControl::SetDifficulty(UIMenuNewGameOption::GetDiff());
    MainControl::SetIronMan(UIMenuNewGameOption::GetIronman());
    MainControl::SetDoubleAmmo(UIMenuNewGameOption::GetDoubleAmmo());
    MainControl::SetDamageRoulette(UIMenuNewGameOption::GetDamageRoulette());
    MainControl::SetRedFog(UIMenuNewGameOption::GetRedFog());
    MainControl::SetHighStake(UIMenuNewGameOption::GetHighStake());
    MainControl::SetBrandLoyalty(UIMenuNewGameOption::GetBrandLoyalty());
    MainControl::SetLongVoyage(UIMenuNewGameOption::GetLongVoyage());
    MainControl::SetMassDestruction(UIMenuNewGameOption::GetMassDestruction());
    MainControl::SetPlayerFaction(i);
    UIMenu::StartNewGame();
    Hide();
}

// Returns straight to the main menu, not to the option screen that came before this one.
void Self::OnBackButton() {
    Hide();
    UIMenu::Show();
}

}  // namespace Korvane_UI
