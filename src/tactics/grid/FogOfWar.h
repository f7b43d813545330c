#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
}

namespace Korvane {

class Tile;

// Line of sight between tiles, by ray casts through the battle scene, and the fog of war: which
// tiles the player's side sees. With the fog off every tile stays visible and no visibility is
// computed; line of sight works either way.
class FogOfWar {
public:
    // Hides every tile of the list and lets every player unit refresh what it sees.
    static void InitGrid(const std::vector<Tile*>& tileList);
    // Whether any unit of the player's faction sees the tile (rays from the tile to the unit).
    static bool CheckTileVisibility(Tile* tile);
    // Three parallel rays from tile1 towards tile2, stopping 1.25 short of it, spread sideways
    // by the peek factor x tile size x ratio; sight holds when two are clear (the one ray, with
    // peek 0). A negative peek factor takes the battle's; ignoreList colliders never block.
    static bool InLOS(Tile* tile1, Tile* tile2);
    static bool InLOS(Tile* tile1, Tile* tile2, float peekFactor,
                      const std::vector<engine::Collider*>* ignoreList);
    // The answers are kept while no collider has changed in a way a ray could notice (see
    // FogOfWar.cpp); this drops them all the same (a benchmark's cold start).
    static void ForgetLOS();
    // The answers given from those kept, since the last reset.
    static std::uint64_t KeptLOSAnswers();
    // Whether the ray is blocked by any collider off the tile layer that is not ignored.
    static bool LOSRaycast(const glm::vec3& pos, const glm::vec3& dir, float dist,
                           const std::vector<engine::Collider*>* ignoreList);

    static constexpr float kShortOfTarget = 1.25f;  // world units, whatever the tile size
};

}  // namespace Korvane
