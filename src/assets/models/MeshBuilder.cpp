/*
 * Collects primitive shapes into growing vertex and index lists and copies them into a mesh on
 * request. A shape stores its placement with Begin, adds points through Vertex, which moves them
 * into place at once, and joins them through Triangle, which settles the winding; flat sides go
 * through Face, which does both. Shapes append to the same lists, so one builder can chain many of
 * them into a single mesh. Placement and paint are shared state: a shape replaces the placement,
 * while the paint stays until it is changed.
 */
#include "assets/models/MeshBuilder.h"

#include "platform/render/Mesh.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Korvane {
namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

glm::mat4 MeshBuilder::Pose(const glm::vec3& position, const glm::vec3& euler,
                            const glm::vec3& scale) {
    const glm::vec3 r = glm::radians(euler);
    // Object rotations apply Z first, then X, then Y.
    const glm::quat q = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                        glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                        glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Read from right to left: the scale acts along the shape's own axes, then the rotation, then
    // the move, so neither the turn nor the position is scaled.
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(q), scale);
}

// Colours only the vertices added after it, so it goes before the shape in a chain. Until the
// first call the paint is white.
MeshBuilder& MeshBuilder::Paint(const glm::vec4& color) {
    paint_ = color;
    return *this;
}

// Must run before a shape's first Vertex or Triangle, as both read this state. Normals need the
// inverse transpose: under an uneven scale the plain matrix would tilt them off their surface.
void MeshBuilder::Begin(const glm::mat4& place) {
    place_ = place;
    normalPlace_ = glm::inverseTranspose(glm::mat3(place));
}

// Appends to all four vertex lists together, so they stay equally long and the returned index is
// valid in each of them.
std::uint32_t MeshBuilder::Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    positions_.push_back(glm::vec3(place_ * glm::vec4(p, 1.0f)));
    const glm::vec3 wn = normalPlace_ * n;
    const float len = glm::length(wn);
    // The placement can stretch a normal, so it is brought back to length 1; one of length zero
    // becomes straight up instead of dividing by zero.
    normals_.push_back(len > 0.0f ? wn / len : glm::vec3(0, 1, 0));
    uvs_.push_back(uv);
    colors_.push_back(paint_);
    return static_cast<std::uint32_t>(positions_.size() - 1);
}

// Joins three vertices already added, in whichever order faces outward, so callers need not care
// about winding. The test uses the placed positions, so a mirroring placement comes out right as
// well.
void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                           const glm::vec3& outward) {
    // Front faces wind clockwise seen from outside, for which cross(b - a, c - a) points out.
    const glm::vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    if (glm::dot(n, normalPlace_ * outward) < 0.0f) std::swap(b, c);
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

// Gives the face vertices of its own with one normal, which keeps its edges hard against
// neighbouring faces. Corners must run around the outline of a convex shape; fewer than three add
// nothing, and a missing texture coordinate becomes zero.
void MeshBuilder::Face(const std::vector<glm::vec3>& corners, const std::vector<glm::vec2>& uvs,
                       const glm::vec3& normal) {
    if (corners.size() < 3) return;
    std::vector<std::uint32_t> ids;
    for (std::size_t i = 0; i < corners.size(); ++i)
        ids.push_back(Vertex(corners[i], normal, i < uvs.size() ? uvs[i] : glm::vec2(0.0f)));
    // A fan from the first corner: four corners give the triangles 0-1-2 and 0-2-3, six give four
    // triangles.
    for (std::size_t i = 1; i + 1 < ids.size(); ++i) Triangle(ids[0], ids[i], ids[i + 1], normal);
}

MeshBuilder& MeshBuilder::Box(const glm::vec3& size, const glm::mat4& place) {
    return BevelBox(size, 0.0f, place);
}

// Builds the box from separate flat faces: 6 sides, and with a bevel also 12 edge strips and 8
// corner triangles.
MeshBuilder& MeshBuilder::BevelBox(const glm::vec3& size, float bevel, const glm::mat4& place) {
    Begin(place);
    const glm::vec3 h = glm::abs(size) * 0.5f;
    // h holds half sides, so two thirds of the smallest is a third of the full side. Size (1.2,
    // 0.6, 0.9) with bevel 0.25: h is (0.6, 0.3, 0.45), b becomes 0.2 and the inset (0.4, 0.1,
    // 0.25), so no main face shrinks to nothing.
    const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 2.0f / 3.0f);
    const glm::vec3 in = h - glm::vec3(b);
    // The six main faces, inset by the bevel.
    for (int axis = 0; axis < 3; ++axis) {
        // The two axes lying in the face: for axis 1 (Y) they are 2 (Z) and 0 (X).
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float s : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = s;
            std::vector<glm::vec3> c(4, glm::vec3(0.0f));
            const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            std::vector<glm::vec2> uv;
            for (int k = 0; k < 4; ++k) {
                c[k][axis] = s * h[axis];
                c[k][u] = su[k] * in[u];
                c[k][v] = sv[k] * in[v];
                uv.push_back({0.5f + 0.5f * su[k], 0.5f + 0.5f * sv[k]});
            }
            Face(c, uv, n);
        }
    }
    // Without a bevel the inset equals the half sides, so the six faces already meet and the
    // strips and corners would have no area.
    if (b <= 0.0f) return *this;
    // The twelve edge strips.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float su : {-1.0f, 1.0f})
            for (float sv : {-1.0f, 1.0f}) {
                glm::vec3 n(0.0f);
                n[u] = su;
                n[v] = sv;
                // The bevel takes the same amount off both sides, so the strip leans at 45 degrees
                // between them.
                n = glm::normalize(n);
                std::vector<glm::vec3> c(4, glm::vec3(0.0f));
                for (int k = 0; k < 4; ++k) {
                    const float sa = k < 2 ? -1.0f : 1.0f;
                    // Corners 0 and 3 lie on the edge of the u face, 1 and 2 on that of the v
                    // face. With the ends chosen by k < 2 they run around the strip without
                    // crossing.
                    const bool onU = (k == 0 || k == 3);
                    c[k][axis] = sa * in[axis];
                    c[k][u] = su * (onU ? h[u] : in[u]);
                    c[k][v] = sv * (onU ? in[v] : h[v]);
                }
                Face(c, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, n);
            }
    }
    // The eight corner triangles.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const glm::vec3 s(sx, sy, sz);
                // One point on each of the three main faces that meet here, shared in position
                // with the ends of three strips, which closes the gap.
                Face({s * glm::vec3(h.x, in.y, in.z), s * glm::vec3(in.x, h.y, in.z),
                      s * glm::vec3(in.x, in.y, h.z)},
                     {{0, 0}, {1, 0}, {0.5f, 1}}, glm::normalize(s));
            }
    return *this;
}

MeshBuilder& MeshBuilder::Cylinder(float r0, float r1, float height, int segments, bool caps,
                                   const glm::mat4& place) {
    Begin(place);
    segments = std::max(3, segments);
    // The slope is how far the normal rises per unit outward. Radii 0.5 and 0 over height 1 give
    // 0.5, so the normal is about 0.89 outward and 0.45 up. The lower bound keeps a height of zero
    // from dividing by zero.
    const float y0 = -0.5f * height, y1 = 0.5f * height;
    // The side slopes when the radii differ; its normals lean accordingly.
    const float slope = (r0 - r1) / std::max(1e-5f, height);
    std::vector<std::uint32_t> bottom, top;
    // One column more than there are segments: the last repeats the first position with u = 1, so
    // the texture does not run backwards across the seam.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
        const glm::vec3 n = glm::normalize(dir + glm::vec3(0.0f, slope, 0.0f));
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        bottom.push_back(Vertex(dir * r0 + glm::vec3(0, y0, 0), n, {u, 0.0f}));
        top.push_back(Vertex(dir * r1 + glm::vec3(0, y1, 0), n, {u, 1.0f}));
    }
    for (int i = 0; i < segments; ++i) {
        // The direction through the middle of the segment serves as outward for both of its
        // triangles. At a cone's tip one of the two has no area, which does no harm to the winding
        // test.
        const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        const glm::vec3 out(std::cos(a), 0.0f, std::sin(a));
        if (r0 > 0.0f || r1 > 0.0f) {
            Triangle(bottom[i], top[i], top[i + 1], out);
            Triangle(bottom[i], top[i + 1], bottom[i + 1], out);
        }
    }
    if (!caps) return *this;
    for (const auto& [y, r, n] : {std::tuple{y0, r0, -1.0f}, std::tuple{y1, r1, 1.0f}}) {
        // The pointed end of a cone needs no cap. Caps get vertices of their own, as their normals
        // point along Y and not outward, which keeps the rim sharp.
        if (r <= 0.0f) continue;
        const glm::vec3 up(0.0f, n, 0.0f);
        const std::uint32_t c = Vertex({0, y, 0}, up, {0.5f, 0.5f});
        std::vector<std::uint32_t> ring;
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            ring.push_back(Vertex({std::cos(a) * r, y, std::sin(a) * r}, up,
                                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}));
        }
        for (int i = 0; i < segments; ++i) Triangle(c, ring[i], ring[i + 1], up);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Wedge(const glm::vec3& size, const glm::mat4& place) {
    Begin(place);
    const glm::vec3 h = glm::abs(size) * 0.5f;
    const glm::vec3 a(-h.x, -h.y, -h.z), b(h.x, -h.y, -h.z), c(h.x, -h.y, h.z), d(-h.x, -h.y, h.z);
    const glm::vec3 e(-h.x, h.y, -h.z), f(h.x, h.y, -h.z);
    const std::vector<glm::vec2> quv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Face({a, b, c, d}, quv, {0, -1, 0});
    Face({a, b, f, e}, quv, {0, 0, -1});
    // The slope falls by size.y over a run of size.z, so its normal swaps the two: height 1 and
    // depth 2 give (0, 2, 1) before normalizing.
    Face({e, f, c, d}, quv, glm::normalize(glm::vec3(0.0f, size.z, size.y)));
    Face({a, e, d}, {{0, 0}, {0, 1}, {1, 0}}, {-1, 0, 0});
    Face({b, f, c}, {{0, 0}, {0, 1}, {1, 0}}, {1, 0, 0});
    return *this;
}

MeshBuilder& MeshBuilder::Sphere(float radius, int rings, int segments, bool hemisphere,
                                 const glm::mat4& place) {
    Begin(place);
    rings = std::max(2, rings);
    segments = std::max(3, segments);
    const float top = 0.5f * kPi;
    const float bottom = hemisphere ? 0.0f : -0.5f * kPi;
    std::vector<std::vector<std::uint32_t>> grid(static_cast<std::size_t>(rings) + 1);
    for (int r = 0; r <= rings; ++r) {
        const float lat =
            bottom + (top - bottom) * static_cast<float>(r) / static_cast<float>(rings);
        // The unit direction n serves as normal and, times the radius, as position. The last
        // column repeats the first for the texture seam, and at a pole the whole row falls on
        // practically one point.
        for (int s = 0; s <= segments; ++s) {
            const float lon = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n(std::cos(lat) * std::cos(lon), std::sin(lat),
                              std::cos(lat) * std::sin(lon));
            grid[r].push_back(Vertex(n * radius, n,
                                     {static_cast<float>(s) / static_cast<float>(segments),
                                      static_cast<float>(r) / static_cast<float>(rings)}));
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Outward is the direction of the quad's middle from the centre.
            const float lat = bottom + (top - bottom) * (static_cast<float>(r) + 0.5f) /
                                           static_cast<float>(rings);
            const float lon =
                2.0f * kPi * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
            const glm::vec3 out(std::cos(lat) * std::cos(lon), std::sin(lat),
                                std::cos(lat) * std::sin(lon));
            Triangle(grid[r][s], grid[r + 1][s], grid[r + 1][s + 1], out);
            Triangle(grid[r][s], grid[r + 1][s + 1], grid[r][s + 1], out);
        }
    // Has to come last: Ring calls Begin with its own placement and replaces the one used by the
    // ball. The half turn about X makes the disc face down, closing the open side.
    if (hemisphere) Ring(0.0f, radius, segments, place * Pose({0, 0, 0}, {180, 0, 0}));
    return *this;
}

MeshBuilder& MeshBuilder::HexPrism(float radius, float height, const glm::mat4& place) {
    Begin(place);
    const float y0 = -0.5f * height, y1 = 0.5f * height;
    std::vector<glm::vec3> lo, hi;
    std::vector<glm::vec2> uv;
    for (int i = 0; i < 6; ++i) {
        const float a = glm::radians(60.0f * static_cast<float>(i));
        const glm::vec3 c(std::cos(a) * radius, 0.0f, std::sin(a) * radius);
        lo.push_back(c + glm::vec3(0, y0, 0));
        hi.push_back(c + glm::vec3(0, y1, 0));
        uv.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    Face(hi, uv, {0, 1, 0});
    Face(lo, uv, {0, -1, 0});
    for (int i = 0; i < 6; ++i) {
        const int j = (i + 1) % 6;
        // Side i spans corners i and i + 1, so its normal points midway: side 0 lies between 0 and
        // 60 degrees and faces 30.
        const float a = glm::radians(60.0f * static_cast<float>(i) + 30.0f);
        Face({lo[i], lo[j], hi[j], hi[i]}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
             {std::cos(a), 0.0f, std::sin(a)});
    }
    return *this;
}

MeshBuilder& MeshBuilder::Ring(float inner, float outer, int segments, const glm::mat4& place) {
    Begin(place);
    segments = std::max(3, segments);
    const glm::vec3 up(0, 1, 0);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        const float t0 = static_cast<float>(i) / static_cast<float>(segments);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        // With no hole the two inner corners would coincide, so each segment is one triangle from
        // the centre instead of a quad.
        if (inner <= 0.0f)
            Face({glm::vec3(0.0f), d0 * outer, d1 * outer}, {{t0, 0}, {t0, 1}, {t1, 1}}, up);
        else
            Face({d0 * inner, d0 * outer, d1 * outer, d1 * inner},
                 {{t0, 0}, {t0, 1}, {t1, 1}, {t1, 0}}, up);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Quad(const glm::vec2& size, const glm::mat4& place) {
    Begin(place);
    const glm::vec2 h = size * 0.5f;
    Face({{-h.x, 0, -h.y}, {h.x, 0, -h.y}, {h.x, 0, h.y}, {-h.x, 0, h.y}},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 0});
    return *this;
}

// Copies the lists, so the builder keeps its shapes: adding more and building again gives a
// second, separate mesh with the old shapes and the new.
std::shared_ptr<engine::Mesh> MeshBuilder::Build(const std::string& name) const {
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->positions = positions_;
    mesh->normals = normals_;
    mesh->uvs = uvs_;
    mesh->colors = colors_;
    mesh->indices = indices_;
    mesh->Changed();
    return mesh;
}

}  // namespace Korvane
