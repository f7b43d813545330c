/*
 * Places a shared mesh in the world and queues it for drawing. Both methods read the transform
 * afresh on each call, while the bounds come from the mesh's stored box, so they follow array
 * edits only after Mesh::Changed().
 */
#include "platform/render/MeshRenderer.h"

#include "platform/Object.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
    SetSharedMaterial(std::move(material));
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh_) return {};
    return mesh_->LocalBounds().Transformed(GetTransform().WorldMatrix());
}

void MeshRenderer::Collect(DrawList& list) const {
    if (!mesh_ || mesh_->indices.empty()) return;
    const glm::mat4 model = GetTransform().WorldMatrix();
    // Empty material slots are skipped; with no material at all, nothing is queued.
    for (const auto& material : SharedMaterials())
        if (material) list.AddMesh(*this, *mesh_, model, *material);
}

}  // namespace engine
