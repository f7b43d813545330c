#pragma once

#include <cstdint>

namespace Korvane {

// A duration counted in full cycles of turns: the inner countdown equals the number of factions
// (of units, when one unit acts per turn), is read again at each reset and drops at every turn
// change; each time it runs out one cycle is gone.
class DVDuration {
public:
    std::int32_t duration = 0;     // cycles left
    std::int32_t turnCounter = 0;  // turn changes left in the current cycle

    void Set(std::int32_t dur);
    void ResetTurnCounter();
    void Iterate();
    bool Due() const { return duration < 1; }
};

}  // namespace Korvane
