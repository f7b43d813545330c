#pragma once

#include "platform/render/Renderer.h"

#include <glm/glm.hpp>

namespace engine {

// A light's glare: a quad that always faces the camera at the object's position, `size` world
// units across at brightness 1 and growing with the brightness, tinted by `color`, in its
// material (an additive glow picture). Brightness 0 or below draws nothing.
class LensFlare : public Renderer {
public:
    LensFlare();

    float brightness = 1.0f;
    float size = 1.0f;
    glm::vec4 color{1.0f};

    // The quad's width across for the current brightness.
    float DrawnSize() const;

    Bounds WorldBounds() const override;
    void Collect(DrawList& list) const override;
};

}  // namespace engine
