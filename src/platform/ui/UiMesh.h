#pragma once

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiVertices.h"

#include <glm/glm.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Graphic;
class Texture;

// std::round without the library call, for pen positions and the colours vertices hold.
inline float RoundHalfAway(float x) {
    if (!(std::abs(x) < 8388608.0f)) return x;  // already whole (or not a number)
    const float whole = static_cast<float>(static_cast<std::int32_t>(x));
    const float fraction = x - whole;  // exact
    if (fraction >= 0.5f) return whole + 1.0f;
    if (fraction <= -0.5f) return whole - 1.0f;
    return whole;
}

// How a run of quads samples its texture: the glyph atlas's coverage (solid quads use its white
// corner) or a sprite's RGBA texture, in colour or in grey scale.
enum class UiShade : std::uint8_t { Coverage, Rgba, GreyRgba, GreyCoverage };

// A run of quads with one texture and shade, drawn in one call. Exact runs lie on whole pixels
// and show the glyph atlas's texels one to one (upright text, icons, solid fills), so the atlas
// is read without filtering; the others (turned text, sprites) are filtered.
struct UiBatch {
    const Texture* texture = nullptr;  // none: the glyph atlas
    UiShade shade = UiShade::Coverage;
    bool exact = false;
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
};

// The frame's interface geometry in drawing order: quads in screen pixels, grouped in batches.
// Quads are clipped to the current clip rectangle (the masks of scroll views).
class UiMesh {
public:
    void Clear();
    void SetClip(const std::optional<UiRect>& clip) { clip_ = clip; }
    const std::optional<UiRect>& Clip() const { return clip_; }

    // Corners in order bottom left, top left, top right, bottom right, with their uv.
    void AddQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uv,
                 glm::vec4 color, const Texture* texture, UiShade shade, bool exact = false);
    // Quads of one kind written straight in, for a run of them such as a text's glyphs:
    // BeginQuads gives room for at most `most` quads, EndQuads keeps the first `written` of
    // them in one batch. Not for a clipped mesh (AddQuad cuts its quads to the clip), and
    // quads of no alpha are the writer's to leave out.
    UiVertex* BeginQuads(std::size_t most);
    void EndQuads(std::size_t written, const Texture* texture, UiShade shade, bool exact);
    // A colour as the vertices hold it. The last two are kept: texts mostly take turns in
    // their own colour and one tag's.
    const std::array<std::uint8_t, 4>& PackedColor(glm::vec4 color) {
        if (color == packedFrom_[0]) return packed_[0];
        if (color == packedFrom_[1]) return packed_[1];
        return Pack(color);
    }
    // An axis-aligned quad with a uv rectangle (u0, v0 at the bottom left).
    void AddRect(const UiRect& r, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color,
                 const Texture* texture, UiShade shade, bool exact = false);
    // Another mesh's quads after these, joining its first batch to the last one where they
    // draw alike.
    void Append(const UiMesh& other);
    // The same for `quadCount` of another mesh's quads from `firstQuad` on, in the batches
    // they lie in there.
    void AppendSlice(const UiMesh& other, std::size_t firstQuad, std::size_t quadCount);

    // The quads the graphic being made had in its canvas's last build, which a graphic may
    // carry over in part where they still hold (a text whose first pieces kept their bytes).
    // Set by the toolkit around each graphic it makes again in a build (that graphic), with the
    // span of its quads while they are at hand; unset elsewhere.
    struct Earlier {
        const UiVertex* vertices = nullptr;
        std::size_t quads = 0;
        const Graphic* graphic = nullptr;
    };
    void SetEarlier(const Earlier& earlier) { earlier_ = earlier; }
    const Earlier& EarlierQuads() const { return earlier_; }

    const UiVertices& Vertices() const { return vertices_; }
    const std::vector<UiBatch>& Batches() const { return batches_; }
    std::size_t QuadCount() const { return vertices_.size() / 4; }

private:
    UiVertices vertices_;
    std::vector<UiBatch> batches_;
    std::optional<UiRect> clip_;
    Earlier earlier_;
    // The batch that quads of this kind join next: the last one, or a new one from `firstQuad`.
    UiBatch& BatchFor(const Texture* texture, UiShade shade, bool exact, std::size_t firstQuad);

    std::size_t pendingFirst_ = 0;  // the first vertex of BeginQuads' room
    const std::array<std::uint8_t, 4>& Pack(glm::vec4 color);
    // The colours kept, and the one the next to pack replaces. Each starts as a colour that
    // packs as zeros, which it holds.
    std::array<glm::vec4, 2> packedFrom_{glm::vec4(-1.0f), glm::vec4(-1.0f)};
    std::array<std::array<std::uint8_t, 4>, 2> packed_{};
    std::size_t packNext_ = 0;
};

}  // namespace engine
