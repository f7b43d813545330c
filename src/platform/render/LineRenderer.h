#pragma once

#include "platform/render/Renderer.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

// Draws a strip through a list of points, always turned toward the camera. The width and the
// colour blend from the start values to the end values along the strip. With Stretch the
// texture runs once from the first point to the last; with Tile it repeats every world unit.
class LineRenderer : public Renderer {
public:
    enum class TextureMode { Stretch, Tile };

    LineRenderer();

    void SetPositionCount(int count);
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    void SetPosition(int index, const glm::vec3& position);  // outside the list: ignored
    glm::vec3 GetPosition(int index) const;                  // outside the list: zero
    void SetPositions(std::vector<glm::vec3> positions) { positions_ = std::move(positions); }
    const std::vector<glm::vec3>& Positions() const { return positions_; }

    bool useWorldSpace = true;  // false: the points are in the object's local space
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    TextureMode textureMode = TextureMode::Stretch;

    Bounds WorldBounds() const override;
    void Collect(DrawList& list) const override;

private:
    std::vector<glm::vec3> WorldPoints() const;
    std::vector<glm::vec3> positions_;
};

}  // namespace engine
