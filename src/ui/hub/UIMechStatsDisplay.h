#pragma once

#include "ui/framework/UIStatsItem.h"

#include "platform/Component.h"

namespace Korvane {
class KVUnit;
}

namespace Korvane_UI {

// The panel of a mech's stat bars. The mech editor fills it from its scratch mech, and the
// workshop uses it for item information. A bar the scene does not supply (an element without
// an object) is skipped; the power bar is optional and takes no part in the differences.
class UIMechStatsDisplay : public engine::Component {
public:
    // Sets up every bar that exists with its fixed maximum.
    void Init();
    // Each bar shows the mech's value.
    void Show(const Korvane::KVUnit& unit);
    // Each of the eight battle bars (hull to move range) shows the candidate's value where it
    // differs from the value shown.
    void ShowDifference(const Korvane::KVUnit& unit);
    // Every bar goes back to its shown value.
    void ClearDifference();

    UIStatsItem itemHull;
    UIStatsItem itemShield;
    UIStatsItem itemAttack;
    UIStatsItem itemDefend;
    UIStatsItem itemDamageHP;
    UIStatsItem itemDamageSH;
    UIStatsItem itemInitiative;  // kept for the scene's layout; shows nothing
    UIStatsItem itemPower;       // optional
    UIStatsItem itemAttackRange;
    UIStatsItem itemMoveRange;
};

}  // namespace Korvane_UI
