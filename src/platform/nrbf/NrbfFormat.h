#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The numbers of the binary object-graph format (MS-NRBF) that this codec reads and writes.
enum class NrbfRecord : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// How a member's type is described in a class record.
enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The primitive types; only Boolean, Int32 and Single are used by the classes we store.
enum class NrbfPrimitive : std::uint8_t {
    None = 0,
    Boolean = 1,
    Int32 = 8,
    Single = 11,
};

// The element size in bytes of a supported primitive, 0 for any other.
constexpr int NrbfPrimitiveSize(NrbfPrimitive p) {
    switch (p) {
        case NrbfPrimitive::Boolean:
            return 1;
        case NrbfPrimitive::Int32:
        case NrbfPrimitive::Single:
            return 4;
        default:
            return 0;
    }
}

// The type of a member or array element as a class record describes it: the primitive for
// Primitive and PrimitiveArray, the type name for SystemClass and Class (as written when
// writing, in canonical form (NrbfTypeName) when read), the library for Class.
struct NrbfTypeInfo {
    NrbfBinaryType type = NrbfBinaryType::Primitive;
    NrbfPrimitive primitive = NrbfPrimitive::None;
    std::string name;
    std::int32_t libraryId = 0;
};

}  // namespace engine
