#include "platform/render/Texture.h"

#include "platform/Digest.h"
#include "platform/Reset.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Texture::AddTo(Digest& digest) const {
    digest.Add(id_);
    digest.Add(version_);
    digest.Add(filter);
    digest.Add(wrap);
}

namespace {
// Made again after a reset, so that a change to it never outlives a test.
std::shared_ptr<Texture>& WhiteSlot() {
    static std::shared_ptr<Texture> white;
    return white;
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

KORVANE_REGISTER_RESET(Texture) {
    WhiteSlot().reset();
}

Texture::Texture(int width, int height, bool mipmaps)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      mipmaps_(mipmaps),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4, 255),
      id_(GpuResources::NextId()) {}

Texture::~Texture() {
    GpuResources::Released(GpuResources::Kind::Texture, id_);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height,
                                             const std::vector<std::uint8_t>& rgba, bool mipmaps) {
    if (width < 1 || height < 1 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return std::make_shared<Texture>(1, 1, false);
    auto t = std::make_shared<Texture>(width, height, mipmaps);
    t->pixels_ = rgba;
    return t;
}

const std::shared_ptr<Texture>& Texture::White() {
    std::shared_ptr<Texture>& white = WhiteSlot();
    if (!white) {
        white = std::make_shared<Texture>(1, 1, false);
        white->name = "White";
    }
    return white;
}

glm::vec4 Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return glm::vec4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, const glm::vec4& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    pixels_[i] = ToByte(c.r);
    pixels_[i + 1] = ToByte(c.g);
    pixels_[i + 2] = ToByte(c.b);
    pixels_[i + 3] = ToByte(c.a);
}

void Texture::SetPixels(const std::vector<std::uint8_t>& rgba) {
    if (rgba.size() == pixels_.size()) pixels_ = rgba;
}

void Texture::Fill(const glm::vec4& c) {
    const std::uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4)
        for (int k = 0; k < 4; ++k) pixels_[i + k] = px[k];
}

void Texture::ReadPixels(int x, int y, int width, int height, int destX, int destY) {
    if (width <= 0 || height <= 0) return;
    const std::shared_ptr<RenderTexture> target = RenderTexture::Active();
    const std::vector<std::uint8_t> src =
        Graphics::Device().ReadPixels(target.get(), x, y, width, height);
    if (src.size() != static_cast<std::size_t>(width) * height * 4) return;
    for (int row = 0; row < height; ++row) {
        const int ty = destY + row;
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < width; ++col) {
            const int tx = destX + col;
            if (tx < 0 || tx >= width_) continue;
            const std::size_t s = (static_cast<std::size_t>(row) * width + col) * 4;
            const std::size_t d = (static_cast<std::size_t>(ty) * width_ + tx) * 4;
            std::copy_n(src.begin() + static_cast<std::ptrdiff_t>(s), 4,
                        pixels_.begin() + static_cast<std::ptrdiff_t>(d));
        }
    }
}

}  // namespace engine
