/*
 * Casts rays from a tile's position towards its neighbours and turns each obstacle hit into a
 * cover entry with angle, type and marker pose. The list is built aside and replaces the tile's
 * old one whole, even when empty.
 */
#include "tactics/grid/CoverSystem.h"

#include "core/KVMath.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/Utilities.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"

#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/LayerMask.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace Korvane {

float CoverSystem::OverlayTurn(float angle) {
    // Exact comparison works because InitCoverForTile rounds the angle first: a computed 29.99
    // arrives as 30 and gives 60, while 90 falls through to 180.
    if (angle == 30.0f) return 60.0f;
    if (angle == 150.0f) return 120.0f;
    if (angle == 210.0f) return 240.0f;
    if (angle == 330.0f) return 300.0f;
    return angle + 90.0f;
}

void CoverSystem::InitCoverForTile(Tile* tile) {
    if (!tile) return;
    std::vector<Cover> list;
    const std::uint32_t mask = engine::LayerMask::Of(Dravik::GetLayerObstacleFullCover()) |
                               engine::LayerMask::Of(Dravik::GetLayerObstacleHalfCover());
    const float reach = GridManager::GetTileSize() * GridManager::GetGridToTileSizeRatio() * 0.75f;
    const glm::vec3 from = tile->GetPos();
    for (const Tile* n : tile->GetNeighbourList(false)) {
        const glm::vec3 delta = n->GetPos() - from;
        // A neighbour at the same position has no direction to normalise.
        if (glm::length(delta) <= 0.0f) continue;
        const glm::vec3 dir = glm::normalize(delta);
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(from, dir, &hit, reach, mask)) continue;

        Cover c;
        c.enabled = true;
        c.angle = static_cast<float>(
            KVMath::RoundHalfEven(Utilities::Vector2ToAngle(glm::vec2(dir.x, dir.z))));
        // The mask admits only the two obstacle layers, so a hit that is not full cover is half
        // cover.
        c.type = hit.collider->GetObject().Layer() == Dravik::GetLayerObstacleFullCover()
                     ? _CoverType::Full
                     : _CoverType::Half;
        // The marker stands at a fixed 0.35 of the reach, wherever along the ray the obstacle was
        // hit.
        c.overlayPos = from + dir * reach * 0.35f;
        c.overlayRot = glm::angleAxis(glm::radians(OverlayTurn(c.angle)), glm::vec3(0, 1, 0));
        list.push_back(c);
    }
    tile->coverList = std::move(list);
}

}  // namespace Korvane
