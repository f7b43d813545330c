#include "tactics/units/EffectTracker.h"

#include "tactics/battle/FactionManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"

#include "platform/Reset.h"

#include <algorithm>

namespace Korvane {
namespace {

std::vector<engine::Ref<Tile>> trackedTiles;
std::vector<engine::Ref<Tile>> trackedVisibleTiles;

KORVANE_REGISTER_RESET(EffectTracker) {
    trackedTiles.clear();
    trackedVisibleTiles.clear();
}

void Add(std::vector<engine::Ref<Tile>>& list, Tile* tile) {
    if (!tile) return;
    if (std::find(list.begin(), list.end(), tile) == list.end()) list.emplace_back(tile);
}

void Remove(std::vector<engine::Ref<Tile>>& list, Tile* tile) {
    std::erase_if(list, [tile](const engine::Ref<Tile>& t) { return t == tile; });
}

}  // namespace

void EffectTracker::Track(Tile* tile) {
    Add(trackedTiles, tile);
}
void EffectTracker::Untrack(Tile* tile) {
    Remove(trackedTiles, tile);
}
void EffectTracker::TrackVisible(Tile* tile) {
    Add(trackedVisibleTiles, tile);
}
void EffectTracker::UntrackVisible(Tile* tile) {
    Remove(trackedVisibleTiles, tile);
}
const std::vector<engine::Ref<Tile>>& EffectTracker::GetTrackedTiles() {
    return trackedTiles;
}
const std::vector<engine::Ref<Tile>>& EffectTracker::GetTrackedVisibleTiles() {
    return trackedVisibleTiles;
}

void EffectTracker::IterateEffectDuration() {
    // Tiles leave the lists while they are walked, and tiles of a finished battle are gone.
    std::erase_if(trackedTiles, [](const engine::Ref<Tile>& t) { return !t; });
    std::erase_if(trackedVisibleTiles, [](const engine::Ref<Tile>& t) { return !t; });
    for (const engine::Ref<Tile>& t : std::vector<engine::Ref<Tile>>(trackedTiles))
        if (t) t->IterateEffectDuration();
    for (const engine::Ref<Tile>& t : std::vector<engine::Ref<Tile>>(trackedVisibleTiles))
        if (t) t->IterateForcedVisibleDuration();
    // Then every unit's status effects, in the battle's unit order; a unit an end callback
    // takes out of the battle meanwhile is skipped.
    std::vector<engine::Ref<Unit>> units;
    for (Unit* u : FactionManager::GetAllUnit()) units.emplace_back(u);
    for (const engine::Ref<Unit>& u : units)
        if (u) u->IterateEffect();
}

}  // namespace Korvane
