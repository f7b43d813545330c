/*
 * Runs the battle map for the rest of the game: it creates the grid from a stored random state,
 * answers range queries and keeps the tile sets of the selected unit and of the deploying faction.
 * The static methods work on the single registered instance and fall back to empty or neutral
 * answers when there is none. SelectUnit fills the walkable and attackable sets, CanMoveToTile and
 * CanAttackTile only look things up in them, and OnUnitDestroyed adjusts them between selections.
 * All these sets hold plain pointers into the current grid, so they are emptied before a new one
 * is made.
 */
#include "tactics/grid/GridManager.h"

#include "core/MainControl.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/AStar.h"
#include "tactics/grid/FogOfWar.h"
#include "tactics/grid/Grid.h"
#include "tactics/grid/GridGenerator.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/AbilityManager.h"
#include "tactics/units/Unit.h"
#include "tactics/view/OverlayManager.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Settings.h"

#include <algorithm>
#include <string>

namespace Korvane {

engine::Ref<GridManager> GridManager::instance;

engine::Event<> GridManager::onTileOrderE;
engine::Event<> GridManager::onHideSubUnitE;
engine::Event<> GridManager::onOrderIssuedE;

// These statics outlive any one component, so handlers and instance are dropped together and
// nothing from an earlier run is called again.
KORVANE_REGISTER_RESET(GridManager) {
    GridManager::onTileOrderE.Clear();
    GridManager::onHideSubUnitE.Clear();
    GridManager::onOrderIssuedE.Clear();
    GridManager::instance = nullptr;
}

namespace {

// Lets the list getters return a reference even when there is no instance or no grid.
const std::vector<Tile*> kNoTiles;

bool Contains(const std::vector<Tile*>& list, const Tile* t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

GridManager* Self() {
    return GridManager::instance.Get();
}

}  // namespace

// Defined here, where Grid is a complete type, because deleting it through the unique_ptr requires
// that.
GridManager::GridManager() = default;
GridManager::~GridManager() = default;

void GridManager::OnCreate() {
    // The first component to register stays the instance; a later one does not replace it.
    if (!instance) instance = this;
}

void GridManager::OnStart() {
    ClearAllTile(true);
}

// ---- Set-up --------------------------------------------------------------------------------

void GridManager::Init() {
    if (!instance) instance = this;
    // The random state has to be settled before GenerateGrid makes its first draw. A new battle
    // stores the state as it is before the draws, and a resumed one restores it, so both build the
    // same map.
    if (MainControl::loadingBattle) {
        // The map of a resumed battle comes from the random state stored at its start.
        const std::string stored = engine::Settings::GetString(kGridSeedKey);
        if (!engine::Random::StateFromJson(stored)) {
            engine::Log::Warning("the saved battle's map cannot be rebuilt; a new map is made");
            // The unreadable state is overwritten with the current one, so the next resume
            // rebuilds the map made now.
            engine::Settings::SetString(kGridSeedKey, engine::Random::StateToJson());
        }
    } else {
        engine::Settings::SetString(kGridSeedKey, engine::Random::StateToJson());
    }
    if (generateGridOnStart) GenerateGrid();
    // GenerateGrid leaves the tiles without neighbour lists, so this has to follow it. It also
    // covers a grid that was already there when generateGridOnStart is off.
    if (grid) grid->Init();
}

void GridManager::GenerateGrid() {
    engine::Log::Info("generate grid");
    FactionManager* factions = FactionManager::SetInstance().Get();
    if (factions) {
        FactionManager::ClearUnit();
        // The spawn places are recorded while the old tiles still stand; the starting tiles are
        // set again from positions once the new ones exist.
        FactionManager::RecordSpawnTilePos();
    }
    // The sets point into the old grid.
    walkableTileList.clear();
    attackableTileList.clear();
    currentDeployableTileList.clear();
    // Replacing the unique_ptr below would free only the Grid itself, not the objects of its
    // tiles. They must also be gone before generation, because its downward rays would hit old
    // obstacles and block new tiles beneath them.
    if (grid) grid->ClearGrid();

    grid = GridGenerator::GenerateHexGrid(width, length, tileSize, gridToTileRatio, unwalkableRate,
                                          gridColliderType);
    if (engine::Object* root = grid->GetGridObject())
        root->GetTransform().SetParent(GetTransform().Parent(), false);

    if (factions) {
        // The argument is the spacing of the grid's centres. This has to come before GenerateUnit,
        // so that units are made with the starting tiles already belonging to the new grid.
        FactionManager::SetStartingTileListBaseOnPos(tileSize * gridToTileRatio);
        if (factions->generateUnitOnStart) FactionManager::GenerateUnit();
    }
}

void GridManager::SetupGridForFogOfWar() {
    FogOfWar::InitGrid(GetTileList());
}

// ---- Access --------------------------------------------------------------------------------

const std::vector<Tile*>& GridManager::GetTileList() {
    const GridManager* self = Self();
    return self && self->grid ? self->grid->GetTileList() : kNoTiles;
}

Tile* GridManager::GetTile(std::int32_t index) {
    const GridManager* self = Self();
    return self && self->grid ? self->grid->GetTile(index) : nullptr;
}

float GridManager::GetTileSize() {
    const GridManager* self = Self();
    return self && self->grid ? self->grid->GetTileSize() : 1.0f;
}

float GridManager::GetGridToTileSizeRatio() {
    const GridManager* self = Self();
    return self && self->grid ? self->grid->GetGridToTileRatio() : 1.0f;
}

_TileType GridManager::GetTileType() {
    const GridManager* self = Self();
    // Taken from this component's own setting and not from the grid, so it has an answer before
    // any grid exists.
    return self ? self->tileType : _TileType::Hex;
}

bool GridManager::EnableDiagonalNeighbour() {
    const GridManager* self = Self();
    return self && self->enableDiagonalNeighbour;
}

Grid* GridManager::GetGrid() {
    GridManager* self = Self();
    return self ? self->grid.get() : nullptr;
}

// ---- Distances and ranges ------------------------------------------------------------------

std::int32_t GridManager::GetDistance(Tile* tile1, Tile* tile2, bool walkable) {
    // With walkable set, the answer is the path search's distance; otherwise it is the plain hex
    // distance, which ignores obstacles and units, with -1 for a missing tile.
    if (walkable) return AStar::GetDistance(tile1, tile2);
    if (!tile1 || !tile2) return -1;
    return Grid::GetDistance(tile1, tile2);
}

std::vector<Tile*> GridManager::GetTilesWithinDistance(Tile* tile, std::int32_t dist,
                                                       bool walkableOnly, bool setDistance) {
    const Grid* g = GetGrid();
    if (!g) return {};
    return g->GetTilesWithinDistance(tile, dist, walkableOnly, setDistance);
}

std::vector<Unit*> GridManager::GetUnitWithinRange(Tile* tile, std::int32_t dist) {
    std::vector<Unit*> out;
    // Asks for all tiles, not just walkable ones, since the walkable flood leaves out occupied
    // tiles and would find no units.
    for (Tile* t : GetTilesWithinDistance(tile, dist, false, false))
        if (Unit* u = t->GetUnit(); u && t != tile) out.push_back(u);
    return out;
}

std::vector<Unit*> GridManager::GetFacUnitInRange(Tile* tile, std::int32_t dist, std::int32_t facID,
                                                  std::int32_t mode) {
    std::vector<Unit*> out;
    if (mode != 0 && mode != 1) return out;
    // Mode 0 keeps units of facID and mode 1 keeps all others, so a unit counts as hostile here
    // simply by having a different faction number.
    for (Unit* u : GetUnitWithinRange(tile, dist))
        if ((u->factionID == facID) == (mode == 0)) out.push_back(u);
    return out;
}

std::vector<Unit*> GridManager::GetFriendlyUnitWithinRange(Tile* tile, std::int32_t dist,
                                                           std::int32_t facID) {
    return GetFacUnitInRange(tile, dist, facID, 0);
}

std::vector<Unit*> GridManager::GetHostileUnitWithinRange(Tile* tile, std::int32_t dist,
                                                          std::int32_t facID) {
    return GetFacUnitInRange(tile, dist, facID, 1);
}

std::vector<Tile*> GridManager::GetNearestEmptyTiles(Tile* origin, std::int32_t limit) {
    std::vector<Tile*> list{origin};
    if (!origin) return {};
    // Searches outwards one ring at a time and returns every free tile of the first ring that has
    // one. The origin itself is never a result, as the distance starts at 1.
    for (std::int32_t distance = 1;; ++distance) {
        engine::Log::Info("GetNearestEmptyTiles   " + std::to_string(distance) + "    " +
                          std::to_string(limit));
        // A limit of 2 searches rings 1 and 2 and gives up at 3. A limit of 0 or less sets no
        // bound, and the search then ends when a ring comes out empty.
        if (limit > 0 && limit < distance) {
            engine::Log::Info("exceed limit");
            return {};
        }
        // Repeats stay: a tile touching several tiles of the ring inside is more likely drawn.
        std::vector<Tile*> ring;
        // Blocked and occupied tiles stay in the ring, so the search passes through them. Around
        // an open origin, ring 2 holds 18 entries for 12 tiles: six touch one inner tile and six
        // touch two.
        for (Tile* t : list)
            for (Tile* n : t->GetNeighbourList(false))
                if (Grid::GetDistance(n, origin) == distance) ring.push_back(n);
        std::vector<Tile*> result;
        for (Tile* t : ring)
            if (t->walkable && !t->GetUnit()) result.push_back(t);
        if (!result.empty() || ring.empty()) return result;
        list = std::move(ring);
    }
}

Tile* GridManager::GetNearestTilesFromList(Tile* origin, const std::vector<Unit*>& unitList) {
    engine::Log::Info("GetNearestTilesFromList  " +
                      (origin ? std::to_string(origin->index) : std::string("none")) + "  " +
                      std::to_string(unitList.size()));
    if (unitList.empty() || !unitList.front()) return nullptr;
    // The first entry gives the answer, so the order of the caller's list decides; origin is only
    // logged.
    return unitList.front()->tile.Get();
}

Tile* GridManager::GetNearestTilesFromList(Tile* /*origin*/, const std::vector<Tile*>& tileList) {
    return tileList.empty() ? nullptr : tileList.front();
}

// ---- Selected unit -------------------------------------------------------------------------

void GridManager::SelectUnit(Unit* unit) {
    // Everything is cleared before the null test, so SelectUnit(nullptr) serves as a deselect.
    ClearAllTile(true);
    ClearConfirmOrder();
    if (!unit) return;
    if (unit->CanMove()) SetupWalkableTileList(unit);
    if (unit->CanAttack()) SetupAttackableTileList(unit);
    OverlayManager::SelectUnit(unit);
}

// With clearSelected false the tile sets and their indicators go, but the selection marker stays.
void GridManager::ClearAllTile(bool clearSelected) {
    ClearWalkableTileList();
    ClearAttackableTileList();
    OverlayManager::ClearHostileIndicator();
    if (clearSelected) OverlayManager::ClearSelection();
}

void GridManager::SetupWalkableTileList(Unit* unit) {
    GridManager* self = Self();
    ClearWalkableTileList();
    if (!self || !unit || !unit->CanMove()) return;
    // The flood also writes each tile's step count into its distance, which ClearWalkableTileList
    // sets back to 0. A unit without a tile gives an empty set.
    for (Tile* t :
         GetTilesWithinDistance(unit->tile.Get(), unit->GetEffectiveMoveRange(), true, true))
        if (!t->GetUnit()) self->walkableTileList.push_back(t);
    // Gives each reachable tile the list of targets the unit could attack from there, so a move
    // can be judged before it is made.
    SetupHostileInRangeforTile(unit, self->walkableTileList, nullptr);
    OverlayManager::ShowMoveableIndicator(self->walkableTileList);
}

void GridManager::SetupAttackableTileList(Unit* unit) {
    GridManager* self = Self();
    ClearAttackableTileList();
    if (!self || !unit || !unit->tile) return;
    // Targets from the tile the unit stands on now. Whether the unit may still attack is not
    // tested here; SelectUnit does that before the call.
    self->attackableTileList = unit->tile->SetupHostileInRange(nullptr);
    OverlayManager::ShowHostileIndicator(self->attackableTileList);
}

void GridManager::ClearWalkableTileList() {
    GridManager* self = Self();
    if (!self) return;
    // The marks on the tiles have to go before the list does, because the list is the record of
    // which tiles carry them.
    for (Tile* t : self->walkableTileList) {
        t->SetHostileInRange({});
        t->distance = 0;
    }
    self->walkableTileList.clear();
    OverlayManager::ClearMoveableIndicator();
}

void GridManager::ClearAttackableTileList() {
    // Only the set is emptied; the hostile indicators on screen are cleared separately in
    // ClearAllTile.
    if (GridManager* self = Self()) self->attackableTileList.clear();
}

void GridManager::SetupHostileInRangeforTile(Unit* unit, const std::vector<Tile*>& tileList,
                                             const std::vector<Unit*>* allHostileUnitList) {
    if (!unit) return;
    // A null list means that the hostiles are looked up by the unit's faction; a caller that
    // already has them can pass them in.
    const std::vector<Unit*> hostiles = allHostileUnitList
                                            ? *allHostileUnitList
                                            : FactionManager::GetAllHostileUnit(unit->factionID);
    const std::int32_t range = unit->GetAttackRange();
    const std::vector<engine::Collider*> ownColliders = unit->GetColliderList();
    for (Tile* t : tileList) {
        std::vector<Tile*> list;
        for (Unit* h : hostiles) {
            Tile* ht = h ? h->tile.Get() : nullptr;
            // Range is plain hex distance from the candidate tile, not from where the unit stands.
            // This cheap test comes first, so lines of sight are checked only for targets in
            // range.
            if (!ht || Grid::GetDistance(t, ht) > range) continue;
            // The attacker's own colliders never block its aim.
            if (unit->requireDirectLOSToAttack && !FogOfWar::InLOS(t, ht, 0.15f, &ownColliders))
                continue;
            list.push_back(ht);
        }
        // Stored even when empty, so targets from an earlier call do not linger on the tile.
        t->SetHostileInRange(std::move(list));
    }
}

void GridManager::SetupHostileInRangeforTile(Unit* unit, Tile* tile) {
    if (tile) SetupHostileInRangeforTile(unit, std::vector<Tile*>{tile}, nullptr);
}

bool GridManager::CanMoveToTile(Tile* tile) {
    const GridManager* self = Self();
    // Looks only at the set built by the last selection, so the answer is as current as that set.
    return self && tile && Contains(self->walkableTileList, tile);
}

bool GridManager::CanAttackTile(Tile* tile) {
    const GridManager* self = Self();
    return self && tile && Contains(self->attackableTileList, tile);
}

bool GridManager::CanCastAbility(Tile* tile) {
    return AbilityManager::CanCastAbility(tile);
}

bool GridManager::CanPerFormAction(Tile* tile) {
    return CanMoveToTile(tile) || CanAttackTile(tile) || CanCastAbility(tile);
}

std::int32_t GridManager::GetSelectedUnitTargetCount() {
    const GridManager* self = Self();
    return self ? static_cast<std::int32_t>(self->attackableTileList.size()) : 0;
}

const std::vector<Tile*>& GridManager::GetWalkableTileList() {
    const GridManager* self = Self();
    return self ? self->walkableTileList : kNoTiles;
}

const std::vector<Tile*>& GridManager::GetAttackableTileList() {
    const GridManager* self = Self();
    return self ? self->attackableTileList : kNoTiles;
}

void GridManager::OnUnitDestroyed(Unit* unit) {
    GridManager* self = Self();
    Unit* selected = GameControl::GetSelectedUnit();
    // The dying unit must still be linked to its tile when this is called; without that link the
    // sets stay as they are.
    if (!self || !unit || !selected || !unit->tile || !selected->tile) return;
    Tile* tile = unit->tile.Get();
    if (Contains(self->attackableTileList, tile)) {
        std::erase(self->attackableTileList, tile);
        OverlayManager::RemoveHostileIndicator(tile);
    }
    // Measured against the range the unit can still walk this turn: a unit that has moved
    // is offered no tile, since an order there would spend an action without a step.
    const std::int32_t d = GetDistance(tile, selected->tile.Get(), true);
    // The tile the dead unit held may now be free to walk on. With a range of 3, distances 1 and 2
    // pass; with a range of 0 nothing does. The Contains test prevents a second entry.
    if (d >= 1 && d < selected->GetEffectiveMoveRange() &&
        !Contains(self->walkableTileList, tile)) {
        self->walkableTileList.push_back(tile);
        OverlayManager::ShowMoveableIndicator(self->walkableTileList);
    }
}

void GridManager::ClearConfirmOrder() {
    GridManager* self = Self();
    if (!self) return;
    self->currentTile = nullptr;
    // The highlight object is only hidden, so it can be shown again for the next order.
    if (engine::Object* h = self->highlightConfirmOrder.Get()) h->SetActive(false);
}

// ---- Deploy areas --------------------------------------------------------------------------

std::vector<Tile*> GridManager::GetDeployableTileList(std::int32_t factionID) {
    std::vector<Tile*> out;
    // Includes occupied tiles; only GetDeployableTileListCount leaves them out.
    for (Tile* t : GetTileList())
        if (t->deployAreaID == factionID) out.push_back(t);
    return out;
}

void GridManager::DeployingFaction(std::int32_t factionID) {
    if (GridManager* self = Self()) self->_DeployingFaction(factionID);
}

void GridManager::_DeployingFaction(std::int32_t factionID) {
    currentDeployableTileList = GetDeployableTileList(factionID);
    OverlayManager::ShowDeploymentIndicator(currentDeployableTileList);
}

void GridManager::FactionDeploymentComplete() {
    if (GridManager* self = Self()) self->currentDeployableTileList.clear();
    // Runs even without an instance, so the deployment markers do not stay behind.
    OverlayManager::ClearDeploymentIndicator();
}

std::int32_t GridManager::GetDeployableTileListCount() {
    const GridManager* self = Self();
    if (!self) return 0;
    // Counted afresh on each call, so the number drops as units are placed. A result of 0 can mean
    // a full area, no area or no instance.
    return static_cast<std::int32_t>(std::count_if(self->currentDeployableTileList.begin(),
                                                   self->currentDeployableTileList.end(),
                                                   [](const Tile* t) { return !t->GetUnit(); }));
}

}  // namespace Korvane
