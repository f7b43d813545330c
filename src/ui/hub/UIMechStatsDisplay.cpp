#include "ui/hub/UIMechStatsDisplay.h"

#include "core/KVUnit.h"

#include <cstdint>

namespace Korvane_UI {

namespace {

bool Exists(const UIStatsItem& item) {
    return static_cast<bool>(item.rootObj);
}

// The bars that take part in previews, with the mech value each one shows.
struct BattleBar {
    UIStatsItem UIMechStatsDisplay::*item;
    std::int32_t Korvane::KVUnit::*stat;
    float maximum;
};

// clang-format off
constexpr BattleBar kBattleBars[] = {
    {&UIMechStatsDisplay::itemHull,        &Korvane::KVUnit::hull,        25.0f},
    {&UIMechStatsDisplay::itemShield,      &Korvane::KVUnit::shield,      12.0f},
    {&UIMechStatsDisplay::itemAttack,      &Korvane::KVUnit::attack,      100.0f},
    {&UIMechStatsDisplay::itemDefend,      &Korvane::KVUnit::defend,      100.0f},
    {&UIMechStatsDisplay::itemDamageHP,    &Korvane::KVUnit::damageMax,   10.0f},
    {&UIMechStatsDisplay::itemDamageSH,    &Korvane::KVUnit::damageSHMax, 10.0f},
    {&UIMechStatsDisplay::itemAttackRange, &Korvane::KVUnit::aRange,      6.0f},
    {&UIMechStatsDisplay::itemMoveRange,   &Korvane::KVUnit::mRange,      6.0f},
};
// clang-format on

constexpr float kPowerMaximum = 30.0f;

}  // namespace

void UIMechStatsDisplay::Init() {
    for (const BattleBar& bar : kBattleBars) {
        UIStatsItem& item = this->*bar.item;
        if (Exists(item)) item.Init(bar.maximum);
    }
    if (Exists(itemPower)) itemPower.Init(kPowerMaximum);
}

void UIMechStatsDisplay::Show(const Korvane::KVUnit& unit) {
    for (const BattleBar& bar : kBattleBars) {
        UIStatsItem& item = this->*bar.item;
        if (Exists(item)) item.ShowValue(static_cast<float>(unit.*bar.stat));
    }
    if (Exists(itemPower)) itemPower.ShowValue(static_cast<float>(unit.power));
}

void UIMechStatsDisplay::ShowDifference(const Korvane::KVUnit& unit) {
    for (const BattleBar& bar : kBattleBars) {
        UIStatsItem& item = this->*bar.item;
        const std::int32_t candidate = unit.*bar.stat;
        if (Exists(item) && item.HasDifference(candidate)) item.ShowDifference(candidate);
    }
}

void UIMechStatsDisplay::ClearDifference() {
    for (const BattleBar& bar : kBattleBars) {
        UIStatsItem& item = this->*bar.item;
        if (Exists(item)) item.ClearDifference();
    }
    if (Exists(itemPower)) itemPower.ClearDifference();
}

}  // namespace Korvane_UI
