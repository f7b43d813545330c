#pragma once

#include "platform/Component.h"

#include <vector>

namespace Korvane {

class Tile;
class Unit;

// The battle's tile markers. Its marker pools come with the battle view; until then the grid's
// calls to show and hide markers find none to move.
class OverlayManager : public engine::Component {
public:
    void Init() {}

    // Selection, move, hostile and deployment markers.
    static void SelectUnit(Unit* /*unit*/) {}
    static void ClearSelection() {}
    static void ShowMoveableIndicator(const std::vector<Tile*>& /*list*/) {}
    static void ClearMoveableIndicator() {}
    static void ShowHostileIndicator(const std::vector<Tile*>& /*list*/) {}
    static void ClearHostileIndicator() {}
    static void RemoveHostileIndicator(Tile* /*tile*/) {}
    static void ShowDeploymentIndicator(const std::vector<Tile*>& /*list*/) {}
    static void ClearDeploymentIndicator() {}
    // The tile cursor, and an ability's reach and the area it would cover.
    static void EnableTileCursor() {}
    static void DisableTileCursor() {}
    static void ShowAbilityRangeIndicator(const std::vector<Tile*>& /*tiles*/) {}
    static void ClearAbilityRangeIndicator() {}
    static void ShowAbilityTargetIndicator(const std::vector<Tile*>& /*tiles*/) {}
    static void ClearAbilityTargetIndicator() {}
};

}  // namespace Korvane
