/*
 * Keeps a short list of boxes to redraw, merging them as they come in. Add does the merging
 * through Unite and UnitingCost, and the other methods read or collapse the list.
 */
#include "platform/sdl/ScreenPart.h"

#include <algorithm>
#include <limits>

namespace engine {

// An empty box must not take part in the min and max: its corners would stretch the result towards
// them.
glm::ivec4 ScreenPart::Unite(const glm::ivec4& a, const glm::ivec4& b) {
    if (EmptyBox(a)) return b;
    if (EmptyBox(b)) return a;
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

void ScreenPart::Add(const glm::ivec4& box) {
    if (EmptyBox(box)) return;
    glm::ivec4 grown = box;
    // A united box may reach boxes that the smaller one did not: look again until none joins.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            if (UnitingCost(boxes_[i], grown) <= 0) {
                grown = Unite(grown, boxes_[i]);
                boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(i));
                joined = true;
                break;
            }
    }
    boxes_.push_back(grown);
    // Over the limit, the cheapest pair is united even at a loss.
    while (boxes_.size() > kMostBoxes) {
        std::size_t bestA = 0, bestB = 1;
        long long least = std::numeric_limits<long long>::max();
        for (std::size_t a = 0; a < boxes_.size(); ++a)
            for (std::size_t b = a + 1; b < boxes_.size(); ++b) {
                const long long cost = UnitingCost(boxes_[a], boxes_[b]);
                if (cost < least) {
                    least = cost;
                    bestA = a;
                    bestB = b;
                }
            }
        const glm::ivec4 united = Unite(boxes_[bestA], boxes_[bestB]);
        // The later index goes first, as erasing bestA would shift bestB.
        boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(bestB));
        boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(bestA));
        // Two boxes left and at most one returns, so the recursion ends.
        Add(united);
    }
}

void ScreenPart::MakeOne() {
    const glm::ivec4 all = Bounds();
    boxes_.clear();
    if (!EmptyBox(all)) boxes_.push_back(all);
}

long long ScreenPart::Pixels() const {
    long long sum = 0;
    for (const glm::ivec4& b : boxes_) sum += Area(b);
    return sum;
}

glm::ivec4 ScreenPart::Bounds() const {
    // Zeros count as empty, so Unite drops them at the first real box.
    glm::ivec4 all(0);
    for (const glm::ivec4& b : boxes_) all = Unite(all, b);
    return all;
}

}  // namespace engine
