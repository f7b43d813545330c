#include "starmap/SMConnector.h"

#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"
#include "starmap/ShipRouteIndicator.h"

#include "platform/Reset.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"

#include <glm/geometric.hpp>

namespace Korvane {

engine::Ref<SMConnector> SMConnector::instance;

KORVANE_REGISTER_RESET(SMConnector) {
    SMConnector::instance = nullptr;
}

void SMConnector::OnCreate() {
    instance = this;
    if (engine::LineRenderer* route = shipRouteIndicator.Get()) {
        engine::Object& routeObj = route->GetObject();
        indicator = routeObj.GetComponent<ShipRouteIndicator>();
        if (!indicator) indicator = &routeObj.AddComponent<ShipRouteIndicator>();
        indicator->destPointT = destPointT;
    }
    ClearDestination();
}

void SMConnector::ShowMarker(const glm::vec3& at) {
    if (engine::Transform* marker = destPointT.Get()) {
        marker->SetPosition(at);
        marker->GetObject().SetActive(true);
    }
}

void SMConnector::ClearDestination() {
    SMConnector* self = instance.Get();
    if (!self) return;
    if (ShipRouteIndicator* line = self->indicator.Get()) line->ClearDestination();
    if (engine::Transform* marker = self->destPointT.Get()) marker->GetObject().SetActive(false);
}

void SMConnector::SetDestination(const glm::vec3& dest) {
    SMConnector* self = instance.Get();
    if (!self) return;
    if (ShipRouteIndicator* line = self->indicator.Get()) line->SetDestination(dest);
    self->ShowMarker(dest);
}

void SMConnector::SetDestination(engine::Transform* destT) {
    SMConnector* self = instance.Get();
    if (!self) return;
    if (ShipRouteIndicator* line = self->indicator.Get()) line->SetDestination(destT);
    if (destT) self->ShowMarker(destT->Position());
}

void SMConnector::SetIndicator(const glm::vec3& point) {
    if (SMConnector* self = instance.Get()) self->ShowMarker(point);
}

void SMConnector::HideAll(const std::vector<engine::Ref<engine::LineRenderer>>& lines) {
    for (const auto& ref : lines) {
        engine::LineRenderer* l = ref.Get();
        if (!l) continue;
        l->SetPosition(0, glm::vec3(0.0f));
        l->SetPosition(1, glm::vec3(0.0f));
        l->GetObject().SetActive(false);
    }
}

void SMConnector::DrawLinks(const std::vector<engine::Ref<engine::LineRenderer>>& lines,
                            SMLocation& loc, bool skipCurrent) {
    // Lines beyond the neighbour count keep their state.
    const SMObject* current = skipCurrent ? SMControl::GetCurrentSMObject() : nullptr;
    for (std::size_t i = 0; i < lines.size() && i < loc.neighbourList.size(); ++i) {
        engine::LineRenderer* l = lines[i].Get();
        const SMLocation* n = loc.neighbourList[i].Get();
        if (!l || !n) continue;
        if (skipCurrent && n == current) continue;
        l->SetPositionCount(2);
        l->SetPosition(1, loc.GetPos());
        l->SetPosition(0, n->GetPos());
        // Each line's own material: copies of a line share theirs until they take their own.
        l->GetMaterial().SetMainTextureScale(
            {glm::distance(loc.GetPos(), n->GetPos()) / kLinkTextureStep, 1.0f});
        l->GetObject().SetActive(true);
    }
}

void SMConnector::ClearPlayerLocation() {
    if (SMConnector* self = instance.Get()) HideAll(self->connectorList);
}

void SMConnector::NewPlayerLocation(SMLocation* loc) {
    SMConnector* self = instance.Get();
    if (!self || !loc) return;
    DrawLinks(self->connectorList, *loc, false);
    if (ShipRouteIndicator* line = self->indicator.Get()) line->ClearDestination();
}

void SMConnector::OnHoverNeighbour(SMLocation* loc) {
    SMConnector* self = instance.Get();
    if (self && loc) DrawLinks(self->connectorListAlt, *loc, true);
}

void SMConnector::OnExitNeighbour() {
    if (SMConnector* self = instance.Get()) HideAll(self->connectorListAlt);
}

void SMConnector::SetDestination(SMLocation* loc) {
    SMConnector* self = instance.Get();
    if (!self) return;
    ClearPlayerLocation();
    if (ShipRouteIndicator* line = self->indicator.Get()) line->SetDestination(loc);
}

void SMConnector::CreateConnector() {
    SMConnector* self = instance.Get();
    if (!self) return;
    // Six more of each kind of link line, copies of the first, under the connector.
    auto grow = [self](std::vector<engine::Ref<engine::LineRenderer>>& lines) {
        if (lines.empty() || !lines.front()) return;
        const engine::Object& first = lines.front()->GetObject();
        for (int i = 0; i < 6; ++i) {
            engine::Object& copy = engine::Object::Instantiate(first, &self->GetTransform());
            lines.emplace_back(copy.GetComponent<engine::LineRenderer>());
        }
    };
    grow(self->connectorList);
    grow(self->connectorListAlt);
}

}  // namespace Korvane
