#pragma once

#include "platform/nrbf/NrbfFormat.h"
#include "platform/nrbf/NrbfIdTable.h"
#include "platform/nrbf/NrbfWriter.h"

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One member value or array element as read. Objects are referred to by id, whether the
// stream held them inline or behind a reference; a run of nulls in an array stays one entry.
struct NrbfValue {
    enum class Kind : std::uint8_t { Null, NullRun, Boolean, Int32, Single, Object };
    Kind kind = Kind::Null;
    union {
        std::int32_t i = 0;  // the Boolean (0 or 1), the Int32, the run length or the object id
        float f;             // the Single
    };
};

// The metadata of a class record, with canonical type names.
struct NrbfShape {
    std::string name;
    bool system = false;
    std::int32_t libraryId = 0;
    std::vector<NrbfMember> members;
};

// One object of the stream, or a library record (which shares the objects' ids). Texts and
// primitive elements stay in the stream's bytes; member values and array entries are a range
// of NrbfDocument::values.
struct NrbfNode {
    enum class Kind : std::uint8_t {
        Class,
        String,
        PrimitiveArray,
        StringArray,
        ClassArray,
        Library
    };
    Kind kind = Kind::Class;
    NrbfPrimitive primitive = NrbfPrimitive::None;  // PrimitiveArray: the element type
    bool carriesShape = false;  // Class: its record holds the metadata (not ClassWithId)
    std::int32_t id = 0;
    std::int32_t type = -1;   // Class: index into shapes; ClassArray: into elements
    std::int32_t length = 0;  // arrays: the element count; String, Library: the text's bytes
    std::uint32_t first = 0;  // values: the first; String, Library, PrimitiveArray: byte offset
    std::uint32_t count = 0;  // values in the range
};

// A parsed stream: every object it holds, checked for structure, with all references known to
// resolve. NrbfReader makes it, NrbfBinder reads typed values out of it. It points into the
// stream's bytes, which must outlive it.
struct NrbfDocument {
    std::span<const std::uint8_t> bytes;
    std::int32_t rootId = 0;
    std::deque<NrbfShape> shapes;
    std::deque<NrbfTypeInfo> elements;  // the element types of class arrays
    std::vector<NrbfNode> nodes;
    std::vector<NrbfValue> values;
    NrbfIdTable nodeById;

    const NrbfNode* Find(std::int32_t id) const {
        const std::uint32_t index = nodeById.Find(id);
        return index == NrbfIdTable::kMissing ? nullptr : &nodes[index];
    }
    const NrbfValue* Values(const NrbfNode& node) const { return values.data() + node.first; }
    std::string_view Text(const NrbfNode& node) const {
        return {reinterpret_cast<const char*>(bytes.data()) + node.first,
                static_cast<std::size_t>(node.length)};
    }
    const std::uint8_t* Raw(const NrbfNode& node) const { return bytes.data() + node.first; }
};

}  // namespace engine
