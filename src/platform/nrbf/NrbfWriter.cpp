/*
 * Appends the records of one stream to a byte buffer whose first size_ bytes are written and whose
 * remainder is room to write into. An object starts with BeginKnownClass, or with BeginNewClass
 * when that returns false, and its member values follow. The library and a class's metadata are
 * written once and then referred to by id, so a record that needs the library must ask for it
 * before its own first byte. The value writers also note which bytes they filled.
 */
#include "platform/nrbf/NrbfWriter.h"

#include "platform/nrbf/NrbfText.h"

#include <algorithm>
#include <cstring>

namespace engine {

NrbfWriter::NrbfWriter(std::string library) : library_(std::move(library)) {}

void NrbfWriter::Grow(std::size_t count) {
    // The room is made a little at a time, so that hardly a byte is zeroed that is not written
    // over soon after; the vector's capacity grows as it always does.
    constexpr std::size_t kStep = 1024;
    // With size_ at 1000, a count of 4 makes the buffer 2024 bytes and a count of 5000 makes it
    // 6000. The resize may move the buffer, so a pointer from an earlier Room call must not be
    // used after it.
    out_.resize(size_ + std::max(count, kStep));
}

void NrbfWriter::NewSpan(std::uint32_t first, std::uint32_t length) {
    values_.push_back({first, length});
}

// Expects count to exceed the room left. With 24 bytes of room and 100 to write, 24 are copied and
// 76 inserted, which leaves no room, so the next write grows the buffer.
void NrbfWriter::AppendBeyondRoom(const std::uint8_t* bytes, std::size_t count) {
    // What fits in the room made, then the rest added after it without being zeroed first.
    const std::size_t room = out_.size() - size_;
    if (room != 0) std::memcpy(out_.data() + size_, bytes, room);
    out_.insert(out_.end(), bytes + room, bytes + count);
    size_ = out_.size();
}

void NrbfWriter::Header(std::int32_t rootId) {
    Record(NrbfRecord::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1);  // header id, as .NET writes it
    Int32(1);   // major version
    Int32(0);   // minor version
}

void NrbfWriter::End() {
    Record(NrbfRecord::MessageEnd);
}

// Returns the bytes written after the prefix, which can differ from text.size() when the text was
// mended. Sanitised yields valid UTF-8, so the call to itself happens at most once.
std::size_t NrbfWriter::LengthPrefixed(std::string_view text) {
    if (!NrbfText::Valid(text)) {
        const std::string clean = NrbfText::Sanitised(text);
        return LengthPrefixed(clean);
    }
    // Length in bytes, seven bits per byte, low bits first.
    auto n = static_cast<std::uint32_t>(text.size());
    // The high bit says that another length byte follows: 300 is written as 0xAC, 0x02, and 127
    // still fits in one byte.
    while (n >= 0x80) {
        *Room(1) = static_cast<std::uint8_t>(n | 0x80);
        n >>= 7;
    }
    *Room(1) = static_cast<std::uint8_t>(n);
    // The characters as bytes, in one copy.
    Append(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return text.size();
}

void NrbfWriter::SingleValue(float value) {
    const std::size_t first = size_;
    Single(value);
    NoteValues(first);
}

void NrbfWriter::Values(const std::vector<bool>& values) {
    const std::size_t first = size_;
    std::uint8_t* at = Room(values.size());
    // A vector of bool has no plain byte per element to copy from, so each is written out as 0 or
    // 1.
    for (const bool v : values) *at++ = v ? 1 : 0;
    NoteValues(first);
}

void NrbfWriter::Values(const std::vector<std::int32_t>& values) {
    const std::size_t first = size_;
    std::uint8_t* at = Room(4 * values.size());
    if constexpr (std::endian::native == std::endian::little) {
        // An empty vector's data() may be null, which memcpy must not be given even for zero
        // bytes.
        if (!values.empty()) std::memcpy(at, values.data(), 4 * values.size());
    } else {
        for (const std::int32_t v : values) {
            const auto u = static_cast<std::uint32_t>(v);
            at[0] = static_cast<std::uint8_t>(u);
            at[1] = static_cast<std::uint8_t>(u >> 8);
            at[2] = static_cast<std::uint8_t>(u >> 16);
            at[3] = static_cast<std::uint8_t>(u >> 24);
            at += 4;
        }
    }
    NoteValues(first);
}

void NrbfWriter::Values(const std::vector<float>& values) {
    const std::size_t first = size_;
    for (const float v : values) Single(v);
    NoteValues(first);
}

// May write a whole record as a side effect, so it must not be called while another record is half
// written. An id of 0 means not yet written, since NewId starts at 1.
std::int32_t NrbfWriter::LibraryId() {
    if (libraryId_ == 0) {
        libraryId_ = NewId();
        Record(NrbfRecord::BinaryLibrary);
        Int32(libraryId_);
        LengthPrefixed(library_);
    }
    return libraryId_;
}

bool NrbfWriter::BeginKnownClass(std::int32_t id, std::string_view className) {
    // The writers pass the names of their classes from one place each, so the same name comes
    // back at the same address: a slot picked by the address finds it without hashing it,
    // after a check of its bytes.
    SeenName& slot = seen_[(reinterpret_cast<std::uintptr_t>(className.data()) >> 3) % kSeenNames];
    std::int32_t metadataId = 0;
    // The address alone is not enough, as the same memory could hold another text by now.
    if (slot.data == className.data() && slot.size == className.size() &&
        std::string_view(slot.name->first) == className) {
        metadataId = slot.name->second;
    } else {
        const auto it = metadata_.find(className);
        if (it == metadata_.end()) return false;
        metadataId = it->second;
        // Names that share a slot displace each other, which costs only a map lookup.
        slot = {className.data(), className.size(), &*it};
    }
    Record(NrbfRecord::ClassWithId);
    Int32(id);
    Int32(metadataId);
    return true;
}

void NrbfWriter::BeginNewClass(std::int32_t id, std::string_view className, bool system,
                               const std::vector<NrbfMember>& members, std::string_view key) {
    BeginNewClass(id, Describe(className, system, members), key);
}

// Encodes into a scratch writer that starts empty, so the offsets in libraryAt count from the
// start of the body. Its empty library name is never written, because TypeInfo leaves a place for
// the id when given libraryAt.
NrbfClassMetadata NrbfWriter::Describe(std::string_view className, bool system,
                                       const std::vector<NrbfMember>& members) {
    NrbfClassMetadata m;
    m.className = std::string(className);
    m.system = system;
    m.needsLibrary = !system;
    // A core-library class needs the library too when a member is of a library class, since that
    // member's type info names the library id.
    for (const NrbfMember& member : members)
        if (member.type.type == NrbfBinaryType::Class) m.needsLibrary = true;
    // Laid out as BeginNewClass lays them out, between the object's id and the library's.
    NrbfWriter w{""};
    w.LengthPrefixed(className);
    w.Int32(static_cast<std::int32_t>(members.size()));
    for (const NrbfMember& member : members) w.LengthPrefixed(member.name);
    for (const NrbfMember& member : members)
        *w.Room(1) = static_cast<std::uint8_t>(member.type.type);
    for (const NrbfMember& member : members) w.TypeInfo(member.type, &m.libraryAt);
    m.body = w.Take();
    return m;
}

void NrbfWriter::BeginNewClass(std::int32_t id, const NrbfClassMetadata& metadata,
                               std::string_view key) {
    // Comes before the class record's first byte, because the library record may be written here.
    const std::int32_t library = metadata.needsLibrary ? LibraryId() : 0;
    Record(metadata.system ? NrbfRecord::SystemClassWithMembersAndTypes
                           : NrbfRecord::ClassWithMembersAndTypes);
    Int32(id);
    const std::size_t at = size_;
    Append(metadata.body.data(), metadata.body.size());
    const auto u = static_cast<std::uint32_t>(library);
    // Fills each place with the real id, low byte first. With the body at 200 and a place at 30,
    // the id lands in bytes 230 to 233.
    for (const std::size_t place : metadata.libraryAt)
        for (int k = 0; k < 4; ++k)
            out_[at + place + static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>(u >> (8 * k));
    if (!metadata.system) Int32(library);
    // emplace leaves an existing key alone, so later instances go on referring to the first
    // metadata written under it.
    metadata_.emplace(std::string(key.empty() ? std::string_view(metadata.className) : key), id);
}

void NrbfWriter::TypeInfo(const NrbfTypeInfo& type, std::vector<std::size_t>* libraryAt) {
    switch (type.type) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            *Room(1) = static_cast<std::uint8_t>(type.primitive);
            break;
        case NrbfBinaryType::SystemClass:
            LengthPrefixed(type.name);
            break;
        case NrbfBinaryType::Class:
            LengthPrefixed(type.name);
            if (libraryAt) {
                libraryAt->push_back(size_);
                Int32(0);
            } else {
                // The library record must already be out by now, or it would land inside the
                // current record; ClassArray sees to that.
                Int32(LibraryId());
            }
            break;
        default:
            break;  // String, Object and the untyped arrays carry no extra information
    }
}

void NrbfWriter::String(std::int32_t id, std::string_view text) {
    Record(NrbfRecord::BinaryObjectString);
    Int32(id);
    const std::size_t length = LengthPrefixed(text);
    // Counts back by the length written, not text.size(): one invalid byte becomes three, and the
    // span must cover exactly the characters after the prefix.
    NoteValues(size_ - length);
}

void NrbfWriter::Reference(std::int32_t id) {
    Record(NrbfRecord::MemberReference);
    Int32(id);
}

void NrbfWriter::PrimitiveArray(std::int32_t id, NrbfPrimitive primitive, std::int32_t count) {
    Record(NrbfRecord::ArraySinglePrimitive);
    Int32(id);
    Int32(count);
    *Room(1) = static_cast<std::uint8_t>(primitive);
}

void NrbfWriter::StringArray(std::int32_t id, std::int32_t count) {
    Record(NrbfRecord::ArraySingleString);
    Int32(id);
    Int32(count);
}

void NrbfWriter::ClassArray(std::int32_t id, std::int32_t count, const NrbfTypeInfo& element) {
    if (element.type == NrbfBinaryType::Class) LibraryId();
    Record(NrbfRecord::BinaryArray);
    Int32(id);
    *Room(1) = 0;  // single-dimensional
    Int32(1);      // rank
    Int32(count);
    *Room(1) = static_cast<std::uint8_t>(element.type);
    TypeInfo(element);
}

}  // namespace engine
