#pragma once

namespace Korvane {

// Keeps the tiles and units whose status effects tick. Effects come with the battle units;
// until then no tracker exists and a tick does nothing.
class EffectTracker {
public:
    // Advances every tracked effect once: at every turn change and after every unit's loss.
    static void IterateEffectDuration() {}
};

}  // namespace Korvane
