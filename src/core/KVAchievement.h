#pragma once

#include <cstdint>

namespace Korvane {

// Hook points for achievements: the rest of the game calls them when something notable happens.
// The game keeps no achievements, so every hook takes its arguments and does nothing.
class KVAchievement {
public:
    // Campaign milestones.
    static void NewGame() {}
    static void CompleteGame() {}
    static void CompleteContract() {}
    static void JoinAlliance() {}
    static void JoinFederation() {}

    // Roster, workshop and shops.
    static void DiscoverMech() {}
    static void GainMech() {}
    static void ResearchDone() {}
    static void MechBuilt() {}
    static void BuyItem(std::int32_t /*cost*/) {}
    static void ItemSold() {}
    static void LockedNLoaded() {}

    // Battles.
    static void DestroyHostileUnit() {}
    static void CivilianDestroyed() {}
    static void PirateDestroyed() {}
};

}  // namespace Korvane
