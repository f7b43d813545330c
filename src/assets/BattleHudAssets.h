#pragma once

#include "platform/Ref.h"

namespace engine {
class Canvas;
class Object;
class Transform;
}  // namespace engine

namespace Korvane_UI {
class UIBattleControl;
class UIBattleHUD;
class UIUnitInfo;
class UIUnitOrder;
}  // namespace Korvane_UI

namespace Korvane {

// The battle screen, built into the battle object so that it comes and goes with the battle:
// its canvas with the input controller and the battle blur, the command bar (six ability
// buttons, ability tooltip, cancel, end turn with its highlight, retreat), the selected-unit
// panel and the unit information panel.
//
// The canvas draws under the scene's main canvas, so the pop-up, the message feed and the
// tooltip stay on top. `world` is a layer under the panels for what follows the units on
// screen; further battle pages go onto `canvas` after the panels.
class BattleHudAssets {
public:
    struct Made {
        engine::Ref<engine::Canvas> canvas;
        engine::Ref<engine::Object> world;
        engine::Ref<Korvane_UI::UIBattleControl> control;
        engine::Ref<Korvane_UI::UIBattleHUD> hud;
        engine::Ref<Korvane_UI::UIUnitOrder> unitOrder;
        engine::Ref<Korvane_UI::UIUnitInfo> unitInfo;
    };
    static Made Build(engine::Object& battleRoot);
};

}  // namespace Korvane
