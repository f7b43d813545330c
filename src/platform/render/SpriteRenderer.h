#pragma once

#include "platform/render/Renderer.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

class Sprite;

// Draws a sprite as a flat rectangle in the object's local X-Y plane, placed by the sprite's
// pivot and sized by its pixels per unit, tinted by `color`. Without a material of its own it
// uses a shared see-through unlit one.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    std::shared_ptr<Sprite> sprite;
    glm::vec4 color{1.0f};
    bool flipX = false;
    bool flipY = false;

    // The shared material sprite renderers use when given none.
    static const std::shared_ptr<Material>& DefaultMaterial();

    Bounds WorldBounds() const override;
    void Collect(DrawList& list) const override;

private:
    void Corners(glm::vec3 out[4]) const;
};

}  // namespace engine
