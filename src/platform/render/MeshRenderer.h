#pragma once

#include "platform/render/Renderer.h"

#include <memory>

namespace engine {

class Mesh;

// Draws a mesh with the object's transform: the whole mesh once per material.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);

    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }

    Bounds WorldBounds() const override;
    void Collect(DrawList& list) const override;

private:
    std::shared_ptr<const Mesh> mesh_;
};

}  // namespace engine
