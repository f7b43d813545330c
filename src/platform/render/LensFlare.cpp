/*
 * Sizes a camera-facing quad from the flare's size and brightness and hands it to the draw list as
 * one batch. WorldBounds and Collect both start from DrawnSize, so the box and the quad vanish
 * together.
 */
#include "platform/render/LensFlare.h"

#include "platform/Object.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"

#include <algorithm>

namespace engine {

LensFlare::LensFlare() {
    castShadows = false;
    receiveShadows = false;
}

float LensFlare::DrawnSize() const {
    // A negative product is held at 0, which both callers take as nothing to show.
    return std::max(0.0f, size * brightness);
}

Bounds LensFlare::WorldBounds() const {
    Bounds b;
    const float half = DrawnSize() * 0.5f;
    if (half <= 0.0f) return b;
    const glm::vec3 at = GetTransform().Position();
    b.Encapsulate(at - glm::vec3(half));
    b.Encapsulate(at + glm::vec3(half));
    return b;
}

void LensFlare::Collect(DrawList& list) const {
    const std::shared_ptr<Material> material = SharedMaterial();
    const float half = DrawnSize() * 0.5f;
    if (!material || half <= 0.0f) return;
    const glm::vec3 at = GetTransform().Position();
    // With size 2 and brightness 1.5 the quad is 3 across, so each edge lies 1.5 from the centre
    // along a camera axis.
    const glm::vec3 r = list.cameraRight * half;
    const glm::vec3 u = list.cameraUp * half;
    list.AddQuad({at - r - u, {0, 0}, color}, {at + r - u, {1, 0}, color},
                 {at + r + u, {1, 1}, color}, {at - r + u, {0, 1}, color});
    list.EndBatch(*this, *material, at);
}

}  // namespace engine
