#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <vector>

namespace Korvane {

class RouteIndicatorItem;
class Tile;

// The planned route of the selected unit to the tile the player pressed, drawn as a chain of
// straight line pieces, one per straight stretch of the path. It listens to the hovered-tile
// event while enabled; the route stays until the next such event that leads to no new route.
// The scene supplies the first piece; the others are copies of it.
class RouteIndicatorControl : public engine::Component {
public:
    static engine::Ref<RouteIndicatorControl> instance;

    void OnHoverTile(Tile* tile);
    engine::Routine _ShowRouteTo(engine::Ref<Tile> dest);
    // Hides every piece; nothing when no route is showing.
    void _ClearIndicator();
    // The corner points of a path: a straight stretch stays one segment.
    static std::vector<glm::vec3> CornerPoints(const std::vector<Tile*>& path);

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    bool showing = false;
    std::vector<engine::Ref<RouteIndicatorItem>> routeConnectorList;

private:
    void AddConnector();
    engine::HandlerId hoverHandler{};
};

}  // namespace Korvane
