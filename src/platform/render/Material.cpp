/*
 * Holds a material's colours, floats and texture slots in maps keyed by property name, which the
 * constructor fills according to the shader. Each setter stores its value and then renews the
 * stamp, while the getters answer a missing name with a neutral default and add nothing.
 */
#include "platform/render/Material.h"

#include "platform/render/Texture.h"

#include <atomic>

namespace engine {
// All materials draw from this one atomic counter, so two calls never get the same number, even
// from different threads. The first is 1; 0 is never handed out.
std::uint64_t Material::StampValue::Next() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

Material::Material(ShaderKind shaderKind, std::string materialName)
    : name(std::move(materialName)), shader(shaderKind) {
    // The properties every shader of its kind reads, so that HasProperty answers as for a
    // shader that declares them.
    colors_["_Color"] = glm::vec4(1.0f);
    switch (shader) {
        case ShaderKind::Lit:
            colors_["_EmissionColor"] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
            break;
        case ShaderKind::Painted:
            colors_["_Color1"] = glm::vec4(1.0f);
            colors_["_Color2"] = glm::vec4(0.6f, 0.6f, 0.6f, 1.0f);
            colors_["_EmissionColor"] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
            break;
        case ShaderKind::Unlit:
            colors_["_TintColor"] = glm::vec4(1.0f);
            break;
        case ShaderKind::Shield:
            floats_["_AllPower"] = 0.0f;
            floats_["_InnerColorPower"] = 0.0f;
            // Additive and without depth writes, a shield brightens what is behind it and does not
            // hide things drawn after it.
            blend = BlendMode::Additive;
            depthWrite = false;
            break;
    }
    // The empty slot already counts as a property: HasProperty is true for it while GetTexture
    // still returns null.
    textures_["_MainTex"] = TextureSlot{};
}

void Material::SetColor(const std::string& property, const glm::vec4& color) {
    // A name not seen before becomes a new property here. The stamp is renewed even when the
    // colour is the same as before.
    colors_[property] = color;
    stamp_.Renew();
}

glm::vec4 Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    // White leaves a product unchanged. A caller that must tell a missing colour from a stored
    // white has to ask HasColor.
    return it == colors_.end() ? glm::vec4(1.0f) : it->second;
}

bool Material::HasColor(const std::string& property) const {
    return colors_.find(property) != colors_.end();
}

void Material::SetFloat(const std::string& property, float value) {
    floats_[property] = value;
    stamp_.Renew();
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasFloat(const std::string& property) const {
    return floats_.find(property) != floats_.end();
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
    // Only the picture is replaced; the slot's offset and scale stay. Setting null keeps the slot,
    // so HasProperty remains true.
    textures_[property].texture = std::move(texture);
    stamp_.Renew();
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::SetTextureOffset(const std::string& property, const glm::vec2& offset) {
    // This works before any texture is set: the slot is made here, and a later SetTexture keeps
    // the offset.
    textures_[property].offset = offset;
    stamp_.Renew();
}

glm::vec2 Material::GetTextureOffset(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? glm::vec2(0.0f) : it->second.offset;
}

void Material::SetTextureScale(const std::string& property, const glm::vec2& scale) {
    textures_[property].scale = scale;
    stamp_.Renew();
}

glm::vec2 Material::GetTextureScale(const std::string& property) const {
    auto it = textures_.find(property);
    // The default is 1, not 0, since a scale of 0 would stretch a single point of the texture over
    // the whole surface.
    return it == textures_.end() ? glm::vec2(1.0f) : it->second.scale;
}

bool Material::HasProperty(const std::string& property) const {
    return HasColor(property) || HasFloat(property) || textures_.find(property) != textures_.end();
}

}  // namespace engine
