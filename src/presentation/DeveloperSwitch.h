#pragma once

namespace Korvane {

// Whether the developer keys are live: Space over the player's units shows test numbers, Space
// stops every effect that an effect stopper ends. Off in the game; the developer scene turns it
// on. In play Space stays the clock's.
class DeveloperSwitch {
public:
    static bool on;
};

}  // namespace Korvane
