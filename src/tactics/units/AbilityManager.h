#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Korvane {

class KVAbility;
class Tile;

// The ability target mode of the battle: an ability that needs a target waits here for the
// player's tile. For now the mode only keeps the ability's callbacks; showing the range and
// area and testing the chosen tile come with the target selection itself, so no tile is in
// an ability's range yet.
class AbilityManager {
public:
    using TargetModeCallBack = std::function<void(Tile*, std::int32_t)>;
    using TargetModeTargetCheckCallBack = std::function<std::string(Tile*, std::int32_t)>;
    using ExitTargetModeCallBack = std::function<void()>;

    static void ActivateTargetMode(Tile* srcTile, KVAbility* ability, std::int32_t abIndex,
                                   TargetModeCallBack sCallBack, ExitTargetModeCallBack eCallBack,
                                   TargetModeTargetCheckCallBack cCallBack);
    // Leaves the mode; the battle screen's ability selection is cleared in any case.
    static void ExitAbilityTargetMode();
    static bool InTargetMode() { return targetMode; }
    static bool CanCastAbility(Tile* /*tile*/) { return false; }

    static bool targetMode;
    static std::int32_t abilityIndex;
    static TargetModeCallBack targetSelectedCallBack;
    static TargetModeTargetCheckCallBack targetCheckCallBack;
    static ExitTargetModeCallBack exitTargetCallBack;
};

}  // namespace Korvane
