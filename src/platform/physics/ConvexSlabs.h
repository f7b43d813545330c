#pragma once

#include <glm/glm.hpp>

#include <array>

namespace engine {

// A convex shape as the overlap of up to four slabs |dot(p, n)| <= d around the origin: boxes
// and hexagonal prisms. Serves the ray tests of those colliders.
class ConvexSlabs {
public:
    void Add(const glm::vec3& normal, float halfWidth);
    // The first point along origin + t * dir (t >= 0) on the shape's surface, and the outward
    // normal there. False when the ray misses or starts inside the shape.
    bool Intersect(const glm::vec3& origin, const glm::vec3& dir, float& t,
                   glm::vec3& normal) const;

private:
    struct Slab {
        glm::vec3 n;
        float d;
    };
    std::array<Slab, 4> slabs_{};
    int count_ = 0;
};

}  // namespace engine
