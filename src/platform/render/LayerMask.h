/*
 * Builds and tests masks through Of(int), which gives no bit for a number outside 0 to 31.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

// Sets of the 32 object layers, one bit per layer.
struct LayerMask {
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
    static constexpr std::uint32_t kNothing = 0u;
    static constexpr std::uint32_t Of(int layer) {
        // The range is tested before the shift because shifting by a negative count or by 32 and
        // more is undefined.
        return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
    }
    static constexpr std::uint32_t Of(std::initializer_list<int> layers) {
        std::uint32_t mask = 0;
        for (int l : layers) mask |= Of(l);
        return mask;
    }
    static constexpr bool Contains(std::uint32_t mask, int layer) {
        // A layer out of range is contained in no mask, not even kEverything.
        return (mask & Of(layer)) != 0;
    }
};

}  // namespace engine
