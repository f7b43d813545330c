#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <glm/vec3.hpp>

namespace Korvane {

// The star map's route line from the ship to its destination, with the marker at its end.
// The controller tells it every change of destination; the class-wide operations work on the
// one connector and do nothing without it. The line's drawing is not built yet: the connector
// keeps what it was told.
class SMConnector : public engine::Component {
public:
    static engine::Ref<SMConnector> instance;

    static void ClearDestination();
    // A route to a free point, or to an object that it follows.
    static void SetDestination(const glm::vec3& dest);
    static void SetDestination(engine::Transform* destT);
    // Hides the lines from the ship's location to its neighbours.
    static void ClearPlayerLocation();

    void OnCreate() override;

    bool hasDestination = false;
    engine::Ref<engine::Transform> destT;
    glm::vec3 destinationPoint{0.0f};
};

}  // namespace Korvane
