#pragma once

#include "platform/Component.h"
#include "platform/render/Bounds.h"

#include <memory>
#include <vector>

namespace engine {

class DrawList;
class Material;

// The base of everything that draws: it holds the materials and the shadow flags, and each
// frame hands its geometry for a camera to the draw list. A renderer draws while it is enabled
// and its object is active in hierarchy, for every camera whose layer set holds its object's
// layer.
class Renderer : public Component {
public:
    Renderer();
    // A copy shares the materials; its own copies are made on its first GetMaterial.
    Renderer(const Renderer& other);
    ~Renderer() override;

    // Shared materials: the same material object may sit on many renderers, and a change to it
    // shows on all of them.
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    std::shared_ptr<Material> SharedMaterial() const;  // the first, or none
    void SetSharedMaterial(std::shared_ptr<Material> material);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of its first material, made from the shared one on first use
    // and kept from then on; changing it changes only this renderer. With no material at all a
    // new Lit material is made.
    Material& GetMaterial();
    // Own copies of every material, made as for GetMaterial.
    std::vector<std::shared_ptr<Material>> GetMaterials();
    int MaterialCount() const { return static_cast<int>(materials_.size()); }

    bool castShadows = true;
    bool receiveShadows = true;

    // The world-space box around what the renderer draws now (empty when it draws nothing).
    virtual Bounds WorldBounds() const = 0;
    // Adds this frame's geometry for a camera.
    virtual void Collect(DrawList& list) const = 0;

    // Live renderers in creation order.
    static const std::vector<Renderer*>& All();

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownCopy_;
};

}  // namespace engine
