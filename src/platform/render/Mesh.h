#pragma once

#include "platform/render/Bounds.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Triangle geometry: positions with optional normals, texture coordinates and vertex colours,
// and a triangle index list. Edit the arrays, then call Changed() so that the bounds are
// recomputed and the GPU copy is refreshed on its next use. Vertex colours default to white.
class Mesh {
public:
    Mesh();
    explicit Mesh(std::string name);
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // empty, or one per position
    std::vector<glm::vec2> uvs;      // empty, or one per position
    std::vector<glm::vec4> colors;   // empty, or one per position
    std::vector<std::uint32_t> indices;

    // Call after editing the arrays.
    void Changed();
    const Bounds& LocalBounds() const { return bounds_; }
    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }

    // Smooth normals from the triangles, weighted by triangle area.
    void RecalculateNormals();

    // Identity for the backend's GPU copy, and a counter bumped by every Changed().
    std::uint64_t Id() const { return id_; }
    std::uint64_t Version() const { return version_; }

    // Several meshes merged into one, each moved by its matrix first.
    struct CombineEntry {
        std::shared_ptr<const Mesh> mesh;
        glm::mat4 transform{1.0f};
    };
    static std::shared_ptr<Mesh> Combine(const std::vector<CombineEntry>& entries,
                                         const std::string& name = "Combined");

private:
    Bounds bounds_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
