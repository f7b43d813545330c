/*
 * Tests the codec that writes C++ structs as .NET binary serialisation streams and reads them
 * back. The structs list their members through a static Members function, which the codec visits
 * for both directions, and NrbfTestStream builds streams record by record for comparison or as
 * input. Some tests check round trips and the exact bytes written; others feed in layouts of other
 * writers, damaged streams, and streams built to exhaust memory or the stack. In the hand-made
 * streams, records point to each other by object id, so the ids must agree across lines. The last
 * tests cover the writer's class lookup and the shortening of type names.
 */
#include "platform/nrbf/NrbfCodec.h"
#include "platform/nrbf/NrbfTestStream.h"
#include "platform/nrbf/NrbfTypeName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace engine;

namespace {

using Text = std::optional<std::string>;

// The plus sign in the name marks a class nested in Test.Holder. The label is optional because a
// null string and an empty one are different values in the stream, while a null list is read as an
// empty vector.
struct Leaf {
    static constexpr std::string_view kNrbfName = "Test.Holder+Leaf";
    std::int32_t n = 0;
    Text label;
    std::vector<float> weights;
    // Self is a template parameter so that one list of members can serve a const object being
    // written and a mutable one being read. The names are those in the stream, and a stream with a
    // differently named member is refused.
    template <class Self, class V>
    static void Members(Self& s, V& v) {
        v("n", s.n);
        v("label", s.label);
        v("weights", s.weights);
    }
    bool operator==(const Leaf&) const = default;
};

// Has a member of each shape the codec is tested with: plain values, a string that may be null,
// lists of values, of strings, of lists and of classes, and a nested object that may be absent.
struct Root {
    static constexpr std::string_view kNrbfName = "Test.Holder";
    bool flag = false;
    std::int32_t count = 0;
    float ratio = 0.0f;
    Text name;
    std::vector<std::int32_t> ints;
    std::vector<bool> bools;
    std::vector<Text> texts;
    std::vector<std::vector<bool>> grid;
    std::vector<Leaf> leaves;
    std::optional<Leaf> extra;
    template <class Self, class V>
    static void Members(Self& s, V& v) {
        v("flag", s.flag);
        v("count", s.count);
        v("ratio", s.ratio);
        v("name", s.name);
        v("ints", s.ints);
        v("bools", s.bools);
        v("texts", s.texts);
        v("grid", s.grid);
        v("leaves", s.leaves);
        v("extra", s.extra);
    }
    // Compares member by member, so -0.0 equals 0.0 here; the round trip test checks the sign
    // separately.
    bool operator==(const Root&) const = default;
};

// A class that contains itself, to build cyclic and deeply nested streams.
struct Chain {
    static constexpr std::string_view kNrbfName = "Test.Chain";
    // A vector of the class being defined is allowed, since the class is complete by the time the
    // vector's members are used.
    std::vector<Chain> next;
    template <class Self, class V>
    static void Members(Self& s, V& v) {
        v("next", s.next);
    }
};

// Fills every member with values that are easy to lose: the limits of int32, negative zero, text
// of several bytes per character, single and consecutive nulls next to an empty string, repeated
// strings, and empty lists inside lists.
Root FullRoot() {
    Root r;
    r.flag = true;
    r.count = std::numeric_limits<std::int32_t>::min();
    r.ratio = -0.0f;
    r.name = "Ælla – ステーション";
    r.ints = {0, -1, std::numeric_limits<std::int32_t>::max(), 42};
    r.bools = {true, false, true};
    r.texts = {"a", std::nullopt, "", std::nullopt, std::nullopt, "a"};
    r.grid = {{true, false}, {}, {false, false, true}};
    r.leaves = {{7, "first", {1.5f, -2.25f}}, {8, std::nullopt, {}}, {9, "first", {3.0f}}};
    r.extra = Leaf{-3, "x", {}};
    return r;
}

// Wraps the codec's reader for the Root tests; the error text is handed on when the caller gives a
// place for it.
bool Read(const std::vector<std::uint8_t>& bytes, Root& out, std::string* why = nullptr) {
    std::string error;
    const bool ok = NrbfCodec::Read(bytes, out, error);
    if (why) *why = error;
    return ok;
}

// The .NET names of the list types used below.
std::string Core(std::string_view name) {
    return NrbfTypeName::Qualified(name, NrbfTypeName::kCoreLibrary);
}
const std::string kIntList = NrbfTypeName::ListOf(Core("System.Int32"));
const std::string kStringList = NrbfTypeName::ListOf(Core("System.String"));
// Names the class with a full library version, unlike the plain "TestLib" the writer is given, so
// reading it shows that the version does not have to match.
const std::string kLeafList =
    NrbfTypeName::ListOf("Test.Holder+Leaf, TestLib, Version=1.2.3.4, Culture=neutral");

// A stream for the class Small, in the layouts another writer may use: a library record only
// just before the first record that needs it, list arrays longer than the lists, null runs,
// one string referred to twice, a second instance by ClassWithId and an inline record.
struct Small {
    // Has the member kinds needed for the hand-made stream below: a string, and lists of values,
    // of strings and of classes.
    static constexpr std::string_view kNrbfName = "Test.Small";
    Text name;
    std::vector<std::int32_t> ints;
    std::vector<Text> texts;
    std::vector<Leaf> leaves;
    template <class Self, class V>
    static void Members(Self& s, V& v) {
        v("name", s.name);
        v("ints", s.ints);
        v("texts", s.texts);
        v("leaves", s.leaves);
    }
};

// Builds the stream by hand. The root is object 1 and the library 2; the root's members point to
// string 3 and lists 4, 5 and 6, whose items are in arrays 7, 8 and 9. The leaves are objects 11
// and 12, and the first one's weights are list 13 over array 14. Most references point forwards,
// to records that come later.
NrbfTestStream SmallStream() {
    NrbfTestStream s;
    s.Header(1).Library(2, "TestLib, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
    // Root, members: name (String), ints, texts, leaves (SystemClass lists).
    s.U8(5).I32(1).Str("Test.Small").I32(4).Str("name").Str("ints").Str("texts").Str("leaves");
    // The kinds of the four members come first, then the type names of the three lists, and last
    // the id of the library, 2.
    s.U8(1).U8(3).U8(3).U8(3).Str(kIntList).Str(kStringList).Str(kLeafList).I32(2);
    s.String(3, "shared").Ref(4).Ref(5).Ref(6);
    // List<int> with 2 elements in an array of capacity 4.
    s.U8(4).I32(4).Str(kIntList).I32(3).Str("_items").Str("_size").Str("_version");
    // The items are array 7, the size is 2 and the version is 5. The size, not the array's length,
    // says how many items count.
    s.U8(7).U8(0).U8(0).U8(8).U8(8).U8(8).Ref(7).I32(2).I32(5);
    // List<string> of 3: "shared" again by reference, a null, "z"; capacity 8.
    s.U8(4).I32(5).Str(kStringList).I32(3).Str("_items").Str("_size").Str("_version");
    s.U8(6).U8(0).U8(0).U8(8).U8(8).Ref(8).I32(3).I32(3);
    // List<Leaf> of 2; its array type names the class by library.
    s.U8(4).I32(6).Str(kLeafList).I32(3).Str("_items").Str("_size").Str("_version");
    s.U8(4).U8(0).U8(0).Str("Test.Holder+Leaf[]").I32(2).U8(8).U8(8).Ref(9).I32(2).I32(2);
    // The arrays.
    s.U8(15).I32(7).I32(4).U8(8).I32(11).I32(-12).I32(0).I32(0);
    // Fills the 8 places: a reference to "shared", a null, "z", and a run of 5 nulls. The list's
    // size of 3 keeps the first three, so the null in the middle is a real entry and the run is
    // spare room.
    s.U8(17).I32(8).I32(8).Ref(3).Null().String(10, "z").U8(13).U8(5);
    s.U8(7).I32(9).U8(0).I32(1).I32(4).U8(4).Str("Test.Holder+Leaf").I32(2);
    // First leaf inline, with a float list by reference; second by ClassWithId; then nulls.
    s.U8(5).I32(11).Str("Test.Holder+Leaf").I32(3).Str("n").Str("label").Str("weights");
    s.U8(0).U8(1).U8(3).U8(8).Str(NrbfTypeName::ListOf(Core("System.Single"))).I32(2);
    // The values of the first leaf: n is 5, the label is string 3 again, and the weights are list
    // 13, which follows further down.
    s.I32(5).Ref(3).Ref(13);
    // Completes the array of 4: after the inline leaf come a reference to leaf 12 and a run of 2
    // nulls.
    s.Ref(12).U8(14).I32(2);
    // Leaf 12 takes its member names and types from object 11 and gives just its values: 6, no
    // label and no weights.
    s.U8(1).I32(12).I32(11).I32(6).Null().Null();
    s.U8(4).I32(13).Str(NrbfTypeName::ListOf(Core("System.Single"))).I32(3).Str("_items");
    s.Str("_size").Str("_version").U8(7).U8(0).U8(0).U8(11).U8(8).U8(8).Ref(14).I32(1).I32(1);
    s.U8(15).I32(14).I32(1).U8(11).F32(0.5f);
    return s.End();
}

}  // namespace

TEST(NrbfCodecTest, RoundTripKeepsEveryValue) {
    const Root original = FullRoot();
    Root read;
    std::string why;
    ASSERT_TRUE(Read(NrbfCodec::Write(original, "TestLib"), read, &why)) << why;
    // -0.0 and 0.0 compare equal; the bits must survive too.
    EXPECT_TRUE(std::signbit(read.ratio));
    // Covers everything else in one comparison, including which texts are null and which are
    // empty.
    EXPECT_EQ(read, original);

    Root empty;
    Root readEmpty;
    // Filled beforehand, so that a reader which appended to the list or left it alone would be
    // caught.
    readEmpty.ints = {1, 2};  // the reader replaces what the target held
    ASSERT_TRUE(Read(NrbfCodec::Write(empty, "TestLib"), readEmpty, &why)) << why;
    EXPECT_EQ(readEmpty, empty);
}

TEST(NrbfCodecTest, WritesTheLayoutOfTheDotNetSerialiser) {
    const std::vector<std::uint8_t> bytes = NrbfCodec::Write(FullRoot(), "TestLib");
    const std::string text(bytes.begin(), bytes.end());
    // Header with root id 1, then the library record, then the root's full class record.
    NrbfTestStream head;
    head.Header(1).Library(2, "TestLib").U8(5).I32(1).Str("Test.Holder");
    ASSERT_GE(bytes.size(), head.bytes.size());
    // Compares the start of the stream alone; what follows is checked by searching for names in
    // the text.
    EXPECT_TRUE(std::equal(head.bytes.begin(), head.bytes.end(), bytes.begin()));
    EXPECT_EQ(bytes.back(), 11);
    // Lists are the core library's generic list, their class arguments qualified by library.
    EXPECT_NE(text.find(kIntList), std::string::npos);
    EXPECT_NE(text.find(NrbfTypeName::ListOf(Core(NrbfTypeName::ListOf(Core("System.Boolean"))))),
              std::string::npos);
    EXPECT_NE(text.find(NrbfTypeName::ListOf("Test.Holder+Leaf, TestLib")), std::string::npos);
    // Metadata is written once per class; later instances use ClassWithId. Six list types
    // (int, bool, string, list of bool, leaf, float) and one leaf record with member names.
    const auto count = [&](std::string_view what) {
        // The search goes on one byte after each hit, so no occurrence is skipped.
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
            ++n;
        }
        return n;
    };
    // The name "_items" belongs to the metadata of a list type, so counting it counts how often
    // such metadata was written, and not how many lists there are.
    EXPECT_EQ(count("_items"), 6);
    // There are four leaves, three in the list and one in "extra", but their member names appear
    // once.
    EXPECT_EQ(count("weights"), 1);
}

// A record far larger than the room the writer makes at first, so that the stream grows
// several times on the way, in the middle of a string and of a primitive array.
struct Big {
    // The last member is a plain value behind two long ones, so a mistake in the position after
    // growing would show in it.
    static constexpr std::string_view kNrbfName = "Test.Big";
    Text text;
    std::vector<std::int32_t> ints;
    bool last = false;
    template <class Self, class V>
    static void Members(Self& s, V& v) {
        v("text", s.text);
        v("ints", s.ints);
        v("last", s.last);
    }
};

TEST(NrbfCodecTest, AStreamLargerThanItsFirstRoomIsWrittenWhole) {
    Big big;
    big.text = std::string(70001, 'k');
    // The values differ from each other, so a piece copied twice or to the wrong place is noticed.
    // The largest is 49999 * 7919 - 1000000 = 394942081, which fits in 32 bits.
    for (std::int32_t i = 0; i < 50000; ++i) big.ints.push_back(i * 7919 - 1000000);
    big.last = true;
    // Receives where the member values lie in the stream, as pairs of offset and length.
    std::vector<NrbfWriter::Span> values;
    const std::vector<std::uint8_t> bytes = NrbfCodec::Write(big, "TestLib", &values);

    NrbfTestStream want;
    want.Header(1).Library(2, "TestLib");
    want.U8(5).I32(1).Str("Test.Big").I32(3).Str("text").Str("ints").Str("last");
    want.U8(1).U8(3).U8(0).Str(kIntList).U8(1).I32(2);
    want.String(3, *big.text);
    // The characters end the string's record, so the size so far minus their number is the offset
    // of the first one, behind the length prefix.
    const auto textAt = static_cast<std::uint32_t>(want.bytes.size() - big.text->size());
    // The list is written as a reference here and follows after the root's record. That is why
    // "last" lies before the numbers in the stream although it is declared after them.
    want.Ref(4);
    const auto lastAt = static_cast<std::uint32_t>(want.bytes.size());
    want.U8(1);
    want.U8(4).I32(4).Str(kIntList).I32(3).Str("_items").Str("_size").Str("_version");
    // The writer puts the number of items both in the size and in the version.
    want.U8(7).U8(0).U8(0).U8(8).U8(8).U8(8).Ref(5).I32(50000).I32(50000);
    want.U8(15).I32(5).I32(50000).U8(8);
    const auto intsAt = static_cast<std::uint32_t>(want.bytes.size());
    for (const std::int32_t v : big.ints) want.I32(v);
    want.End();
    ASSERT_EQ(bytes.size(), want.bytes.size());
    EXPECT_TRUE(bytes == want.bytes);
    // The spans come in stream order: 70001 bytes of text, 1 byte for "last", and 50000 numbers of
    // 4 bytes, 200000 in all. For the list, the span covers the numbers themselves without the
    // records around them.
    EXPECT_EQ(values,
              (std::vector<NrbfWriter::Span>{{textAt, 70001}, {lastAt, 1}, {intsAt, 4 * 50000}}));
}

TEST(NrbfCodecTest, ReadsTheLayoutsOfOtherWriters) {
    Small small;
    std::string why;
    ASSERT_TRUE(NrbfCodec::Read(SmallStream().bytes, small, why)) << why;
    EXPECT_EQ(small.name, "shared");
    EXPECT_EQ(small.ints, (std::vector<std::int32_t>{11, -12}));
    // The string given by reference arrives as a copy of "shared", and the null between the two
    // texts is kept.
    EXPECT_EQ(small.texts, (std::vector<Text>{"shared", std::nullopt, "z"}));
    ASSERT_EQ(small.leaves.size(), 2u);
    EXPECT_EQ(small.leaves[0], (Leaf{5, "shared", {0.5f}}));
    // Null records for the label and the weights give an absent string and an empty list.
    EXPECT_EQ(small.leaves[1], (Leaf{6, std::nullopt, {}}));

    // Anything after the end record is not part of the stream.
    NrbfTestStream tail = SmallStream();
    tail.U8(0xFF).U8(0x00).U8(0x42);
    EXPECT_TRUE(NrbfCodec::Read(tail.bytes, small, why)) << why;
}

TEST(NrbfCodecTest, EveryTruncationIsRefused) {
    const std::vector<std::uint8_t> bytes = NrbfCodec::Write(FullRoot(), "TestLib");
    // Runs over every proper prefix, from no bytes at all to the stream without its last byte. The
    // full length is left out because it must succeed.
    for (size_t n = 0; n < bytes.size(); ++n) {
        Root r;
        EXPECT_FALSE(Read({bytes.begin(), bytes.begin() + n}, r)) << "length " << n;
    }
}

TEST(NrbfCodecTest, StreamsOfOtherShapesAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const auto written = [](const Root& r) { return NrbfCodec::Write(r, "TestLib"); };
    // Changes the first occurrence of a name in a good stream. The replacement has the same length
    // as the original, so the length prefixes stay right and the changed name is the sole reason
    // for refusal.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::vector<std::uint8_t> b = written(FullRoot());
        std::string s(b.begin(), b.end());
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        return std::vector<std::uint8_t>(s.begin(), s.end());
    };
    // Smaller hand-made streams of one Leaf as the root.
    const auto leafStream = [](auto&& members) {
        // Gives the case a header that names object 1 as the root, the library as id 2, and the
        // end record. The case adds what lies between, so its records have to use these two ids.
        NrbfTestStream s;
        s.Header(1).Library(2, "L");
        members(s);
        return s.End().bytes;
    };
    std::vector<Case> cases = {
        {"another root class", replaced("Test.Holder", "Test.Hold3r")},
        {"a member renamed", replaced("count", "coumt")},
        {"an unknown nested class", replaced("Test.Holder+Leaf", "Test.Holder+Lea7")},
        {"a list of another element type", replaced("System.Int32", "System.Int64")},
        {"no stream header", std::vector<std::uint8_t>{11}},
        {"nothing at all", {}},
        {"a member too many", leafStream([](NrbfTestStream& s) {
             s.U8(5).I32(1).Str("Test.Holder+Leaf").I32(4).Str("n").Str("label").Str("weights");
             // The fourth member has its type and a value like the others, so the stream is well
             // formed; Leaf just has no such member.
             s.Str("more").U8(0).U8(1).U8(3).U8(0).U8(8);
             s.Str(NrbfTypeName::ListOf("System.Single")).U8(8).I32(2);
             s.I32(1).Null().Null().I32(2);
         })},
        {"a member of another type", leafStream([](NrbfTestStream& s) {
             s.U8(5).I32(1).Str("Test.Holder+Leaf").I32(3).Str("n").Str("label").Str("weights");
             // The names are right and the value fits the type declared, but that type is not the
             // int32 which Leaf has for n.
             s.U8(0).U8(1).U8(3).U8(1).Str(NrbfTypeName::ListOf("System.Single")).I32(2);
             s.U8(1).Null().Null();
         })},
        {"a reference to nothing", leafStream([](NrbfTestStream& s) {
             s.U8(5).I32(1).Str("Test.Holder+Leaf").I32(3).Str("n").Str("label").Str("weights");
             s.U8(0).U8(1).U8(3).U8(8).Str(NrbfTypeName::ListOf("System.Single")).I32(2);
             // No record in the stream carries the id 77.
             s.I32(1).Ref(77).Null();
         })},
        {"a string where a list belongs", leafStream([](NrbfTestStream& s) {
             s.U8(5).I32(1).Str("Test.Holder+Leaf").I32(3).Str("n").Str("label").Str("weights");
             s.U8(0).U8(1).U8(3).U8(8).Str(NrbfTypeName::ListOf("System.Single")).I32(2);
             // Object 3 exists, being the label just before, but it is a string and the weights
             // need a list.
             s.I32(1).String(3, "s").Ref(3);
         })},
        {"one id twice", leafStream([](NrbfTestStream& s) {
             s.U8(5).I32(1).Str("Test.Holder+Leaf").I32(3).Str("n").Str("label").Str("weights");
             s.U8(0).U8(1).U8(3).U8(8).Str(NrbfTypeName::ListOf("System.Single")).I32(2);
             // Id 1 already belongs to the root, so a reference to it would be ambiguous.
             s.I32(1).String(1, "s").Null();
         })},
        {"a record without member types", leafStream([](NrbfTestStream& s) {
             s.U8(3).I32(1).Str("Test.Holder+Leaf").I32(3).Str("n").Str("label").Str("weights");
             // The library id comes straight after the member names, with nothing to say how the
             // values behind it are to be read.
             s.I32(2).I32(1).Null().Null();
         })},
        {"a list longer than its items", leafStream([](NrbfTestStream& s) {
             const std::string floats = NrbfTypeName::ListOf("System.Single");
             s.U8(5).I32(1).Str("Test.Holder+Leaf").I32(3).Str("n").Str("label").Str("weights");
             s.U8(0).U8(1).U8(3).U8(8).Str(floats).I32(2).I32(1).Null().Ref(3);
             s.U8(4).I32(3).Str(floats).I32(3).Str("_items").Str("_size").Str("_version");
             // The size says 2, while array 4 has room for 1 item. Trusting the size would read
             // beyond the array.
             s.U8(7).U8(0).U8(0).U8(11).U8(8).U8(8).Ref(4).I32(2).I32(0);
             s.U8(15).I32(4).I32(1).U8(11).F32(1.0f);
         })},
        {"a string length past the end",
         leafStream([](NrbfTestStream& s) { s.U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0x7F); })},
        {"an array length past the end",
         leafStream([](NrbfTestStream& s) { s.U8(15).I32(1).I32(0x7FFFFFFF).U8(8); })},
        {"a negative array length", leafStream([](NrbfTestStream& s) { s.U8(17).I32(1).I32(-1); })},
        {"a Boolean that is neither 0 nor 1",
         leafStream([](NrbfTestStream& s) { s.U8(15).I32(1).I32(2).U8(1).U8(1).U8(2); })},
        {"a two-dimensional array", leafStream([](NrbfTestStream& s) {
             s.U8(7).I32(1).U8(2).I32(2).I32(1).I32(1).U8(4).Str("Test.Holder+Leaf").I32(2);
         })},
        {"a null run past the array end",
         leafStream([](NrbfTestStream& s) { s.U8(17).I32(1).I32(2).U8(13).U8(3); })},
        {"a double member", leafStream([](NrbfTestStream& s) {
             s.U8(5).I32(1).Str("Test.Holder+Leaf").I32(1).Str("n").U8(0).U8(6).I32(2);
             s.I32(0).I32(0);
         })},
        {"a string that is not UTF-8",
         leafStream([](NrbfTestStream& s) { s.U8(6).I32(1).U8(2).U8(0xC3).U8(0x28); })},
        {"an unknown library", leafStream([](NrbfTestStream& s) {
             // The record names library 9, but the header declared library 2 alone.
             s.U8(5).I32(1).Str("Test.Holder+Leaf").I32(0).I32(9);
         })},
    };
    for (const Case& c : cases) {
        Root root;
        Leaf leaf;
        std::string why;
        // Each stream is tried as both classes. One of the two refuses it at once for its root
        // class; the other is the one that meets the fault named in the case. Both have to fail
        // for the expectation to hold.
        EXPECT_FALSE(NrbfCodec::Read(c.bytes, root, why) || NrbfCodec::Read(c.bytes, leaf, why))
            << c.what;
    }
}

TEST(NrbfCodecTest, CopiesBeyondWhatTheStreamHoldsAreRefused) {
    // 20,000 list entries that all name one leaf with a 60 kB label: 160 kB of stream that
    // would copy out to more than a gigabyte.
    const std::string big(60000, 'x');
    NrbfTestStream s;
    s.Header(1).Library(2, "L");
    s.U8(5).I32(1).Str("Test.Small").I32(4).Str("name").Str("ints").Str("texts").Str("leaves");
    s.U8(1).U8(3).U8(3).U8(3).Str(kIntList).Str(kStringList).Str(kLeafList).I32(2);
    s.Null().Null().Null().Ref(3);
    s.U8(4).I32(3).Str(kLeafList).I32(3).Str("_items").Str("_size").Str("_version");
    s.U8(4).U8(0).U8(0).Str("Test.Holder+Leaf[]").I32(2).U8(8).U8(8).Ref(4).I32(20000).I32(0);
    s.U8(7).I32(4).U8(0).I32(1).I32(20000).U8(4).Str("Test.Holder+Leaf").I32(2);
    // A reference takes 5 bytes, so this is 100 kB; with the label of 60 kB the stream is about
    // 160 kB. Copied out it would be 20000 * 60000 bytes, 1.2 GB of labels.
    for (int i = 0; i < 20000; ++i) s.Ref(5);
    // The leaf comes after the array that refers to it, so the size of an entry is not yet known
    // while the references are read.
    s.U8(5).I32(5).Str("Test.Holder+Leaf").I32(3).Str("n").Str("label").Str("weights");
    s.U8(0).U8(1).U8(3).U8(8).Str(NrbfTypeName::ListOf(Core("System.Single"))).I32(2);
    s.I32(1).String(6, big).Null();
    s.End();
    // And a list that claims a hundred million leaves, all in one run of nulls of 5 bytes.
    NrbfTestStream nulls;
    nulls.Header(1).Library(2, "L");
    nulls.U8(5).I32(1).Str("Test.Small").I32(4).Str("name").Str("ints").Str("texts");
    nulls.Str("leaves").U8(1).U8(3).U8(3).U8(3).Str(kIntList).Str(kStringList).Str(kLeafList);
    nulls.I32(2).Null().Null().Null().Ref(3);
    nulls.U8(4).I32(3).Str(kLeafList).I32(3).Str("_items").Str("_size").Str("_version");
    nulls.U8(4).U8(0).U8(0).Str("Test.Holder+Leaf[]").I32(2).U8(8).U8(8).Ref(4);
    // The size agrees with the array's length, so the list is consistent in itself and has to be
    // refused for its amount.
    nulls.I32(100000000).I32(0);
    nulls.U8(7).I32(4).U8(0).I32(1).I32(100000000).U8(4).Str("Test.Holder+Leaf").I32(2);
    nulls.U8(14).I32(100000000).End();

    for (const NrbfTestStream* stream : {&s, &nulls}) {
        Small small;
        std::string why;
        EXPECT_FALSE(NrbfCodec::Read(stream->bytes, small, why));
        // The message is checked because a small slip in these long streams would also be refused,
        // for another reason, and the limit would go untested.
        EXPECT_NE(why.find("more data than the stream can hold"), std::string::npos) << why;
    }
}

TEST(NrbfCodecTest, CyclesAndDeepNestingEndInAnError) {
    const std::string chainList = NrbfTypeName::ListOf("Test.Chain, L");
    // Writes a chain's record up to its single member; the caller must add the value, either a
    // reference or the list itself.
    const auto chainRecord = [&](NrbfTestStream& s, std::int32_t id) {
        s.U8(5).I32(id).Str("Test.Chain").I32(1).Str("next").U8(3).Str(chainList).I32(2);
    };
    // Writes a list's record up to its values; the caller must add the items, the size and the
    // version.
    const auto listRecord = [&](NrbfTestStream& s, std::int32_t id) {
        s.U8(4).I32(id).Str(chainList).I32(3).Str("_items").Str("_size").Str("_version");
        s.U8(4).U8(0).U8(0).Str("Test.Chain[]").I32(2).U8(8).U8(8);
    };
    // A chain whose list holds the chain itself.
    NrbfTestStream cycle;
    cycle.Header(1).Library(2, "L");
    chainRecord(cycle, 1);
    // The loop runs from chain 1 to list 3, to array 4, and back to chain 1. Following it without
    // a limit would never end.
    cycle.Ref(3);
    listRecord(cycle, 3);
    cycle.Ref(4).I32(1).I32(0);
    cycle.U8(7).I32(4).U8(0).I32(1).I32(1).U8(4).Str("Test.Chain").I32(2).Ref(1);
    cycle.End();

    // Five hundred levels written inline, one inside the other (the stream stops there).
    // The ids start after the library's.
    NrbfTestStream deep;
    deep.Header(3).Library(2, "L");
    std::int32_t id = 3;
    for (int level = 0; level < 500; ++level) {
        // Each level takes three ids and opens three records inside each other: chain, list and
        // array. The first level has the ids 3, 4 and 5, and the last 1500, 1501 and 1502. No list
        // gets its size or version, so the reader has to give up on the depth before it reaches
        // the end.
        chainRecord(deep, id++);
        listRecord(deep, id++);
        deep.U8(7).I32(id++).U8(0).I32(1).I32(1).U8(4).Str("Test.Chain").I32(2);
    }
    deep.End();

    for (const NrbfTestStream* s : {&cycle, &deep}) {
        Chain chain;
        std::string why;
        EXPECT_FALSE(NrbfCodec::Read(s->bytes, chain, why));
        // The deep stream is also incomplete, so the message is needed to tell that the depth was
        // the reason.
        EXPECT_NE(why.find("too deep"), std::string::npos) << why;
    }
}

TEST(NrbfCodecTest, BadlyEncodedTextIsWrittenReadably) {
    Root r;
    // Has three kinds of bad UTF-8: a lead byte followed by an ordinary "(", an encoded surrogate,
    // and a four-byte character cut off after two bytes. The length is given explicitly and counts
    // all 14 bytes.
    r.name = std::string("Vex\xC3\x28 \xED\xA0\x80 ok\xF0\x9F", 14);
    r.texts = {std::string("\xFF", 1)};
    Root read;
    std::string why;
    ASSERT_TRUE(Read(NrbfCodec::Write(r, "TestLib"), read, &why)) << why;
    // Each bad byte becomes one replacement character: one for the lead byte, three for the
    // surrogate and two for the cut-off character. The "(" is valid by itself and stays. Since the
    // reader refuses text that is not UTF-8, the writer has to do this for its own streams to be
    // readable.
    EXPECT_EQ(read.name, "Vex\uFFFD( \uFFFD\uFFFD\uFFFD ok\uFFFD\uFFFD");
    EXPECT_EQ(read.texts, (std::vector<Text>{"\uFFFD"}));
}

TEST(NrbfCodecTest, AKnownClassIsFoundByItsNameWhereverTheNameLies) {
    NrbfWriter w{"TestLib"};
    // Makes two classes known under the object ids 1 and 2. Taking the bytes afterwards empties
    // the output but leaves the classes known.
    w.BeginNewClass(1, "A.One", false, {});
    w.BeginNewClass(2, "A.Two", false, {});
    (void)w.Take();
    // One buffer rewritten in place between lookups, and the names from elsewhere.
    std::string buffer = "A.One";
    const std::string elsewhere = "A.Two";
    struct Case {
        const char* text;
        bool inBuffer;
        std::int32_t metadata;  // 0: not a known class
    };
    // The names have the same length and alternate in one buffer, so the same address holds a
    // different name from case to case. A lookup that remembered the address without comparing the
    // text would give the wrong class, or find one for "A.Six".
    const Case cases[] = {
        {"A.One", true, 1},  {"A.Two", true, 2}, {"A.Six", true, 0}, {"A.One", false, 1},
        {"A.Two", false, 2}, {"A.One", true, 1}, {"A.Two", true, 2},
    };
    std::int32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.inBuffer ? " in the buffer" : " elsewhere"));
        std::string_view name;
        if (c.inBuffer) {
            const char* before = buffer.data();
            buffer.replace(0, buffer.size(), c.text);
            // The case depends on the buffer staying where it is; if the string moved, the test
            // would pass without testing anything.
            ASSERT_EQ(buffer.data(), before);
            name = buffer;
        } else {
            name = std::string_view(c.text) == elsewhere ? std::string_view(elsewhere)
                                                         : std::string_view(c.text);
        }
        // The id goes up even when the class is unknown, so the records that are written skip a
        // number.
        EXPECT_EQ(w.BeginKnownClass(++id, name), c.metadata != 0);
        const std::vector<std::uint8_t> bytes = w.Take();
        if (c.metadata == 0) {
            // An unknown name must leave the output untouched, so that the caller can go on to
            // write the full class record.
            EXPECT_TRUE(bytes.empty());
            continue;
        }
        // One byte for the record type, then the object id and the id of the class's first
        // instance, each as four bytes with the lowest first. The ids run from 11 to 17, so the
        // upper three bytes are zero.
        const std::vector<std::uint8_t> record = {
            static_cast<std::uint8_t>(NrbfRecord::ClassWithId),
            static_cast<std::uint8_t>(id),
            0,
            0,
            0,
            static_cast<std::uint8_t>(c.metadata),
            0,
            0,
            0};
        EXPECT_EQ(bytes, record);
    }
}

// Assembly names go at every level, also inside type arguments, while array brackets and the
// commas between arguments stay. Empty, unfinished or too deeply nested names, and names with text
// after the closing brackets, give no result at all instead of a partial one.
TEST(NrbfTypeNameTest, CanonicalFormDropsEveryAssembly) {
    struct Case {
        std::string_view in;
        std::optional<std::string> out;
    };
    const Case cases[] = {
        {"Korvane.KVSaveData", "Korvane.KVSaveData"},
        {"Korvane.KVSaveData+Inner, Korvane", "Korvane.KVSaveData+Inner"},
        {"System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0]]",
         "System.Collections.Generic.List`1[[System.Int32]]"},
        {"System.Collections.Generic.List`1[[System.Collections.Generic.List`1[[System.Boolean, "
         "mscorlib]], mscorlib, Version=4.0.0.0]][]",
         "System.Collections.Generic.List`1[[System.Collections.Generic.List`1[[System.Boolean]]]"
         "][]"},
        {"A`2[[B, x],[C]]", "A`2[[B],[C]]"},
        {"", std::nullopt},
        {"List`1[[System.Int32", std::nullopt},
        {"List`1[[System.Int32]] trailing", std::nullopt},
        {"A`1[[A`1[[A`1[[A`1[[A`1[[A`1[[A`1[[A`1[[A`1[[A`1[[B]]]]]]]]]]]]]]]]]]]]", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(NrbfTypeName::Canonical(c.in), c.out) << c.in;
}
