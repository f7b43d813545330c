#pragma once

#include "platform/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// How a run of quads samples its texture: the glyph atlas's coverage (solid quads use its white
// corner), or an RGBA texture as it is or in grey scale.
enum class UiShade : std::uint8_t { Coverage, Rgba, GreyRgba };

struct UiVertex {
    glm::vec2 position;  // screen pixels, lower-left origin
    glm::vec2 uv;
    std::array<std::uint8_t, 4> color;
};

// A run of quads with one texture and shade, drawn in one call.
struct UiBatch {
    unsigned texture = 0;  // 0: the glyph atlas
    UiShade shade = UiShade::Coverage;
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
                 glm::vec4 color, unsigned texture, UiShade shade);
    // An axis-aligned quad with a uv rectangle (u0, v0 at the bottom left).
    void AddRect(const UiRect& r, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color, unsigned texture,
                 UiShade shade);

    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    const std::vector<UiBatch>& Batches() const { return batches_; }
    std::size_t QuadCount() const { return vertices_.size() / 4; }

private:
    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    std::optional<UiRect> clip_;
};

}  // namespace engine
