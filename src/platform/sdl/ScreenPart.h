#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace engine {

// The pixels of the screen's picture drawn again when only some things moved: a few boxes
// (x0, y0, x1, y1), one round each cluster of what changed, so that two things far apart do not
// draw again everything between them. Each box is drawn in a pass of its own, which costs as
// much as some more pixels would (its draw calls, its ring and its resolve: kBoxCost is a rough
// figure for them, a box of about 90 x 90 pixels): two boxes become one when the box round both
// costs no more than drawing them apart (as when they overlap much), and no more than
// kMostBoxes are kept (the two that cost least to unite are united first).
class ScreenPart {
public:
    static constexpr long long kBoxCost = 8192;
    static constexpr std::size_t kMostBoxes = 6;

    explicit ScreenPart(long long boxCost = kBoxCost) : boxCost_(boxCost) {}

    // Takes in a box (an empty one adds nothing), united with the boxes it should join.
    void Add(const glm::ivec4& box);
    // Makes the part the one box round all of it.
    void MakeOne();
    void Clear() { boxes_.clear(); }
    const std::vector<glm::ivec4>& Boxes() const { return boxes_; }
    bool Empty() const { return boxes_.empty(); }
    // The pixels of its boxes (a pixel in two of them counts twice: it is drawn twice).
    long long Pixels() const;
    // The box round all of it (zeros when it is empty).
    glm::ivec4 Bounds() const;

    static bool EmptyBox(const glm::ivec4& b) { return b.x >= b.z || b.y >= b.w; }
    static long long Area(const glm::ivec4& b) {
        return EmptyBox(b) ? 0 : static_cast<long long>(b.z - b.x) * (b.w - b.y);
    }
    static glm::ivec4 Unite(const glm::ivec4& a, const glm::ivec4& b);

private:
    // What uniting two boxes costs over drawing them apart (in pixels; less than zero: saves).
    long long UnitingCost(const glm::ivec4& a, const glm::ivec4& b) const {
        return Area(Unite(a, b)) - Area(a) - Area(b) - boxCost_;
    }

    long long boxCost_;
    std::vector<glm::ivec4> boxes_;
};

}  // namespace engine
