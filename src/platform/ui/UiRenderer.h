#pragma once

#include <glm/glm.hpp>

#include <cstddef>

namespace engine {

class UiMesh;

// Draws the interface with the OpenGL backend in the drawing service's overlay pass, after the
// 3D view and its screen blur: every canvas's quads in batches, sampling the glyph atlas or a
// sprite's texture (through the backend's copies of textures). Each canvas's quads live in a
// vertex buffer of its own, sent again only when the canvas made them again, so an unchanged
// interface costs its drawing calls and nothing more. Its programs, buffers and atlas are kept
// by the backend (GlContext::Keep) and made again with a new one.
class UiRenderer {
public:
    // Every canvas, into the screen.
    static void DrawFrame();
    // A mesh in screen pixels, sent afresh; nothing when the OpenGL backend is not in use.
    static void Draw(const UiMesh& mesh, glm::vec2 screen);
    // Quads and draw calls of the last frame drawn.
    static std::size_t LastQuadCount();
    static std::size_t LastBatchCount();
    // The canvases whose quads the last frame sent to the GPU, and the vertices sent.
    static std::size_t LastSentCanvasCount();
    static std::size_t LastSentVertexCount();
    // The CPU time of the last frame's OpenGL calls (the driver's share of the pass: sending
    // geometry and the atlas, drawing), in seconds.
    static double LastSendSeconds();
};

}  // namespace engine
