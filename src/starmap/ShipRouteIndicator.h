#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <glm/vec3.hpp>

namespace engine {
class LineRenderer;
}

namespace Korvane {

class SMLocation;

// The route line from the ship to its destination, on the line's own object. While shown it
// follows the ship and a moving destination every frame, keeps its texture repeating once a
// map unit and carries the destination marker at its far end; it hides itself once the ship
// has arrived. A destination object that is destroyed leaves the line on the last point set.
class ShipRouteIndicator : public engine::Component {
public:
    // The texture repeats every `kTextureStep` map units along the line.
    static constexpr float kTextureStep = 1.0f;

    void SetDestination(SMLocation* loc);
    void SetDestination(const glm::vec3& dest);
    void SetDestination(engine::Transform* destTransform);
    // Both ends at the origin, no destination, hidden.
    void ClearDestination();

    void OnCreate() override;
    void OnUpdate() override;

    engine::Ref<engine::Object> thisObj;
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::Transform> destT;
    engine::Ref<engine::Transform> destPointT;
    glm::vec3 destinationPoint{0.0f};
};

}  // namespace Korvane
