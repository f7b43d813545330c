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
};

}  // namespace Korvane
