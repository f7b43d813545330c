/*
 * Each call appends to one byte vector and returns the stream, so records chain in the order a
 * reader meets them. Ids and record order are the caller's to keep consistent.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Builds MS-NRBF bytes by hand, for layouts that the game's own writer never produces but
// other writers do (padded list arrays, null runs, inline records, late library records).
class NrbfTestStream {
public:
    NrbfTestStream& U8(int v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    NrbfTestStream& I32(std::int32_t v) {
        // Shifting an unsigned copy puts the low byte first on any host: 258 gives 02 01 00 00.
        for (int i = 0; i < 4; ++i) U8((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
        return *this;
    }
    NrbfTestStream& F32(float f) {
        std::int32_t v;
        // Copies the bit pattern instead of converting the value, so 1.0f becomes 0x3F800000.
        std::memcpy(&v, &f, sizeof v);
        return I32(v);
    }
    NrbfTestStream& Str(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        // Length goes seven bits a byte, low group first, the high bit meaning more follow: 300
        // gives AC 02, empty a single 0.
        while (n >= 0x80) {
            U8(static_cast<int>((n & 0x7F) | 0x80));
            n >>= 7;
        }
        U8(static_cast<int>(n));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    NrbfTestStream& Header(std::int32_t root) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    NrbfTestStream& Library(std::int32_t id, std::string_view name) {
        return U8(12).I32(id).Str(name);
    }
    NrbfTestStream& String(std::int32_t id, std::string_view text) {
        return U8(6).I32(id).Str(text);
    }
    NrbfTestStream& Ref(std::int32_t id) { return U8(9).I32(id); }
    NrbfTestStream& Null() { return U8(10); }
    NrbfTestStream& End() { return U8(11); }
    NrbfTestStream& Append(const std::vector<std::uint8_t>& more) {
        // The source must not be this stream's own vector, since insert forbids iterators into
        // itself.
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }

    std::vector<std::uint8_t> bytes;
};
