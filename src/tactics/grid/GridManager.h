#pragma once

#include "tactics/grid/_TileType.h"

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Object;
}

namespace Korvane {

class Grid;
class Tile;
class Unit;

// The battle's single owner of the grid. It builds the grid when the battle is created,
// storing the random state first (or restoring it for a resumed battle) so that a resumed
// battle is fought on the same map, and it is the class-wide entry through which the battle
// reaches tiles: by index, distances, tiles and units within a range, the free tiles nearest a
// target and the deploy areas. It also keeps the selected unit's walkable set (with, for every
// walkable tile, the hostiles the unit could attack from there) and its attackable set.
// Class-wide operations forward to the registered instance and answer as for an empty grid
// without one.
class GridManager : public engine::Component {
public:
    // Events for the screens, raised synchronously where the screen must learn the change.
    // Raised when the player clicks a tile outside target mode, before the order is read: the
    // ability in hand is put down.
    static engine::Event<> onTileOrderE;
    // Raised right after onTileOrderE: the unit picked for a look is let go.
    static engine::Event<> onHideSubUnitE;
    // Raised when the player gives a unit an order: the unit information closes.
    static engine::Event<> onOrderIssuedE;

    // How pointer rays meet the grid: one large flat collider on the root, or one per tile.
    enum _GridColliderType : std::int32_t {
        Master = 0,
        Individual = 1,
    };

    static engine::Ref<GridManager> instance;
    static constexpr const char* kGridSeedKey = "KVB_RandSeedGrid";

    // Set-up, by the battle controller at creation.
    void Init();
    void GenerateGrid();
    static void SetupGridForFogOfWar();

    // Access.
    static const std::vector<Tile*>& GetTileList();
    // The tile of that index; none outside the grid (saved indices are outside input).
    static Tile* GetTile(std::int32_t index);
    static float GetTileSize();
    static float GetGridToTileSizeRatio();
    static _TileType GetTileType();
    static bool EnableDiagonalNeighbour();
    static Grid* GetGrid();

    // Distances and ranges. With walkable the distance is the walking one (-1 unreachable).
    static std::int32_t GetDistance(Tile* tile1, Tile* tile2, bool walkable);
    static std::vector<Tile*> GetTilesWithinDistance(Tile* tile, std::int32_t dist,
                                                     bool walkableOnly, bool setDistance);
    // Units on the tiles within dist of tile (walkability ignored), never the one on tile.
    static std::vector<Unit*> GetUnitWithinRange(Tile* tile, std::int32_t dist);
    // mode 0: units of faction facID; mode 1: of the other factions; else none.
    static std::vector<Unit*> GetFacUnitInRange(Tile* tile, std::int32_t dist, std::int32_t facID,
                                                std::int32_t mode);
    static std::vector<Unit*> GetFriendlyUnitWithinRange(Tile* tile, std::int32_t dist,
                                                         std::int32_t facID);
    static std::vector<Unit*> GetHostileUnitWithinRange(Tile* tile, std::int32_t dist,
                                                        std::int32_t facID);
    // The free tiles of the nearest ring around origin that has any; a tile reached from
    // several tiles of the ring before is listed once for each. limit 0: no limit.
    static std::vector<Tile*> GetNearestEmptyTiles(Tile* origin, std::int32_t limit);
    // The tile of the first unit of the list (the first tile), whatever the distances.
    static Tile* GetNearestTilesFromList(Tile* origin, const std::vector<Unit*>& unitList);
    static Tile* GetNearestTilesFromList(Tile* origin, const std::vector<Tile*>& tileList);

    // The selected unit's tile sets.
    static void SelectUnit(Unit* unit);
    static void ClearAllTile(bool clearSelected);
    static void SetupWalkableTileList(Unit* unit);
    static void SetupAttackableTileList(Unit* unit);
    static void ClearWalkableTileList();
    static void ClearAttackableTileList();
    // Every tile of tileList learns which hostiles unit could attack from it. allHostileUnitList
    // none: every unit of the other factions.
    static void SetupHostileInRangeforTile(Unit* unit, const std::vector<Tile*>& tileList,
                                           const std::vector<Unit*>* allHostileUnitList);
    static void SetupHostileInRangeforTile(Unit* unit, Tile* tile);
    static bool CanMoveToTile(Tile* tile);
    static bool CanAttackTile(Tile* tile);
    static bool CanCastAbility(Tile* tile);
    static bool CanPerFormAction(Tile* tile);
    static std::int32_t GetSelectedUnitTargetCount();
    static const std::vector<Tile*>& GetWalkableTileList();
    static const std::vector<Tile*>& GetAttackableTileList();
    // After a unit's death has taken it off its tile, while a unit is selected.
    static void OnUnitDestroyed(Unit* unit);
    // Forgets the tile armed for a second press and hides its highlight.
    static void ClearConfirmOrder();
    // Orders take two presses on one tile. CheckConfirmOrder: a press on a tile other than the
    // armed one arms and highlights it (true: wait for the second press); a press on the armed
    // tile hides the highlight and answers false (go ahead), the tile staying armed until
    // ClearConfirmOrder. ClearTileToConfirmOrder only hides the highlight.
    static bool CheckConfirmOrder(Tile* newTile);
    static void HighlightTileToConfirmOrder(Tile* tile);
    static void ClearTileToConfirmOrder();

    // Pointer input on the grid, driven by the battle input screen on presses. Picking meets the
    // tile and terrain layers only; a point belongs to a tile within 0.865 x tile size x 0.5 of
    // its centre, so the corners of a hexagon belong to none.
    static Tile* GetTileOnCursor(const glm::vec2& cursorPos);
    static Tile* GetTileOnPos(const glm::vec3& pos);
    static Tile* GetHoveredTile();
    static void NewHoveredTile(Tile* tile);
    static void ClearHoveredTile();
    // A press with the pointer cursorID (-1: the mouse) and the order for a pressed tile.
    static void OnCursorDown(int cursorID);
    static void OnTile(Tile* tile);
    // Shows the hostile markers for what the selected unit could attack from tile; hostiles
    // hidden by fog are left out of the preview (the tile's own list stays whole).
    static void SetWalkableHostileList(Tile* tile);

    // While an ability waits for its target, presses and hovers go to these callbacks instead
    // of the grid's own move and attack handling.
    using TargetModeCB = std::function<void(Tile*)>;
    static void AbilityTargetSelectMode(TargetModeCB sCallBack, TargetModeCB hCallBack,
                                        TargetModeCB eCallBack);
    static void ClearTargetSelectMode();
    static void targetModeTargetSelected(Tile* tile);

    // Deploy areas.
    static std::vector<Tile*> GetDeployableTileList(std::int32_t factionID);
    static void DeployingFaction(std::int32_t factionID);
    static void FactionDeploymentComplete();
    static std::int32_t GetDeployableTileListCount();
    void _DeployingFaction(std::int32_t factionID);

    GridManager();
    ~GridManager() override;
    void OnCreate() override;
    void OnStart() override;

    // Scene values.
    bool generateGridOnStart = false;  // taken from the battle settings
    _TileType tileType = _TileType::Hex;
    _GridColliderType gridColliderType = Master;
    bool enableDiagonalNeighbour = false;
    std::int32_t width = 5;
    std::int32_t length = 5;
    float tileSize = 1.0f;
    float gridToTileRatio = 1.0f;
    float unwalkableRate = 0.0f;  // share of tiles that get an obstacle

    // State. The sets hold tiles of the current grid and are emptied whenever it goes.
    std::unique_ptr<Grid> grid;
    std::vector<Tile*> walkableTileList;
    std::vector<Tile*> attackableTileList;
    engine::Ref<engine::Object> highlightConfirmOrder;
    engine::Ref<Tile> currentTile;
    engine::Ref<Tile> hoveredTile;
    std::vector<Tile*> currentDeployableTileList;
    TargetModeCB targetModeSelectCallBack;
    TargetModeCB targetModeHoverCallBack;
    TargetModeCB targetModeExitCallBack;

private:
    Tile* GetNewHoverTile();
};

}  // namespace Korvane
