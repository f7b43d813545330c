#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// The memory a read may take, in bytes, shared by the reader (the parsed objects and their
// tables) and the binder (the copies out of them). Every allocation is charged before it is
// made and nothing is given back, so the total charged bounds the peak, the blocks a growing
// table leaves behind included. A stream that would take more is refused.
class NrbfBudget {
public:
    explicit NrbfBudget(std::size_t bytes) : left_(bytes) {}

    bool Charge(std::size_t bytes) {
        if (bytes > left_) {
            exhausted_ = true;
            return false;
        }
        left_ -= bytes;
        charged_ += bytes;
        return true;
    }
    // What one heap block of `bytes` costs, with the allocator's header and rounding.
    static constexpr std::size_t Block(std::size_t bytes) {
        return bytes == 0 ? 0 : (bytes + 8 + 15) & ~std::size_t(15);
    }
    // The heap block of a string of this length (none while it fits in the string itself, as
    // up to 15 bytes do).
    static constexpr std::size_t StringBlock(std::size_t length) {
        return length < 16 ? 0 : Block(length + 1);
    }
    // Makes room for `more` elements, charging the larger block first when the vector has to
    // grow.
    template <class T>
    bool Grow(std::vector<T>& v, std::size_t more = 1) {
        if (more <= v.capacity() - v.size()) return true;
        std::size_t capacity = v.capacity() < 8 ? 16 : 2 * v.capacity();
        if (capacity < v.size() + more) capacity = v.size() + more;
        if (capacity > v.max_size() || !Charge(Block(capacity * sizeof(T)))) return false;
        v.reserve(capacity);
        return true;
    }

    std::size_t Charged() const { return charged_; }
    bool Exhausted() const { return exhausted_; }

private:
    std::size_t left_;
    std::size_t charged_ = 0;
    bool exhausted_ = false;
};

}  // namespace engine
