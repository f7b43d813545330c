#pragma once

#include "platform/Object.h"

#include <string>
#include <vector>

namespace Korvane {

// Battle obstacles, sized to stand on one tile of a grid of tile size 1.5 (their footprint
// stays within 0.55 units of their origin, which sits on the tile's centre at ground level).
// Each carries one BoxCollider on its root reaching from 0.1 below the ground to its top, and
// the whole tree lies on its cover layer: 26 for full cover (tall rocks, walls, stacked crates,
// large asteroids), 27 for half cover (low rocks, crates, rubble, small asteroids).
//
// Ground: "Rock_A", "Rock_B", "Rock_Low", "Crates", "Crates_Stack", "Ruin_Wall",
// "Ruin_Pillars", "Rubble". Space: "Asteroid_Large", "Asteroid_Cluster", "Asteroid_Small",
// "Debris".
class ObstacleModels {
public:
    static constexpr int kFullCoverLayer = 26;
    static constexpr int kHalfCoverLayer = 27;

    static const std::vector<engine::Blueprint>& Ground();
    static const std::vector<engine::Blueprint>& Space();
    // One of the above by name, or an empty blueprint.
    static engine::Blueprint Find(const std::string& name);
};

}  // namespace Korvane
