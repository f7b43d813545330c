#pragma once

#include "platform/Ref.h"

#include <vector>

namespace Korvane {

class Tile;

// Ticks the battle's status effects: those of the tiles with timed effects, of the tiles
// forced visible, and of every unit.
class EffectTracker {
public:
    // Tiles with effects and forced-visible tiles, each once.
    static void Track(Tile* tile);
    static void Untrack(Tile* tile);
    static void TrackVisible(Tile* tile);
    static void UntrackVisible(Tile* tile);
    static const std::vector<engine::Ref<Tile>>& GetTrackedTiles();
    static const std::vector<engine::Ref<Tile>>& GetTrackedVisibleTiles();

    // Advances every tracked effect once, then every unit's: at every turn change and after
    // every unit's loss.
    static void IterateEffectDuration();
};

}  // namespace Korvane
