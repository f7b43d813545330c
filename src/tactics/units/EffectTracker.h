#pragma once

#include "platform/Ref.h"

#include <vector>

namespace Korvane {

class Tile;

// Keeps the tiles and units whose status effects tick: the tiles with timed effects and the
// tiles forced visible. Unit effects come with the battle units.
class EffectTracker {
public:
    // Tiles with effects and forced-visible tiles, each once.
    static void Track(Tile* tile);
    static void Untrack(Tile* tile);
    static void TrackVisible(Tile* tile);
    static void UntrackVisible(Tile* tile);
    static const std::vector<engine::Ref<Tile>>& GetTrackedTiles();
    static const std::vector<engine::Ref<Tile>>& GetTrackedVisibleTiles();

    // Advances every tracked effect once: at every turn change and after every unit's loss.
    static void IterateEffectDuration();
};

}  // namespace Korvane
