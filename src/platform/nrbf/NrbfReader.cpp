#include "platform/nrbf/NrbfReader.h"

#include "platform/nrbf/NrbfText.h"
#include "platform/nrbf/NrbfTypeName.h"

#include <cstring>
#include <unordered_set>

namespace engine {

namespace {

// Records may nest inline (a class record as a member value); deeper than this is refused so
// that a hostile stream cannot exhaust the stack.
constexpr int kMaxNesting = 32;

bool SupportedPrimitive(std::uint8_t p) {
    return NrbfPrimitiveSize(static_cast<NrbfPrimitive>(p)) > 0;
}

class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, const NrbfReader::ClassFilter& allow,
           NrbfDocument& doc)
        : in_(bytes), allow_(allow), doc_(doc) {}

    bool Run();
    const std::string& Error() const { return error_; }

private:
    enum class Context { Member, StringArray, ClassArray };

    bool Fail(std::string_view why) {
        if (error_.empty()) {
            error_ = std::string(why) + " at byte " + std::to_string(pos_);
        }
        return false;
    }
    size_t Remaining() const { return in_.size() - pos_; }

    bool Byte(std::uint8_t& v);
    bool Int32(std::int32_t& v);
    bool Count(std::int32_t& v, std::string_view what);
    bool String(std::string& s);
    bool Library();
    bool Header();

    bool Object(std::uint8_t record, int depth, std::int32_t& id);
    bool ClassRecord(std::uint8_t record, int depth, std::int32_t& id);
    bool Shape(bool system, bool withLibrary, NrbfShape& shape);
    bool TypeInfo(NrbfTypeInfo& type);
    bool Primitive(NrbfPrimitive type, NrbfValue& value);
    bool Value(Context context, int depth, NrbfValue& value);
    bool ObjectArray(NrbfNode& node, Context context, int depth);
    bool Store(NrbfNode&& node);

    std::span<const std::uint8_t> in_;
    const NrbfReader::ClassFilter& allow_;
    NrbfDocument& doc_;
    size_t pos_ = 0;
    std::string error_;
    // Class records that carried metadata: object id -> shape index.
    std::unordered_map<std::int32_t, std::int32_t> shapeById_;
};

bool Parser::Byte(std::uint8_t& v) {
    if (Remaining() < 1) return Fail("stream ends early");
    v = in_[pos_++];
    return true;
}

bool Parser::Int32(std::int32_t& v) {
    if (Remaining() < 4) return Fail("stream ends early");
    std::uint32_t u = std::uint32_t(in_[pos_]) | (std::uint32_t(in_[pos_ + 1]) << 8) |
                      (std::uint32_t(in_[pos_ + 2]) << 16) | (std::uint32_t(in_[pos_ + 3]) << 24);
    pos_ += 4;
    v = static_cast<std::int32_t>(u);
    return true;
}

bool Parser::Count(std::int32_t& v, std::string_view what) {
    if (!Int32(v)) return false;
    if (v < 0) return Fail(std::string("negative ") + std::string(what));
    return true;
}

bool Parser::String(std::string& s) {
    // Seven bits per byte, at most five bytes, for a length of at most 2^31 - 1.
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        std::uint8_t b = 0;
        if (!Byte(b)) return false;
        if (shift == 28 && b > 0x07) return Fail("string length out of range");
        length |= std::uint32_t(b & 0x7F) << shift;
        if ((b & 0x80) == 0) break;
    }
    if (length > Remaining()) return Fail("string longer than the stream");
    s.assign(reinterpret_cast<const char*>(in_.data() + pos_), length);
    pos_ += length;
    if (!NrbfText::Valid(s)) return Fail("string is not UTF-8");
    return true;
}

bool Parser::Header() {
    std::uint8_t record = 0;
    if (!Byte(record)) return false;
    if (record != static_cast<std::uint8_t>(NrbfRecord::SerializedStreamHeader)) {
        return Fail("no stream header");
    }
    std::int32_t headerId = 0, major = 0, minor = 0;
    if (!Int32(doc_.rootId) || !Int32(headerId) || !Int32(major) || !Int32(minor)) return false;
    if (major != 1 || minor != 0) return Fail("unknown format version");
    if (doc_.rootId == 0) return Fail("no root object");
    return true;
}

bool Parser::Library() {
    std::int32_t id = 0;
    std::string name;
    if (!Int32(id) || !String(name)) return false;
    if (id == 0 || doc_.nodeById.count(id) || !doc_.libraries.emplace(id, name).second) {
        return Fail("duplicate library id");
    }
    return true;
}

bool Parser::TypeInfo(NrbfTypeInfo& type) {
    switch (type.type) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: {
            std::uint8_t p = 0;
            if (!Byte(p)) return false;
            if (!SupportedPrimitive(p)) return Fail("unsupported primitive type");
            type.primitive = static_cast<NrbfPrimitive>(p);
            return true;
        }
        case NrbfBinaryType::String:
        case NrbfBinaryType::StringArray:
            return true;
        case NrbfBinaryType::SystemClass:
        case NrbfBinaryType::Class: {
            std::string name;
            if (!String(name)) return false;
            auto canonical = NrbfTypeName::Canonical(name);
            if (!canonical) return Fail("malformed type name");
            type.name = std::move(*canonical);
            if (type.type == NrbfBinaryType::Class) {
                if (!Int32(type.libraryId)) return false;
                if (!doc_.libraries.count(type.libraryId)) return Fail("unknown library");
            }
            return true;
        }
        default:
            return Fail("unsupported member type");
    }
}

bool Parser::Shape(bool system, bool withLibrary, NrbfShape& shape) {
    std::string name;
    if (!String(name)) return false;
    auto canonical = NrbfTypeName::Canonical(name);
    if (!canonical) return Fail("malformed class name");
    shape.name = std::move(*canonical);
    shape.system = system;
    if (!allow_(shape.name, system)) return Fail("class not allowed: " + shape.name);

    std::int32_t count = 0;
    if (!Count(count, "member count")) return false;
    // Each member takes at least a name byte and a type byte.
    if (static_cast<size_t>(count) > Remaining() / 2) return Fail("member count out of range");
    shape.members.resize(count);
    for (NrbfMember& m : shape.members) {
        if (!String(m.name)) return false;
    }
    for (NrbfMember& m : shape.members) {
        std::uint8_t t = 0;
        if (!Byte(t)) return false;
        if (t > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
            return Fail("unknown member type");
        }
        m.type.type = static_cast<NrbfBinaryType>(t);
    }
    for (NrbfMember& m : shape.members) {
        if (!TypeInfo(m.type)) return false;
    }
    if (withLibrary) {
        if (!Int32(shape.libraryId)) return false;
        if (!doc_.libraries.count(shape.libraryId)) return Fail("unknown library");
    }
    return true;
}

bool Parser::Primitive(NrbfPrimitive type, NrbfValue& value) {
    std::int32_t v = 0;
    switch (type) {
        case NrbfPrimitive::Boolean: {
            std::uint8_t b = 0;
            if (!Byte(b)) return false;
            if (b > 1) return Fail("Boolean is neither 0 nor 1");
            value.kind = NrbfValue::Kind::Boolean;
            value.i = b;
            return true;
        }
        case NrbfPrimitive::Int32:
            if (!Int32(v)) return false;
            value.kind = NrbfValue::Kind::Int32;
            value.i = v;
            return true;
        case NrbfPrimitive::Single:
            if (!Int32(v)) return false;
            value.kind = NrbfValue::Kind::Single;
            std::memcpy(&value.f, &v, sizeof v);
            return true;
        default:
            return Fail("unsupported primitive type");
    }
}

bool Parser::Store(NrbfNode&& node) {
    if (node.id == 0) return Fail("object id 0");
    if (doc_.libraries.count(node.id)) return Fail("object id used by a library");
    const auto index = static_cast<std::uint32_t>(doc_.nodes.size());
    if (!doc_.nodeById.emplace(node.id, index).second) return Fail("duplicate object id");
    doc_.nodes.push_back(std::move(node));
    return true;
}

bool Parser::ClassRecord(std::uint8_t record, int depth, std::int32_t& id) {
    NrbfNode node;
    node.kind = NrbfNode::Kind::Class;
    if (!Int32(node.id)) return false;
    if (record == static_cast<std::uint8_t>(NrbfRecord::ClassWithId)) {
        std::int32_t metadataId = 0;
        if (!Int32(metadataId)) return false;
        const auto it = shapeById_.find(metadataId);
        if (it == shapeById_.end()) return Fail("ClassWithId names no earlier class record");
        node.shape = it->second;
    } else {
        const bool system =
            record == static_cast<std::uint8_t>(NrbfRecord::SystemClassWithMembersAndTypes);
        NrbfShape shape;
        if (!Shape(system, !system, shape)) return false;
        node.shape = static_cast<std::int32_t>(doc_.shapes.size());
        doc_.shapes.push_back(std::move(shape));
        shapeById_[node.id] = node.shape;
    }
    // Shapes live in a deque, so nested records that add shapes leave this reference valid.
    const std::vector<NrbfMember>& members = doc_.shapes[node.shape].members;
    if (members.size() > Remaining()) return Fail("stream ends early");
    node.values.resize(members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        const NrbfTypeInfo& t = members[i].type;
        if (t.type == NrbfBinaryType::Primitive) {
            if (!Primitive(t.primitive, node.values[i])) return false;
        } else if (!Value(Context::Member, depth + 1, node.values[i])) {
            return false;
        }
    }
    id = node.id;
    return Store(std::move(node));
}

bool Parser::ObjectArray(NrbfNode& node, Context context, int depth) {
    std::int32_t filled = 0;
    while (filled < node.length) {
        NrbfValue v;
        if (!Value(context, depth + 1, v)) return false;
        if (v.kind == NrbfValue::Kind::NullRun) {
            if (v.i < 1 || v.i > node.length - filled) return Fail("null run past the array end");
            filled += v.i;
        } else {
            ++filled;
        }
        node.values.push_back(v);
    }
    return true;
}

bool Parser::Object(std::uint8_t record, int depth, std::int32_t& id) {
    if (depth > kMaxNesting) return Fail("records nested too deep");
    switch (static_cast<NrbfRecord>(record)) {
        case NrbfRecord::ClassWithId:
        case NrbfRecord::SystemClassWithMembersAndTypes:
        case NrbfRecord::ClassWithMembersAndTypes:
            return ClassRecord(record, depth, id);
        case NrbfRecord::BinaryObjectString: {
            NrbfNode node;
            node.kind = NrbfNode::Kind::String;
            if (!Int32(node.id) || !String(node.text)) return false;
            id = node.id;
            return Store(std::move(node));
        }
        case NrbfRecord::ArraySinglePrimitive: {
            NrbfNode node;
            node.kind = NrbfNode::Kind::PrimitiveArray;
            std::uint8_t p = 0;
            if (!Int32(node.id) || !Count(node.length, "array length") || !Byte(p)) return false;
            if (!SupportedPrimitive(p)) return Fail("unsupported primitive type");
            node.element.type = NrbfBinaryType::Primitive;
            node.element.primitive = static_cast<NrbfPrimitive>(p);
            const size_t size = NrbfPrimitiveSize(node.element.primitive);
            if (static_cast<size_t>(node.length) > Remaining() / size) {
                return Fail("array longer than the stream");
            }
            const size_t bytes = size * node.length;
            node.raw.assign(in_.begin() + pos_, in_.begin() + pos_ + bytes);
            if (node.element.primitive == NrbfPrimitive::Boolean) {
                for (std::uint8_t b : node.raw) {
                    if (b > 1) return Fail("Boolean is neither 0 nor 1");
                }
            }
            pos_ += bytes;
            id = node.id;
            return Store(std::move(node));
        }
        case NrbfRecord::ArraySingleString: {
            NrbfNode node;
            node.kind = NrbfNode::Kind::StringArray;
            node.element.type = NrbfBinaryType::String;
            if (!Int32(node.id) || !Count(node.length, "array length")) return false;
            if (!ObjectArray(node, Context::StringArray, depth)) return false;
            id = node.id;
            return Store(std::move(node));
        }
        case NrbfRecord::BinaryArray: {
            NrbfNode node;
            node.kind = NrbfNode::Kind::ClassArray;
            std::uint8_t shape = 0, elementType = 0;
            std::int32_t rank = 0;
            if (!Int32(node.id) || !Byte(shape) || !Int32(rank)) return false;
            // Only plain one-dimensional arrays, as lists of objects hold them.
            if (shape != 0 || rank != 1) return Fail("unsupported array shape");
            if (!Count(node.length, "array length") || !Byte(elementType)) return false;
            node.element.type = static_cast<NrbfBinaryType>(elementType);
            if (node.element.type != NrbfBinaryType::SystemClass &&
                node.element.type != NrbfBinaryType::Class) {
                return Fail("unsupported array element type");
            }
            if (!TypeInfo(node.element)) return false;
            if (!ObjectArray(node, Context::ClassArray, depth)) return false;
            id = node.id;
            return Store(std::move(node));
        }
        default:
            return Fail("unexpected record " + std::to_string(record));
    }
}

bool Parser::Value(Context context, int depth, NrbfValue& value) {
    std::uint8_t record = 0;
    if (!Byte(record)) return false;
    while (record == static_cast<std::uint8_t>(NrbfRecord::BinaryLibrary)) {
        if (!Library() || !Byte(record)) return false;
    }
    const bool inArray = context != Context::Member;
    switch (static_cast<NrbfRecord>(record)) {
        case NrbfRecord::ObjectNull:
            value.kind = NrbfValue::Kind::Null;
            return true;
        case NrbfRecord::ObjectNullMultiple256: {
            if (!inArray) return Fail("null run outside an array");
            std::uint8_t n = 0;
            if (!Byte(n)) return false;
            value.kind = NrbfValue::Kind::NullRun;
            value.i = n;
            return true;
        }
        case NrbfRecord::ObjectNullMultiple: {
            if (!inArray) return Fail("null run outside an array");
            value.kind = NrbfValue::Kind::NullRun;
            return Count(value.i, "null run");
        }
        case NrbfRecord::MemberReference:
            value.kind = NrbfValue::Kind::Object;
            if (!Int32(value.i)) return false;
            if (value.i == 0) return Fail("reference to id 0");
            return true;
        default:
            if (context == Context::StringArray &&
                record != static_cast<std::uint8_t>(NrbfRecord::BinaryObjectString)) {
                return Fail("string array holds a non-string");
            }
            value.kind = NrbfValue::Kind::Object;
            return Object(record, depth, value.i);
    }
}

bool Parser::Run() {
    if (!Header()) return false;
    for (;;) {
        std::uint8_t record = 0;
        if (!Byte(record)) return false;
        if (record == static_cast<std::uint8_t>(NrbfRecord::MessageEnd)) break;
        if (record == static_cast<std::uint8_t>(NrbfRecord::BinaryLibrary)) {
            if (!Library()) return false;
            continue;
        }
        std::int32_t id = 0;
        if (!Object(record, 0, id)) return false;
    }
    // Every reference must name an object of the stream.
    for (const NrbfNode& node : doc_.nodes) {
        for (const NrbfValue& v : node.values) {
            if (v.kind == NrbfValue::Kind::Object && !doc_.nodeById.count(v.i)) {
                return Fail("reference to a missing object " + std::to_string(v.i));
            }
        }
    }
    const NrbfNode* root = doc_.Find(doc_.rootId);
    if (!root || root->kind != NrbfNode::Kind::Class) return Fail("root object missing");
    return true;
}

}  // namespace

std::optional<NrbfDocument> NrbfReader::Parse(std::span<const std::uint8_t> bytes,
                                              const ClassFilter& allow, std::string& error) {
    NrbfDocument doc;
    doc.byteCount = bytes.size();
    // A rough guess of the object count (a list and its array take some 40 bytes), so that
    // the object table rarely grows while parsing; never more than the stream could hold.
    doc.nodes.reserve(bytes.size() / 32);
    doc.nodeById.reserve(bytes.size() / 32);
    Parser parser(bytes, allow, doc);
    if (!parser.Run()) {
        error = parser.Error();
        return std::nullopt;
    }
    return doc;
}

}  // namespace engine
