#pragma once

namespace Korvane {

// The contract to sweep the sector's points of interest.
class Quest_POISweep {
public:
    // After every finished encounter: while the sweep runs, counts the points of interest left
    // and completes the contract when none remain. No sweep can run before the contracts exist,
    // so for now it only logs.
    static void CheckCompletion();
};

}  // namespace Korvane
