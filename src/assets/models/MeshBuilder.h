#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Mesh;
}

namespace Korvane {

// Builds meshes from primitives: boxes, bevelled boxes, cylinders and cones, wedges, spheres,
// hexagonal prisms and flat rings, each with normals and texture coordinates. Every shape is
// built around its own origin and then moved by the placement matrix given with it. Vertices
// take the current paint: for the Painted shader a mask (Main, Second, Metal); otherwise the
// vertex colour itself.
class MeshBuilder {
public:
    // Paint masks of the Painted shader: main paint, second paint, bare metal.
    static constexpr glm::vec4 kMain{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kSecond{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kMetal{0.0f, 0.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kWhite{1.0f};

    // A placement: translation, then rotation by Euler angles in degrees (Z, then X, then Y,
    // as object rotations), then scale.
    static glm::mat4 Pose(const glm::vec3& position,
                          const glm::vec3& eulerDegrees = glm::vec3(0.0f),
                          const glm::vec3& scale = glm::vec3(1.0f));

    MeshBuilder& Paint(const glm::vec4& color);

    // A box of `size` around the origin.
    MeshBuilder& Box(const glm::vec3& size, const glm::mat4& place = glm::mat4(1.0f));
    // A box whose twelve edges are cut off by `bevel` (clamped to a third of the smallest side).
    MeshBuilder& BevelBox(const glm::vec3& size, float bevel,
                          const glm::mat4& place = glm::mat4(1.0f));
    // A cylinder along Y from -height/2 to +height/2; with different radii a cone or frustum.
    MeshBuilder& Cylinder(float radiusBottom, float radiusTop, float height, int segments,
                          bool caps = true, const glm::mat4& place = glm::mat4(1.0f));
    // A ramp: `size` box whose top slopes from full height at -Z down to nothing at +Z.
    MeshBuilder& Wedge(const glm::vec3& size, const glm::mat4& place = glm::mat4(1.0f));
    // A ball; with `hemisphere` only its upper half, closed by a disc.
    MeshBuilder& Sphere(float radius, int rings, int segments, bool hemisphere = false,
                        const glm::mat4& place = glm::mat4(1.0f));
    // A hexagonal prism along Y of corner radius `radius`, two corners pointing along X.
    MeshBuilder& HexPrism(float radius, float height, const glm::mat4& place = glm::mat4(1.0f));
    // A flat ring in the X-Z plane facing +Y (a disc when inner is 0).
    MeshBuilder& Ring(float innerRadius, float outerRadius, int segments,
                      const glm::mat4& place = glm::mat4(1.0f));
    // A flat rectangle in the X-Z plane facing +Y.
    MeshBuilder& Quad(const glm::vec2& size, const glm::mat4& place = glm::mat4(1.0f));

    bool Empty() const { return positions_.empty(); }
    std::shared_ptr<engine::Mesh> Build(const std::string& name) const;

private:
    std::uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv);
    // A flat face with the given outward normal; the winding is fixed up to face it.
    void Face(const std::vector<glm::vec3>& corners, const std::vector<glm::vec2>& uvs,
              const glm::vec3& normal);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward);
    void Begin(const glm::mat4& place);

    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> colors_;
    std::vector<std::uint32_t> indices_;
    glm::vec4 paint_ = kWhite;
    glm::mat4 place_{1.0f};
    glm::mat3 normalPlace_{1.0f};
};

}  // namespace Korvane
