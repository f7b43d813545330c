#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Korvane {

class AttackInstance;
class KVUnit;

// A weapon's hook for an extra effect. Every weapon carries one; the defaults change nothing,
// and a bonus acts only while it is enabled.
class WeaponBonus {
public:
    using AttackPtr = std::shared_ptr<AttackInstance>;

    bool enabled = false;
    std::string desp;  // bonus line for the tooltips
    // Stat change while fitted, and its undoing when the weapon is taken off.
    std::function<KVUnit&(KVUnit&)> ModifyUnit = [](KVUnit& unit) -> KVUnit& { return unit; };
    std::function<KVUnit&(KVUnit&)> ClearBonus = [](KVUnit& unit) -> KVUnit& { return unit; };
    // Every attack of the bearer's weapon, hit or miss, passes through it before it lands.
    std::function<AttackPtr(AttackPtr)> hitCallback = [](AttackPtr attack) { return attack; };
};

}  // namespace Korvane
