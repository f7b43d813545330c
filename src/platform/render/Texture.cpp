#include "platform/render/Texture.h"

#include "platform/Digest.h"
#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTexture.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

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

// The deflated bytes of images of one flat colour, by size and colour: an icon read back from
// a target that was only cleared is one colour, and deflating the same bytes again gives the
// same stream, so it is deflated once.
struct FlatPack {
    std::size_t size = 0;
    std::uint8_t colour[4] = {};
    std::vector<std::uint8_t> packed;  // empty: not worth packing
};
struct FlatPacks {
    std::mutex lock;
    std::vector<FlatPack> kept;
};
FlatPacks& Flats() {
    static FlatPacks flats;
    return flats;
}
constexpr std::size_t kFlatPacksKept = 16;

bool OneColour(const std::vector<std::uint8_t>& raw) {
    // Every pixel equals the one before it.
    return raw.size() >= 4 && std::memcmp(raw.data(), raw.data() + 4, raw.size() - 4) == 0;
}

const FlatPack* FindFlat(const std::vector<FlatPack>& kept, const std::vector<std::uint8_t>& raw) {
    for (const FlatPack& f : kept)
        if (f.size == raw.size() && std::memcmp(f.colour, raw.data(), 4) == 0) return &f;
    return nullptr;
}

// The pixels deflated, or none when that fails or saves too little to be worth unpacking.
std::vector<std::uint8_t> Deflated(const std::vector<std::uint8_t>& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) !=
        Z_OK)
        return {};
    // Not worth the unpacking unless it saves a good part.
    if (size > raw.size() / 4 * 3) return {};
    packed.resize(size);
    packed.shrink_to_fit();
    return packed;
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

KORVANE_REGISTER_RESET(Texture) {
    WhiteSlot().reset();
    const std::lock_guard<std::mutex> hold(Flats().lock);
    Flats().kept.clear();
}

Texture::Texture(int width, int height, bool mipmaps)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      mipmaps_(mipmaps),
      pixels_(std::make_shared<std::vector<std::uint8_t>>(
          static_cast<std::size_t>(width_) * height_ * 4, 255)),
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
    t->SetPixels(rgba);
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

std::size_t Texture::ByteCount() const {
    return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
}

const std::vector<std::uint8_t>& Texture::Pixels() const {
    Unpack();
    return *pixels_;
}

void Texture::Pack() {
    if (IsPacked()) return;
    const std::vector<std::uint8_t>& raw = *pixels_;
    const bool flat = OneColour(raw);
    if (flat) {
        FlatPacks& flats = Flats();
        const std::lock_guard<std::mutex> hold(flats.lock);
        if (const FlatPack* f = FindFlat(flats.kept, raw)) {
            if (f->packed.empty()) return;
            packed_ = f->packed;
            pixels_.reset();
            return;
        }
    }
    std::vector<std::uint8_t> packed = Deflated(raw);
    if (flat) {
        FlatPacks& flats = Flats();
        const std::lock_guard<std::mutex> hold(flats.lock);
        if (flats.kept.size() >= kFlatPacksKept) flats.kept.erase(flats.kept.begin());
        FlatPack f;
        f.size = raw.size();
        std::memcpy(f.colour, raw.data(), 4);
        f.packed = packed;
        flats.kept.push_back(std::move(f));
    }
    if (packed.empty()) return;
    packed_ = std::move(packed);
    pixels_.reset();
}

void Texture::Unpack() const {
    if (!IsPacked()) return;
    auto raw = std::make_shared<std::vector<std::uint8_t>>(ByteCount());
    uLongf size = static_cast<uLongf>(raw->size());
    if (uncompress(raw->data(), &size, packed_.data(), static_cast<uLong>(packed_.size())) !=
            Z_OK ||
        size != raw->size()) {
        // Our own deflated bytes: only a fault of memory gets here.
        Log::Error("texture " + name + ": its packed pixels do not unpack");
        std::fill(raw->begin(), raw->end(), std::uint8_t{255});
    }
    pixels_ = std::move(raw);
    madeHere_ = true;
    packed_ = {};
}

const std::uint8_t* Texture::UploadPixels(std::vector<std::uint8_t>& scratch) const {
    if (!IsPacked()) return pixels_->data();
    scratch.resize(ByteCount());
    uLongf size = static_cast<uLongf>(scratch.size());
    if (uncompress(scratch.data(), &size, packed_.data(), static_cast<uLong>(packed_.size())) !=
            Z_OK ||
        size != scratch.size()) {
        Log::Error("texture " + name + ": its packed pixels do not unpack");
        std::fill(scratch.begin(), scratch.end(), std::uint8_t{255});
    }
    return scratch.data();
}

std::vector<std::uint8_t>& Texture::Own() {
    Unpack();
    if (!madeHere_ || pixels_.use_count() > 1) {
        pixels_ = std::make_shared<std::vector<std::uint8_t>>(*pixels_);
        madeHere_ = true;
    }
    // Only this texture holds it now, and it made it as a mutable vector.
    return const_cast<std::vector<std::uint8_t>&>(*pixels_);
}

glm::vec4 Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    const std::vector<std::uint8_t>& p = Pixels();
    return glm::vec4(p[i], p[i + 1], p[i + 2], p[i + 3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, const glm::vec4& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    std::vector<std::uint8_t>& p = Own();
    p[i] = ToByte(c.r);
    p[i + 1] = ToByte(c.g);
    p[i + 2] = ToByte(c.b);
    p[i + 3] = ToByte(c.a);
}

void Texture::SetPixels(const std::vector<std::uint8_t>& rgba) {
    if (rgba.size() != ByteCount()) return;
    if (IsPacked() || !madeHere_ || pixels_.use_count() > 1) {
        packed_ = {};
        pixels_ = std::make_shared<std::vector<std::uint8_t>>(rgba);
        madeHere_ = true;
    } else {
        Own() = rgba;
    }
}

void Texture::SetPixels(std::shared_ptr<const std::vector<std::uint8_t>> rgba) {
    if (!rgba || rgba->size() != ByteCount()) return;
    packed_ = {};
    pixels_ = std::move(rgba);
    madeHere_ = false;
}

void Texture::Fill(const glm::vec4& c) {
    const std::uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    std::vector<std::uint8_t>& p = Own();
    for (std::size_t i = 0; i < p.size(); i += 4)
        for (int k = 0; k < 4; ++k) p[i + k] = px[k];
}

void Texture::ReadPixels(int x, int y, int width, int height, int destX, int destY) {
    if (width <= 0 || height <= 0) return;
    const std::shared_ptr<RenderTexture> target = RenderTexture::Active();
    const std::vector<std::uint8_t> src =
        Graphics::Device().ReadPixels(target.get(), x, y, width, height);
    if (src.size() != static_cast<std::size_t>(width) * height * 4) return;
    std::vector<std::uint8_t>& pixels = Own();
    // The columns that land inside this texture, the same for every row.
    const int first = std::max(0, -destX), last = std::min(width, width_ - destX);
    if (first >= last) return;
    for (int row = 0; row < height; ++row) {
        const int ty = destY + row;
        if (ty < 0 || ty >= height_) continue;
        const std::size_t s = (static_cast<std::size_t>(row) * width + first) * 4;
        const std::size_t d = (static_cast<std::size_t>(ty) * width_ + destX + first) * 4;
        std::copy_n(src.begin() + static_cast<std::ptrdiff_t>(s),
                    static_cast<std::size_t>(last - first) * 4,
                    pixels.begin() + static_cast<std::ptrdiff_t>(d));
    }
}

}  // namespace engine
