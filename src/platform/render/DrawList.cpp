/*
 * Splits what renderers submit into opaque and transparent draws: whole meshes, or ranges of one
 * shared index buffer. Quads only append geometry; EndBatch turns the indices gathered since the
 * previous batch into one draw. Depths are fixed as items are added, so the camera position and
 * forward must be set first.
 */
#include "platform/render/DrawList.h"

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace engine {

void DrawList::AddMesh(const Renderer& renderer, const Mesh& mesh, const glm::mat4& model,
                       const Material& material) {
    DrawItem item;
    item.renderer = &renderer;
    item.material = &material;
    item.mesh = &mesh;
    item.model = model;
    item.indexCount = static_cast<std::uint32_t>(mesh.indices.size());
    const glm::vec3 center = glm::vec3(model * glm::vec4(mesh.LocalBounds().Center(), 1.0f));
    item.viewDepth = glm::dot(center - cameraPosition, cameraForward);
    item.castShadows = renderer.castShadows;
    item.receiveShadows = renderer.receiveShadows;
    Push(item);
}

void DrawList::AddQuad(const DynamicVertex& a, const DynamicVertex& b, const DynamicVertex& c,
                       const DynamicVertex& d) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    vertices.push_back(d);
    // Indices are absolute in the shared vertex list: a second quad has base 4 and adds 4, 5, 6,
    // 4, 6, 7.
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
}

void DrawList::EndBatch(const Renderer& renderer, const Material& material, const glm::vec3& center,
                        const Texture* texture) {
    const auto end = static_cast<std::uint32_t>(indices.size());
    if (end > batchStart_) {
        DrawItem item;
        item.renderer = &renderer;
        item.material = &material;
        item.texture = texture;
        // After one single-quad batch, the next quad's item gets firstIndex 6 and indexCount 6.
        item.firstIndex = batchStart_;
        item.indexCount = end - batchStart_;
        item.viewDepth = glm::dot(center - cameraPosition, cameraForward);
        item.castShadows = false;  // camera-facing geometry casts no shadows
        item.receiveShadows = false;
        Push(item);
    }
    batchStart_ = end;
}

void DrawList::Push(DrawItem item) {
    (item.material->IsTransparent() ? transparent : opaque).push_back(item);
}

void DrawList::Clear() {
    opaque.clear();
    transparent.clear();
    vertices.clear();
    indices.clear();
    // A stale start would drop the first new batch or cut off its beginning.
    batchStart_ = 0;
}

}  // namespace engine
