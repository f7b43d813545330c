// The grid manager's input: picking the tile under the pointer, the hovered tile with its
// preview, presses that select, move and attack with two-press confirmation, and the ability
// target mode that takes presses and hovers over while an ability waits for its target.
#include "tactics/grid/GridManager.h"

#include "presentation/AudioManager.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/Grid.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/AbilityManager.h"
#include "tactics/units/Unit.h"
#include "tactics/view/OverlayManager.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/LayerMask.h"

#include <algorithm>
#include <cmath>

namespace Korvane {
namespace {

bool Contains(const std::vector<Tile*>& list, const Tile* t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

// How far from its centre a point still belongs to a tile, per unit of tile size.
constexpr float kPickRadius = 0.865f * 0.5f;

}  // namespace

// ---- Picking -------------------------------------------------------------------------------

Tile* GridManager::GetTileOnCursor(const glm::vec2& cursorPos) {
    // The ray tests only the tile and terrain layers, so units, obstacles and other colliders on
    // different layers cannot block a pick. No main camera or no hit gives null, which callers
    // treat as the pointer being off the grid.
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam) return nullptr;
    const std::uint32_t mask = engine::LayerMask::Of(Dravik::GetLayerTile()) |
                               engine::LayerMask::Of(Dravik::GetLayerTerrain());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(cursorPos), &hit,
                                  engine::Physics::kInfinity, mask))
        return nullptr;
    return GetTileOnPos(hit.point);
}

// Finds the tile by arithmetic rather than by searching: x gives a column, z gives a row within
// it, and both give an index into the tile list. A final distance test decides whether the point
// really belongs to that tile.
Tile* GridManager::GetTileOnPos(const glm::vec3& pos) {
    const GridManager* self = instance.Get();
    const Grid* g = self ? self->grid.get() : nullptr;
    if (!g) return nullptr;
    const float size = g->GetTileSize();
    const float step = size * g->GetGridToTileRatio();
    const float colStep = 0.75f * step;
    const float rowStep = 0.865f * step;
    const std::int32_t W = g->GetWidth();
    const std::int32_t L = g->GetLength();
    const glm::vec3 c = g->GetGridCenterPoint();

    // With an odd width, half a column is added so that the middle column straddles the grid
    // centre. With width 5 and a point at the centre, colX / colStep is 0.5, its floor is 0 and
    // col is 2.
    const float colX = pos.x - c.x + (W % 2 == 1 ? colStep * 0.5f : 0.0f);
    const auto col = W / 2 + static_cast<std::int32_t>(std::floor(colX / colStep));
    // Odd columns are shifted by half a row against even ones, and an odd length takes half a row
    // off both. With length 5, a point at the centre in column 2 has a shift of 0, so h is 0.
    float rowShift = col % 2 != 0 ? rowStep : rowStep * 0.5f;
    if (L % 2 == 1) rowShift -= rowStep * 0.5f;
    const auto h = static_cast<std::int32_t>(std::floor((pos.z - rowShift - c.z) / rowStep));
    // The col / 2 term takes off one index for each odd column before this one. In a 5 by 5 grid,
    // column 2 with h = 0 gives 10 + 2 - 1 + 0 = 11.
    const std::int32_t index = L * col + L / 2 - col / 2 + h;
    if (index < 0 || index >= static_cast<std::int32_t>(g->GetTileList().size())) return nullptr;
    Tile* tile = g->GetTile(index);
    // A row past the end of its column can still yield a valid index belonging to a neighbouring
    // column, and this distance test rejects it. Height counts too, as the distance is
    // three-dimensional. The radius follows the tile size and not the spacing, so gaps made by a
    // larger grid-to-tile ratio belong to no tile.
    if (!tile || glm::distance(tile->GetPos(), pos) > kPickRadius * size) return nullptr;
    return tile;
}

// ---- Hover ---------------------------------------------------------------------------------

Tile* GridManager::GetNewHoverTile() {
    Tile* tile = GetTileOnCursor(engine::Input::MousePosition());
    NewHoveredTile(tile);
    return tile;
}

// Not a plain getter: asking for the hovered tile picks again and can redraw overlays or call the
// ability's hover callback. Read the hoveredTile field for the stored value without these effects.
Tile* GridManager::GetHoveredTile() {
    GridManager* self = instance.Get();
    return self ? self->GetNewHoverTile() : nullptr;
}

void GridManager::NewHoveredTile(Tile* tile) {
    GridManager* self = instance.Get();
    if (!self) return;
    // Stored before the mode is checked, so the field is current in target mode too. There the
    // callback also receives null, and the cover and hostile previews below are skipped.
    self->hoveredTile = tile;
    if (AbilityManager::InTargetMode()) {
        if (self->targetModeHoverCallBack) self->targetModeHoverCallBack(tile);
        return;
    }
    Unit* selected = GameControl::GetSelectedUnit();
    const bool walkable = tile && Contains(self->walkableTileList, tile);
    // The selected unit's own tile is checked separately from the walkable set: it gets the cover
    // overlay but no hostile preview.
    const bool ownTile = tile && selected && selected->tile.Get() == tile;
    if ((walkable || ownTile) && GameControl::EnableCover()) OverlayManager::ShowCoverOverlay(tile);
    if (walkable && selected && selected->CanAttack()) SetWalkableHostileList(tile);
    Dravik::OnHoverTile(tile);
}

void GridManager::SetWalkableHostileList(Tile* tile) {
    OverlayManager::ClearHostileIndicator();
    if (!tile) return;
    // The preview leaves out what the fog hides; the tile keeps its whole list, which the
    // attack checks and the computer player read.
    std::vector<Tile*> shown;
    for (Tile* t : tile->GetHostileInRange())
        if (t && t->IsVisible()) shown.push_back(t);
    OverlayManager::ShowHostileIndicator(shown);
}

void GridManager::ClearHoveredTile() {
    GridManager* self = instance.Get();
    if (!self) return;
    Tile* hovered = self->hoveredTile.Get();
    // Hovering a walkable tile may have replaced the markers with that tile's preview, so the
    // markers for the unit's present position are put back. This has to read the hovered tile
    // before the field is emptied below.
    if (hovered && Contains(self->walkableTileList, hovered)) {
        OverlayManager::ClearHostileIndicator();
        OverlayManager::ShowHostileIndicator(self->attackableTileList);
    }
    self->hoveredTile = nullptr;
    OverlayManager::HideCoverOverlay();
    if (AbilityManager::InTargetMode() && self->targetModeExitCallBack)
        self->targetModeExitCallBack(nullptr);
    Dravik::OnHoverTile(nullptr);
}

// ---- Presses -------------------------------------------------------------------------------

void GridManager::OnCursorDown(int cursorID) {
    GridManager* self = instance.Get();
    if (!self) return;
    // The tile comes from the mouse position; cursorID serves only the UI check below. Hover and
    // tile cursor are therefore updated even when the press lands on the UI or the game is over,
    // and only the order is dropped.
    Tile* tile = self->GetNewHoverTile();
    if (!tile) return;
    OverlayManager::SetTileCursor(tile);
    if (Dravik::IsCursorOnUI(cursorID) || GameControl::IsGameOver()) return;
    if (!AbilityManager::InTargetMode()) {
        OnTile(tile);
        return;
    }
    // In target mode the event is raised on the first press already, whereas OnTile raises it only
    // once an order has passed confirmation.
    onOrderIssuedE.Raise();
    if (!CheckConfirmOrder(tile)) targetModeTargetSelected(tile);
}

// Reads a press in a fixed order: an occupied tile is attacked if it is in the attackable set and
// otherwise its unit is selected, while an empty tile is a move if it is in the walkable set.
// Presses outside the player's turn or while TurnControl holds things up are ignored before any
// event is raised.
void GridManager::OnTile(Tile* tile) {
    GridManager* self = instance.Get();
    if (!self || !tile) return;
    if (!TurnControl::ClearToProceed() || !FactionManager::IsPlayerTurn()) return;
    onTileOrderE.Raise();
    onHideSubUnitE.Raise();

    Unit* selected = GameControl::GetSelectedUnit();
    if (Unit* unit = tile->GetUnit()) {
        if (Contains(self->attackableTileList, tile)) {
            // The first press returns here, before ClearHoveredTile at the end, so the hover
            // preview stays up while the player decides. The move branch does the same.
            if (CheckConfirmOrder(tile)) return;
            if (selected) selected->Attack(unit, false, false);
            onOrderIssuedE.Raise();
            AudioManager::PlayOrderIssued();
            // Disarms the tile after the order, so that a later order on the same tile needs two
            // presses again.
            ClearConfirmOrder();
        } else {
            GameControl::SelectUnit(unit, true);
        }
    } else if (Contains(self->walkableTileList, tile)) {
        if (CheckConfirmOrder(tile)) return;
        onOrderIssuedE.Raise();
        OverlayManager::ClearHostileIndicator();
        if (selected) selected->Move(tile, true);
        AudioManager::PlayOrderIssued();
        ClearConfirmOrder();
    } else {
        ClearTileToConfirmOrder();
    }
    ClearHoveredTile();
}

// ---- Confirmation --------------------------------------------------------------------------

bool GridManager::CheckConfirmOrder(Tile* newTile) {
    GridManager* self = instance.Get();
    if (!self) return false;
    // With confirmation switched off, the first press goes straight through. With it on, pressing
    // tile 7 arms it and returns true, and pressing 7 again returns false; pressing 9 in between
    // arms 9 instead, so 7 would need two presses again.
    if (Dravik::EnableConfirmOrder() && newTile != self->currentTile.Get()) {
        HighlightTileToConfirmOrder(newTile);
        self->currentTile = newTile;
        return true;
    }
    // The second press: the order may run. The tile stays armed until ClearConfirmOrder, so an
    // ability that checks the same press again is let through too.
    ClearTileToConfirmOrder();
    return false;
}

void GridManager::HighlightTileToConfirmOrder(Tile* tile) {
    GridManager* self = instance.Get();
    engine::Object* h = self ? self->highlightConfirmOrder.Get() : nullptr;
    if (!h || !tile) return;
    h->GetTransform().SetPosition(tile->GetPos());
    h->SetActive(true);
}

void GridManager::ClearTileToConfirmOrder() {
    GridManager* self = instance.Get();
    if (engine::Object* h = self ? self->highlightConfirmOrder.Get() : nullptr) h->SetActive(false);
}

// ---- Ability target mode -------------------------------------------------------------------

void GridManager::AbilityTargetSelectMode(TargetModeCB sCallBack, TargetModeCB hCallBack,
                                          TargetModeCB eCallBack) {
    // Storing the callbacks does not switch the mode on: presses and hovers ask
    // AbilityManager::InTargetMode, and the callbacks are used only while that answers true. A new
    // call replaces all three, so an empty callback also removes the former one.
    GridManager* self = instance.Get();
    if (!self) return;
    self->targetModeSelectCallBack = std::move(sCallBack);
    self->targetModeHoverCallBack = std::move(hCallBack);
    self->targetModeExitCallBack = std::move(eCallBack);
    ClearAllTile(false);
}

void GridManager::ClearTargetSelectMode() {
    if (GridManager* self = instance.Get()) {
        self->targetModeSelectCallBack = nullptr;
        self->targetModeHoverCallBack = nullptr;
        self->targetModeExitCallBack = nullptr;
    }
    // Runs even without a registered instance, so the tile cursor comes back in any case.
    OverlayManager::EnableTileCursor();
}

void GridManager::targetModeTargetSelected(Tile* tile) {
    GridManager* self = instance.Get();
    // Without a select callback the press is dropped silently. A null tile is passed on, so the
    // callback must be able to take one.
    if (!self || !self->targetModeSelectCallBack) return;
    engine::Log::Info("callback  " + (tile ? tile->GetObject().Name() : std::string("none")));
    // A copy: the callback may leave target mode, which forgets the stored one.
    const TargetModeCB callback = self->targetModeSelectCallBack;
    callback(tile);
}

}  // namespace Korvane
