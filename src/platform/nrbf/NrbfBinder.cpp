/*
 * Turns the parsed node graph into typed values, checking each node's kind, name, member count and
 * member types before its contents are handed out. The codec starts at the root: ClassObject or
 * List resolves a reference to a node, Member or a position picks a value, and the scalar readers
 * convert it. All failures run through Fail, so a false return travels up the call chain while
 * Prefix adds the path. The calls of one read share the error text, nesting depth, memory budget
 * and a per-shape table of verified keys that lets later objects of the same shape skip the name
 * checks.
 */
#include "platform/nrbf/NrbfBinder.h"

#include "platform/Log.h"

namespace engine {

namespace {

// The stored classes nest a few levels deep (record, list, container, list, element).
constexpr int kMaxDepth = 16;

}  // namespace

// Only the first reason is kept, so a later failure on the way out cannot hide the cause. It
// returns false so that a check can end with "return Fail(...)".
bool NrbfBinder::Fail(std::string_view why) {
    if (error_.empty()) error_ = why;
    return false;
}

// Called from the innermost member outwards, so the path grows at the front. ": Int32 expected"
// under x becomes "x: Int32 expected", then under pos "pos.x: Int32 expected"; the leading colon
// of a reason is what suppresses the dot.
void NrbfBinder::Prefix(std::string_view name) {
    error_ = std::string(name) + (error_.empty() || error_[0] == ':' ? "" : ".") + error_;
}

bool NrbfBinder::Charge(std::size_t bytes) {
    return budget_.Charge(bytes) || Fail(": more data than the stream can hold");
}

bool NrbfBinder::Enter() {
    if (++depth_ > kMaxDepth) {
        // A refused entry is undone here, so the caller calls Leave only after a successful Enter.
        --depth_;
        return Fail(": objects nested too deep");
    }
    return true;
}

bool NrbfBinder::SameType(const NrbfTypeInfo& a, const NrbfTypeInfo& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            return a.primitive == b.primitive;
        case NrbfBinaryType::SystemClass:
        case NrbfBinaryType::Class:
            return a.name == b.name;
        // The remaining kinds are told apart by the type tag alone.
        default:
            return true;
    }
}

bool NrbfBinder::Bool(const NrbfValue& v, bool& out) {
    if (v.kind != NrbfValue::Kind::Boolean) return Fail(": Boolean expected");
    out = v.i != 0;
    return true;
}

bool NrbfBinder::Int32(const NrbfValue& v, std::int32_t& out) {
    if (v.kind != NrbfValue::Kind::Int32) return Fail(": Int32 expected");
    out = v.i;
    return true;
}

bool NrbfBinder::Single(const NrbfValue& v, float& out) {
    if (v.kind != NrbfValue::Kind::Single) return Fail(": Single expected");
    out = v.f;
    return true;
}

bool NrbfBinder::String(const NrbfValue& v, std::optional<std::string>& out) {
    if (v.kind == NrbfValue::Kind::Null) {
        out.reset();
        return true;
    }
    const NrbfNode* node = v.kind == NrbfValue::Kind::Object ? doc_.Find(v.i) : nullptr;
    if (!node || node->kind != NrbfNode::Kind::String) return Fail(": string expected");
    const std::string_view text = doc_.Text(*node);
    // Charged before the copy, on every reference to the string: 20 characters cost 32 bytes, up
    // to 15 cost nothing.
    if (!Charge(NrbfBudget::StringBlock(text.size()))) return false;
    out.emplace(text);
    return true;
}

bool NrbfBinder::ClassObject(const NrbfValue& v, std::string_view name, bool system,
                             std::size_t memberCount, const void* key, const NrbfNode*& node) {
    node = v.kind == NrbfValue::Kind::Object ? doc_.Find(v.i) : nullptr;
    if (!node || node->kind != NrbfNode::Kind::Class) {
        return Fail(": object of " + std::string(name) + " expected");
    }
    // A shape is marked for a key only after passing the checks below, so they need no repeat. The
    // charge still applies to each visit, and the extra one makes an object without members cost
    // something too.
    if (Verified(*node, key)) return Charge(memberCount + 1);
    const NrbfShape& shape = doc_.shapes[node->type];
    if (shape.name != name || shape.system != system) {
        return Fail(": " + std::string(name) + " expected, found \"" + Log::Escape(shape.name) +
                    "\"");
    }
    if (shape.members.size() != memberCount) {
        return Fail(": " + std::string(name) + " with " + std::to_string(shape.members.size()) +
                    " members instead of " + std::to_string(memberCount));
    }
    return Charge(memberCount + 1);
}

// Tries the hinted index first and scans by name only if that misses. Values lie in the same order
// as the shape's members, so one index serves both.
bool NrbfBinder::Member(const NrbfNode& node, std::string_view name, std::size_t hint,
                        const NrbfTypeInfo& expected, const NrbfValue*& value) {
    const NrbfShape& shape = doc_.shapes[node.type];
    std::size_t index = hint;
    if (index >= shape.members.size() || shape.members[index].name != name) {
        index = 0;
        while (index < shape.members.size() && shape.members[index].name != name) ++index;
        if (index == shape.members.size()) {
            return Fail(": member " + std::string(name) + " missing");
        }
    }
    if (!SameType(shape.members[index].type, expected)) {
        return Fail(": member of another type");
    }
    value = &doc_.Values(node)[index];
    return true;
}

// The address of listName is the verification key, so callers must pass the same long-lived string
// for a given list type.
bool NrbfBinder::List(const NrbfValue& v, const std::string& listName,
                      const NrbfTypeInfo& itemsType, const NrbfTypeInfo& elementType,
                      const NrbfNode*& items, std::int32_t& size) {
    static const NrbfTypeInfo kInt32{NrbfBinaryType::Primitive, NrbfPrimitive::Int32, {}, 0};
    const NrbfNode* list;
    if (!ClassObject(v, listName, true, 3, &listName, list)) return false;
    const NrbfValue* itemsValue;
    const NrbfValue* sizeValue;
    const NrbfValue* version;
    const NrbfValue* values = doc_.Values(*list);
    if (Verified(*list, &listName)) {
        itemsValue = values;
        sizeValue = values + 1;
    } else {
        if (!Member(*list, "_items", 0, itemsType, itemsValue) ||
            !Member(*list, "_size", 1, kInt32, sizeValue) ||
            !Member(*list, "_version", 2, kInt32, version)) {
            return false;
        }
        // Marked only when all three members sit in the expected order, because the branch above
        // takes them by position. Another order is still accepted, but is looked up by name each
        // time.
        if (itemsValue == values && sizeValue == values + 1 && version == values + 2) {
            MarkVerified(*list, &listName);
        }
    }
    size = sizeValue->i;
    if (size < 0) return Fail(": negative list size");
    items = itemsValue->kind == NrbfValue::Kind::Object ? doc_.Find(itemsValue->i) : nullptr;
    if (!items) {
        // Success with items left null, which the caller must test before using it.
        if (itemsValue->kind == NrbfValue::Kind::Null && size == 0) return true;
        return Fail(": list without items");
    }
    bool kindOk = false;
    switch (itemsType.type) {
        case NrbfBinaryType::PrimitiveArray:
            kindOk = items->kind == NrbfNode::Kind::PrimitiveArray &&
                     items->primitive == itemsType.primitive;
            break;
        case NrbfBinaryType::StringArray:
            kindOk = items->kind == NrbfNode::Kind::StringArray;
            break;
        default:
            kindOk = items->kind == NrbfNode::Kind::ClassArray &&
                     SameType(doc_.elements[items->type], elementType);
            break;
    }
    if (!kindOk) return Fail(": list items of another type");
    // The array may have spare slots: size 3 in an array of 4 passes, size 5 does not.
    if (size > items->length) return Fail(": list size beyond its items");
    return true;
}

}  // namespace engine
