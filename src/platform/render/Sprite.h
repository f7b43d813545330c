#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {

class Texture;

// A rectangle of a texture with a pivot: what images and sprite renderers show. The rectangle
// is in pixels from the texture's lower-left corner; the pivot is a fraction of the rectangle
// ((0.5, 0.5) the centre). In the world a sprite is rect size / pixelsPerUnit units large.
class Sprite {
public:
    Sprite(std::shared_ptr<Texture> texture, const glm::vec4& rect,
           const glm::vec2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    // A sprite of the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                          const glm::vec2& pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const glm::vec4& rect,
                                          const glm::vec2& pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);

    std::string name;

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    glm::vec4 Rect() const { return rect_; }  // x, y, width, height in pixels
    glm::vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // The rectangle as texture coordinates: (u0, v0, u1, v1).
    glm::vec4 UV() const;
    // Width and height in world units.
    glm::vec2 WorldSize() const { return glm::vec2(rect_.z, rect_.w) / pixelsPerUnit_; }

private:
    std::shared_ptr<Texture> texture_;
    glm::vec4 rect_;
    glm::vec2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace engine
