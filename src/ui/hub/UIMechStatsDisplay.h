#pragma once

#include "ui/framework/UIStatsItem.h"

#include "platform/Component.h"

namespace Korvane {
class KVUnit;
}

namespace Korvane_UI {

// The stat bars of a mech: hull, shield, attack, defence, hull and shield damage, power
// (optional) and the two ranges, each against its fixed maximum.
class UIMechStatsDisplay : public engine::Component {
public:
    // Sets up each bar present in the scene with its maximum.
    void Init();
    // Each bar shows the mech's value.
    void Show(const Korvane::KVUnit& unit);

    UIStatsItem itemHull;
    UIStatsItem itemShield;
    UIStatsItem itemAttack;
    UIStatsItem itemDefend;
    UIStatsItem itemDamageHP;
    UIStatsItem itemDamageSH;
    UIStatsItem itemInitiative;
    UIStatsItem itemPower;
    UIStatsItem itemAttackRange;
    UIStatsItem itemMoveRange;
};

}  // namespace Korvane_UI
