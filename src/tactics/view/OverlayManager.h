#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <vector>

namespace engine {
class Transform;
}

namespace Korvane {

class Tile;
class Unit;

// The markers that lie on the battle grid: the cursor on the pressed tile, the ring under the
// selected unit, the move range, the attackable hostiles, an ability's range and target area,
// the deployment tiles, the cover around a tile and one fog marker per tile. The markers are
// copies of templates the battle scene supplies, kept in pools and only ever shown, moved and
// hidden while the battle lasts; a pool that is too short grows by copying its first marker.
// It decides nothing: callers pass the tiles to mark. Class-wide operations act on the battle's
// one instance and do nothing without one or before Init has run.
class OverlayManager : public engine::Component {
public:
    using TransformRef = engine::Ref<engine::Transform>;
    using Pool = std::vector<TransformRef>;

    static engine::Ref<OverlayManager> instance;

    // Builds the markers; the second call does nothing.
    void Init();

    // The tile cursor: the attack cursor on a tile with a unit of another faction than the
    // player's, the normal one otherwise. Placed whatever the enable flag says.
    static void SetTileCursor(Tile* tile);
    static void EnableTileCursor();
    static void DisableTileCursor();

    // Selection, move, hostile and deployment markers.
    static void SelectUnit(Unit* unit);
    static void ClearSelection();
    static void ShowMoveableIndicator(const std::vector<Tile*>& list);
    static void ClearMoveableIndicator();
    static void ShowHostileIndicator(const std::vector<Tile*>& list);
    static void ClearHostileIndicator();
    // Hides the hostile markers standing on the tile (a hostile that died).
    static void RemoveHostileIndicator(Tile* tile);
    static void ShowDeploymentIndicator(const std::vector<Tile*>& list);
    static void ClearDeploymentIndicator();

    // An ability's reach and the area it would cover; tiles that are not walkable are skipped,
    // leaving their marker as it was.
    static void ShowAbilityRangeIndicator(const std::vector<Tile*>& list);
    static void ClearAbilityRangeIndicator();
    static void ShowAbilityTargetIndicator(const std::vector<Tile*>& list);
    static void ClearAbilityTargetIndicator();

    // The cover markers of a tile's enabled cover entries.
    static void ShowCoverOverlay(Tile* tile);
    static void HideCoverOverlay();

    // Shows the marker and grows it from nothing to the tile size over duration seconds.
    void ScaleTransformUp(engine::Transform* targetT, float duration);

    void OnCreate() override;
    void OnStart() override;

    // Templates (scene data).
    TransformRef hexCursorF, hexCursorH, hexSelected, hexDeployment, hexMoveable, hexHostile,
        hexAbRange, hexAbTarget, hexFogObj, coverOverlayH, coverOverlayF;
    TransformRef aoeIndicator;  // the area template until Init, its copy afterwards

    // Markers made by Init.
    TransformRef thisT;
    TransformRef cursorIndicatorF;
    TransformRef cursorIndicatorH;
    TransformRef selectIndicator;
    Pool deploymentIndicatorList;
    Pool moveableIndicatorList;
    Pool hostileIndicatorList;
    Pool abRangeIndicatorList;
    Pool abTargetIndicatorList;
    Pool coverOverlayHList;
    Pool coverOverlayFList;

    bool init = false;
    bool enableTileCursor = true;

private:
    static OverlayManager* Ready();
    engine::Transform* Copy(const TransformRef& source, bool hide);
    void Grow(Pool& pool, std::size_t count);
    // Marks the tiles of list with the pool's markers; see the class comment.
    void ShowList(Pool& pool, const std::vector<Tile*>& list, bool skipUnwalkable, bool growIn);
    static void HidePool(Pool& pool);
    engine::Routine ScaleTransformRoutine(TransformRef targetT, float startVal, float endVal,
                                          float dur);

    void _SetTileCursor(Tile* tile);
    void _SelectUnit(Unit* unit);
    void _ShowCoverOverlay(Tile* tile);
};

}  // namespace Korvane
