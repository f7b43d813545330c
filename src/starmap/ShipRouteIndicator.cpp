/*
 * Draws a two-point line from the ship to a destination given as a location, a fixed point or a
 * transform. The SetDestination overloads store the target and activate the object; OnUpdate then
 * redraws the line each frame until SMControl reports arrival, when ClearDestination resets and
 * hides it.
 */
#include "starmap/ShipRouteIndicator.h"

#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"

#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"

#include <glm/geometric.hpp>

namespace Korvane {

void ShipRouteIndicator::OnCreate() {
    thisObj = &GetObject();
    line = GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* l = line.Get()) {
        l->SetPositionCount(2);
        l->SetPosition(0, glm::vec3(0.0f));
        l->SetPosition(1, glm::vec3(0.0f));
    }
}

void ShipRouteIndicator::SetDestination(SMLocation* loc) {
    destT = loc ? &loc->GetTransform() : nullptr;
    GetObject().SetActive(true);
}

void ShipRouteIndicator::SetDestination(const glm::vec3& dest) {
    destinationPoint = dest;
    // Cleared because OnUpdate prefers a live transform; an old one left here would override the
    // new point.
    destT = nullptr;
    GetObject().SetActive(true);
}

void ShipRouteIndicator::SetDestination(engine::Transform* destTransform) {
    destT = destTransform;
    GetObject().SetActive(true);
}

void ShipRouteIndicator::ClearDestination() {
    if (engine::LineRenderer* l = line.Get()) {
        l->SetPosition(0, glm::vec3(0.0f));
        l->SetPosition(1, glm::vec3(0.0f));
    }
    destT = nullptr;
    GetObject().SetActive(false);
}

void ShipRouteIndicator::OnUpdate() {
    if (SMControl::GetReached()) {
        ClearDestination();
        return;
    }
    const engine::Transform* ship = SMControl::GetPlayerT();
    const glm::vec3 from = ship ? ship->Position() : glm::vec3(0.0f);
    const engine::Transform* dest = destT.Get();
    const glm::vec3 to = dest ? dest->Position() : destinationPoint;
    if (engine::LineRenderer* l = line.Get()) {
        l->SetPosition(0, from);
        l->SetPosition(1, to);
        l->GetMaterial().SetMainTextureScale({glm::distance(from, to) / kTextureStep, 1.0f});
    }
    if (engine::Transform* marker = destPointT.Get()) marker->SetPosition(to);
}

}  // namespace Korvane
