#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// FNV-1a over the bytes of plain values: what a frame, a shadow map or a screen is made of,
// summed up so that two equal inputs give one value.
struct Digest {
    std::uint64_t value = 14695981039346656037ull;

    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
};

}  // namespace engine
