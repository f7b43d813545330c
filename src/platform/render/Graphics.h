#pragma once

#include "platform/Event.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {

class RenderDevice;

// The drawing of a frame. RenderFrame draws every camera (3D), the post effects (bloom, the
// screen blur) and then the overlay passes, in which the interface draws itself on top. The
// backend decides what drawing means: OpenGL in the desktop build, a recorder of the frame's
// state in headless runs (the default).
class Graphics {
public:
    // How far on the screen things may be from where the picture shown has them while they
    // move on, and once they rest (an easing that creeps on by rounding errors long after it
    // arrived is not drawn again for each of them).
    static constexpr float kMovingPixels = 1.0f;
    static constexpr float kRestingPixels = 1.0f / 32.0f;
    // How long frames must come out the same for things to count as resting (real seconds:
    // longer than a fixed step, so that a frame which ran none is no rest).
    static constexpr double kRestSeconds = 0.1;

    // One frame: cameras, post effects, overlays, then any screenshot asked for.
    static void RenderFrame();
    // The frame as RenderFrame draws it, unless it would come out as the one this drew last:
    // then nothing is drawn and false returned, so that the window keeps the picture it shows
    // and a still screen costs no drawing. While things move, a frame in which they are within
    // kMovingPixels on the screen of where that picture shows them is left out too (a slow
    // scroll is drawn a pixel at a time, not at every step of it); once everything rests (placed
    // exactly alike for kRestSeconds), the picture shows it where it rests (within
    // kRestingPixels), so that no move, however small, is left out of the picture for good. Every
    // overlay pass must say what it would draw (its digest) for a frame to be left out; a
    // screenshot asked for, Invalidate() and a frame drawn by RenderFrame in between all make the
    // next one drawn.
    static bool RenderChangedFrame();
    // The picture shown is no longer what was drawn (the window was uncovered or resized).
    static void Invalidate();
    static std::int64_t FramesDrawn();

    // Overlay passes run after the 3D picture and the blur, lower order first, then in the
    // order added. The OpenGL state they start from: the default framebuffer bound, the
    // viewport the whole screen, depth test and face culling off, alpha blending on.
    // `digest`, where given, sums up what the pass would draw now (see RenderChangedFrame).
    static HandlerId AddOverlayPass(std::function<void()> pass, int order = 0,
                                    std::function<std::uint64_t()> digest = {});
    static void RemoveOverlayPass(HandlerId id);

    // Writes the current screen picture (after the overlays) as a PNG file. False when the
    // backend draws no pixels or the file cannot be written.
    static bool SaveScreenshot(const std::filesystem::path& path);
    // Asks for a screenshot at the end of the next frame.
    static void RequestScreenshot(const std::filesystem::path& path);

    // Frees GPU copies of meshes and textures that are no longer used.
    static void ReleaseUnusedAssets();

    // The backend. Installing one replaces (and destroys) the previous one.
    static void SetDevice(std::unique_ptr<RenderDevice> device);
    static RenderDevice& Device();
    static bool DrawsPixels();
};

}  // namespace engine
