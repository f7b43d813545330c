#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// An off-screen target of 8-bit RGBA colour with a depth buffer. A camera whose target it is
// draws into it instead of the screen, every frame while the camera is on, and the picture
// stays until the next drawing. Texture::ReadPixels copies from the active one.
class RenderTexture {
public:
    RenderTexture(int width, int height);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    ~RenderTexture();

    std::string name;
    // Samples per pixel (1: none). Above 1 the camera draws into a multisampled buffer that is
    // resolved into the target after each drawing, so reads and uses see smooth edges. Set it
    // before the target is first drawn into.
    int antiAliasing = 1;
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint64_t Id() const { return id_; }

    // The render target that reads come from; none means the screen.
    static void SetActive(std::shared_ptr<RenderTexture> target);
    static std::shared_ptr<RenderTexture> Active();

private:
    int width_;
    int height_;
    std::uint64_t id_;
};

}  // namespace engine
