#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

namespace Korvane_UI {

// The battle report: the squad's statuses after a battle and the salvage offers for lost mechs.
// The class-wide operations act on the report screen of the scene and do nothing without one.
class UIBattleReport : public UIScreen {
public:
    static engine::Ref<UIBattleReport> instance;

    // Opens the report page; the player leaves it on the next frame, which tells the battle
    // controller (ClearPostBattleUI). Without a report screen only the leave happens.
    static void Show();

    void OnCreate() override;

    bool showing = false;  // the report page is open
};

}  // namespace Korvane_UI
