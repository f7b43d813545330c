/*
 * Records where the route line should end: nowhere, at a fixed point or at an object.
 * hasDestination says whether there is an end at all, and a set destT takes the place of
 * destinationPoint.
 */
#include "starmap/SMConnector.h"

#include "platform/Reset.h"

namespace Korvane {

engine::Ref<SMConnector> SMConnector::instance;

KORVANE_REGISTER_RESET(SMConnector) {
    SMConnector::instance = nullptr;
}

void SMConnector::OnCreate() {
    instance = this;
}

void SMConnector::ClearDestination() {
    if (SMConnector* self = instance.Get()) {
        self->hasDestination = false;
        self->destT = nullptr;
    }
}

void SMConnector::SetDestination(const glm::vec3& dest) {
    if (SMConnector* self = instance.Get()) {
        self->hasDestination = true;
        self->destT = nullptr;
        self->destinationPoint = dest;
    }
}

void SMConnector::SetDestination(engine::Transform* destT) {
    if (SMConnector* self = instance.Get()) {
        // A null object means no route. destinationPoint keeps its old value here, so it counts
        // only while hasDestination is set and destT is empty.
        self->hasDestination = destT != nullptr;
        self->destT = destT;
    }
}

void SMConnector::ClearPlayerLocation() {}

}  // namespace Korvane
