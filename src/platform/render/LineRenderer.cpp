/*
 * Turns the stored points into a ribbon. WorldPoints brings them to world space, Collect gives
 * each a width, colour and texture coordinate by its distance along the strip, and Ribbon::Build
 * takes the result before the batch is closed with the material.
 */
#include "platform/render/LineRenderer.h"

#include "platform/Object.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Ribbon.h"

namespace engine {

LineRenderer::LineRenderer() : positions_(2, glm::vec3(0.0f)) {
    castShadows = false;
}

void LineRenderer::SetPositionCount(int count) {
    // Growing adds points at zero, shrinking drops the last ones, and a negative count empties the
    // list.
    positions_.resize(static_cast<std::size_t>(count < 0 ? 0 : count), glm::vec3(0.0f));
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index >= 0 && index < PositionCount())
        positions_[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return glm::vec3(0.0f);
    return positions_[static_cast<std::size_t>(index)];
}

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
    if (useWorldSpace) return positions_;
    const glm::mat4 m = GetTransform().WorldMatrix();
    std::vector<glm::vec3> out;
    out.reserve(positions_.size());
    // The fourth component 1 makes the object's position count as well as its rotation and scale.
    for (const glm::vec3& p : positions_) out.push_back(glm::vec3(m * glm::vec4(p, 1.0f)));
    return out;
}

Bounds LineRenderer::WorldBounds() const {
    Bounds b;
    // Widths in between are blends of the two ends, so half the wider end covers the strip at
    // every point.
    const float pad = glm::max(startWidth, endWidth) * 0.5f;
    for (const glm::vec3& p : WorldPoints()) {
        b.Encapsulate(p - glm::vec3(pad));
        b.Encapsulate(p + glm::vec3(pad));
    }
    return b;
}

void LineRenderer::Collect(DrawList& list) const {
    const std::shared_ptr<Material> material = SharedMaterial();
    if (!material || positions_.size() < 2) return;
    const std::vector<glm::vec3> world = WorldPoints();
    float total = 0.0f;
    for (std::size_t i = 1; i < world.size(); ++i) total += glm::distance(world[i - 1], world[i]);
    std::vector<Ribbon::Point> pts;
    pts.reserve(world.size());
    float run = 0.0f;
    for (std::size_t i = 0; i < world.size(); ++i) {
        if (i > 0) run += glm::distance(world[i - 1], world[i]);
        // Blending goes by length, not by index: points at x 0, 1 and 4 get t 0, 0.25 and 1. When
        // all points coincide the total is 0, and t stays 0 instead of dividing by it.
        const float t = total > 0.0f ? run / total : 0.0f;
        // For the same three points Tile gives 0, 1 and 4, the distance in world units.
        const float u = textureMode == TextureMode::Stretch ? t : run;
        pts.push_back(
            {world[i], glm::mix(startWidth, endWidth, t), glm::mix(startColor, endColor, t), u});
    }
    Ribbon::Build(pts, list);
    list.EndBatch(*this, *material, WorldBounds().Center());
}

}  // namespace engine
