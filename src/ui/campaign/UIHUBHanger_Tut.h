#pragma once

#include "ui/framework/UIScreen.h"
#include "ui/hub/UIUnitItem.h"

#include "platform/Ref.h"

#include <vector>

namespace Korvane_UI {

// The Mech Bay pages' overlay: three bay items (status mode) or three ability rows with the
// power-core note (power mode) drawn over the 3D hangar's first three slots, following them each
// frame. A slot without a mech shows neither its item nor its row. It never takes the pointer.
class UIHUBHanger_Tut : public UIScreen {
public:
    static engine::Ref<UIHUBHanger_Tut> instance;

    // Fills the items and rows from roster slots 0 to 2.
    static void UpdateDisplay();
    static void SetToStatusMode();
    static void SetToPowerMode();
    static void Show(bool showLaunch);
    static void Hide();

    void OnCreate() override;
    void OnUpdate() override;

    float posOffset = 0.0f;
    std::vector<UIUnitItem> unitItemList;     // the bay items
    std::vector<UIUnitItem> unitItemList_AB;  // the ability rows
    engine::Ref<engine::Object> powerObj;

private:
    bool powerMode_ = false;
    bool filled_[3] = {false, false, false};  // roster slot i holds a mech
    void ApplyMode();
};

}  // namespace Korvane_UI
