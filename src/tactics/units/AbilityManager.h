#pragma once

#include "tactics/units/KVAbility.h"

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Korvane {

class Tile;

// The ability target mode of the battle: an ability that needs a target shows the tiles it can
// reach (in range and in sight of its user), follows the pointer with the area it would cover,
// and takes a tile with two presses once the tile passes the target type and the ability's own
// check. While the mode is on the grid hands its presses and hovers here. One scene object of
// the battle registers itself; the mode itself is class-wide, so the battle screen and the
// units reach it without one. The secondary mouse button leaves it.
class AbilityManager : public engine::Component {
public:
    // Events for the screens, raised synchronously where the screen must learn the change.
    // Raised when the ability in hand is put down.
    static engine::Event<> onClearSelectionE;

    using TargetModeCallBack = std::function<void(Tile*, std::int32_t)>;
    using TargetModeTargetCheckCallBack = std::function<std::string(Tile*, std::int32_t)>;
    using ExitTargetModeCallBack = std::function<void()>;

    static engine::Ref<AbilityManager> instance;
    static bool targetMode;

    // Enters the mode for the ability of index abIndex used from srcTile. eCallBack may be none.
    static void ActivateTargetMode(Tile* srcTile, KVAbility* ability, std::int32_t abIndex,
                                   TargetModeCallBack sCallBack, ExitTargetModeCallBack eCallBack,
                                   TargetModeTargetCheckCallBack cCallBack);
    // Only switches the mode on.
    static void ActivateTargetMode() { targetMode = true; }
    // Leaves the mode; the battle screen's ability selection is cleared in any case.
    static void ExitAbilityTargetMode();
    static bool InTargetMode() { return targetMode; }
    // The tile is one the ability can reach.
    static bool CanCastAbility(Tile* tile);

    // The grid's press, hover and hover-end while the mode is on.
    static void AbilityTargetSelected(Tile* tile);
    static void SetTargetModeHoveredTile(Tile* tile);
    static void ClearTargetModeHoveredTile(Tile* tile);

    void OnCreate() override;
    void OnUpdate() override;

    // The mode's state; the lists are empty outside it.
    static TargetModeCallBack targetSelectedCallBack;
    static TargetModeTargetCheckCallBack targetCheckCallBack;
    static ExitTargetModeCallBack exitTargetCallBack;
    static std::int32_t abilityIndex;
    static std::int32_t targetModeAOE;
    static _TargetType targetModeType;
    static std::vector<Tile*> targetModeTileList;
    static std::vector<Tile*> targetModeHoveredTileList;
};

}  // namespace Korvane
