#pragma once

#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The pages the "Rescue Operation" encounters share: the signal the ship is at leaves the map,
// a found or lost survivor counts as one rescue resolved, and every last page asks the contract
// whether the debrief is due. A contract's encounters hold one of these bound to its counters.
class RescueBattle {
public:
    using NodePtr = Encounter::NodePtr;
    using Rescued = void (*)(bool success);
    using CheckCompletion = void (*)();

    constexpr RescueBattle(Rescued rescued, CheckCompletion checkCompletion)
        : rescued_(rescued), checkCompletion_(checkCompletion) {}

    // The distress signal the ship is at leaves the map.
    static void RemoveSignalHere();

    // The signal leaves the map; the page offers the fight or leaving (which gives up).
    NodePtr Offer(const std::string& text, const std::string& fight, const std::string& leave,
                  NodePtr (*giveUp)()) const;
    // The signal leaves the map and its survivor is rescued at once.
    NodePtr Found(const std::string& text) const;
    // One signal resolved, then a page whose continuation asks the contract whether it is done.
    NodePtr Resolve(bool success, const std::string& text) const;

private:
    Rescued rescued_;
    CheckCompletion checkCompletion_;
};

}  // namespace Korvane
