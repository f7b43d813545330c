#pragma once

#include "platform/nrbf/NrbfFormat.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// One member of a class record: its name and how its type is described.
struct NrbfMember {
    std::string name;
    NrbfTypeInfo type;
};

// A class record's metadata, which follows from the class and the library name alone, encoded
// once (NrbfWriter::Describe): its name, its members' names, kinds and type infos, and the places
// among those bytes where the id of the stream's library goes.
struct NrbfClassMetadata {
    std::string className;
    bool system = false;
    bool needsLibrary = false;  // a library record must come before it
    std::vector<std::uint8_t> body;
    std::vector<std::size_t> libraryAt;
};

// Emits the records of one MS-NRBF stream into a byte buffer, the way the .NET binary
// serialiser lays them out: the header, the library record before the first record that needs
// it, full class metadata the first time a class is written and ClassWithId after that, strings
// as string records, and the end record. Object ids come from one counter, as in .NET.
// NrbfCodec drives it; this class knows nothing of the classes being written.
class NrbfWriter {
public:
    explicit NrbfWriter(std::string library);

    std::int32_t NewId() { return nextId_++; }
    void Header(std::int32_t rootId);
    void End();
    std::vector<std::uint8_t> Take() {
        out_.resize(size_);
        size_ = 0;
        return std::move(out_);
    }
    // Room for a stream of `bytes` without growing on the way.
    void Reserve(std::size_t bytes) { out_.reserve(bytes); }

    // The stream's bytes that hold values rather than its layout: the bare primitive members
    // and elements, and the characters of string records (their lengths are layout). A reader
    // walks two streams whose other bytes are equal, with their values at the same places,
    // alike: the same records, checks and memory, whatever the values (as long as each is
    // one the writer can write: Booleans 0 or 1, strings in UTF-8).
    struct Span {
        std::uint32_t first;
        std::uint32_t length;
        bool operator==(const Span&) const = default;
    };
    std::vector<Span> TakeValueSpans() { return std::move(values_); }

    // Starts an instance of a class that was written before in this stream (ClassWithId) and
    // returns true, or returns false when its metadata has not been written yet.
    bool BeginKnownClass(std::int32_t id, std::string_view className);
    // Starts an instance with full metadata (ClassWithMembersAndTypes, or the System form for
    // classes of the core library, which have no library record). Later instances find the
    // metadata under `key`, the class name unless given.
    void BeginNewClass(std::int32_t id, std::string_view className, bool system,
                       const std::vector<NrbfMember>& members, std::string_view key = {});
    // The same from metadata encoded beforehand, the same bytes.
    void BeginNewClass(std::int32_t id, const NrbfClassMetadata& metadata,
                       std::string_view key = {});
    static NrbfClassMetadata Describe(std::string_view className, bool system,
                                      const std::vector<NrbfMember>& members);

    // Member and array element values. Primitive members are written bare; everything else as
    // a record.
    void Boolean(bool value) { *Room(1) = value ? 1 : 0; }
    void Int32(std::int32_t value) {
        // Little-endian: on such a machine the value's own bytes.
        const auto u = static_cast<std::uint32_t>(value);
        std::uint8_t* at = Room(4);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(at, &u, 4);
        } else {
            at[0] = static_cast<std::uint8_t>(u);
            at[1] = static_cast<std::uint8_t>(u >> 8);
            at[2] = static_cast<std::uint8_t>(u >> 16);
            at[3] = static_cast<std::uint8_t>(u >> 24);
        }
    }
    void Single(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Int32(static_cast<std::int32_t>(bits));
    }
    void String(std::int32_t id, std::string_view text);
    // The same for a value of the stream's objects (not an id, count or size), which is also
    // noted as one of its value spans.
    void BooleanValue(bool value) {
        const std::size_t first = size_;
        Boolean(value);
        NoteValues(first);
    }
    void Int32Value(std::int32_t value) {
        const std::size_t first = size_;
        Int32(value);
        NoteValues(first);
    }
    void SingleValue(float value);
    // A primitive array's elements, bare, noted as one value span (as the elements written one
    // by one would make it).
    void Values(const std::vector<bool>& values);
    void Values(const std::vector<std::int32_t>& values);
    void Values(const std::vector<float>& values);
    void Null() { Record(NrbfRecord::ObjectNull); }
    void Reference(std::int32_t id);

    // Array records; the caller then writes `count` elements.
    void PrimitiveArray(std::int32_t id, NrbfPrimitive primitive, std::int32_t count);
    void StringArray(std::int32_t id, std::int32_t count);
    // A one-dimensional array of a class type (BinaryArray).
    void ClassArray(std::int32_t id, std::int32_t count, const NrbfTypeInfo& element);

    // The library of the writer's own classes, written on first use.
    std::int32_t LibraryId();

private:
    void Record(NrbfRecord type) { *Room(1) = static_cast<std::uint8_t>(type); }
    // The next `count` bytes of the stream, to be filled. The buffer's own size is the room
    // made so far, its first size_ bytes the stream: a value is stored without the checks and
    // zero fill of a growing vector.
    std::uint8_t* Room(std::size_t count) {
        if (out_.size() - size_ < count) Grow(count);
        std::uint8_t* at = out_.data() + size_;
        size_ += count;
        return at;
    }
    void Grow(std::size_t count);
    void Append(const std::uint8_t* bytes, std::size_t count) {
        if (out_.size() - size_ < count) return AppendBeyondRoom(bytes, count);
        if (count != 0) std::memcpy(out_.data() + size_, bytes, count);
        size_ += count;
    }
    void AppendBeyondRoom(const std::uint8_t* bytes, std::size_t count);
    // The text's length, then its characters; their count (after mending bad UTF-8).
    std::size_t LengthPrefixed(std::string_view text);
    // Notes the bytes from `first` to the end as values.
    void NoteValues(std::size_t first) {
        const auto at = static_cast<std::uint32_t>(first);
        const auto length = static_cast<std::uint32_t>(size_ - first);
        if (length == 0) return;
        // Values side by side (a primitive array, a run of primitive members) make one span.
        if (!values_.empty() && values_.back().first + values_.back().length == at) {
            values_.back().length += length;
        } else {
            NewSpan(at, length);
        }
    }
    void NewSpan(std::uint32_t first, std::uint32_t length);
    // A member's type info; the library id of a class type is written as libraryId, or, with
    // libraryAt given, as a place to be filled (its offset noted).
    void TypeInfo(const NrbfTypeInfo& type, std::vector<std::size_t>* libraryAt = nullptr);

    std::string library_;
    std::int32_t libraryId_ = 0;
    std::int32_t nextId_ = 1;
    std::vector<std::uint8_t> out_;
    std::size_t size_ = 0;  // the bytes of out_ written so far
    std::vector<Span> values_;
    // Class name -> id of the object whose record carried its metadata, looked up by a view of
    // the name (no string made per instance).
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, std::int32_t, NameHash, std::equal_to<>> metadata_;
    // The addresses and lengths of the names BeginKnownClass found lately, with their entries
    // (an entry of an unordered map stays where it is while the map grows), a slot per address.
    struct SeenName {
        const char* data = nullptr;
        std::size_t size = 0;
        const std::pair<const std::string, std::int32_t>* name = nullptr;
    };
    static constexpr std::size_t kSeenNames = 64;
    std::array<SeenName, kSeenNames> seen_{};
};

}  // namespace engine
