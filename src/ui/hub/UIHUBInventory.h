#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace Korvane_UI {

// The hub's Inventory tab: a read-only view of the modules and weapons in stock. One row per
// catalogue module and per catalogue weapon, shown only while the company holds a piece of it,
// with the count and the tier badge; selecting a row shows the item's name, kind and full
// description. Each opening starts without a selection and shows the stock of that moment.
// The class-wide operations do nothing to a scene without the screen.
class UIHUBInventory : public UIScreen {
public:
    // Row i stands for entry i of the module or weapon catalogue.
    static constexpr std::int32_t moduleRowCount = 48;
    static constexpr std::int32_t weaponRowCount = 27;

    static engine::Ref<UIHUBInventory> instance;

    static void Show();
    static void Hide();

    void OnCreate() override;
    void OnFirstFrame() override;
    void _Show() override;

    void UpdateDisplay();

    // Selection, by the rows' clicks; a row beyond its catalogue selects nothing.
    void OnModuleButton(std::int32_t idx);
    void OnWeaponButton(std::int32_t idx);
    // Clears the selection and the information texts.
    void OnExitItem(engine::Object* butObj);
    void OnCloseButton(engine::Object* butObj, int pointerID);

    engine::Ref<engine::Text> lbName;
    engine::Ref<engine::Text> lbType;
    engine::Ref<engine::Text> lbDesp;
    UIButton buttonClose;
    std::vector<UIButton> moduleList;  // the scene supplies the first row
    std::vector<UIButton> weaponList;  // the scene supplies the first row
    std::int32_t currentTab = 0;       // list of the selection: 0 modules, 1 weapons
    std::int32_t currentIdx = -1;      // -1: nothing selected
};

}  // namespace Korvane_UI
