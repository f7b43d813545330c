/*
 * Runs the target selection for an ability as class-wide state. ActivateTargetMode stores the
 * callbacks, hands the grid its press and hover handlers and works out the reachable tiles.
 * Hovering then previews the covered area, and a press goes through the reach, target type and
 * custom checks before the confirming press calls the selection callback. ExitAbilityTargetMode
 * undoes all of this, after a served press or on the secondary mouse button.
 */
#include "tactics/units/AbilityManager.h"

#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/FogOfWar.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"
#include "tactics/view/OverlayManager.h"

#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <utility>

namespace Korvane {

engine::Ref<AbilityManager> AbilityManager::instance;
bool AbilityManager::targetMode = false;
AbilityManager::TargetModeCallBack AbilityManager::targetSelectedCallBack;
AbilityManager::TargetModeTargetCheckCallBack AbilityManager::targetCheckCallBack;
AbilityManager::ExitTargetModeCallBack AbilityManager::exitTargetCallBack;
std::int32_t AbilityManager::abilityIndex = 0;
std::int32_t AbilityManager::targetModeAOE = 0;
_TargetType AbilityManager::targetModeType = AllTile;
std::vector<Tile*> AbilityManager::targetModeTileList;
std::vector<Tile*> AbilityManager::targetModeHoveredTileList;

engine::Event<> AbilityManager::onClearSelectionE;

// The state is static and outlives the scene object, so a static member added above needs a line
// here as well. Otherwise old tile pointers or callbacks could survive a reset.
KORVANE_REGISTER_RESET(AbilityManager) {
    AbilityManager::onClearSelectionE.Clear();
    AbilityManager::instance = nullptr;
    AbilityManager::targetMode = false;
    AbilityManager::targetSelectedCallBack = nullptr;
    AbilityManager::targetCheckCallBack = nullptr;
    AbilityManager::exitTargetCallBack = nullptr;
    AbilityManager::abilityIndex = 0;
    AbilityManager::targetModeAOE = 0;
    AbilityManager::targetModeType = AllTile;
    AbilityManager::targetModeTileList.clear();
    AbilityManager::targetModeHoveredTileList.clear();
}

namespace {

bool Contains(const std::vector<Tile*>& list, const Tile* tile) {
    return std::find(list.begin(), list.end(), tile) != list.end();
}

// Whether a unit on the tile suits the target type, judged for the faction whose turn it is.
bool FitsTargetType(const Tile* tile, _TargetType type) {
    const Unit* u = tile->GetUnit();
    const std::int32_t fac = FactionManager::GetSelectedFactionID();
    switch (type) {
        case AllUnit:
            return u != nullptr;
        case HostileUnit:
            return u && u->factionID != fac;
        case FriendlyUnit:
            return u && u->factionID == fac;
        case EmptyTile:
            return u == nullptr;
        case AllTile:
            return true;
    }
    // Reached only by a value outside the enumerators above, which then fits no tile.
    return false;
}

// Besides showing the reason, it drops the pending confirmation, so a tile marked earlier needs
// two fresh presses after a refused one.
void Refuse(const std::string& text) {
    GameControl::DisplayMessage(text);
    GridManager::ClearConfirmOrder();
}

}  // namespace

void AbilityManager::OnCreate() {
    instance = this;
}

void AbilityManager::OnUpdate() {
    if (targetMode && engine::Input::GetMouseButtonDown(1)) ExitAbilityTargetMode();
}

// The ability may be null, which gives range 0, no area and any tile as target. The source tile
// may be null as well; the reach list then stays empty, which the hover and press handlers read as
// no limit.
void AbilityManager::ActivateTargetMode(Tile* srcTile, KVAbility* ability, std::int32_t abIndex,
                                        TargetModeCallBack sCallBack,
                                        ExitTargetModeCallBack eCallBack,
                                        TargetModeTargetCheckCallBack cCallBack) {
    Dravik::OnUnitABTargetMode(abIndex);
    GridManager::AbilityTargetSelectMode(&AbilityTargetSelected, &SetTargetModeHoveredTile,
                                         &ClearTargetModeHoveredTile);
    // A tile marked before the mode began must not count as the first of the two presses.
    GridManager::ClearConfirmOrder();
    targetMode = true;
    abilityIndex = abIndex;
    targetModeAOE = ability ? ability->aoe : 0;
    targetModeType = ability ? ability->targetType : AllTile;
    targetSelectedCallBack = std::move(sCallBack);
    exitTargetCallBack = std::move(eCallBack);
    targetCheckCallBack = std::move(cCallBack);
    OverlayManager::DisableTileCursor();
    Dravik::OnAbilityTargetMode(true);

    // The reach: every tile within range, and the user's own, that the user can see.
    targetModeTileList.clear();
    if (srcTile) {
        const std::int32_t range = ability ? ability->range : 0;
        targetModeTileList = GridManager::GetTilesWithinDistance(srcTile, range, false, false);
        // Added by hand so that the user can aim at its own tile; the sight filter below spares it
        // for the same reason.
        targetModeTileList.push_back(srcTile);
        std::erase_if(targetModeTileList, [srcTile](Tile* t) {
            return t != srcTile && !FogOfWar::InLOS(srcTile, t, -1.0f, nullptr);
        });
    }
    OverlayManager::ShowAbilityRangeIndicator(targetModeTileList);
}

// The event is raised before the mode test, so listeners drop their selection even when no
// targeting is under way. The area and target type keep their last values, which the next full
// activation overwrites.
void AbilityManager::ExitAbilityTargetMode() {
    onClearSelectionE.Raise();
    if (!targetMode) return;
    Dravik::OnFactionABTargetMode(-1);
    Dravik::OnUnitABTargetMode(-1);
    // Switched off before the exit callback runs, so a callback that calls this method again
    // returns at the test above instead of repeating the clean-up.
    targetMode = false;
    abilityIndex = 0;
    targetModeTileList.clear();
    targetModeHoveredTileList.clear();
    OverlayManager::EnableTileCursor();
    OverlayManager::ClearAbilityTargetIndicator();
    OverlayManager::ClearAbilityRangeIndicator();
    GridManager::ClearTargetSelectMode();
    targetSelectedCallBack = nullptr;
    targetCheckCallBack = nullptr;
    // The callback is moved out of the static before it is called, so it runs once, and a callback
    // stored while it runs is not wiped afterwards.
    if (ExitTargetModeCallBack exit = std::exchange(exitTargetCallBack, nullptr)) exit();
    Dravik::OnAbilityTargetMode(false);
}

// Stricter than the press handler: an empty reach list means no tile can be cast on here, while a
// press treats it as unlimited.
bool AbilityManager::CanCastAbility(Tile* tile) {
    return tile && Contains(targetModeTileList, tile);
}

// The old preview is removed first, so moving to a null or unreachable tile leaves nothing
// highlighted.
void AbilityManager::SetTargetModeHoveredTile(Tile* tile) {
    OverlayManager::ClearAbilityTargetIndicator();
    targetModeHoveredTileList.clear();
    if (!tile) return;
    if (!targetModeTileList.empty() && !Contains(targetModeTileList, tile)) return;
    if (targetModeAOE > 0)
        targetModeHoveredTileList =
            GridManager::GetTilesWithinDistance(tile, targetModeAOE, false, false);
    // Covers abilities without an area, where the list is still empty, and keeps the hovered tile
    // from being listed twice.
    if (!Contains(targetModeHoveredTileList, tile)) targetModeHoveredTileList.push_back(tile);
    OverlayManager::ShowAbilityTargetIndicator(targetModeHoveredTileList);
}

void AbilityManager::ClearTargetModeHoveredTile(Tile* /*tile*/) {
    OverlayManager::ClearAbilityTargetIndicator();
}

// Checks run from cheap to specific, and each refusal ends the press with its own message. The
// mode stays on after a refusal, so another tile can be tried.
void AbilityManager::AbilityTargetSelected(Tile* tile) {
    if (!tile) return;
    if (!targetModeTileList.empty() && !Contains(targetModeTileList, tile)) {
        Refuse("Out of Range");
        return;
    }
    engine::Log::Info("AbilityManager     AbilityTargetSelected");
    if (!FitsTargetType(tile, targetModeType)) {
        Refuse("Invalid target");
        return;
    }
    if (targetCheckCallBack) {
        // An empty string from the ability's check means the tile is accepted; other text is shown
        // as the reason.
        const std::string text = targetCheckCallBack(tile, abilityIndex);
        if (!text.empty()) {
            Refuse(text);
            return;
        }
    }
    // The first press on a tile only marks it; the next press on it goes ahead.
    if (GridManager::CheckConfirmOrder(tile)) return;

    engine::Log::Info(std::string("AbilityManager     callback    ") +
                      (targetSelectedCallBack ? "True" : "False"));
    // Leaving the mode drops the callbacks, so the press is served from a copy.
    const TargetModeCallBack selected = targetSelectedCallBack;
    const std::int32_t idx = abilityIndex;
    // The callback runs while the mode is still on, before the exit callback and the clean-up. A
    // target mode started from inside it would be closed again by the exit below.
    if (selected) selected(tile, idx);
    Dravik::OnAbilityActivated();
    ExitAbilityTargetMode();
    GridManager::ClearConfirmOrder();
}

}  // namespace Korvane
