#pragma once

#include "save/KVSaveData.h"
#include "save/SaveLoad.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Slot files made to cost the reader as much as possible, for the save tests and the
// benchmark: ids chosen to collide in a hash table, objects shared many times over, counts far
// beyond what the file holds, and many tiny objects. Each is a stream of the campaign record's
// classes, so the reader has to go through it rather than refuse it at the first record.
namespace HostileSlots {

using Bytes = std::vector<std::uint8_t>;
using Korvane::KVSaveData;

inline void PutI32(Bytes& b, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
}
inline std::int32_t GetI32(const Bytes& b, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(b[at + i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

// How the ids of the extra objects are chosen.
enum class Ids {
    Ordinary,      // counting up after the record's own
    PrimeBuckets,  // multiples of the bucket count std::unordered_map reserves for the file
    PowerOfTwo,    // multiples of 2^16, one bucket of a table that masks the low bits
};

// The empty-slot record, then string records of 32 bytes each (never referred to, which the
// format allows) up to `totalBytes`, then the end record.
inline Bytes ManyStrings(std::size_t totalBytes, Ids ids) {
    Bytes b = Korvane::SaveLoad::Serialise(KVSaveData(false));
    b.pop_back();  // the end record
    const std::size_t count = (totalBytes - b.size() - 1) / 32;
    std::uint64_t step = 1, next = 1000;
    if (ids == Ids::PrimeBuckets) {
        std::unordered_map<std::int32_t, std::uint32_t> table;
        table.reserve(totalBytes / 32);
        step = table.bucket_count();
        next = step;
    } else if (ids == Ids::PowerOfTwo) {
        step = next = 1u << 16;
    }
    std::uint64_t offset = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (next > 0x7FFFFFFF) next = step + ++offset;  // the next bucket along
        b.push_back(6);
        PutI32(b, static_cast<std::int32_t>(next));
        b.push_back(26);
        for (int c = 0; c < 26; ++c) b.push_back('a' + c);
        next += step;
    }
    b.push_back(11);
    return b;
}

// The element references of the first class array of `className` in a stream the game wrote,
// all pointed at its first element. Nothing else in the stream changes, as the format has no
// offsets: the other elements stay in it, unreferenced.
inline void ShareElements(Bytes& b, std::string_view className) {
    const std::size_t n = className.size();
    for (std::size_t p = 16; p + n + 4 < b.size(); ++p) {
        if (b[p - 1] != n || b[p - 2] != 4 || b[p - 16] != 7 || b[p - 11] != 0 ||
            GetI32(b, p - 10) != 1 || std::memcmp(&b[p], className.data(), n) != 0) {
            continue;
        }
        const std::int32_t length = GetI32(b, p - 6);
        std::size_t at = p + n + 4;
        if (length < 1 || b[at] != 9) return;
        const std::int32_t first = GetI32(b, at + 1);
        for (std::int32_t i = 0; i < length && at + 5 <= b.size() && b[at] == 9; ++i, at += 5) {
            b[at + 1] = first & 0xFF;
            b[at + 2] = (first >> 8) & 0xFF;
            b[at + 3] = (first >> 16) & 0xFF;
            b[at + 4] = (first >> 24) & 0xFF;
        }
        return;
    }
}

// 1,000 battle units that are all one unit, whose 1,000 effects are all one effect with a
// long description: some 4 MiB of stream standing for a thousand billion bytes of copies.
inline Bytes SharedReferences(std::size_t totalBytes) {
    KVSaveData r(false);
    r.KV_SaveValid = true;
    r.B_UnitList.resize(1000);
    r.B_UnitList[0].effectList.resize(1000);
    const std::size_t base = Korvane::SaveLoad::Serialise(r).size();
    r.B_UnitList[0].effectList[0].desp = std::string(totalBytes - base - 8, 'x');
    Bytes b = Korvane::SaveLoad::Serialise(r);
    ShareElements(b, KVSaveData::UnitContainer::kNrbfName);
    ShareElements(b, KVSaveData::EffectContainer::kNrbfName);
    return b;
}

// A unit list that claims as many units as its items array claims, all in one run of nulls.
inline Bytes HugeCounts(std::int32_t count) {
    KVSaveData r(false);
    r.B_UnitList.resize(1);
    Bytes b = Korvane::SaveLoad::Serialise(r);
    // The units' list object: its _size follows the reference to its items.
    const std::string_view name = KVSaveData::UnitContainer::kNrbfName;
    for (std::size_t p = 16; p + name.size() + 9 < b.size(); ++p) {
        if (b[p - 1] != name.size() || b[p - 2] != 4 || b[p - 16] != 7 ||
            std::memcmp(&b[p], name.data(), name.size()) != 0) {
            continue;
        }
        // The array: its length, and its one element (a reference) replaced by the null run.
        const std::size_t element = p + name.size() + 4;
        Bytes out(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(p - 6));
        PutI32(out, count);
        out.insert(out.end(), b.begin() + static_cast<std::ptrdiff_t>(p - 2),
                   b.begin() + static_cast<std::ptrdiff_t>(element));
        out.push_back(14);
        PutI32(out, count);
        out.insert(out.end(), b.begin() + static_cast<std::ptrdiff_t>(element + 5), b.end());
        // The list's _size: the Int32 after the reference to this array's id.
        const std::int32_t arrayId = GetI32(b, p - 15);
        for (std::size_t q = 0; q + 9 < out.size(); ++q) {
            if (out[q] == 9 && GetI32(out, q + 1) == arrayId) {
                out[q + 5] = count & 0xFF;
                out[q + 6] = (count >> 8) & 0xFF;
                out[q + 7] = (count >> 16) & 0xFF;
                out[q + 8] = (count >> 24) & 0xFF;
                break;
            }
        }
        return out;
    }
    return b;
}

// The record's class with a member list of three bytes a member filling the file.
inline Bytes HugeShape(std::size_t totalBytes) {
    Bytes b{0};
    PutI32(b, 1);
    PutI32(b, -1);
    PutI32(b, 1);
    PutI32(b, 0);
    b.push_back(12);
    PutI32(b, 2);
    b.push_back(7);
    for (char c : std::string_view("Korvane")) b.push_back(c);
    b.push_back(5);
    PutI32(b, 1);
    const std::string_view name = KVSaveData::kNrbfName;
    b.push_back(static_cast<std::uint8_t>(name.size()));
    b.insert(b.end(), name.begin(), name.end());
    const auto members = static_cast<std::int32_t>((totalBytes - b.size() - 4) / 3);
    PutI32(b, members);
    b.insert(b.end(), members, 0);  // empty names
    b.insert(b.end(), members, 0);  // all primitive
    b.insert(b.end(), members, 8);  // Int32
    return b;
}

}  // namespace HostileSlots
