#pragma once

#include "platform/nrbf/NrbfFormat.h"
#include "platform/nrbf/NrbfWriter.h"

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// One member value or array element as read. Objects are referred to by id, whether the
// stream held them inline or behind a reference; a run of nulls in an array stays one entry.
struct NrbfValue {
    enum class Kind : std::uint8_t { Null, NullRun, Boolean, Int32, Single, Object };
    Kind kind = Kind::Null;
    std::int32_t i = 0;  // the Boolean (0 or 1), the Int32, the run length or the object id
    float f = 0.0f;
};

// The metadata of a class record, with canonical type names.
struct NrbfShape {
    std::string name;
    bool system = false;
    std::int32_t libraryId = 0;
    std::vector<NrbfMember> members;
};

// One object of the stream.
struct NrbfNode {
    enum class Kind : std::uint8_t { Class, String, PrimitiveArray, StringArray, ClassArray };
    Kind kind = Kind::Class;
    std::int32_t id = 0;
    std::int32_t shape = -1;        // Class: index into NrbfDocument::shapes
    std::string text;               // String
    NrbfTypeInfo element;           // arrays: the element type
    std::int32_t length = 0;        // arrays: the element count
    std::vector<NrbfValue> values;  // Class members in record order; string and class arrays
    std::vector<std::uint8_t> raw;  // PrimitiveArray: the elements, little-endian
};

// A parsed stream: every object it holds, checked for structure, with all references known to
// resolve. NrbfReader makes it, NrbfBinder reads typed values out of it.
struct NrbfDocument {
    std::int32_t rootId = 0;
    std::size_t byteCount = 0;
    std::deque<NrbfShape> shapes;
    std::vector<NrbfNode> nodes;
    std::unordered_map<std::int32_t, std::uint32_t> nodeById;
    std::unordered_map<std::int32_t, std::string> libraries;

    const NrbfNode* Find(std::int32_t id) const {
        const auto it = nodeById.find(id);
        return it == nodeById.end() ? nullptr : &nodes[it->second];
    }
};

}  // namespace engine
