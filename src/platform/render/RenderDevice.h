#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class RenderTexture;
struct FramePlan;

// A drawing backend: OpenGL in the desktop build, a recorder in headless runs.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // Draws the cameras of the plan, then the post effects, onto the screen picture.
    virtual void Draw(const FramePlan& plan) = 0;
    // Around the overlay passes (the interface): the screen is the target, the whole of it.
    virtual void BeginOverlay() {}
    virtual void EndOverlay() {}
    // Pixels of a rectangle of a render target (none: the screen), bottom row first, four
    // bytes each; the parts outside the target read as transparent black.
    virtual std::vector<std::uint8_t> ReadPixels(const RenderTexture* target, int x, int y,
                                                 int width, int height) = 0;
    // Frees GPU copies of resources nothing uses any more.
    virtual void ReleaseUnused() {}
    // True for a backend that draws real pixels.
    virtual bool DrawsPixels() const = 0;
    // Whether the frame plan handed to Draw must list what the cameras draw. Without it the
    // plan holds the cameras alone (what they clear to, where), and costs no walk of the
    // renderers.
    virtual bool NeedsDrawLists() const { return true; }
};

}  // namespace engine
