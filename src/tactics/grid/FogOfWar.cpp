#include "tactics/grid/FogOfWar.h"

#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/Physics.h"
#include "platform/render/LayerMask.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace Korvane {

namespace {

// The answers of line of sight while nothing a ray could meet has changed. A turn's decisions
// ask the same pairs of tiles over and over (each ability from each tile it could be cast from,
// the attacks from each reachable tile), and so do the player's units judging the tiles around
// them one after another. The colliders' poses change only when something moves, turns, is
// made or destroyed, and each of those moves the ray casts' tree's pose stamp, which drops every
// answer kept. A change of the object tree or of a layer (a tile's fog shown or hidden, a unit
// put on the layer of those unseen) drops them only when it changed which colliders could block
// a ray: those are compared with the ones the answers were found with.
struct LOSKey {
    std::array<float, 7> ray;  // start, end, sideways spread
    int ignored;               // the ignore list's place among those seen, or -1
    bool operator==(const LOSKey& o) const {
        return ignored == o.ignored && std::memcmp(ray.data(), o.ray.data(), sizeof ray) == 0;
    }
};

struct LOSKeyHash {
    std::size_t operator()(const LOSKey& k) const {
        std::uint64_t h = 1469598103934665603ull ^ static_cast<std::uint64_t>(k.ignored + 1);
        for (const float f : k.ray) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &f, sizeof bits);
            h = (h ^ bits) * 1099511628211ull;
        }
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

std::uint32_t BlockingLayers() {
    return engine::LayerMask::kEverything & ~engine::LayerMask::Of(Dravik::GetLayerTile());
}

struct LOSCache {
    std::uint64_t colliders = 0;  // the tree's stamp the answers hold for
    std::uint64_t poses = 0;      // its pose stamp
    std::uint64_t objects = 0;    // and the object tree's count of changes
    bool valid = false;
    std::uint64_t kept = 0;  // answers given from those kept
    // The colliders that could block a ray (BroadPhase::CollidersOn) when the answers were
    // found, and scratch room to compare them with those now.
    std::vector<const engine::Collider*> blocking, now;
    std::vector<std::vector<const engine::Collider*>> ignoreLists;
    std::unordered_map<LOSKey, bool, LOSKeyHash> answers;

    void Forget() {
        valid = false;
        ignoreLists.clear();
        answers.clear();
    }
    // Whether the answers kept still hold; when they do not they are dropped.
    void Check() {
        engine::BroadPhase::Sync();
        const std::uint64_t c = engine::BroadPhase::Stamp();
        const std::uint64_t p = engine::BroadPhase::PoseStamp();
        const std::uint64_t o = engine::Object::TreeChanges();
        if (valid && c == colliders && o == objects) return;
        // Only branches without colliders switched on or off (a tile's fog): nothing to compare.
        if (valid && c == colliders &&
            engine::BroadPhase::OnlyBranchesWithoutCollidersSwitchedSince(objects)) {
            objects = o;
            return;
        }
        if (valid && p == poses && !answers.empty()) {
            engine::BroadPhase::CollidersOn(BlockingLayers(), now);
            if (now == blocking) {
                colliders = c;
                objects = o;
                return;
            }
        }
        Forget();
        valid = true;
        colliders = c;
        poses = p;
        objects = o;
    }
    void Keep(const LOSKey& key, bool sees) {
        if (answers.empty()) engine::BroadPhase::CollidersOn(BlockingLayers(), blocking);
        answers.emplace(key, sees);
    }
    int IgnoreListPlace(const std::vector<engine::Collider*>* list) {
        if (!list || list->empty()) return -1;
        for (std::size_t i = 0; i < ignoreLists.size(); ++i)
            if (std::equal(ignoreLists[i].begin(), ignoreLists[i].end(), list->begin(),
                           list->end()))
                return static_cast<int>(i);
        ignoreLists.emplace_back(list->begin(), list->end());
        return static_cast<int>(ignoreLists.size() - 1);
    }
};

// Three rays, or one with no spread: two of the three decide.
bool CastLOS(const glm::vec3& start, const glm::vec3& dir, float length, const glm::vec3& side,
             float peek, const std::vector<engine::Collider*>* ignoreList) {
    const bool centreClear = !FogOfWar::LOSRaycast(start, dir, length, ignoreList);
    if (peek == 0.0f) return centreClear;
    // Two of the three rays decide: when the centre and the left one agree, the right one
    // cannot change the answer and is not cast.
    const bool leftClear = !FogOfWar::LOSRaycast(start + side * peek, dir, length, ignoreList);
    if (leftClear == centreClear) return centreClear;
    return !FogOfWar::LOSRaycast(start - side * peek, dir, length, ignoreList);
}

LOSCache& Cache() {
    static LOSCache cache;
    return cache;
}

}  // namespace

KORVANE_REGISTER_RESET(FogOfWar) {
    Cache().Forget();
    Cache().kept = 0;
}

void FogOfWar::ForgetLOS() {
    Cache().Forget();
}

std::uint64_t FogOfWar::KeptLOSAnswers() {
    return Cache().kept;
}

void FogOfWar::InitGrid(const std::vector<Tile*>& tileList) {
    if (!GameControl::EnableFogOfWar()) return;
    for (Tile* t : tileList) t->SetVisible(false);
    for (Unit* u : FactionManager::GetAllPlayerUnits()) u->SetupFogOfWar(true);
}

bool FogOfWar::CheckTileVisibility(Tile* tile) {
    if (!tile) return false;
    for (Unit* u : FactionManager::GetAllPlayerUnits()) {
        Tile* ut = u->tile.Get();
        if (!ut) continue;
        if (GridManager::GetDistance(tile, ut, false) <= u->GetSight() && InLOS(tile, ut))
            return true;
    }
    return false;
}

bool FogOfWar::InLOS(Tile* tile1, Tile* tile2) {
    return InLOS(tile1, tile2, -1.0f, nullptr);
}

bool FogOfWar::InLOS(Tile* tile1, Tile* tile2, float peekFactor,
                     const std::vector<engine::Collider*>* ignoreList) {
    if (!tile1 || !tile2) return false;
    const glm::vec3 start = tile1->GetPos() + glm::vec3(0.0f, 0.1f, 0.0f);
    const glm::vec3 end = tile2->GetPos() + glm::vec3(0.0f, 0.1f, 0.0f);
    if (peekFactor < 0.0f) peekFactor = GameControl::GetPeekFactor();
    const float length = glm::distance(start, end) - kShortOfTarget;
    // Rays of no length meet nothing: the tile itself, and tiles this close, always see.
    if (length <= 0.0f) return true;
    const glm::vec3 dir = glm::normalize(end - start);
    glm::vec3 side(-dir.z, 0.0f, dir.x);
    if (glm::length(side) > 0.0f) side = glm::normalize(side);
    const float peek =
        peekFactor * GridManager::GetTileSize() * GridManager::GetGridToTileSizeRatio();

    // The plain walk over every collider (the tree switched off) keeps no answers.
    if (!engine::BroadPhase::Enabled()) return CastLOS(start, dir, length, side, peek, ignoreList);
    LOSCache& cache = Cache();
    cache.Check();
    const LOSKey key{{start.x, start.y, start.z, end.x, end.y, end.z, peek},
                     cache.IgnoreListPlace(ignoreList)};
    if (const auto it = cache.answers.find(key); it != cache.answers.end()) {
        ++cache.kept;
        return it->second;
    }
    const bool sees = CastLOS(start, dir, length, side, peek, ignoreList);
    cache.Keep(key, sees);
    return sees;
}

bool FogOfWar::LOSRaycast(const glm::vec3& pos, const glm::vec3& dir, float dist,
                          const std::vector<engine::Collider*>* ignoreList) {
    const std::uint32_t mask = BlockingLayers();
    // Blocked by any collider on the way but those of the ignore list.
    if (!ignoreList || ignoreList->empty())
        return engine::Physics::RaycastAny(pos, dir, dist, mask);
    return engine::Physics::RaycastAny(
        pos, dir, dist, mask, [ignoreList](const engine::Collider& c) {
            return std::find(ignoreList->begin(), ignoreList->end(), &c) == ignoreList->end();
        });
}

}  // namespace Korvane
