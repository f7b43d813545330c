/*
 * Feeds a mech's figures to a set of stat bars. Init hands out the maximums, and UIMechView calls
 * it once at creation, before it has Show write a unit's values.
 */
#include "ui/hub/UIMechStatsDisplay.h"

#include "core/KVUnit.h"

namespace Korvane_UI {

namespace {

void Setup(UIStatsItem& item, float maximum) {
    // A bar without a root object is skipped, here and in Value, so a scene may leave one out.
    if (item.rootObj) item.Init(maximum);
}

void Value(UIStatsItem& item, std::int32_t value) {
    if (item.rootObj) item.ShowValue(static_cast<float>(value));
}

}  // namespace

void UIMechStatsDisplay::Init() {
    Setup(itemHull, 25);
    Setup(itemShield, 12);
    Setup(itemAttack, 100);
    Setup(itemDefend, 100);
    Setup(itemDamageHP, 10);
    Setup(itemDamageSH, 10);
    Setup(itemPower, 30);
    Setup(itemAttackRange, 6);
    Setup(itemMoveRange, 6);
}

void UIMechStatsDisplay::Show(const Korvane::KVUnit& unit) {
    Value(itemHull, unit.hull);
    Value(itemShield, unit.shield);
    Value(itemAttack, unit.attack);
    Value(itemDefend, unit.defend);
    Value(itemDamageHP, unit.damageMax);
    Value(itemDamageSH, unit.damageSHMax);
    Value(itemPower, unit.power);
    Value(itemAttackRange, unit.aRange);
    Value(itemMoveRange, unit.mRange);
}

}  // namespace Korvane_UI
