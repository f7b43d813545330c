#pragma once

namespace Korvane {

// The crew: members, departments and their officers, perks, training, hiring and removal.
class KVCrewManager {
public:
    // Five-minute tick of the campaign clock: advances training.
    static void NewMinuteQ();
    // Factor on the hourly supply upkeep.
    static float GetUpkeepMultiplier();
    // Number of crew members.
    static int GetCrewCount();
    // Perk effects on item prices, repairs and salvage (no perk active: the neutral value).
    static float GetScientificMultiplier();
    static float GetMechBuilderMultiplier();
    static float GetMechModderMultiplier();
    static float GetBargainHunterMultiplier();
    static float GetRepairMultiplier();
    static bool HasRestorative();
    static float GetSalvageWithItemChance();
};

}  // namespace Korvane
