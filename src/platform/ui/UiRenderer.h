#pragma once

#include <glm/glm.hpp>

namespace engine {

class UiMesh;

// Draws the interface with OpenGL 3.3 after the 3D view (and its screen blur): every canvas's
// quads in batches, sampling the glyph atlas. Its GL objects belong to the current context and are
// made again when the context changes (a window closed and opened again).
class UiRenderer {
public:
    // A window with a GL context is open.
    static bool Available();
    // Every canvas, into the bound framebuffer.
    static void DrawFrame();
    static void Draw(const UiMesh& mesh, glm::vec2 screen);
    // Quads and draw calls of the last frame.
    static std::size_t LastQuadCount();
    static std::size_t LastBatchCount();
};

}  // namespace engine
