#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <cstdint>
#include <vector>

namespace Korvane {

class Collectible;
class Tile;

// The battle's loot crates, one manager per battle on the battle object. Pickups come from the
// catalogue asset (CollectibleDB): a start set when the battle settings ask for it, up to two
// for a crew with the Scrounger perk, a few at each turn change when the battle object asks for
// them, and one on the tile of every destroyed hostile. The list of pickups on the grid is what
// a saved battle keeps (catalogue position and tile index of each) and restores.
class CollectibleManager : public engine::Component {
public:
    // Events for the screens, raised synchronously where the screen must learn the change.
    // Raised when a loot crate lands, with the delay for its tutorial page in seconds.
    static engine::Event<float> onCollectibleDroppedE;

    static engine::Ref<CollectibleManager> instance;

    bool generateCollectibleOnStart = false;      // taken from the battle settings: a start set
    std::int32_t activeItemLimit = 4;             // most pickups on the grid for the random spawns
    bool generateInGame = false;                  // spawn pickups at each turn change
    std::int32_t spawnPerTurn = 2;                // attempts at each turn change
    float spawnChance = 0.5f;                     // chance of each attempt
    engine::Blueprint spawnEffect;                // shown where a pickup is created
    bool autoDestroySpawnEffect = true;           // put it away after spawnEffectDuration
    float spawnEffectDuration = 2.0f;             // seconds
    std::vector<std::int32_t> unavailableIDList;  // template IDs left out of the catalogue
    std::vector<engine::Ref<Collectible>> itemList;        // the catalogue of this battle
    std::vector<engine::Ref<Collectible>> activeItemList;  // the pickups on the grid

    // Registered from its creation, so that a resumed battle's pickups can be placed by the
    // faction set-up, which runs before this manager's own.
    void OnCreate() override;
    // Set-up (after the faction manager's): the catalogue, the start set (not in a resumed
    // battle, whose saved pickups are already placed), the effect pool.
    void Init();
    // Just before play: the Scrounger's pickups.
    static void SpawnStartingItem();
    // A turn change's spawns; the seconds the turn change waits for them (2 or 0).
    static float NewTurn();
    // A destroyed hostile's tile gets a pickup a second later, unless it holds one then.
    // chance is unused.
    static void OnAIUnitDestroyed(Tile* tile, float chance);
    // The Loot-crazed perk at the battle's end: every pickup left pays out for the player.
    static void CollectAllItem();
    // Saving and resuming: the pickups on the grid, and a copy of catalogue entry index on a
    // tile (nothing for a position the catalogue does not have or no tile; the catalogue is
    // built first when it is not yet).
    static const std::vector<engine::Ref<Collectible>>& GetActiveItemList();
    static void LoadItemAtTile(std::int32_t index, Tile* tile);
    // A pickup that was taken leaves the list.
    static void TriggerCollectible(Collectible* item);
    void RemoveItem(Collectible* item);
    // The start set: the grid's pickups cleared, then 2 to 4 (with the default limit) placed.
    static void GenerateCollectible();
    // Every pickup on the grid destroyed at once.
    static void ClearAllActiveItem();

private:
    void InitItem();
    // A random tile that is walkable and holds no unit and no pickup, within 10 draws.
    Tile* GetRandomTile() const;
    // A copy of catalogue entry index on the tile; index -1 keeps the template's own id.
    Collectible* PlaceItemAtTile(std::int32_t entry, Tile* tile, std::int32_t index);
    // A copy of entry index with its catalogue position, and the spawn effect.
    void CreateItem(Tile* tile, std::int32_t index);
    // CreateItem with a catalogue entry drawn uniformly; false for an empty catalogue.
    bool CreateRandomItem(Tile* tile);
    engine::Routine DropOnTile(engine::Ref<Tile> tile);

    // The catalogue's templates, built once per battle under an inactive holder.
    engine::Ref<engine::Object> templateRoot;
};

}  // namespace Korvane
