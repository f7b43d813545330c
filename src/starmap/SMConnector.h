#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class LineRenderer;
}

namespace Korvane {

class SMLocation;
class ShipRouteIndicator;

// The star map's line service: the route line from the ship to its destination (a
// ShipRouteIndicator on the line's object), the destination marker, and two pools of link
// lines between locations (from the ship's location to its neighbours, and from a hovered
// location to its neighbours). The controller tells it every change of destination; the
// class-wide operations work on the one connector and do nothing without it. No play path
// draws the link lines, so they stay hidden.
class SMConnector : public engine::Component {
public:
    // Link-line textures repeat every `kLinkTextureStep` map units.
    static constexpr float kLinkTextureStep = 1.75f;
    static engine::Ref<SMConnector> instance;

    // Route line and marker.
    static void ClearDestination();
    static void SetDestination(const glm::vec3& dest);
    static void SetDestination(engine::Transform* destT);
    static void SetIndicator(const glm::vec3& point);
    // Link lines.
    static void ClearPlayerLocation();
    static void NewPlayerLocation(SMLocation* loc);
    static void OnHoverNeighbour(SMLocation* loc);
    static void OnExitNeighbour();
    static void SetDestination(SMLocation* loc);
    static void CreateConnector();

    void OnCreate() override;

    engine::Ref<engine::Transform> destPointT;
    engine::Ref<engine::LineRenderer> shipRouteIndicator;
    engine::Ref<ShipRouteIndicator> indicator;
    std::vector<engine::Ref<engine::LineRenderer>> connectorList;
    std::vector<engine::Ref<engine::LineRenderer>> connectorListAlt;

private:
    void ShowMarker(const glm::vec3& at);
    static void HideAll(const std::vector<engine::Ref<engine::LineRenderer>>& lines);
    static void DrawLinks(const std::vector<engine::Ref<engine::LineRenderer>>& lines,
                          SMLocation& loc, bool skipCurrent);
};

}  // namespace Korvane
