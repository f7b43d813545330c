#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Expected {
    std::string text;
    bool bold;
    bool italic;
    float size;
    std::optional<glm::vec4> color;
};

}  // namespace

TEST(RichTextTest, TagsSplitTheTextIntoStyledRuns) {
    struct Case {
        const char* markup;
        std::vector<Expected> runs;
    };
    const glm::vec4 gold{1.0f, 225 / 255.0f, 175 / 255.0f, 1.0f};
    const Case cases[] = {
        {"plain", {{"plain", false, false, 14, std::nullopt}}},
        {"a <b>bold</b> word",
         {{"a ", false, false, 14, std::nullopt},
          {"bold", true, false, 14, std::nullopt},
          {" word", false, false, 14, std::nullopt}}},
        {"<B>Up</B><I>it</I>",
         {{"Up", true, false, 14, std::nullopt}, {"it", false, true, 14, std::nullopt}}},
        {"<i>x</I>", {{"x", false, true, 14, std::nullopt}}},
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
