/*
 * Shortens a tile path by looking at three consecutive tiles at a time and dropping the middle one
 * where the outer two can be joined directly. The outer tiles must differ in both x and z, rays
 * between them must meet no cover, and the neighbours they share must be free.
 */
#include "tactics/grid/PathSmoothing.h"

#include "tactics/battle/Dravik.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"

#include "platform/physics/Physics.h"
#include "platform/render/LayerMask.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstddef>

namespace Korvane {
namespace {

bool Free(const Tile* t) {
    return t->walkable && !t->unit;
}

}  // namespace

std::vector<Tile*> PathSmoothing::SmoothDiagonal(std::vector<Tile*> srcPath) {
    for (std::size_t i = 0; i + 2 < srcPath.size(); ++i) {
        const Tile* a = srcPath[i];
        const Tile* b = srcPath[i + 2];
        const glm::vec3 pa = a->GetPos(), pb = b->GetPos();
        if (pa.x == pb.x || pa.z == pb.z) continue;
        if (HasObstacle(a, b)) continue;
        bool sharedFree = true;
        // Asks for all neighbours, not just walkable ones, because a blocked shared neighbour is
        // exactly what must veto the cut.
        for (const Tile* n : a->GetNeighbourList(false)) {
            const std::vector<Tile*> bn = b->GetNeighbourList(false);
            if (std::find(bn.begin(), bn.end(), n) != bn.end() && !Free(n)) sharedFree = false;
        }
        // Cutting B from A B C D E leaves A C D E, and the next round starts at C, so the new step
        // from A to C is not lengthened further.
        if (sharedFree) srcPath.erase(srcPath.begin() + static_cast<std::ptrdiff_t>(i + 1));
    }
    return srcPath;
}

bool PathSmoothing::HasObstacle(const Tile* tile1, const Tile* tile2) {
    const glm::vec3 from = tile1->GetPos();
    const glm::vec3 delta = tile2->GetPos() - from;
    const float dist = glm::length(delta);
    // Coinciding tiles have no direction, and dividing by their zero distance would spoil the
    // rays.
    if (dist <= 0.0f) return false;
    const glm::vec3 dir = delta / dist;
    const glm::vec3 side = glm::normalize(glm::vec3(-dir.z, 0.0f, dir.x));
    const float shift = 0.4f * GridManager::GetTileSize() * GridManager::GetGridToTileSizeRatio();
    const std::uint32_t mask = engine::LayerMask::Of(Dravik::GetLayerObstacleFullCover()) |
                               engine::LayerMask::Of(Dravik::GetLayerObstacleHalfCover());
    engine::RaycastHit hit;
    for (const float s : {0.0f, shift, -shift})
        if (engine::Physics::Raycast(from + side * s, dir, &hit, dist, mask)) return true;
    return false;
}

}  // namespace Korvane
