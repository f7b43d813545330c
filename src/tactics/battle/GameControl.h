#pragma once

namespace Korvane {

// The battle controller: sets a battle up, runs its phases and hands its end to the campaign.
class GameControl {
public:
    // The battle is a raid on civilians; outlives the battle and is saved with the campaign.
    static bool raidingCivilian;
};

}  // namespace Korvane
