#include "platform/physics/ConvexSlabs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void ConvexSlabs::Add(const glm::vec3& normal, float halfWidth) {
    if (count_ < static_cast<int>(slabs_.size())) slabs_[count_++] = {normal, halfWidth};
}

bool ConvexSlabs::Intersect(const glm::vec3& origin, const glm::vec3& dir, float& t,
                            glm::vec3& normal) const {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    glm::vec3 enterNormal(0.0f, 1.0f, 0.0f);
    for (int i = 0; i < count_; ++i) {
        const Slab& s = slabs_[i];
        const float denom = glm::dot(dir, s.n);
        const float dist = glm::dot(origin, s.n);
        if (std::abs(denom) < 1e-12f) {
            // Running parallel to the slab: inside it all the way, or never.
            if (std::abs(dist) > s.d) return false;
            continue;
        }
        const float ta = (-s.d - dist) / denom;
        const float tb = (s.d - dist) / denom;
        const float t1 = std::min(ta, tb), t2 = std::max(ta, tb);
        // The ray enters through the face it runs against (also for a flat slab).
        const glm::vec3 n1 = denom < 0.0f ? s.n : -s.n;
        if (t1 > enter) {
            enter = t1;
            enterNormal = n1;
        }
        if (t2 < exit) exit = t2;
        if (enter > exit) return false;
    }
    // A start inside (or on the surface, leaving) does not meet the shape.
    if (enter < 0.0f) return false;
    t = enter;
    normal = enterNormal;
    return true;
}

}  // namespace engine
