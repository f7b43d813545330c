#pragma once

#include "tactics/grid/_CoverType.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Korvane {

class Tile;

// The cover each tile offers, found once per battle: for every neighbour direction an obstacle
// close by on that side gives half or full cover, recorded with the place and turn of its
// marker. Cover is shown to the player only; no roll of the battle reads it.
class CoverSystem {
public:
    // One side of a tile with cover.
    struct Cover {
        bool enabled = true;
        float angle = 0.0f;  // degrees from +X towards +Z, a whole number: 30, 90, ... 330
        _CoverType type = _CoverType::None;
        glm::vec3 overlayPos{0.0f};
        glm::quat overlayRot{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // Builds the tile's cover list from its neighbour directions; Grid::Init calls it for every
    // tile when cover is on.
    static void InitCoverForTile(Tile* tile);
    // The marker's turn about the vertical axis for an entry angle.
    static float OverlayTurn(float angle);
};

}  // namespace Korvane
