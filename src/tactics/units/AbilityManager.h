#pragma once

namespace Korvane {

class Tile;

// The ability target mode of the battle: while an ability waits for its target tile the
// class-wide flag is on. Abilities come with the battle units; until then no tile is in an
// ability's range.
class AbilityManager {
public:
    static bool CanCastAbility(Tile* /*tile*/) { return false; }
    static bool InTargetMode() { return targetMode; }
    // Leaves target mode, telling the battle's listeners, when it is on.
    static void ExitAbilityTargetMode();

    static bool targetMode;
};

}  // namespace Korvane
