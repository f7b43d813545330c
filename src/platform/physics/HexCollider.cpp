/*
 * Answers the shape queries for a hexagonal prism. Basis() names the prism's directions u, v and
 * w, and the other methods work in those, so one set of formulas serves all three axes. The
 * hexagon is treated as three pairs of parallel edges, and the two end faces as a fourth pair.
 * Sizes pass through abs, so a negative radius or height acts like its positive value.
 */
#include "platform/physics/HexCollider.h"

#include "platform/physics/ConvexSlabs.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Ratio of the hexagon's centre-to-edge distance to its corner radius; also the u part of the
// slanted edge normals.
constexpr float kCos30 = 0.8660254f;
}  // namespace

// An axis out of range is clamped, so -1 acts as X and 5 as Z.
void HexCollider::Basis(glm::vec3& u, glm::vec3& v, glm::vec3& w) const {
    switch (std::clamp(axis, 0, 2)) {
        case 0:
            u = {0, 1, 0}, v = {0, 0, 1}, w = {1, 0, 0};
            break;
        case 1:
            u = {1, 0, 0}, v = {0, 0, 1}, w = {0, 1, 0};
            break;
        default:
            u = {1, 0, 0}, v = {0, 1, 0}, w = {0, 0, 1};
            break;
    }
}

bool HexCollider::IntersectLocal(const glm::vec3& origin, const glm::vec3& dir, float& t,
                                 glm::vec3& normal) const {
    glm::vec3 u, v, w;
    Basis(u, v, w);
    // Distance from the centre to an edge: a radius of 0.5 gives about 0.433.
    const float apothem = std::abs(radius) * kCos30;
    ConvexSlabs slabs;
    slabs.Add(w, 0.5f * std::abs(height));
    // The edges face 30, 90 and 150 degrees.
    slabs.Add(u * kCos30 + v * 0.5f, apothem);
    slabs.Add(v, apothem);
    slabs.Add(-u * kCos30 + v * 0.5f, apothem);
    return slabs.Intersect(origin, dir, t, normal);
}

bool HexCollider::ContainsLocal(const glm::vec3& p) const {
    glm::vec3 u, v, w;
    Basis(u, v, w);
    const float apothem = std::abs(radius) * kCos30;
    // By symmetry one abs per edge direction covers both opposite edges, so three tests settle all
    // six.
    const float pu = glm::dot(p, u), pv = glm::dot(p, v);
    return std::abs(glm::dot(p, w)) < 0.5f * std::abs(height) &&
           std::abs(pu * kCos30 + pv * 0.5f) < apothem && std::abs(pv) < apothem &&
           std::abs(-pu * kCos30 + pv * 0.5f) < apothem;
}

glm::vec3 HexCollider::ClosestPointLocal(const glm::vec3& p) const {
    glm::vec3 u, v, w;
    Basis(u, v, w);
    const float r = std::abs(radius);
    const float apothem = r * kCos30;
    const glm::vec2 q(glm::dot(p, u), glm::dot(p, v));
    // The prism's length and its cross-section are independent, so each part is clamped by itself
    // and the two are joined at the end.
    const float along =
        std::clamp(glm::dot(p, w), -0.5f * std::abs(height), 0.5f * std::abs(height));
    glm::vec2 best = q;
    const bool inside = std::abs(q.x * kCos30 + q.y * 0.5f) <= apothem &&
                        std::abs(q.y) <= apothem && std::abs(-q.x * kCos30 + q.y * 0.5f) <= apothem;
    if (!inside) {
        // Outside the hexagon: the nearest point of its six edges.
        float bestDist = 1e30f;
        for (int i = 0; i < 6; ++i) {
            const float a0 = glm::radians(60.0f * static_cast<float>(i));
            const float a1 = glm::radians(60.0f * static_cast<float>(i + 1));
            const glm::vec2 c0(r * std::cos(a0), r * std::sin(a0));
            const glm::vec2 c1(r * std::cos(a1), r * std::sin(a1));
            const glm::vec2 e = c1 - c0;
            // s is the place along the edge, 0 at c0 and 1 at c1; the clamp makes a point past
            // either end choose the corner.
            const float s = std::clamp(glm::dot(q - c0, e) / glm::dot(e, e), 0.0f, 1.0f);
            const glm::vec2 c = c0 + e * s;
            const float d = glm::dot(q - c, q - c);
            if (d < bestDist) {
                bestDist = d;
                best = c;
            }
        }
    }
    return u * best.x + v * best.y + w * along;
}

Bounds HexCollider::LocalBounds() const {
    glm::vec3 u, v, w;
    Basis(u, v, w);
    const float r = std::abs(radius);
    // Corners reach the full radius along u, but along v the hexagon ends at its flat edges, so
    // the box is narrower there.
    const glm::vec3 ext =
        glm::abs(u) * r + glm::abs(v) * (r * kCos30) + glm::abs(w) * (0.5f * std::abs(height));
    return Bounds{-ext, ext};
}

}  // namespace engine
