#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Material;
class Mesh;
class Renderer;
class Texture;

// A vertex of geometry built on the CPU for one camera (lines, trails, sprites, particles),
// already in world space.
struct DynamicVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// One draw: a mesh with a matrix, or a range of the camera's dynamic geometry, with a material.
struct DrawItem {
    const Renderer* renderer = nullptr;
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;        // none: the range of dynamic indices below
    const Texture* texture = nullptr;  // replaces the material's "_MainTex" (sprites)
    glm::mat4 model{1.0f};
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    float viewDepth = 0.0f;  // distance along the camera's view axis, for sorting
    bool castShadows = false;
    bool receiveShadows = false;
};

// What the renderers of one camera hand to the drawing backend.
class DrawList {
public:
    void AddMesh(const Renderer& renderer, const Mesh& mesh, const glm::mat4& model,
                 const Material& material);
    // Dynamic geometry: start a batch, add vertices and triangles, end it with its material.
    std::uint32_t BaseVertex() const { return static_cast<std::uint32_t>(vertices.size()); }
    void AddQuad(const DynamicVertex& a, const DynamicVertex& b, const DynamicVertex& c,
                 const DynamicVertex& d);  // a-b-c-d around the quad
    void EndBatch(const Renderer& renderer, const Material& material, const glm::vec3& center,
                  const Texture* texture = nullptr);

    void Clear();

    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<DynamicVertex> vertices;
    std::vector<std::uint32_t> indices;

    // Set by the planner for the camera being collected.
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
    glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
    glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
    bool orthographic = false;

private:
    void Push(DrawItem item);
    std::uint32_t batchStart_ = 0;
};

}  // namespace engine
