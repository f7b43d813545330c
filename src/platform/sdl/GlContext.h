#pragma once

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace engine {

class Texture;

// What the interface toolkit needs to draw with OpenGL itself in the overlay passes.
class GlContext {
public:
    // An OpenGL context is current on this thread.
    static bool IsCurrent();
    // The GL name of a texture (font atlases, icons), uploaded or refreshed as needed; 0 when
    // the OpenGL backend is not in use.
    static GLuint TextureName(const Texture& texture);
    // The drawable size in pixels.
    static glm::ivec2 FramebufferSize();
};

}  // namespace engine
