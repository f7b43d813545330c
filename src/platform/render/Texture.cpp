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

// A packed texture's bytes: a tag, then the pixels as runs, each a 32-bit header (the top bit
// set: that many copies of the one pixel after it; clear: that many pixels as they are, after
// it). A rendered picture read back is mostly wide even areas, which the runs take at a few
// bytes apiece for a fraction of what deflating costs; runs of a large picture are deflated as
// well, after their size, as there the memory weighs more than the one-time work.
enum PackTag : std::uint8_t { kRuns = 1, kDeflatedRuns = 2 };
constexpr std::uint32_t kRunBit = 0x80000000u;
constexpr std::size_t kMaxCount = kRunBit - 1;
constexpr std::size_t kShortestRun = 3;               // two equal pixels cost as much as a run
constexpr std::size_t kDeflateRunsAbove = 64 * 1024;  // bytes of runs

std::uint32_t PixelAt(const std::uint8_t* px, std::size_t i) {
    std::uint32_t v;
    std::memcpy(&v, px + i * 4, 4);
    return v;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t b[4];
    std::memcpy(b, &v, 4);
    out.insert(out.end(), b, b + 4);
}

// The tag and the runs of the pixels, or none when they would not save a good part.
std::vector<std::uint8_t> Runs(const std::vector<std::uint8_t>& raw) {
    const std::size_t n = raw.size() / 4, worth = raw.size() / 4 * 3;
    const std::uint8_t* px = raw.data();
    std::vector<std::uint8_t> out;
    out.push_back(kRuns);
    if (n >= kShortestRun && std::memcmp(px, px + 4, raw.size() - 4) == 0) {
        // One colour all over (an icon read back from a target that was only cleared).
        for (std::size_t left = n; left > 0;) {
            const std::size_t count = std::min(left, kMaxCount);
            Put32(out, kRunBit | static_cast<std::uint32_t>(count));
            out.insert(out.end(), px, px + 4);
            left -= count;
        }
        return out;
    }
    std::size_t literals = 0;  // where the pixels not yet written begin
    const auto writeLiterals = [&](std::size_t end) {
        while (literals < end) {
            const std::size_t count = std::min(end - literals, kMaxCount);
            Put32(out, static_cast<std::uint32_t>(count));
            out.insert(out.end(), px + literals * 4, px + (literals + count) * 4);
            literals += count;
        }
    };
    for (std::size_t i = 0; i < n;) {
        const std::uint32_t v = PixelAt(px, i);
        std::size_t j = i + 1;
        while (j < n && PixelAt(px, j) == v) ++j;
        if (j - i >= kShortestRun) {
            writeLiterals(i);
            for (std::size_t left = j - i; left > 0;) {
                const std::size_t count = std::min(left, kMaxCount);
                Put32(out, kRunBit | static_cast<std::uint32_t>(count));
                Put32(out, v);
                left -= count;
            }
            literals = j;
        }
        i = j;
        if (out.size() > worth) return {};
    }
    writeLiterals(n);
    if (out.size() > worth) return {};
    return out;
}

// Lays the runs out into `out` (exactly `size` bytes); false when they do not fill it exactly.
bool FromRuns(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t size) {
    std::size_t r = 0, w = 0;
    while (r < inSize) {
        if (inSize - r < 4) return false;
        std::uint32_t header;
        std::memcpy(&header, in + r, 4);
        r += 4;
        const std::size_t count = header & kMaxCount;
        if (count > (size - w) / 4) return false;
        const std::size_t bytes = count * 4;
        if (header & kRunBit) {
            if (inSize - r < 4) return false;
            if (count > 0) {
                // One pixel, then the written part copied onto what follows, doubling each time.
                std::memcpy(out + w, in + r, 4);
                for (std::size_t done = 4; done < bytes; done *= 2)
                    std::memcpy(out + w + done, out + w, std::min(done, bytes - done));
            }
            r += 4;
        } else {
            if (inSize - r < bytes) return false;
            std::memcpy(out + w, in + r, bytes);
            r += bytes;
        }
        w += bytes;
    }
    return w == size;
}

// The packed bytes laid out into `out` (exactly `size` bytes); false when they do not unpack.
bool Unpacked(const std::vector<std::uint8_t>& packed, std::uint8_t* out, std::size_t size) {
    if (packed.empty()) return false;
    if (packed[0] == kRuns) return FromRuns(packed.data() + 1, packed.size() - 1, out, size);
    if (packed[0] != kDeflatedRuns || packed.size() < 5) return false;
    std::uint32_t runsSize;
    std::memcpy(&runsSize, packed.data() + 1, 4);
    std::vector<std::uint8_t> runs(runsSize);
    uLongf got = static_cast<uLongf>(runs.size());
    if (uncompress(runs.data(), &got, packed.data() + 5, static_cast<uLong>(packed.size() - 5)) !=
            Z_OK ||
        got != runs.size())
        return false;
    return FromRuns(runs.data(), runs.size(), out, size);
}

// The pixels packed, or none when that saves too little to be worth unpacking.
std::vector<std::uint8_t> Packed(const std::vector<std::uint8_t>& raw) {
    std::vector<std::uint8_t> runs = Runs(raw);
    if (runs.size() > kDeflateRunsAbove) {
        const std::size_t body = runs.size() - 1;
        uLongf size = compressBound(static_cast<uLong>(body));
        std::vector<std::uint8_t> deflated(5 + size);
        if (body <= UINT32_MAX &&
            compress2(deflated.data() + 5, &size, runs.data() + 1, static_cast<uLong>(body),
                      Z_BEST_SPEED) == Z_OK &&
            5 + size < runs.size()) {
            deflated[0] = kDeflatedRuns;
            const auto runsSize = static_cast<std::uint32_t>(body);
            std::memcpy(deflated.data() + 1, &runsSize, 4);
            deflated.resize(5 + size);
            runs = std::move(deflated);
        }
    }
    runs.shrink_to_fit();
    return runs;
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
      // White, painted when first needed: most new textures get pixels of their own at once.
      pending_(std::make_shared<PaintedPixels>(
          [bytes = ByteCount()] { return std::vector<std::uint8_t>(bytes, std::uint8_t{255}); })),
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

std::shared_ptr<Texture> Texture::Painted(int width, int height, bool mipmaps,
                                          std::shared_ptr<PaintedPixels> later) {
    auto t = std::make_shared<Texture>(width, height, mipmaps);
    t->SetPixels(std::move(later));
    return t;
}

const std::shared_ptr<const std::vector<std::uint8_t>>& PaintedPixels::Get() {
    if (!pixels_) {
        auto painted = std::make_shared<const std::vector<std::uint8_t>>(
            paint_ ? paint_() : std::vector<std::uint8_t>{});
        pixels_ = std::move(painted);
        paint_ = nullptr;
    }
    return pixels_;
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
    if (IsPacked() || pending_) return;
    std::vector<std::uint8_t> packed = Packed(*pixels_);
    if (packed.empty()) return;
    packed_ = std::move(packed);
    pixels_.reset();
}

void Texture::Unpack() const {
    if (pending_) {
        const std::shared_ptr<PaintedPixels> later = std::move(pending_);
        pending_.reset();
        const auto& painted = later->Get();
        if (painted->size() == ByteCount()) {
            pixels_ = painted;
            madeHere_ = false;
        } else {
            Log::Error("texture " + name + ": its painter gave pixels of another size");
            pixels_ = std::make_shared<std::vector<std::uint8_t>>(ByteCount(), std::uint8_t{255});
            madeHere_ = true;
        }
        return;
    }
    if (!IsPacked()) return;
    auto raw = std::make_shared<std::vector<std::uint8_t>>(ByteCount());
    if (!Unpacked(packed_, raw->data(), raw->size())) {
        // Our own packed bytes: only a fault of memory gets here.
        Log::Error("texture " + name + ": its packed pixels do not unpack");
        std::fill(raw->begin(), raw->end(), std::uint8_t{255});
    }
    pixels_ = std::move(raw);
    madeHere_ = true;
    packed_ = {};
}

const std::uint8_t* Texture::UploadPixels(std::vector<std::uint8_t>& scratch) const {
    if (pending_) Unpack();
    if (!IsPacked()) return pixels_->data();
    scratch.resize(ByteCount());
    if (!Unpacked(packed_, scratch.data(), scratch.size())) {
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
    if (IsPacked() || pending_ || !madeHere_ || pixels_.use_count() > 1) {
        pending_.reset();
        packed_ = {};
        pixels_ = std::make_shared<std::vector<std::uint8_t>>(rgba);
        madeHere_ = true;
    } else {
        Own() = rgba;
    }
}

void Texture::SetPixels(std::shared_ptr<const std::vector<std::uint8_t>> rgba) {
    if (!rgba || rgba->size() != ByteCount()) return;
    pending_.reset();
    packed_ = {};
    pixels_ = std::move(rgba);
    madeHere_ = false;
}

void Texture::SetPixels(std::shared_ptr<PaintedPixels> later) {
    if (!later) return;
    if (later->IsPainted()) {
        SetPixels(later->Get());
        return;
    }
    packed_ = {};
    pixels_.reset();
    madeHere_ = false;
    pending_ = std::move(later);
}

std::shared_ptr<PaintedPixels> Texture::SharedPainting() const {
    if (pending_) return pending_;
    return std::make_shared<PaintedPixels>(SharedPixels());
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
    std::vector<std::uint8_t> src =
        Graphics::Device().ReadPixels(target.get(), x, y, width, height);
    if (src.size() != static_cast<std::size_t>(width) * height * 4) return;
    if (destX == 0 && destY == 0 && width == width_ && height == height_) {
        // The whole texture read at once: the read pixels are its pixels.
        pending_.reset();
        packed_ = {};
        pixels_ = std::make_shared<std::vector<std::uint8_t>>(std::move(src));
        madeHere_ = true;
        return;
    }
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
