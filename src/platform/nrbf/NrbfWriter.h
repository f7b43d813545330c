#pragma once

#include "platform/nrbf/NrbfFormat.h"

#include <cstdint>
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
    std::vector<std::uint8_t> Take() { return std::move(out_); }

    // Starts an instance of a class that was written before in this stream (ClassWithId) and
    // returns true, or returns false when its metadata has not been written yet.
    bool BeginKnownClass(std::int32_t id, std::string_view className);
    // Starts an instance with full metadata (ClassWithMembersAndTypes, or the System form for
    // classes of the core library, which have no library record). Later instances find the
    // metadata under `key`, the class name unless given.
    void BeginNewClass(std::int32_t id, std::string_view className, bool system,
                       const std::vector<NrbfMember>& members, std::string_view key = {});

    // Member and array element values. Primitive members are written bare; everything else as
    // a record.
    void Boolean(bool value) { out_.push_back(value ? 1 : 0); }
    void Int32(std::int32_t value);
    void Single(float value);
    void String(std::int32_t id, std::string_view text);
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
    void Record(NrbfRecord type) { out_.push_back(static_cast<std::uint8_t>(type)); }
    void LengthPrefixed(std::string_view text);
    void TypeInfo(const NrbfTypeInfo& type);

    std::string library_;
    std::int32_t libraryId_ = 0;
    std::int32_t nextId_ = 1;
    std::vector<std::uint8_t> out_;
    // Class name -> id of the object whose record carried its metadata.
    std::unordered_map<std::string, std::int32_t> metadata_;
};

}  // namespace engine
