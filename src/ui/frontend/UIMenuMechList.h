#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"
#include "platform/Routine.h"

#include <vector>

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace Korvane_UI {

// The main menu's list of mech chassis: one icon per chassis template, made once on the first
// frame from the discovery kept across campaigns; hovering an icon shows the chassis' name and
// description, or "Unknown Mech" while it has never been met.
class UIMenuMechList : public UIScreen {
public:
    static engine::Ref<UIMenuMechList> instance;

    static void Show();
    static void Hide();

    void OnCreate() override;
    void OnFirstFrame() override;
    void _Show() override;

    void OnBackButton(engine::Object* obj, int pointerID);
    void OnHoverMechButton(engine::Object* obj);
    void OnExitMechButton(engine::Object* obj);

    engine::Ref<engine::Object> tooltipObj;
    engine::Ref<engine::Text> lbMechName;
    engine::Ref<engine::Text> lbMechDesp;
    engine::Ref<engine::Text> lbMechUndiscovered;
    std::vector<UIButton> mechItemList;  // the scene gives the first; the others are copies
    UIButton buttonBack;

private:
    engine::Routine BuildItems();
};

}  // namespace Korvane_UI
