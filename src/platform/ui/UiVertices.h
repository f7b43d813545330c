#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

struct UiVertex {
    // Made without values, a vertex is left unset: a mesh makes room for quads it then writes.
    UiVertex() = default;
    UiVertex(glm::vec2 position, glm::vec2 uv, std::array<std::uint8_t, 4> color)
        : position(position), uv(uv), color(color) {}

    glm::vec2 position;  // screen pixels, lower-left origin
    glm::vec2 uv;
    std::array<std::uint8_t, 4> color;
};

// A mesh's vertices in one growing array. Room is made unset and at no more cost than a sum,
// since the mesh writes every vertex it makes room for.
class UiVertices {
public:
    UiVertices() = default;
    UiVertices(const UiVertices& other) { *this = other; }
    UiVertices(UiVertices&& other) noexcept { Swap(other); }
    UiVertices& operator=(const UiVertices& other);
    UiVertices& operator=(UiVertices&& other) noexcept {
        Swap(other);
        return *this;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const UiVertex* data() const { return data_.get(); }
    UiVertex* data() { return data_.get(); }
    const UiVertex* begin() const { return data_.get(); }
    const UiVertex* end() const { return data_.get() + size_; }
    const UiVertex& operator[](std::size_t i) const { return data_[i]; }
    void clear() { size_ = 0; }
    // `count` more vertices, unset: where the first of them is.
    UiVertex* Grow(std::size_t count) {
        if (count > capacity_ - size_) Reserve(size_ + count);
        UiVertex* const at = data_.get() + size_;
        size_ += count;
        return at;
    }
    // Keeps the first `count` (no more than there are).
    void Shrink(std::size_t count) { size_ = count; }

private:
    void Reserve(std::size_t least);
    void Swap(UiVertices& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    std::unique_ptr<UiVertex[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace engine
