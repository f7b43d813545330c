/*
 * Turns the bytes of a stream into an NrbfDocument in one forward pass, then checks that the
 * references resolve. Parse sizes the tables and hands them to a Parser, whose Run reads the
 * header and then record after record up to the end record. Object, ClassRecord, ObjectArray and
 * Value call each other for records nested inline, passing the depth along. All of them move one
 * shared position forward and add to the document's nodes and values, charging the budget before
 * they take memory. The first failure ends the read, and no document is returned.
 */
#include "platform/nrbf/NrbfReader.h"

#include "platform/Log.h"

#include "platform/nrbf/NrbfText.h"
#include "platform/nrbf/NrbfTypeName.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

// Records may nest inline (a class record as a member value); deeper than this is refused so
// that a hostile stream cannot exhaust the stack.
constexpr int kMaxNesting = 32;

// Besides refusing types the codec does not handle, this guarantees an element size above zero,
// which the array length check in Object divides by.
bool SupportedPrimitive(std::uint8_t p) {
    return NrbfPrimitiveSize(static_cast<NrbfPrimitive>(p)) > 0;
}

// Reads one stream, once. Every reading method returns false on failure with the error already
// set, so callers just pass the false on. What has been added to the document by then is left in
// place, since Parse drops the whole document.
class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, const NrbfReader::ClassFilter& allow,
           NrbfDocument& doc, NrbfBudget& budget)
        : in_(bytes), allow_(allow), doc_(doc), budget_(budget), scratch_(kMaxNesting + 2) {}

    bool Run();
    const std::string& Error() const { return error_; }

private:
    enum class Context { Member, StringArray, ClassArray };

    // Keeps only the first message, which comes from the innermost check. The position it reports
    // is where reading had got to, usually just past the bytes that were refused. It returns false
    // so that a check can fail in one expression.
    bool Fail(std::string_view why) {
        if (error_.empty()) {
            error_ = std::string(why) + " at byte " + std::to_string(pos_);
        }
        return false;
    }
    bool Charge(std::size_t bytes) {
        return budget_.Charge(bytes) || Fail("the stream takes more memory than a read may use");
    }
    template <class T>
    bool Grow(std::vector<T>& v, std::size_t more = 1) {
        return budget_.Grow(v, more) || Fail("the stream takes more memory than a read may use");
    }
    // The subtraction cannot wrap: pos_ is moved only after a check that enough bytes are left, so
    // it never passes the end.
    size_t Remaining() const { return in_.size() - pos_; }

    bool Byte(std::uint8_t& v);
    bool Int32(std::int32_t& v);
    bool Count(std::int32_t& v, std::string_view what);
    // A length-prefixed UTF-8 string, left in the stream.
    bool Text(std::string_view& s);
    bool Name(std::string& canonical, std::string_view what);
    bool Library();
    bool KnownLibrary(std::int32_t id);
    bool Header();

    // Adds an object (or library) under its id, before its content is read, so that records
    // nested inside it may already name it.
    bool NewNode(NrbfNode::Kind kind, std::int32_t id, std::uint32_t& index);
    bool Object(std::uint8_t record, int depth, std::int32_t& id);
    bool ClassRecord(std::uint8_t record, int depth, std::int32_t& id);
    bool Shape(bool system, bool withLibrary, NrbfShape& shape);
    bool TypeInfo(NrbfTypeInfo& type);
    bool Primitive(NrbfPrimitive type, NrbfValue& value);
    bool Value(Context context, int depth, NrbfValue& value);
    bool ObjectArray(std::uint32_t index, Context context, int depth);

    std::span<const std::uint8_t> in_;
    const NrbfReader::ClassFilter& allow_;
    NrbfDocument& doc_;
    NrbfBudget& budget_;
    size_t pos_ = 0;
    std::string error_;
    // The entries of the arrays being read, one list per nesting level, moved to the
    // document's values when the array is complete.
    std::vector<std::vector<NrbfValue>> scratch_;
};

bool Parser::Byte(std::uint8_t& v) {
    if (Remaining() < 1) return Fail("stream ends early");
    v = in_[pos_++];
    return true;
}

bool Parser::Int32(std::int32_t& v) {
    if (Remaining() < 4) return Fail("stream ends early");
    // Assembled byte by byte, lowest first, so the result does not depend on the machine's byte
    // order or on alignment. The bytes 2C 01 00 00 give 300.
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

bool Parser::Text(std::string_view& s) {
    // Seven bits per byte, at most five bytes, for a length of at most 2^31 - 1.
    std::uint32_t length = 0;
    // The low seven bits come first and the top bit says that another byte follows: AC 02 gives
    // 0x2C + (2 << 7) = 300. The fifth byte supplies bits 28 to 30 only. Any value above 7 there
    // is refused, which includes one with the top bit set, so the loop cannot reach a sixth byte.
    for (int shift = 0;; shift += 7) {
        std::uint8_t b = 0;
        if (!Byte(b)) return false;
        if (shift == 28 && b > 0x07) return Fail("string length out of range");
        length |= std::uint32_t(b & 0x7F) << shift;
        if ((b & 0x80) == 0) break;
    }
    // Compared with what is left before the view is made, so the view stays inside the stream.
    if (length > Remaining()) return Fail("string longer than the stream");
    s = std::string_view(reinterpret_cast<const char*>(in_.data() + pos_), length);
    pos_ += length;
    if (!NrbfText::Valid(s)) return Fail("string is not UTF-8");
    return true;
}

// The canonical spellings of the type names met lately, by their spelling in the stream: a
// stream names the same few dozen types each time. Kept per thread for names of ordinary
// length, and emptied once full, so that a stream of ever new or long names cannot grow it.
std::optional<std::string> CanonicalName(std::string_view name) {
    constexpr std::size_t kKept = 256, kLongest = 512;
    if (name.size() > kLongest) return NrbfTypeName::Canonical(name);
    thread_local std::unordered_map<std::string, std::optional<std::string>> known;
    const std::string key(name);
    // Malformed names are kept too, as an empty optional, so meeting one again fails without
    // parsing it a second time.
    if (const auto it = known.find(key); it != known.end()) return it->second;
    if (known.size() >= kKept) known.clear();
    return known.emplace(key, NrbfTypeName::Canonical(name)).first->second;
}

bool Parser::Name(std::string& canonical, std::string_view what) {
    std::string_view name;
    if (!Text(name)) return false;
    std::optional<std::string> c = CanonicalName(name);
    if (!c) return Fail("malformed " + std::string(what));
    if (!Charge(NrbfBudget::StringBlock(c->size()))) return false;
    canonical = std::move(*c);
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
    // Id 0 never belongs to an object, as NewNode refuses it, so such a root could not be found
    // later.
    if (doc_.rootId == 0) return Fail("no root object");
    return true;
}

bool Parser::NewNode(NrbfNode::Kind kind, std::int32_t id, std::uint32_t& index) {
    if (id == 0) return Fail(kind == NrbfNode::Kind::Library ? "library id 0" : "object id 0");
    if (!Grow(doc_.nodes)) return false;
    // The index the node is about to get. The table is filled before the node exists, which is
    // harmless because a failed insert ends the read. Callers are given the index and not a
    // reference, since later nodes may move the vector's storage.
    index = static_cast<std::uint32_t>(doc_.nodes.size());
    bool duplicate = false;
    if (!doc_.nodeById.Insert(id, index, budget_, duplicate)) {
        if (duplicate) {
            return Fail(kind == NrbfNode::Kind::Library ? "duplicate library id"
                                                        : "duplicate object id");
        }
        return Fail("the stream takes more memory than a read may use");
    }
    NrbfNode& node = doc_.nodes.emplace_back();
    node.kind = kind;
    node.id = id;
    return true;
}

bool Parser::Library() {
    std::int32_t id = 0;
    std::string_view name;
    if (!Int32(id) || !Text(name)) return false;
    std::uint32_t index = 0;
    if (!NewNode(NrbfNode::Kind::Library, id, index)) return false;
    NrbfNode& node = doc_.nodes[index];
    // The view points into the stream, so the difference is the text's byte offset. It fits in 32
    // bits because Run refuses larger streams.
    node.first =
        static_cast<std::uint32_t>(name.data() - reinterpret_cast<const char*>(in_.data()));
    node.length = static_cast<std::int32_t>(name.size());
    return true;
}

bool Parser::KnownLibrary(std::int32_t id) {
    // Objects and libraries share one id table, so finding the id is not enough; its kind must
    // match as well. A library record therefore has to come before the first record that uses it.
    const NrbfNode* node = doc_.Find(id);
    return (node && node->kind == NrbfNode::Kind::Library) || Fail("unknown library");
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
            if (!Name(type.name, "type name")) return false;
            if (type.type == NrbfBinaryType::Class) {
                if (!Int32(type.libraryId) || !KnownLibrary(type.libraryId)) return false;
            }
            return true;
        }
        default:
            return Fail("unsupported member type");
    }
}

bool Parser::Shape(bool system, bool withLibrary, NrbfShape& shape) {
    if (!Name(shape.name, "class name")) return false;
    shape.system = system;
    // Asked before the member list is read, so a refused class costs no more than its name. The
    // filter sees the canonical name, so different spellings of one type get the same answer.
    if (!allow_(shape.name, system))
        return Fail("class not allowed: \"" + Log::Escape(shape.name) + "\"");

    std::int32_t count = 0;
    if (!Count(count, "member count")) return false;
    // Each member takes at least a name byte and a type byte.
    if (static_cast<size_t>(count) > Remaining() / 2) return Fail("member count out of range");
    if (!Charge(NrbfBudget::Block(sizeof(NrbfMember) * count))) return false;
    shape.members.resize(count);
    // The stream holds the members in columns: all the names, then all the type bytes, then the
    // extra details of those types that have any. Hence three loops, whose order cannot change.
    for (NrbfMember& m : shape.members) {
        std::string_view name;
        if (!Text(name) || !Charge(NrbfBudget::StringBlock(name.size()))) return false;
        m.name = name;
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
        if (!Int32(shape.libraryId) || !KnownLibrary(shape.libraryId)) return false;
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
            // The four bytes are the float's bit pattern, so they are copied and not converted:
            // 0x3F800000 becomes 1.0f.
            std::memcpy(&value.f, &v, sizeof v);
            return true;
        default:
            return Fail("unsupported primitive type");
    }
}

bool Parser::ClassRecord(std::uint8_t record, int depth, std::int32_t& id) {
    std::int32_t metadataId = 0;
    if (!Int32(id)) return false;
    const bool withId = record == static_cast<std::uint8_t>(NrbfRecord::ClassWithId);
    if (withId && !Int32(metadataId)) return false;
    std::uint32_t index = 0;
    // The node is registered before its metadata and members are read, so that its id is taken
    // from then on. A ClassWithId record that names itself as the metadata's owner is still
    // refused, because its carriesShape is false.
    if (!NewNode(NrbfNode::Kind::Class, id, index)) return false;
    std::int32_t shapeIndex = 0;
    if (withId) {
        const NrbfNode* owner = doc_.Find(metadataId);
        if (!owner || owner->kind != NrbfNode::Kind::Class || !owner->carriesShape) {
            return Fail("ClassWithId names no earlier class record");
        }
        // Refers to the shape by index, so all objects of a class share one copy of the metadata.
        shapeIndex = owner->type;
    } else {
        const bool system =
            record == static_cast<std::uint8_t>(NrbfRecord::SystemClassWithMembersAndTypes);
        if (!Charge(2 * sizeof(NrbfShape))) return false;
        NrbfShape shape;
        if (!Shape(system, !system, shape)) return false;
        shapeIndex = static_cast<std::int32_t>(doc_.shapes.size());
        doc_.shapes.push_back(std::move(shape));
        // Set once the shape is complete and before the members are read, so a nested object of
        // the same class can already name this one in a ClassWithId record.
        doc_.nodes[index].carriesShape = true;
    }
    // Shapes live in a deque, so nested records that add shapes leave this reference valid.
    const std::vector<NrbfMember>& members = doc_.shapes[shapeIndex].members;
    // Each member takes at least one byte. Without this check a nine-byte ClassWithId record could
    // claim room for all the members of a large shape near the end of the stream.
    if (members.size() > Remaining()) return Fail("stream ends early");
    if (!Grow(doc_.values, members.size())) return false;
    const auto first = static_cast<std::uint32_t>(doc_.values.size());
    // The whole range is set aside before any member is read. Nested records append their own
    // values behind it, so this object's values stay contiguous and in member order.
    doc_.values.resize(doc_.values.size() + members.size());
    {
        // The reference is confined to this block because reading the members may add nodes and
        // move the vector's storage.
        NrbfNode& node = doc_.nodes[index];
        node.type = shapeIndex;
        node.first = first;
        node.count = static_cast<std::uint32_t>(members.size());
    }
    for (size_t i = 0; i < members.size(); ++i) {
        const NrbfTypeInfo& t = members[i].type;
        NrbfValue v;
        if (t.type == NrbfBinaryType::Primitive) {
            if (!Primitive(t.primitive, v)) return false;
        } else if (!Value(Context::Member, depth + 1, v)) {
            return false;
        }
        // Read into a local first and stored by index, as Value may have made the values grow in
        // the meantime.
        doc_.values[first + i] = v;
    }
    return true;
}

bool Parser::ObjectArray(std::uint32_t index, Context context, int depth) {
    const std::int32_t length = doc_.nodes[index].length;
    // Arrays nested inside this one are read at a greater depth and use other lists, so they leave
    // these entries alone. Object refuses depths above kMaxNesting, which keeps the index within
    // scratch_.
    std::vector<NrbfValue>& entries = scratch_[depth];
    entries.clear();
    std::int32_t filled = 0;
    // Counts elements, not entries. For a length of 5, an object, a null run of 3 and another
    // object take filled to 1, 4 and 5, leaving three entries. The list grows only as records are
    // read, so a large length alone takes no memory here.
    while (filled < length) {
        NrbfValue v;
        if (!Value(context, depth + 1, v)) return false;
        if (v.kind == NrbfValue::Kind::NullRun) {
            // A run must cover at least one element and no more than are left: with 7 of 10
            // filled, a run of 4 is refused. Refusing 0 means that every entry moves filled
            // forward.
            if (v.i < 1 || v.i > length - filled) return Fail("null run past the array end");
            filled += v.i;
        } else {
            ++filled;
        }
        if (!Grow(entries)) return false;
        entries.push_back(v);
    }
    if (!Grow(doc_.values, entries.size())) return false;
    // Fetched only now, because the elements may have added nodes. The range is copied in one
    // piece at the end, after the values of any nested objects.
    NrbfNode& node = doc_.nodes[index];
    node.first = static_cast<std::uint32_t>(doc_.values.size());
    node.count = static_cast<std::uint32_t>(entries.size());
    doc_.values.insert(doc_.values.end(), entries.begin(), entries.end());
    return true;
}

bool Parser::Object(std::uint8_t record, int depth, std::int32_t& id) {
    // Records read by Run are at depth 0 and each level of nesting adds one, so depth 32 is the
    // last accepted.
    if (depth > kMaxNesting) return Fail("records nested too deep");
    std::uint32_t index = 0;
    switch (static_cast<NrbfRecord>(record)) {
        case NrbfRecord::ClassWithId:
        case NrbfRecord::SystemClassWithMembersAndTypes:
        case NrbfRecord::ClassWithMembersAndTypes:
            return ClassRecord(record, depth, id);
        case NrbfRecord::BinaryObjectString: {
            std::string_view text;
            if (!Int32(id) || !Text(text)) return false;
            if (!NewNode(NrbfNode::Kind::String, id, index)) return false;
            NrbfNode& node = doc_.nodes[index];
            node.first =
                static_cast<std::uint32_t>(text.data() - reinterpret_cast<const char*>(in_.data()));
            node.length = static_cast<std::int32_t>(text.size());
            return true;
        }
        case NrbfRecord::ArraySinglePrimitive: {
            std::int32_t length = 0;
            std::uint8_t p = 0;
            if (!Int32(id) || !Count(length, "array length") || !Byte(p)) return false;
            if (!SupportedPrimitive(p)) return Fail("unsupported primitive type");
            const auto primitive = static_cast<NrbfPrimitive>(p);
            const size_t size = NrbfPrimitiveSize(primitive);
            // Dividing what is left avoids an overflow in the product: with 10 bytes left, at most
            // 2 elements of 4 bytes fit. The product below is then no larger than the rest of the
            // stream.
            if (static_cast<size_t>(length) > Remaining() / size) {
                return Fail("array longer than the stream");
            }
            const size_t bytes = size * length;
            if (primitive == NrbfPrimitive::Boolean) {
                for (size_t k = 0; k < bytes; ++k) {
                    if (in_[pos_ + k] > 1) return Fail("Boolean is neither 0 nor 1");
                }
            }
            if (!NewNode(NrbfNode::Kind::PrimitiveArray, id, index)) return false;
            NrbfNode& node = doc_.nodes[index];
            node.primitive = primitive;
            node.length = length;
            // The elements stay in the stream and are skipped over. The offset may be any number,
            // so they cannot be assumed to be aligned for their type.
            node.first = static_cast<std::uint32_t>(pos_);
            pos_ += bytes;
            return true;
        }
        case NrbfRecord::ArraySingleString: {
            std::int32_t length = 0;
            if (!Int32(id) || !Count(length, "array length")) return false;
            if (!NewNode(NrbfNode::Kind::StringArray, id, index)) return false;
            // Must be set before ObjectArray runs, as it takes the length from the node.
            doc_.nodes[index].length = length;
            return ObjectArray(index, Context::StringArray, depth);
        }
        case NrbfRecord::BinaryArray: {
            std::uint8_t shape = 0, elementType = 0;
            std::int32_t rank = 0, length = 0;
            if (!Int32(id) || !Byte(shape) || !Int32(rank)) return false;
            // Only plain one-dimensional arrays, as lists of objects hold them.
            if (shape != 0 || rank != 1) return Fail("unsupported array shape");
            if (!Count(length, "array length") || !Byte(elementType)) return false;
            NrbfTypeInfo element;
            element.type = static_cast<NrbfBinaryType>(elementType);
            if (element.type != NrbfBinaryType::SystemClass &&
                element.type != NrbfBinaryType::Class) {
                return Fail("unsupported array element type");
            }
            // The element's type name and library are read and checked before the node is added,
            // following the order in the stream.
            if (!Charge(2 * sizeof(NrbfTypeInfo)) || !TypeInfo(element)) return false;
            if (!NewNode(NrbfNode::Kind::ClassArray, id, index)) return false;
            doc_.nodes[index].length = length;
            doc_.nodes[index].type = static_cast<std::int32_t>(doc_.elements.size());
            doc_.elements.push_back(std::move(element));
            return ObjectArray(index, Context::ClassArray, depth);
        }
        // Nulls, null runs and references end up here when they stand at the top level, since only
        // Value accepts them.
        default:
            return Fail("unexpected record " + std::to_string(record));
    }
}

bool Parser::Value(Context context, int depth, NrbfValue& value) {
    std::uint8_t record = 0;
    if (!Byte(record)) return false;
    // Libraries may be declared just ahead of the value whose record needs them. They become nodes
    // but are not values, so reading goes on until another kind of record turns up.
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
            // An inline object is stored as its id, exactly like a reference to it, so later code
            // need not tell the two apart. Object writes the id straight into the value.
            value.kind = NrbfValue::Kind::Object;
            return Object(record, depth, value.i);
    }
}

bool Parser::Run() {
    // Offsets into the stream are kept in 32 bits.
    if (in_.size() > static_cast<size_t>(std::numeric_limits<std::int32_t>::max())) {
        return Fail("stream too large");
    }
    if (!Header()) return false;
    for (;;) {
        std::uint8_t record = 0;
        if (!Byte(record)) return false;
        // Bytes after the end record are ignored. A stream that stops without one fails in Byte on
        // the next round.
        if (record == static_cast<std::uint8_t>(NrbfRecord::MessageEnd)) break;
        if (record == static_cast<std::uint8_t>(NrbfRecord::BinaryLibrary)) {
            if (!Library()) return false;
            continue;
        }
        std::int32_t id = 0;
        if (!Object(record, 0, id)) return false;
    }
    // Every reference must name an object of the stream.
    for (const NrbfValue& v : doc_.values) {
        if (v.kind != NrbfValue::Kind::Object) continue;
        const NrbfNode* node = doc_.Find(v.i);
        if (!node || node->kind == NrbfNode::Kind::Library) {
            return Fail("reference to a missing object " + std::to_string(v.i));
        }
    }
    const NrbfNode* root = doc_.Find(doc_.rootId);
    if (!root || root->kind != NrbfNode::Kind::Class) return Fail("root object missing");
    return true;
}

}  // namespace

std::optional<NrbfDocument> NrbfReader::Parse(std::span<const std::uint8_t> bytes,
                                              const ClassFilter& allow, NrbfBudget& budget,
                                              std::string& error) {
    std::optional<NrbfDocument> doc(std::in_place);
    doc->bytes = bytes;
    // A first guess of the table sizes from the stream's size (an object takes some 30 bytes,
    // a value 3), so that they rarely grow while parsing; only a start, never trusted, as
    // bytes after the end record count too.
    constexpr std::size_t kFirstGuess = 256 * 1024;
    // A stream of 3000 bytes starts with room for 93 nodes and 1000 values; from 256 KiB upwards
    // the guess stays at 8192 and 87381.
    const std::size_t guess = std::min(bytes.size(), kFirstGuess);
    if (!budget.Grow(doc->nodes, guess / 32) || !budget.Grow(doc->values, guess / 3) ||
        !doc->nodeById.Reserve(guess / 32, budget)) {
        error = "the stream takes more memory than a read may use";
        return std::nullopt;
    }
    // The parser fills the document through a reference, so the document must stay where it is
    // until Run returns.
    Parser parser(bytes, allow, *doc, budget);
    if (!parser.Run()) {
        error = parser.Error();
        return std::nullopt;
    }
    return doc;
}

}  // namespace engine
