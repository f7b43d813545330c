#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Digest;

// Pixels painted when something first needs them, once, and shared by every texture made from
// them: a picture that may never be shown costs nothing until it is drawn or read. The painter
// must depend only on what it holds, so that the picture is the same whenever it is painted.
class PaintedPixels {
public:
    using Painter = std::function<std::vector<std::uint8_t>()>;
    explicit PaintedPixels(Painter paint) : paint_(std::move(paint)) {}
    explicit PaintedPixels(std::shared_ptr<const std::vector<std::uint8_t>> pixels)
        : pixels_(std::move(pixels)) {}

    // The pixels, painted now if they were not yet (the painter is dropped after it ran).
    const std::shared_ptr<const std::vector<std::uint8_t>>& Get();
    bool IsPainted() const { return pixels_ != nullptr; }

private:
    Painter paint_;
    std::shared_ptr<const std::vector<std::uint8_t>> pixels_;
};

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };

// An image of 8-bit RGBA pixels kept in memory, with a GPU copy made on its next use after
// Apply(). Rows run from the bottom up: pixel (0, 0) is the lower-left corner, as read back from
// a render target. Textures with mipmaps follow the texture-detail quality setting (each step
// halves their resolution on the GPU); those without (icons, font atlases) never shrink.
class Texture {
    // The pixels for a change: copied first while anyone else shares them.
    std::vector<std::uint8_t>& Own();

public:
    // A white texture (its white made only when its pixels are first needed).
    Texture(int width, int height, bool mipmaps = true);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    // A texture from RGBA bytes (width x height x 4, bottom row first); the bytes are copied.
    // Sizes below 1 or a byte count that does not match give a 1 x 1 white texture.
    static std::shared_ptr<Texture> FromPixels(int width, int height,
                                               const std::vector<std::uint8_t>& rgba,
                                               bool mipmaps = false);
    // A texture whose pixels `later` paints the first time they are read, changed or uploaded
    // (bytes of another count read as white).
    static std::shared_ptr<Texture> Painted(int width, int height, bool mipmaps,
                                            std::shared_ptr<PaintedPixels> later);
    // A shared 1 x 1 white texture, the stand-in for "no texture".
    static const std::shared_ptr<Texture>& White();

    std::string name;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Repeat;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool HasMipmaps() const { return mipmaps_; }

    // Pixel access; coordinates outside the texture are clamped on reads and ignored on writes.
    glm::vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const glm::vec4& color);
    const std::vector<std::uint8_t>& Pixels() const;        // a packed texture is unpacked first
    void SetPixels(const std::vector<std::uint8_t>& rgba);  // size must match; else ignored
    // The pixels shared rather than copied (a store of painted textures and the textures made
    // from it hold one copy between them); a later change to either gives it its own copy.
    std::shared_ptr<const std::vector<std::uint8_t>> SharedPixels() const {
        Unpack();
        return pixels_;
    }
    void SetPixels(std::shared_ptr<const std::vector<std::uint8_t>> rgba);  // as above
    void SetPixels(std::shared_ptr<PaintedPixels> later);  // painted when first needed
    // The painting this texture's pixels come from, to make more textures of it: its pixels
    // as they are, or the painting they still wait for.
    std::shared_ptr<PaintedPixels> SharedPainting() const;
    bool WaitsForPainting() const { return pending_ != nullptr; }

    // Keeps the pixels packed (as runs, without loss) until something reads or changes them: for
    // a picture that is only drawn (a rendered picture read back, mostly wide even areas, is a
    // few times smaller so). Its GPU copy is made from a passing unpacked copy. A texture that
    // waits for painting holds no pixels yet and stays as it is.
    void Pack();
    bool IsPacked() const { return !packed_.empty(); }
    // The pixels for an upload: the kept ones, or a packed texture's unpacked into `scratch`.
    const std::uint8_t* UploadPixels(std::vector<std::uint8_t>& scratch) const;
    void Fill(const glm::vec4& color);

    // Copies a rectangle of the active render target (RenderTexture::Active(), or the screen
    // when none is active) into this texture at (destX, destY); parts that fall outside either
    // are skipped. Call Apply() afterwards, as for any pixel change.
    void ReadPixels(int x, int y, int width, int height, int destX, int destY);

    // Marks the pixels as changed: the GPU copy is refreshed on its next use.
    void Apply() { ++version_; }

    std::uint64_t Id() const { return id_; }
    std::uint64_t Version() const { return version_; }
    // Adds what a picture drawn from it hangs on (which texture, its pixels, its sampling).
    void AddTo(Digest& digest) const;

private:
    int width_;
    int height_;
    bool mipmaps_;
    // Unpacks a packed texture's pixels for good, or paints those it waits for.
    void Unpack() const;
    std::size_t ByteCount() const;

    // The pixels, to be changed only through Own(); none while packed or waiting for painting.
    mutable std::shared_ptr<const std::vector<std::uint8_t>> pixels_;
    mutable std::vector<std::uint8_t> packed_;        // the packed pixels while packed
    mutable std::shared_ptr<PaintedPixels> pending_;  // the painting waited for; no pixels yet
    mutable bool madeHere_ = true;  // pixels_ was made by this texture (not handed in by SetPixels)
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
