#pragma once

#include "platform/render/Renderer.h"

#include <glm/glm.hpp>

#include <deque>

namespace engine {

// Leaves a fading strip behind its moving object. Each frame (after the per-frame calls) it
// records the object's position once it has moved minVertexDistance from the last recorded
// point, and forgets points older than `time` seconds of game time. A time of 0 or less wipes
// the trail at once and keeps it empty until the time is positive again.
class TrailRenderer : public Renderer {
public:
    TrailRenderer();

    float time = 1.0f;
    float startWidth = 0.2f;  // at the object
    float endWidth = 0.0f;    // at the oldest point
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;
    bool emitting = true;  // false: records no new points, the old ones still fade

    void Clear() { points_.clear(); }
    int PointCount() const { return static_cast<int>(points_.size()); }

    void OnEnable() override;
    void OnLateUpdate() override;
    Bounds WorldBounds() const override;
    void Collect(DrawList& list) const override;

private:
    struct Point {
        glm::vec3 position;
        double born;
    };
    std::deque<Point> points_;
};

}  // namespace engine
