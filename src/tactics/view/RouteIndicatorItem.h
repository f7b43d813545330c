#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace engine {
class LineRenderer;
class Material;
}  // namespace engine

namespace Korvane {

// One straight piece of the planned route: a line between two points, a quarter unit above the
// ground, whose texture repeats once per `spacing` and scrolls along the line while shown.
class RouteIndicatorItem : public engine::Component {
public:
    // Shows the piece from pos1 to pos2.
    void SetPosition(const glm::vec3& pos1, const glm::vec3& pos2);
    // Puts both points at the origin and hides the piece.
    void Clear();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    engine::Ref<engine::LineRenderer> line;
    std::shared_ptr<engine::Material> mat;  // the line's own material, taken on the first frame
    glm::vec2 uvOffset{0.0f};
    float scrollSpeed = 1.0f;  // texture repeats per second
    float spacing = 1.0f;      // world length of one repeat

private:
    engine::Material* Mat();
};

}  // namespace Korvane
