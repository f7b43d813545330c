/*
 * Builds one icon per chassis template and answers hovering over them. The first frame starts a
 * routine that waits for the unit manager's icons, clones the scene's item for each further
 * template and then deactivates the screen, which until then stays active but transparent. An
 * item's position in mechItemList equals its template index, and the hover handler relies on this
 * to get from an object back to its unit.
 */
#include "ui/frontend/UIMenuMechList.h"

#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "ui/frontend/UIMenu.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

namespace Korvane_UI {

engine::Ref<UIMenuMechList> UIMenuMechList::instance;

KORVANE_REGISTER_RESET(UIMenuMechList) {
    UIMenuMechList::instance = nullptr;
}

void UIMenuMechList::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
    buttonBack.Init();
    buttonBack.SetCallback(
        nullptr, nullptr, [this](engine::Object* obj, int id) { OnBackButton(obj, id); }, nullptr);
    if (tooltipObj) tooltipObj->SetActive(false);
    // Invisible while it waits for the icons, and no obstacle to the menu's pointer.
    canvasGroup->SetAlpha(0.0f);
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksRaycasts(false);
}

void UIMenuMechList::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    // The object stays active here, because the routine may wait over several frames; BuildItems
    // deactivates it when it ends.
    StartRoutine(BuildItems());
}

engine::Routine UIMenuMechList::BuildItems() {
    co_await engine::WaitUntil{[] { return Korvane::KVUnitManager::IsMechIconSetup(); }};
    const auto& templates = Korvane::KVUnitManager::GetTemplateUnitList();
    // Item 0 is the source of all clones, so without its root object nothing can be built.
    if (mechItemList.empty() || !mechItemList[0].rootObj) {
        engine::Log::Warning("the mech list has no item to copy");
        thisObj->SetActive(false);
        co_return;
    }
    // Cut back to the source item, so that each later push lands on its template's index: three
    // templates give items 0, 1 and 2.
    mechItemList.resize(1);
    for (int i = 0; i < static_cast<int>(templates.size()); ++i) {
        if (i > 0)
            mechItemList.push_back(
                UIButton::Clone(*mechItemList[0].rootObj, "Item" + std::to_string(i), {0, 0, 0}));
        // This is item 0 on the first pass and the fresh clone afterwards. The next push_back may
        // move the vector's storage, so the callbacks capture the screen and look the item up by
        // its object.
        UIButton& item = mechItemList.back();
        item.Init();
        item.SetCallback([this](engine::Object* obj) { OnHoverMechButton(obj); },
                         [this](engine::Object* obj) { OnExitMechButton(obj); }, nullptr, nullptr);
        const Korvane::KVUnit* unit = templates[static_cast<std::size_t>(i)].get();
        // The icon is picked once, at build time, whereas the tooltip reads the discovered flag
        // again at each hover.
        if (item.imgIcon && unit)
            item.imgIcon->SetSprite(unit->discovered ? unit->icon : unit->unknownIcon);
    }
    thisObj->SetActive(false);
}

void UIMenuMechList::_Show() {
    buttonBack.SetActive(true);
    for (UIButton& item : mechItemList) item.SetActive(true);
    UIScreen::_Show();
}

void UIMenuMechList::Show() {
    if (UIMenuMechList* self = instance.Get()) self->_Show();
}

void UIMenuMechList::Hide() {
    UIMenu::QuitSubScreen();
    if (UIMenuMechList* self = instance.Get()) self->_Hide(0.25f);
}

void UIMenuMechList::OnBackButton(engine::Object*, int) {
    Hide();
    UIMenu::Show();
}

void UIMenuMechList::OnHoverMechButton(engine::Object* obj) {
    const auto found = std::find_if(mechItemList.begin(), mechItemList.end(),
                                    [obj](const UIButton& b) { return b.rootObj.Get() == obj; });
    // The distance from the start is the template index, so the third item gives 2.
    const int idx =
        found == mechItemList.end() ? 0 : static_cast<int>(found - mechItemList.begin());
    const Korvane::KVUnitManager::UnitPtr unit = Korvane::KVUnitManager::GetTemplateUnit(idx);
    if (!unit) return;
    engine::Log::Info(std::to_string(idx) + "   " + unit->name + "   " +
                      (unit->discovered ? "True" : "False"));
    auto set = [](engine::Ref<engine::Text>& label, const std::string& text) {
        if (label) label->SetText(text);
    };
    // Both branches write all three labels, so no text of the previously hovered chassis remains.
    if (unit->discovered) {
        set(lbMechName, unit->name);
        set(lbMechDesp, unit->desp);
        set(lbMechUndiscovered, "");
    } else {
        set(lbMechUndiscovered, "Unknown Mech");
        set(lbMechName, "");
        set(lbMechDesp, "");
    }
    if (tooltipObj) tooltipObj->SetActive(true);
}

void UIMenuMechList::OnExitMechButton(engine::Object*) {
    if (tooltipObj) tooltipObj->SetActive(false);
}

}  // namespace Korvane_UI
