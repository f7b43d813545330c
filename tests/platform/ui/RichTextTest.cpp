#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using namespace engine;

namespace {

struct Expected {
    std::string text;
    bool bold;
    bool italic;
    float size;
    std::optional<glm::vec4> color;
};

struct Case {
    const char* markup;
    std::vector<Expected> runs;
};

// Markup and the runs it splits into, with the base style's size of 14.
std::vector<Case> Cases() {
    const glm::vec4 gold{1.0f, 225 / 255.0f, 175 / 255.0f, 1.0f};
    return {
        {"plain", {{"plain", false, false, 14, std::nullopt}}},
        {"a <b>bold</b> word",
         {{"a ", false, false, 14, std::nullopt},
          {"bold", true, false, 14, std::nullopt},
          {" word", false, false, 14, std::nullopt}}},
        {"<B>Up</B><I>it</I>",
         {{"Up", true, false, 14, std::nullopt}, {"it", false, true, 14, std::nullopt}}},
        {"<i>x</I>", {{"x", false, true, 14, std::nullopt}}},
        // Tags that change nothing join what is on either side.
        {"x<i></i>y<b></b>z", {{"xyz", false, false, 14, std::nullopt}}},
        {"<size=30>big</size>", {{"big", false, false, 30, std::nullopt}}},
        {"<B><I><color=#ffe1afff>Ion</color></I></B>", {{"Ion", true, true, 14, gold}}},
        {"<color=#FF000080>r</color>", {{"r", false, false, 14, glm::vec4(1, 0, 0, 128 / 255.0f)}}},
        {"<color=#00ff00>g</color>", {{"g", false, false, 14, glm::vec4(0, 1, 0, 1)}}},
        // Left open: lasts to the end.
        {"<b>open", {{"open", true, false, 14, std::nullopt}}},
        // Not tags: shown as written.
        {"a < b", {{"a < b", false, false, 14, std::nullopt}}},
        {"a < b <b>c</b>",
         {{"a < b ", false, false, 14, std::nullopt}, {"c", true, false, 14, std::nullopt}}},
        {"<u>u</u>", {{"<u>u</u>", false, false, 14, std::nullopt}}},
        {"</b>x", {{"</b>x", false, false, 14, std::nullopt}}},
        {"<size=0>x", {{"<size=0>x", false, false, 14, std::nullopt}}},
        {"<size=ab>x", {{"<size=ab>x", false, false, 14, std::nullopt}}},
        {"<color=#12345>x", {{"<color=#12345>x", false, false, 14, std::nullopt}}},
        {"<color=red>x", {{"<color=red>x", false, false, 14, std::nullopt}}},
        {"<b=1>x", {{"<b=1>x", false, false, 14, std::nullopt}}},
        {"<colour=#ff0000ff>x", {{"<colour=#ff0000ff>x", false, false, 14, std::nullopt}}},
        {"<sizes>x</sizes>", {{"<sizes>x</sizes>", false, false, 14, std::nullopt}}},
        {"<size=12=3>x", {{"<size=12=3>x", false, false, 14, std::nullopt}}},
        {"<=1>x", {{"<=1>x", false, false, 14, std::nullopt}}},
        // Characters beyond ASCII around and inside tags.
        {"\xC3\xA9<b>\xE2\x82\xAC</b>",
         {{"\xC3\xA9", false, false, 14, std::nullopt},
          {"\xE2\x82\xAC", true, false, 14, std::nullopt}}},
        {"<b\xFF>x", {{"<b\xEF\xBF\xBD>x", false, false, 14, std::nullopt}}},
        {"<color=#ff\xC3\xA9"
         "ff>x",
         {{"<color=#ff\xC3\xA9"
           "ff>x",
           false, false, 14, std::nullopt}}},
        {"\xE2<b>x",
         {{"\xEF\xBF\xBD", false, false, 14, std::nullopt}, {"x", true, false, 14, std::nullopt}}},
        {"x <b", {{"x <b", false, false, 14, std::nullopt}}},
        // Nesting: the end tag closes the innermost of its kind.
        {"<size=20>a<size=10>b</size>c</size>d",
         {{"a", false, false, 20, std::nullopt},
          {"b", false, false, 10, std::nullopt},
          {"c", false, false, 20, std::nullopt},
          {"d", false, false, 14, std::nullopt}}},
        // An end tag of a tag below the innermost closes that one; those inside it still hold.
        {"<b>a<i>b</b>c</i>d",
         {{"a", true, false, 14, std::nullopt},
          {"b", true, true, 14, std::nullopt},
          {"c", false, true, 14, std::nullopt},
          {"d", false, false, 14, std::nullopt}}},
        {"<size=20>a<color=#00ff00>b</size>c</color>d",
         {{"a", false, false, 20, std::nullopt},
          {"b", false, false, 20, glm::vec4(0, 1, 0, 1)},
          {"c", false, false, 14, glm::vec4(0, 1, 0, 1)},
          {"d", false, false, 14, std::nullopt}}},
        {"<b><i><size=20>x</i>y</size>z</b>w",
         {{"x", true, true, 20, std::nullopt},
          {"y", true, false, 20, std::nullopt},
          {"z", true, false, 14, std::nullopt},
          {"w", false, false, 14, std::nullopt}}},
        {"<size=20><b>a</size><i>b</i>c</b>",
         {{"a", true, false, 20, std::nullopt},
          {"b", true, true, 14, std::nullopt},
          {"c", true, false, 14, std::nullopt}}},
    };
}

}  // namespace

TEST(RichTextTest, TagsSplitTheTextIntoStyledRuns) {
    const std::vector<Case> cases = Cases();
    for (const Case& c : cases) {
        TextStyle base;
        const auto runs = RichText::Parse(c.markup, base);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.markup;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.markup;
            EXPECT_EQ(runs[i].style.bold, c.runs[i].bold) << c.markup;
            EXPECT_EQ(runs[i].style.italic, c.runs[i].italic) << c.markup;
            EXPECT_FLOAT_EQ(runs[i].style.size, c.runs[i].size) << c.markup;
            ASSERT_EQ(runs[i].style.color.has_value(), c.runs[i].color.has_value()) << c.markup;
            if (c.runs[i].color) {
                for (int k = 0; k < 4; ++k)
                    EXPECT_NEAR((*runs[i].style.color)[k], (*c.runs[i].color)[k], 1e-6) << c.markup;
            }
        }
    }
}

TEST(RichTextTest, MarkupOffKeepsTagsAsText) {
    const auto runs = RichText::Parse("<b>x</b>", TextStyle{}, false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>x</b>");
}

TEST(RichTextTest, StripAndUtf8) {
    EXPECT_EQ(RichText::Strip("<B>Hull</B> <color=#ff3232ff>-20</color>"), "Hull -20");
    EXPECT_EQ(RichText::Decode("é€😀"), (std::u32string{U'é', U'€', U'😀'}));
    EXPECT_EQ(RichText::Decode("ab\xC3\xA9"
                               "cd\xE2\x82\xAC"
                               "e"),
              U"ab\u00E9cd\u20ACe");
    EXPECT_EQ(RichText::Encode(U"é€😀"), "é€😀");
    // A broken sequence reads as the replacement character, and decoding goes on.
    EXPECT_EQ(RichText::Decode("a\xC3"), (std::u32string{U'a', U'\uFFFD'}));
    EXPECT_EQ(RichText::Decode("\xFF"
                               "b"),
              (std::u32string{U'\uFFFD', U'b'}));
}

// An ASCII text's pieces are its own bytes, and pieces of one style in a row make up the runs
// the full parse gives; a text with any other byte has none.
TEST(RichTextTest, AnAsciiTextsPiecesMakeUpItsRuns) {
    std::vector<TextPiece> pieces;
    for (const Case& c : Cases()) {
        const std::string_view markup = c.markup;
        const bool ascii = std::all_of(markup.begin(), markup.end(),
                                       [](char b) { return static_cast<unsigned char>(b) < 0x80; });
        ASSERT_EQ(RichText::ParseAscii(markup, TextStyle{}, true, pieces), ascii) << markup;
        if (!ascii) continue;
        std::vector<TextRun> joined;
        for (const TextPiece& p : pieces) {
            ASSERT_GE(p.text.data(), markup.data()) << markup;
            ASSERT_LE(p.text.data() + p.text.size(), markup.data() + markup.size()) << markup;
            if (joined.empty() || !(joined.back().style == p.style))
                joined.push_back({std::string(), p.style});
            joined.back().text += p.text;
        }
        const std::vector<TextRun> runs = RichText::Parse(markup, TextStyle{});
        ASSERT_EQ(joined.size(), runs.size()) << markup;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(joined[i].text, runs[i].text) << markup;
            EXPECT_TRUE(joined[i].style == runs[i].style) << markup;
        }
    }
    // Without markup the whole text is one piece, tags and all; an empty text has none.
    ASSERT_TRUE(RichText::ParseAscii("<b>x</b>", TextStyle{}, false, pieces));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].text, "<b>x</b>");
    ASSERT_TRUE(RichText::ParseAscii("", TextStyle{}, true, pieces));
    EXPECT_TRUE(pieces.empty());
    EXPECT_FALSE(RichText::ParseAscii("caf\xC3\xA9", TextStyle{}, false, pieces));
}

// A text read against the tags kept from the one before gives the pieces a fresh reading gives,
// whatever changed between the two: the figures, a tag's value, a tag added or gone, a bracket
// that starts no tag, an emptied stretch, a byte beyond ASCII, the base style or the markup;
// told how many of its first bytes are those of the one before, or not.
TEST(RichTextTest, ATextReadAgainstTheLastTagsGivesItsOwnPieces) {
    std::vector<std::string> texts = {
        "<b>17</b> Pilot <color=#ffe1afff>Vance</color> hull 83 shield 45",
        "<b>9</b> Pilot <color=#ffe1afff>Vance</color> hull 120 shield 45",
        "<b>9</b> Pilot <color=#00ff00ff>Vance</color> hull 120 shield 45",
        "<i>9</i> Pilot <color=#ffe1afff>Vance</color> hull 120 shield 45",
        "<b>9</b> Pilot <color=#ffe1afff>Vance</color> hull <b>120</b> shield 45",
        "<b>9</b> Pilot Vance</color> hull 120 shield 45",
        "<b>9</b> Pilot <color=#ffe1afff>Vance</color> hull < 120 shield 45",
        "<b>9</b> Pilot <color=#ffe1afff>Vance</color> hull <b>120 shield 45",
        "<b></b> Pilot <color=#ffe1afff>Vance</color> hull 120 shield 45",
        "<b>9</b><color=#ffe1afff>Vance</color>",
        "<b>9</b><color=#ffe1afff>V\xc3\xa9nce</color>",
        "<b>9</b> Pilot <color=#ffe1afff>Vance</color",
        "<b>9</b> Pilot <color=#ffe1afff>Vance</color><",
        "<b>9<b> Pilot <color=#ffe1afff>Vance</color>",
        "<b>9</b> Pilot <color=#ffe1afff>Vance</color></b>",
        "<b>9</b>",
        "<b>",
        "<",
        "9 Pilot",
        "",
    };
    for (const Case& c : Cases()) texts.emplace_back(c.markup);
    TextStyle big;
    big.size = 20;
    for (const std::string& first : texts)
        for (const std::string& second : texts)
            for (const bool markup : {true, false})
                for (const TextStyle& base : {TextStyle{}, big})
                    for (const bool told : {false, true}) {
                        std::size_t same = 0;
                        while (told && same < std::min(first.size(), second.size()) &&
                               first[same] == second[same])
                            ++same;
                        KeptAsciiMarkup kept;
                        RichText::ParseAscii(first, TextStyle{}, true, kept);
                        std::vector<TextPiece> fresh;
                        const bool ascii = RichText::ParseAscii(second, base, markup, fresh);
                        ASSERT_EQ(RichText::ParseAscii(second, base, markup, kept, same), ascii)
                            << first << " then " << second;
                        if (!ascii) continue;
                        ASSERT_EQ(kept.pieces.size(), fresh.size()) << first << " then " << second;
                        for (std::size_t i = 0; i < fresh.size(); ++i) {
                            EXPECT_EQ(kept.pieces[i].text.data(), fresh[i].text.data())
                                << first << " then " << second;
                            EXPECT_EQ(kept.pieces[i].text.size(), fresh[i].text.size())
                                << first << " then " << second;
                            EXPECT_TRUE(kept.pieces[i].style == fresh[i].style)
                                << first << " then " << second;
                        }
                    }
}

// The bytes a text is told it keeps from the one before are not read again: the pieces that end
// before them keep their places and styles, whatever those bytes are now.
TEST(RichTextTest, ThePiecesInTheBytesKeptAreNotReadAgain) {
    KeptAsciiMarkup kept;
    ASSERT_TRUE(RichText::ParseAscii("<b>ab</b> c", TextStyle{}, true, kept));
    const std::string later = "<b>a\xc3</b> d";
    ASSERT_TRUE(RichText::ParseAscii(later, TextStyle{}, true, kept, 9));
    ASSERT_EQ(kept.pieces.size(), 2u);
    EXPECT_EQ(kept.pieces[0].text, "a\xc3");
    EXPECT_TRUE(kept.pieces[0].style.bold);
    EXPECT_EQ(kept.pieces[1].text, " d");
    EXPECT_FALSE(kept.pieces[1].style.bold);
    // Told nothing, the text is read again: it is not all ASCII.
    EXPECT_FALSE(RichText::ParseAscii(later, TextStyle{}, true, kept, 0));
}

// Tags, brackets that start none and bytes beyond ASCII at every place in a long text are found
// where they are.
TEST(RichTextTest, MarkupIsFoundAtEveryPlaceInALongText) {
    std::vector<TextPiece> pieces;
    for (std::size_t k = 0; k < 19; ++k) {
        const std::string pad(k, 'x'), tail(19 - k, 'z');
        const std::string tagged = pad + "<b>" + tail + "</b>" + pad + "<" + tail;
        const auto runs = RichText::Parse(tagged, TextStyle{});
        const std::size_t first = k == 0 ? 0 : 1;
        ASSERT_EQ(runs.size(), first + 2) << tagged;
        if (first) {
            EXPECT_EQ(runs[0].text, pad) << tagged;
        }
        EXPECT_EQ(runs[first].text, tail) << tagged;
        EXPECT_TRUE(runs[first].style.bold) << tagged;
        EXPECT_EQ(runs.back().text, pad + "<" + tail) << tagged;
        EXPECT_FALSE(runs.back().style.bold) << tagged;
        ASSERT_TRUE(RichText::ParseAscii(tagged, TextStyle{}, true, pieces)) << tagged;
        // One byte beyond ASCII anywhere, in a stretch or a tag, and the text has no pieces.
        for (std::size_t at = 0; at <= tagged.size(); ++at) {
            std::string wide = tagged;
            wide.insert(at, "\xC3\xA9");
            EXPECT_FALSE(RichText::ParseAscii(wide, TextStyle{}, true, pieces)) << at;
            EXPECT_FALSE(RichText::ParseAscii(wide, TextStyle{}, false, pieces)) << at;
        }
        const std::string plain = pad + "\xC3\xA9" + tail;
        EXPECT_EQ(RichText::Strip(plain), plain);
        EXPECT_FALSE(RichText::ParseAscii(plain, TextStyle{}, true, pieces));
    }
}
