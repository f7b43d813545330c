#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Korvane {

class Tile;

// The battle's pickups. The pickup catalogue comes later; until then no pickup is placed, a
// turn spawns none and there is nothing to collect.
class CollectibleManager : public engine::Component {
public:
    static engine::Ref<CollectibleManager> instance;

    bool generateCollectibleOnStart = false;  // taken from the battle settings

    void Init();
    static void SpawnStartingItem();
    // Spawns the turn's pickups; how many seconds the end of turn waits for them.
    static float NewTurn();
    static void CollectAllItem();
    // A destroyed hostile may leave a pickup on its tile (by the chance) when the tile holds
    // none; without the catalogue there is nothing to leave.
    static void OnAIUnitDestroyed(Tile* tile, float chance);
};

}  // namespace Korvane
