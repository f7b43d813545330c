#include "platform/ui/UiVertices.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace engine {

static_assert(std::is_trivially_copyable_v<UiVertex>);
static_assert(std::is_trivially_default_constructible_v<UiVertex>);

UiVertices& UiVertices::operator=(const UiVertices& other) {
    if (this == &other) return *this;
    size_ = 0;
    if (!other.empty())
        std::memcpy(Grow(other.size_), other.data_.get(), other.size_ * sizeof(UiVertex));
    return *this;
}

void UiVertices::Reserve(std::size_t least) {
    // At least doubled, so that a mesh built quad by quad copies each vertex a few times at most.
    const std::size_t capacity = std::max<std::size_t>({least, capacity_ * 2, 64});
    std::unique_ptr<UiVertex[]> grown(new UiVertex[capacity]);
    if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_ * sizeof(UiVertex));
    data_ = std::move(grown);
    capacity_ = capacity;
}

}  // namespace engine
