#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <cstring>

namespace engine {

const std::array<std::uint8_t, 4>& UiMesh::Pack(glm::vec4 c) {
    const std::size_t slot = packNext_;
    packNext_ = 1 - slot;
    packedFrom_[slot] = c;
    // Clamped so that a channel that is not a number packs as 0. The clamped value lies in
    // [0, 255], where rounding half away from zero is adding the fraction's carry.
    const auto pack = [](float channel) {
        const float v = std::max(0.0f, std::min(channel, 1.0f)) * 255.0f;
        const int whole = static_cast<int>(v);
        return static_cast<std::uint8_t>(whole + (v - static_cast<float>(whole) >= 0.5f ? 1 : 0));
    };
    packed_[slot] = {pack(c.r), pack(c.g), pack(c.b), pack(c.a)};
    return packed_[slot];
}

UiBatch& UiMesh::BatchFor(const Texture* texture, UiShade shade, bool exact,
                          std::size_t firstQuad) {
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().shade != shade ||
        batches_.back().exact != exact)
        batches_.push_back(UiBatch{texture, shade, exact, firstQuad, 0});
    return batches_.back();
}

void UiMesh::Clear() {
    vertices_.clear();
    batches_.clear();
    clip_.reset();
    earlier_ = {};
}

void UiMesh::AddQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uv,
                     glm::vec4 color, const Texture* texture, UiShade shade, bool exact) {
    if (color.a <= 0.0f) return;
    std::array<glm::vec2, 4> p = corners;
    std::array<glm::vec2, 4> t = uv;
    if (clip_) {
        glm::vec2 lo = p[0], hi = p[0];
        for (const glm::vec2& c : p) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
        const glm::vec2 clo = clip_->Min(), chi = clip_->Max();
        if (hi.x <= clo.x || hi.y <= clo.y || lo.x >= chi.x || lo.y >= chi.y) return;
        // Axis-aligned quads are cut to the clip rectangle with their uv; turned ones are kept
        // whole once any part of them shows.
        const bool aligned = p[0].x == p[1].x && p[2].x == p[3].x && p[0].y == p[3].y &&
                             p[1].y == p[2].y && hi.x > lo.x && hi.y > lo.y;
        if (aligned) {
            const glm::vec2 nlo = glm::max(lo, clo), nhi = glm::min(hi, chi);
            const auto uvAt = [&](glm::vec2 q) {
                const glm::vec2 f = (q - p[0]) / (hi - lo);
                const glm::vec2 du = t[3] - t[0];  // along x
                const glm::vec2 dv = t[1] - t[0];  // along y
                return t[0] + du * f.x + dv * f.y;
            };
            const std::array<glm::vec2, 4> np = {nlo, glm::vec2(nlo.x, nhi.y), nhi,
                                                 glm::vec2(nhi.x, nlo.y)};
            std::array<glm::vec2, 4> nt{};
            for (std::size_t i = 0; i < 4; ++i) nt[i] = uvAt(np[i]);
            p = np;
            t = nt;
        }
    }
    UiBatch& batch = BatchFor(texture, shade, exact, QuadCount());
    const std::array<std::uint8_t, 4> packed = PackedColor(color);
    // Made in place: a vertex built aside and copied in stalls on reading back its halves.
    UiVertex* const out = vertices_.Grow(4);
    for (std::size_t i = 0; i < 4; ++i) {
        UiVertex& v = out[i];
        v.position = p[i];
        v.uv = t[i];
        v.color = packed;
    }
    ++batch.quadCount;
}

UiVertex* UiMesh::BeginQuads(std::size_t most) {
    pendingFirst_ = vertices_.size();
    return vertices_.Grow(most * 4);
}

void UiMesh::EndQuads(std::size_t written, const Texture* texture, UiShade shade, bool exact) {
    vertices_.Shrink(pendingFirst_ + written * 4);
    if (written == 0) return;
    BatchFor(texture, shade, exact, pendingFirst_ / 4).quadCount += written;
}

void UiMesh::AddRect(const UiRect& r, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color,
                     const Texture* texture, UiShade shade, bool exact) {
    const glm::vec2 lo = r.Min(), hi = r.Max();
    AddQuad({lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)},
            {uv0, glm::vec2(uv0.x, uv1.y), uv1, glm::vec2(uv1.x, uv0.y)}, color, texture, shade,
            exact);
}

void UiMesh::Append(const UiMesh& other) {
    const std::size_t base = QuadCount();
    // Room made unset, then filled in one copy: a vertex is plain data.
    if (!other.vertices_.empty())
        std::memcpy(vertices_.Grow(other.vertices_.size()), other.vertices_.data(),
                    other.vertices_.size() * sizeof(UiVertex));
    for (const UiBatch& b : other.batches_) {
        if (!batches_.empty() && batches_.back().texture == b.texture &&
            batches_.back().shade == b.shade && batches_.back().exact == b.exact) {
            batches_.back().quadCount += b.quadCount;
            continue;
        }
        UiBatch moved = b;
        moved.firstQuad = base + b.firstQuad;
        batches_.push_back(moved);
    }
}

void UiMesh::AppendSlice(const UiMesh& other, std::size_t firstQuad, std::size_t quadCount) {
    if (quadCount == 0) return;
    const std::size_t base = QuadCount();
    UiVertex* const to = vertices_.Grow(quadCount * 4);
    const UiVertex* const at = other.vertices_.data() + firstQuad * 4;
    // A graphic's quads are mostly one (an image's), copied in a few moves without a call.
    if (quadCount == 1)
        std::memcpy(static_cast<void*>(to), at, 4 * sizeof(UiVertex));
    else
        std::memcpy(static_cast<void*>(to), at, quadCount * 4 * sizeof(UiVertex));
    // The batch the slice starts in: the last one that starts at or before it.
    const auto& from = other.batches_;
    auto b = std::upper_bound(
        from.begin(), from.end(), firstQuad,
        [](std::size_t quad, const UiBatch& batch) { return quad < batch.firstQuad; });
    if (b != from.begin()) --b;
    const std::size_t end = firstQuad + quadCount;
    for (; b != from.end() && b->firstQuad < end; ++b) {
        const std::size_t lo = std::max(b->firstQuad, firstQuad);
        const std::size_t hi = std::min(b->firstQuad + b->quadCount, end);
        if (hi <= lo) continue;
        BatchFor(b->texture, b->shade, b->exact, base + (lo - firstQuad)).quadCount += hi - lo;
    }
}

}  // namespace engine
