/*
 * Keeps a renderer's material slots and enters it in the list of live renderers for as long as it
 * exists. Beside each material runs a flag telling whether this renderer cloned it, so the two
 * vectors must keep the same length. Setting a shared material clears the flag; asking for an own
 * one clones on demand and sets it.
 */
#include "platform/render/Renderer.h"

#include "platform/render/InstanceList.h"
#include "platform/render/Material.h"

namespace engine {

Renderer::Renderer() {
    InstanceList<Renderer>::Add(this);
}

// Every flag starts false, even where the source had its own clones, so the first GetMaterial here
// clones again. The new object must also add itself to the list, as the default constructor does
// not run for a copy.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows),
      materials_(other.materials_),
      ownCopy_(other.materials_.size(), false) {
    InstanceList<Renderer>::Add(this);
}

Renderer::~Renderer() {
    InstanceList<Renderer>::Remove(this);
}

const std::vector<Renderer*>& Renderer::All() {
    return InstanceList<Renderer>::Items();
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        ownCopy_.push_back(false);
    } else {
        materials_.front() = std::move(material);
        ownCopy_.front() = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownCopy_.assign(materials_.size(), false);
}

// The reference points into the first slot's material, so it holds only while something still owns
// that material; setting another shared one may free it.
Material& Renderer::GetMaterial() {
    if (materials_.empty()) {
        materials_.push_back(std::make_shared<Material>(ShaderKind::Lit, "Default"));
        ownCopy_.push_back(true);
    } else if (!ownCopy_.front() || !materials_.front()) {
        materials_.front() = materials_.front()
                                 ? std::make_shared<Material>(*materials_.front())
                                 : std::make_shared<Material>(ShaderKind::Lit, "Default");
        ownCopy_.front() = true;
    }
    return *materials_.front();
}

// Unlike GetMaterial, no material is made when there are no slots. Two slots sharing one material
// end up with separate clones.
std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (ownCopy_[i] && materials_[i]) continue;
        materials_[i] = materials_[i] ? std::make_shared<Material>(*materials_[i])
                                      : std::make_shared<Material>(ShaderKind::Lit, "Default");
        ownCopy_[i] = true;
    }
    return materials_;
}

}  // namespace engine
