/*
 * Turns hover events on grid tiles into a drawn route for the selected unit. A hover that passes
 * the checks starts a routine that clears the old line, waits one frame, searches the path,
 * reduces it to corner points and stretches one pooled piece between each neighbouring pair; any
 * other hover hides the pieces. The `showing` flag ties the two together: dropping it during the
 * wait cancels the drawing.
 */
#include "tactics/view/RouteIndicatorControl.h"

#include "tactics/battle/Dravik.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/AStar.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"
#include "tactics/view/RouteIndicatorItem.h"

#include "platform/Object.h"
#include "platform/Reset.h"

#include <glm/geometric.hpp>

#include <string>

namespace Korvane {

engine::Ref<RouteIndicatorControl> RouteIndicatorControl::instance;

KORVANE_REGISTER_RESET(RouteIndicatorControl) {
    RouteIndicatorControl::instance = nullptr;
}

void RouteIndicatorControl::OnCreate() {
    instance = this;
}

void RouteIndicatorControl::OnEnable() {
    hoverHandler = Dravik::onHoverTileE.Add(this, [this](Tile* t) { OnHoverTile(t); });
}

void RouteIndicatorControl::OnDisable() {
    Dravik::onHoverTileE.Remove(hoverHandler);
}

// With a usable first piece the pool starts nine copies longer; longer routes make _ShowRouteTo
// add more.
void RouteIndicatorControl::OnStart() {
    if (routeConnectorList.empty()) return;
    for (int i = 1; i <= 9; ++i) AddConnector();
}

// The copy shares the first piece's parent and is named by the pool size before it is added, so
// with one piece in the pool it becomes Connector_1. Without a first piece nothing is added.
void RouteIndicatorControl::AddConnector() {
    const RouteIndicatorItem* first =
        routeConnectorList.empty() ? nullptr : routeConnectorList.front().Get();
    if (!first) return;
    const engine::Object& src = first->GetObject();
    engine::Object& copy = engine::Object::Instantiate(src, src.GetTransform().Parent());
    copy.SetName("Connector_" + std::to_string(routeConnectorList.size()));
    routeConnectorList.emplace_back(copy.GetComponent<RouteIndicatorItem>());
}

void RouteIndicatorControl::OnHoverTile(Tile* tile) {
    if (tile && GameControl::GetSelectedUnit() && TurnControl::ClearToProceed() &&
        GridManager::CanMoveToTile(tile))
        StartRoutine(_ShowRouteTo(engine::Ref<Tile>(tile)));
    else
        _ClearIndicator();
}

void RouteIndicatorControl::_ClearIndicator() {
    if (!showing) return;
    for (const auto& piece : routeConnectorList)
        if (RouteIndicatorItem* p = piece.Get()) p->Clear();
    showing = false;
}

// Null tiles are skipped and the first two positions are taken as they are. After that, a tile in
// the same direction from the second-last corner moves the last corner outward; any other tile
// adds a corner. For x/z positions (0,0), (1,0), (2,0), (2,1) the third replaces (1,0) and the
// fourth is added, leaving (0,0), (2,0), (2,1): two segments.
std::vector<glm::vec3> RouteIndicatorControl::CornerPoints(const std::vector<Tile*>& path) {
    std::vector<glm::vec3> points;
    for (const Tile* t : path) {
        if (!t) continue;
        const glm::vec3 pos = t->GetPos();
        if (points.size() < 2) {
            points.push_back(pos);
            continue;
        }
        // This reference points into the vector, so it must not be used after the push_back below,
        // which may move the elements.
        const glm::vec3& a = points[points.size() - 2];
        const glm::vec3 along = glm::normalize(points.back() - a);
        const glm::vec3 toTile = glm::normalize(pos - a);
        // Both are unit vectors, so only direction counts, not distance; the tolerance absorbs
        // float rounding.
        if (glm::length(along - toTile) < 0.00001f)
            points.back() = pos;
        else
            points.push_back(pos);
    }
    return points;
}

engine::Routine RouteIndicatorControl::_ShowRouteTo(engine::Ref<Tile> dest) {
    for (const auto& piece : routeConnectorList)
        if (RouteIndicatorItem* p = piece.Get()) p->Clear();
    showing = true;
    co_await engine::NextFrame{};
    // Cleared within the frame (another press, an order): never drawn.
    if (!showing) co_return;
    // The selection is read after the wait, because it may have changed during that frame.
    Unit* unit = GameControl::GetSelectedUnit();
    if (!unit || !unit->tile || !dest) co_return;
    std::vector<Tile*> path = AStar::SearchWalkableTile(unit->tile.Get(), dest.Get());
    // Puts the unit's tile in front so that the line starts at the unit. An empty search result
    // then leaves a single point and no segment is drawn.
    path.insert(path.begin(), unit->tile.Get());
    const std::vector<glm::vec3> points = CornerPoints(path);
    // The pool keeps one piece more than a route has points, so however long the route it is
    // drawn whole.
    while (routeConnectorList.size() < points.size() && !routeConnectorList.empty()) AddConnector();
    // Each piece joins point i to point i + 1, so 3 points use pieces 0 and 1.
    for (std::size_t i = 0; i + 1 < points.size() && i < routeConnectorList.size(); ++i)
        if (RouteIndicatorItem* p = routeConnectorList[i].Get())
            p->SetPosition(points[i], points[i + 1]);
}

}  // namespace Korvane
