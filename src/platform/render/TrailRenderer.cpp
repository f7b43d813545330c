/*
 * Keeps a queue of timestamped positions, oldest at the front, and turns it into a ribbon when
 * drawn. The late update drops expired points and then adds new ones. Collecting walks the queue
 * backwards, so width and colour run from the object to the oldest point.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Ribbon.h"

#include <vector>

namespace engine {

TrailRenderer::TrailRenderer() {
    castShadows = false;
}

void TrailRenderer::OnEnable() {
    // Points kept from before a pause would be joined to the object's new place by a strip.
    points_.clear();
}

void TrailRenderer::OnLateUpdate() {
    if (time <= 0.0f) {
        points_.clear();
        return;
    }
    const double now = Time::TimeSinceStart();
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
    if (!emitting) return;
    const glm::vec3 here = GetTransform().Position();
    // Measured from the last recorded point, so slow movement adds up: at 0.1, two steps of 0.06
    // in one direction record one point.
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

Bounds TrailRenderer::WorldBounds() const {
    Bounds b;
    const float pad = glm::max(startWidth, endWidth) * 0.5f;
    for (const Point& p : points_) {
        b.Encapsulate(p.position - glm::vec3(pad));
        b.Encapsulate(p.position + glm::vec3(pad));
    }
    // The strip is drawn up to the object itself, which may be ahead of the newest point.
    if (!points_.empty()) b.Encapsulate(GetTransform().Position());
    return b;
}

void TrailRenderer::Collect(DrawList& list) const {
    const std::shared_ptr<Material> material = SharedMaterial();
    if (!material || points_.empty() || time <= 0.0f) return;
    const double now = Time::TimeSinceStart();
    // Newest first: the strip starts at the object itself.
    std::vector<Ribbon::Point> pts;
    pts.reserve(points_.size() + 1);
    const glm::vec3 head = GetTransform().Position();
    pts.push_back({head, startWidth, startColor, 0.0f});
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        // A point just recorded lies on the head; a segment of no length has no direction.
        if (glm::distance(it->position, pts.back().position) < 1e-5f) continue;
        // With a time of 2, a point born 0.5 s ago has age 0.25, so widths 0.2 to 0 give 0.15.
        const float age = glm::clamp(static_cast<float>((now - it->born) / time), 0.0f, 1.0f);
        pts.push_back({it->position, glm::mix(startWidth, endWidth, age),
                       glm::mix(startColor, endColor, age), age});
    }
    Ribbon::Build(pts, list);
    list.EndBatch(*this, *material, WorldBounds().Center());
}

}  // namespace engine
