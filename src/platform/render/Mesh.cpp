/*
 * Holds triangle geometry in editable arrays, with an id that is handed to GpuResources when the
 * mesh dies. Edits take effect through Changed(), which refreshes the bounds and the version;
 * RecalculateNormals() leaves both alone, so Changed() has to follow it. Combine() bakes several
 * meshes into a new one and calls Changed() itself.
 */
#include "platform/render/Mesh.h"

#include "platform/render/GpuResources.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

Mesh::Mesh() : id_(GpuResources::NextId()) {}

Mesh::Mesh(std::string meshName) : name(std::move(meshName)), id_(GpuResources::NextId()) {}

// A copy takes a fresh id, so that its destructor does not release the original's GPU copy; its
// version starts again at 1.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      positions(other.positions),
      normals(other.normals),
      uvs(other.uvs),
      colors(other.colors),
      indices(other.indices),
      bounds_(other.bounds_),
      id_(GpuResources::NextId()) {}

Mesh::~Mesh() {
    GpuResources::Released(GpuResources::Kind::Mesh, id_);
}

void Mesh::Changed() {
    // Starting from empty bounds lets them shrink as well as grow when positions were removed or
    // moved.
    bounds_ = Bounds{};
    for (const glm::vec3& p : positions) bounds_.Encapsulate(p);
    ++version_;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Left unnormalised: the cross product's length is twice the triangle's area, which gives
        // larger triangles more weight in the sum.
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        // Vertices without a usable triangle have a zero sum; they point up instead of dividing by
        // zero.
        n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

std::shared_ptr<Mesh> Mesh::Combine(const std::vector<CombineEntry>& entries,
                                    const std::string& name) {
    auto out = std::make_shared<Mesh>(name);
    // If one entry has an attribute, the output needs it for every vertex, so entries lacking it
    // are padded below with an up normal, zero uv or white.
    bool anyNormals = false, anyUvs = false, anyColors = false;
    for (const CombineEntry& e : entries) {
        if (!e.mesh) continue;
        anyNormals |= !e.mesh->normals.empty();
        anyUvs |= !e.mesh->uvs.empty();
        anyColors |= !e.mesh->colors.empty();
    }
    for (const CombineEntry& e : entries) {
        if (!e.mesh) continue;
        const Mesh& m = *e.mesh;
        // Taken before this entry's vertices are added: after a 4-vertex mesh, the next one's
        // index 0 becomes 4.
        const auto base = static_cast<std::uint32_t>(out->positions.size());
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(e.transform));
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            out->positions.push_back(glm::vec3(e.transform * glm::vec4(m.positions[i], 1.0f)));
            if (anyNormals) {
                const glm::vec3 n = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
                const glm::vec3 t = normalMatrix * n;
                const float len = glm::length(t);
                out->normals.push_back(len > 0.0f ? t / len : glm::vec3(0, 1, 0));
            }
            if (anyUvs) out->uvs.push_back(i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.0f));
            if (anyColors)
                out->colors.push_back(i < m.colors.size() ? m.colors[i] : glm::vec4(1.0f));
        }
        // A mirroring matrix turns the triangles inside out; swap the winding back.
        const bool mirrored = glm::determinant(glm::mat3(e.transform)) < 0.0f;
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            out->indices.push_back(base + m.indices[i]);
            out->indices.push_back(base + m.indices[mirrored ? i + 2 : i + 1]);
            out->indices.push_back(base + m.indices[mirrored ? i + 1 : i + 2]);
        }
    }
    out->Changed();
    return out;
}

}  // namespace engine
