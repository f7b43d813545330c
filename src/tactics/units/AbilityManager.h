#pragma once

namespace Korvane {

class Tile;

// The ability target mode of the battle. Abilities come with the battle units; until then no
// ability waits for a target and no tile is in an ability's range.
class AbilityManager {
public:
    static bool CanCastAbility(Tile* /*tile*/) { return false; }
    static bool InTargetMode() { return false; }
};

}  // namespace Korvane
