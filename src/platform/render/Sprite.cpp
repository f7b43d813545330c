/*
 * Ties a pixel rectangle to a texture and converts it to texture coordinates. Both Create forms
 * end in the constructor, which replaces a missing texture with the white one and a pixelsPerUnit
 * that is not above zero with 100, so later code can divide by it.
 */
#include "platform/render/Sprite.h"

#include "platform/render/Texture.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, const glm::vec4& rect, const glm::vec2& pivot,
               float pixelsPerUnit)
    : texture_(texture ? std::move(texture) : Texture::White()),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const glm::vec2& pivot,
                                       float pixelsPerUnit) {
    // The fallback is chosen here already because the rectangle needs the texture's size.
    const std::shared_ptr<Texture>& t = texture ? texture : Texture::White();
    const glm::vec4 rect(0.0f, 0.0f, static_cast<float>(t->Width()),
                         static_cast<float>(t->Height()));
    return std::make_shared<Sprite>(t, rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const glm::vec4& rect,
                                       const glm::vec2& pivot, float pixelsPerUnit) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

// In a 128 x 64 texture, the rectangle (32, 0, 32, 64) gives (0.25, 0, 0.5, 1).
glm::vec4 Sprite::UV() const {
    const float w = static_cast<float>(std::max(1, texture_->Width()));
    const float h = static_cast<float>(std::max(1, texture_->Height()));
    return {rect_.x / w, rect_.y / h, (rect_.x + rect_.z) / w, (rect_.y + rect_.w) / h};
}

}  // namespace engine
