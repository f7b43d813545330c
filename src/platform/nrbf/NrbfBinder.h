#pragma once

#include "platform/nrbf/NrbfBudget.h"
#include "platform/nrbf/NrbfDocument.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads typed values out of a parsed stream for NrbfCodec, checking each object against the
// type the caller expects. Every allocation for a copy out of the stream is charged, in bytes,
// to the read's budget (the one the reader charged) before it is made, so objects that are
// referred to many times (or long runs of nulls) cannot blow a small file up into a huge
// allocation; each object read is charged too, which bounds the work. Nesting is bounded so
// that cyclic references end in an error.
class NrbfBinder {
public:
    NrbfBinder(const NrbfDocument& doc, NrbfBudget& budget)
        : doc_(doc), budget_(budget), verified_(doc.shapes.size(), nullptr) {}

    const NrbfDocument& Document() const { return doc_; }
    bool Fail(std::string_view why);
    // Puts the name of the member being read in front of an error from inside it.
    void Prefix(std::string_view name);
    const std::string& Error() const { return error_; }
    bool Charge(std::size_t bytes);

    // Object nesting guard around reading one class or list.
    bool Enter();
    void Leave() { --depth_; }

    static bool SameType(const NrbfTypeInfo& a, const NrbfTypeInfo& b);

    bool Bool(const NrbfValue& v, bool& out);
    bool Int32(const NrbfValue& v, std::int32_t& out);
    bool Single(const NrbfValue& v, float& out);
    bool String(const NrbfValue& v, std::optional<std::string>& out);

    // The class object a value refers to, checked for name, kind and member count (at once
    // when its shape was verified for `key` before).
    bool ClassObject(const NrbfValue& v, std::string_view name, bool system,
                     std::size_t memberCount, const void* key, const NrbfNode*& node);
    // Whether the object's shape was found to hold exactly the members of the class that
    // `key` stands for, in its order and of its types: its values can then be taken by
    // position. Each shape is checked once per read.
    bool Verified(const NrbfNode& node, const void* key) const {
        return verified_[node.type] == key;
    }
    void MarkVerified(const NrbfNode& node, const void* key) { verified_[node.type] = key; }
    // A member of a class object by name, checked for type; `hint` is where it usually is.
    bool Member(const NrbfNode& node, std::string_view name, std::size_t hint,
                const NrbfTypeInfo& expected, const NrbfValue*& value);
    // A generic list object: its items array, checked against the expected array type (and
    // element type for arrays of objects), and its size, which is at most the array length.
    // The caller charges the list's elements.
    bool List(const NrbfValue& v, const std::string& listName, const NrbfTypeInfo& itemsType,
              const NrbfTypeInfo& elementType, const NrbfNode*& items, std::int32_t& size);

    // Calls f for each of the first `count` elements of a string or object array, with runs of
    // nulls given one null at a time; stops when f returns false.
    template <class F>
    bool Elements(const NrbfNode& items, std::int32_t count, F&& f) {
        static const NrbfValue null{};
        std::int32_t done = 0;
        const NrbfValue* values = doc_.Values(items);
        for (std::uint32_t e = 0; e < items.count; ++e) {
            const NrbfValue& v = values[e];
            if (done >= count) break;
            if (v.kind == NrbfValue::Kind::NullRun) {
                for (std::int32_t k = 0; k < v.i && done < count; ++k, ++done) {
                    if (!f(null)) return false;
                }
            } else {
                ++done;
                if (!f(v)) return false;
            }
        }
        return true;
    }

private:
    const NrbfDocument& doc_;
    NrbfBudget& budget_;
    int depth_ = 0;
    std::string error_;
    std::vector<const void*> verified_;  // per shape
};

}  // namespace engine
