#pragma once

#include "platform/nrbf/NrbfBinder.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfTypeName.h"
#include "platform/nrbf/NrbfWriter.h"

#include <concepts>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace engine {

// A class that the codec can store: it names its class record and lists its members, in
// declared order, to a visitor:
//
//     struct Point {
//         static constexpr std::string_view kNrbfName = "Game.Point";
//         std::int32_t x = 0;
//         std::optional<std::string> label;
//         template <class Self, class V> static void Members(Self& s, V& v) {
//             v("x", s.x);
//             v("label", s.label);
//         }
//     };
//
// Member types: bool, std::int32_t and float (Boolean, Int32, Single); std::optional<std::string>
// (a string or null); std::vector<E> of any of these and of stored classes (the generic list
// List<E> exactly as the .NET serialiser writes it); a stored class, and std::optional of one
// for a member that may be null. Nested classes must be default-constructible.
template <class T>
concept NrbfStoredClass = requires {
    { T::kNrbfName } -> std::convertible_to<std::string_view>;
};

// The names of the classes and list types a stored class reaches; the reader allows no other.
struct NrbfSchema {
    std::unordered_set<std::string> classes;
    std::unordered_set<std::string> lists;
};

// Per-write state: the record emitter and the objects waiting to be written, in the order the
// .NET serialiser writes them (each object after the one that first refers to it, first in,
// first out: the ones before `next` are written).
struct NrbfWriteContext {
    struct Pending {
        void (*write)(NrbfWriteContext&, const void*, std::int32_t);
        const void* object;
        std::int32_t id;
    };
    NrbfWriter& writer;
    std::string_view library;
    std::vector<Pending> pending;
    std::size_t next = 0;
};

template <class M>
struct NrbfType;

namespace nrbf_detail {

inline std::string CoreName(std::string_view name, std::string_view library) {
    return library.empty() ? std::string(name)
                           : NrbfTypeName::Qualified(name, NrbfTypeName::kCoreLibrary);
}

template <class M>
concept PrimitiveMember = requires {
    NrbfType<M>::kPrimitive;
};

// Collects the member descriptions of a class record.
struct MemberCollector {
    std::string_view library;
    std::vector<NrbfMember> members;
    template <class M>
    void operator()(const char* name, const M&) {
        members.push_back({name, NrbfType<M>::Member(library)});
    }
};

struct MemberCounter {
    std::size_t count = 0;
    template <class M>
    void operator()(const char*, const M&) {
        ++count;
    }
};

struct SchemaCollector {
    NrbfSchema& schema;
    template <class M>
    void operator()(const char*, const M&) {
        NrbfType<M>::Collect(schema);
    }
};

struct ValueWriter {
    NrbfWriteContext& context;
    template <class M>
    void operator()(const char*, const M& value) {
        NrbfType<M>::Write(context, value);
    }
};

struct ValueReader {
    NrbfBinder& binder;
    const NrbfNode& node;
    std::size_t index = 0;
    bool ok = true;
    template <class M>
    void operator()(const char* name, M& value) {
        if (!ok) return;
        const NrbfValue* v;
        ok = binder.Member(node, name, index++, NrbfType<M>::CanonicalMember(), v) &&
             NrbfType<M>::Read(binder, *v, value);
        if (!ok) binder.Prefix(name);
    }
};

// Checks that a shape holds a class's members in its order and of its types.
struct ShapeChecker {
    const NrbfShape& shape;
    std::size_t index = 0;
    bool ok = true;
    template <class M>
    void operator()(const char* name, const M&) {
        ok = ok && index < shape.members.size() && shape.members[index].name == name &&
             NrbfBinder::SameType(shape.members[index].type, NrbfType<M>::CanonicalMember());
        ++index;
    }
};

// Reads the members of a verified shape by position.
struct PositionReader {
    NrbfBinder& binder;
    const NrbfValue* values;
    std::size_t index = 0;
    bool ok = true;
    template <class M>
    void operator()(const char* name, M& value) {
        if (!ok) return;
        ok = NrbfType<M>::Read(binder, values[index++], value);
        if (!ok) binder.Prefix(name);
    }
};

// Queues an object to be written after the current one, behind a reference.
template <class M>
void WriteLater(NrbfWriteContext& c, const M& value) {
    const std::int32_t id = c.writer.NewId();
    c.writer.Reference(id);
    c.pending.push_back({[](NrbfWriteContext& cc, const void* object, std::int32_t objectId) {
                             NrbfType<M>::WriteObject(cc, *static_cast<const M*>(object), objectId);
                         },
                         &value, id});
}

// The member info in the canonical spelling that the reader compares with.
template <class M>
const NrbfTypeInfo& Canonical() {
    static const NrbfTypeInfo info = NrbfType<M>::Member({});
    return info;
}

}  // namespace nrbf_detail

// Primitives.
template <class M, NrbfPrimitive P>
struct NrbfPrimitiveType {
    static constexpr NrbfPrimitive kPrimitive = P;
    static NrbfTypeInfo Member(std::string_view) { return {NrbfBinaryType::Primitive, P, {}, 0}; }
    static const NrbfTypeInfo& CanonicalMember() { return nrbf_detail::Canonical<M>(); }
    static void Collect(NrbfSchema&) {}
};

template <>
struct NrbfType<bool> : NrbfPrimitiveType<bool, NrbfPrimitive::Boolean> {
    static std::string Name(std::string_view lib) {
        return nrbf_detail::CoreName("System.Boolean", lib);
    }
    static void Write(NrbfWriteContext& c, bool v) { c.writer.BooleanValue(v); }
    static bool Read(NrbfBinder& b, const NrbfValue& v, bool& out) { return b.Bool(v, out); }
    static bool Decode(const std::uint8_t* p) { return *p != 0; }
};

template <>
struct NrbfType<std::int32_t> : NrbfPrimitiveType<std::int32_t, NrbfPrimitive::Int32> {
    static std::string Name(std::string_view lib) {
        return nrbf_detail::CoreName("System.Int32", lib);
    }
    static void Write(NrbfWriteContext& c, std::int32_t v) { c.writer.Int32Value(v); }
    static bool Read(NrbfBinder& b, const NrbfValue& v, std::int32_t& out) {
        return b.Int32(v, out);
    }
    static std::int32_t Decode(const std::uint8_t* p) {
        return static_cast<std::int32_t>(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                                         (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24));
    }
};

template <>
struct NrbfType<float> : NrbfPrimitiveType<float, NrbfPrimitive::Single> {
    static std::string Name(std::string_view lib) {
        return nrbf_detail::CoreName("System.Single", lib);
    }
    static void Write(NrbfWriteContext& c, float v) { c.writer.SingleValue(v); }
    static bool Read(NrbfBinder& b, const NrbfValue& v, float& out) { return b.Single(v, out); }
    static float Decode(const std::uint8_t* p) {
        const std::int32_t bits = NrbfType<std::int32_t>::Decode(p);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
};

// A string that may be null.
template <>
struct NrbfType<std::optional<std::string>> {
    static std::string Name(std::string_view lib) {
        return nrbf_detail::CoreName("System.String", lib);
    }
    static NrbfTypeInfo Member(std::string_view) { return {NrbfBinaryType::String, {}, {}, 0}; }
    static const NrbfTypeInfo& CanonicalMember() {
        return nrbf_detail::Canonical<std::optional<std::string>>();
    }
    static void Collect(NrbfSchema&) {}
    static void Write(NrbfWriteContext& c, const std::optional<std::string>& v) {
        if (v) {
            c.writer.String(c.writer.NewId(), *v);
        } else {
            c.writer.Null();
        }
    }
    static bool Read(NrbfBinder& b, const NrbfValue& v, std::optional<std::string>& out) {
        return b.String(v, out);
    }
};

// A stored class, always present.
template <NrbfStoredClass C>
struct NrbfType<C> {
    static std::string Name(std::string_view lib) {
        return lib.empty() ? std::string(C::kNrbfName) : NrbfTypeName::Qualified(C::kNrbfName, lib);
    }
    static NrbfTypeInfo Member(std::string_view) {
        return {NrbfBinaryType::Class, {}, std::string(C::kNrbfName), 0};
    }
    static const NrbfTypeInfo& CanonicalMember() { return nrbf_detail::Canonical<C>(); }

    static void Collect(NrbfSchema& schema) {
        if (schema.classes.insert(std::string(C::kNrbfName)).second) {
            const C sample{};
            CollectMembers(schema, sample);
        }
    }
    static void CollectMembers(NrbfSchema& schema, const C& sample) {
        nrbf_detail::SchemaCollector collector{schema};
        C::Members(sample, collector);
    }

    // The metadata of the class record, which follows from the class and the library name
    // alone: encoded once per library name and kept (per thread).
    static const NrbfClassMetadata& Described(std::string_view library, const C& v) {
        thread_local std::optional<std::string> describedFor;
        thread_local NrbfClassMetadata metadata;
        if (describedFor != library) {
            nrbf_detail::MemberCollector collector{library, {}};
            C::Members(v, collector);
            metadata = NrbfWriter::Describe(C::kNrbfName, false, collector.members);
            describedFor = std::string(library);
        }
        return metadata;
    }

    static void Write(NrbfWriteContext& c, const C& v) { nrbf_detail::WriteLater(c, v); }
    static void WriteObject(NrbfWriteContext& c, const C& v, std::int32_t id) {
        if (!c.writer.BeginKnownClass(id, C::kNrbfName))
            c.writer.BeginNewClass(id, Described(c.library, v));
        nrbf_detail::ValueWriter values{c};
        C::Members(v, values);
    }

    static bool Read(NrbfBinder& b, const NrbfValue& v, C& out) {
        nrbf_detail::MemberCounter counter;
        C::Members(out, counter);
        const void* key = &C::kNrbfName;
        const NrbfNode* node;
        if (!b.ClassObject(v, C::kNrbfName, false, counter.count, key, node)) return false;
        if (!b.Enter()) return false;
        if (!b.Verified(*node, key)) {
            nrbf_detail::ShapeChecker checker{b.Document().shapes[node->type]};
            C::Members(out, checker);
            if (checker.ok) b.MarkVerified(*node, key);
        }
        bool ok;
        if (b.Verified(*node, key)) {
            nrbf_detail::PositionReader reader{b, b.Document().Values(*node)};
            C::Members(out, reader);
            ok = reader.ok;
        } else {
            // Another writer's member order: each member by name.
            nrbf_detail::ValueReader reader{b, *node};
            C::Members(out, reader);
            ok = reader.ok;
        }
        b.Leave();
        return ok;
    }
};

// A stored class member that may be null.
template <NrbfStoredClass C>
struct NrbfType<std::optional<C>> {
    static NrbfTypeInfo Member(std::string_view lib) { return NrbfType<C>::Member(lib); }
    static const NrbfTypeInfo& CanonicalMember() { return NrbfType<C>::CanonicalMember(); }
    static void Collect(NrbfSchema& schema) { NrbfType<C>::Collect(schema); }
    static void Write(NrbfWriteContext& c, const std::optional<C>& v) {
        if (v) {
            NrbfType<C>::Write(c, *v);
        } else {
            c.writer.Null();
        }
    }
    static bool Read(NrbfBinder& b, const NrbfValue& v, std::optional<C>& out) {
        if (v.kind == NrbfValue::Kind::Null) {
            out.reset();
            return true;
        }
        out.emplace();
        return NrbfType<C>::Read(b, v, *out);
    }
};

// The generic list List<E>: a core-library class with the members _items (an array whose
// length may exceed the list size), _size and _version.
template <class E>
struct NrbfType<std::vector<E>> {
    static constexpr bool kPrimitiveItems = nrbf_detail::PrimitiveMember<E>;
    static constexpr bool kStringItems = std::is_same_v<E, std::optional<std::string>>;

    static std::string ListName(std::string_view lib) {
        return NrbfTypeName::ListOf(NrbfType<E>::Name(lib));
    }
    static const std::string& CanonicalName() {
        static const std::string name = ListName({});
        return name;
    }
    static std::string Name(std::string_view lib) {
        return lib.empty() ? ListName(lib)
                           : NrbfTypeName::Qualified(ListName(lib), NrbfTypeName::kCoreLibrary);
    }
    static NrbfTypeInfo Member(std::string_view lib) {
        return {NrbfBinaryType::SystemClass, {}, ListName(lib), 0};
    }
    static const NrbfTypeInfo& CanonicalMember() {
        return nrbf_detail::Canonical<std::vector<E>>();
    }
    // The type of the _items member.
    static NrbfTypeInfo Items(std::string_view lib) {
        if constexpr (kPrimitiveItems) {
            return {NrbfBinaryType::PrimitiveArray, NrbfType<E>::kPrimitive, {}, 0};
        } else if constexpr (kStringItems) {
            return {NrbfBinaryType::StringArray, {}, {}, 0};
        } else {
            NrbfTypeInfo info = NrbfType<E>::Member(lib);
            info.name += "[]";
            return info;
        }
    }

    static void Collect(NrbfSchema& schema) {
        schema.lists.insert(CanonicalName());
        NrbfType<E>::Collect(schema);
    }

    static void Write(NrbfWriteContext& c, const std::vector<E>& v) {
        nrbf_detail::WriteLater(c, v);
    }
    static void WriteObject(NrbfWriteContext& c, const std::vector<E>& v, std::int32_t id) {
        NrbfWriter& w = c.writer;
        // The metadata is keyed by the canonical name, so it is spelled out only once; its
        // name and members follow from the library name alone and are kept (per thread).
        if (!w.BeginKnownClass(id, CanonicalName())) {
            thread_local std::optional<std::string> describedFor;
            thread_local NrbfClassMetadata metadata;
            if (describedFor != c.library) {
                const NrbfTypeInfo int32{NrbfBinaryType::Primitive, NrbfPrimitive::Int32, {}, 0};
                metadata = NrbfWriter::Describe(
                    ListName(c.library), true,
                    {{"_items", Items(c.library)}, {"_size", int32}, {"_version", int32}});
                describedFor = std::string(c.library);
            }
            w.BeginNewClass(id, metadata, CanonicalName());
        }
        const std::int32_t itemsId = w.NewId();
        w.Reference(itemsId);
        const auto size = static_cast<std::int32_t>(v.size());
        w.Int32(size);
        w.Int32(size);  // _version: a list filled by one Add per element
        c.pending.push_back({[](NrbfWriteContext& cc, const void* object, std::int32_t objectId) {
                                 WriteItems(cc, *static_cast<const std::vector<E>*>(object),
                                            objectId);
                             },
                             &v, itemsId});
    }
    static void WriteItems(NrbfWriteContext& c, const std::vector<E>& v, std::int32_t id) {
        const auto size = static_cast<std::int32_t>(v.size());
        if constexpr (kPrimitiveItems) {
            // The elements in one run, as the same bytes and value span as one by one.
            c.writer.PrimitiveArray(id, NrbfType<E>::kPrimitive, size);
            c.writer.Values(v);
        } else {
            if constexpr (kStringItems) {
                c.writer.StringArray(id, size);
            } else {
                c.writer.ClassArray(id, size, NrbfType<E>::Member(c.library));
            }
            for (const auto& e : v) NrbfType<E>::Write(c, e);
        }
    }

    static bool Read(NrbfBinder& b, const NrbfValue& v, std::vector<E>& out) {
        out.clear();
        // A null list reads as an empty one.
        if (v.kind == NrbfValue::Kind::Null) return true;
        static const NrbfTypeInfo items = Items({});
        static const NrbfTypeInfo element = NrbfType<E>::Member({});
        const NrbfNode* node;
        std::int32_t size;
        if (!b.List(v, CanonicalName(), items, element, node, size)) return false;
        if (!node || size == 0) return true;
        if (!b.Charge(NrbfBudget::Block(static_cast<std::size_t>(size) * sizeof(E))) ||
            !b.Enter()) {
            return false;
        }
        out.reserve(size);
        bool ok = true;
        if constexpr (kPrimitiveItems) {
            const std::size_t step = NrbfPrimitiveSize(NrbfType<E>::kPrimitive);
            const std::uint8_t* raw = b.Document().Raw(*node);
            for (std::int32_t i = 0; i < size; ++i)
                out.push_back(NrbfType<E>::Decode(raw + i * step));
        } else {
            ok = b.Elements(*node, size, [&](const NrbfValue& ev) {
                if constexpr (NrbfStoredClass<E>) {
                    if (ev.kind == NrbfValue::Kind::Null) return b.Fail(": null list element");
                }
                E e{};
                if (!NrbfType<E>::Read(b, ev, e)) return false;
                out.push_back(std::move(e));
                return true;
            });
        }
        b.Leave();
        return ok;
    }
};

// What one read took: the memory charged to its budget and the work of its id table.
struct NrbfReadStats {
    std::size_t charged = 0;
    std::uint64_t idCalls = 0;   // inserts and lookups
    std::uint64_t idProbes = 0;  // table slots looked at by them
};

// Writes and reads whole streams of one root class.
class NrbfCodec {
public:
    // The most memory one read may take, whatever the stream: the parsed objects, their tables
    // and the copies out of them together.
    static constexpr std::size_t kMaxReadMemory = 40u << 20;
    // The budget of a read of `bytes`: a fixed multiple of the stream (a record in memory, with
    // the parsed objects it was read from, is a few times larger than in the stream, never
    // more) up to kMaxReadMemory.
    static constexpr std::size_t ReadBudget(std::size_t bytes) {
        return bytes > (kMaxReadMemory - (1u << 20)) / 32 ? kMaxReadMemory
                                                          : 32 * bytes + (1u << 20);
    }

    // One stream whose root object is `root`, with the writer's classes in a library record of
    // the given name.
    // With `values`, also the stream's value spans (NrbfWriter::TakeValueSpans).
    template <NrbfStoredClass T>
    static std::vector<std::uint8_t> Write(const T& root, std::string_view library,
                                           std::vector<NrbfWriter::Span>* values = nullptr) {
        NrbfWriter writer{std::string(library)};
        // Room for the streams the game writes (the campaign's record is some 20 KiB); a
        // larger one grows as it goes.
        writer.Reserve(std::size_t{32} << 10);
        NrbfWriteContext context{writer, library, {}, 0};
        context.pending.reserve(256);
        const std::int32_t rootId = writer.NewId();
        writer.Header(rootId);
        NrbfType<T>::WriteObject(context, root, rootId);
        while (context.next < context.pending.size()) {
            // A copy: writing it may queue more and move the list.
            const NrbfWriteContext::Pending next = context.pending[context.next++];
            next.write(context, next.object, next.id);
        }
        writer.End();
        if (values) *values = writer.TakeValueSpans();
        return writer.Take();
    }

    // Reads one stream into `out`, which must hold a fresh root (its lists are replaced). The
    // stream may carry any library name and version text. False, with a reason in `error`,
    // for anything that is not a well-formed stream of exactly these classes or that would
    // take more memory than ReadBudget allows.
    template <NrbfStoredClass T>
    static bool Read(std::span<const std::uint8_t> bytes, T& out, std::string& error,
                     NrbfReadStats* stats = nullptr) {
        // The classes reachable from T, gathered once (the first root read stands as the
        // sample of T).
        static const NrbfSchema schema = [&out] {
            NrbfSchema s;
            s.classes.insert(std::string(T::kNrbfName));
            NrbfType<T>::CollectMembers(s, out);
            return s;
        }();
        const auto allow = [](std::string_view name, bool system) {
            return system ? schema.lists.count(std::string(name)) > 0
                          : schema.classes.count(std::string(name)) > 0;
        };
        NrbfBudget budget(ReadBudget(bytes.size()));
        const std::optional<NrbfDocument> doc = NrbfReader::Parse(bytes, allow, budget, error);
        bool ok = doc.has_value();
        if (ok) {
            NrbfBinder binder(*doc, budget);
            NrbfValue root;
            root.kind = NrbfValue::Kind::Object;
            root.i = doc->rootId;
            ok = NrbfType<T>::Read(binder, root, out);
            if (!ok) error = binder.Error();
        }
        if (stats) {
            stats->charged = budget.Charged();
            stats->idCalls = doc ? doc->nodeById.Calls() : 0;
            stats->idProbes = doc ? doc->nodeById.Probes() : 0;
        }
        return ok;
    }
};

}  // namespace engine
