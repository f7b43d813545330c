#pragma once

#include "platform/Object.h"

#include <glm/vec4.hpp>

#include <vector>

namespace Korvane {

// The battle environments, three of each kind: open space, ground, and ground among
// buildings. Each is a scene piece centred on the battle grid: a KVBattleEnvInfo on its root
// with the environment's ambient light, bloom, obstacle turning step, grid colour and the
// obstacles of its kind; a shadow-casting directional light; terrain on the terrain layer 25
// just below the tiles, reaching to the horizon; and scenery outside the grid (asteroids and
// a planet, rocks, or buildings), which takes no part in cover or picking.
class BattleEnvironments {
public:
    static const std::vector<engine::Blueprint>& Space();
    static const std::vector<engine::Blueprint>& Ground();
    static const std::vector<engine::Blueprint>& GroundWithBuildings();
    // The terrain colour of every environment, in the order above.
    static std::vector<glm::vec4> TerrainColors();
};

}  // namespace Korvane
