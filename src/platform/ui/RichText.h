#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The style of a run of text. A colour tag replaces the text's own colour.
struct TextStyle {
    bool bold = false;
    bool italic = false;
    float size = 14.0f;
    std::optional<glm::vec4> color;
    bool operator==(const TextStyle&) const = default;
};

// A run's text is UTF-8 as it shows: what Decode reads from the markup, written again as
// Encode writes it (so a malformed byte shows as U+FFFD, and no sequence spans a tag).
struct TextRun {
    std::string text;
    TextStyle style;
};

// A stretch of an ASCII text shown in one style: its bytes in the markup, which are what shows.
// A run may be split into pieces where a tag changed nothing; pieces of one style draw as the
// run they make up.
struct TextPiece {
    std::string_view text;
    TextStyle style;
};

// What reading an ASCII text leaves for the text that replaces it: its pieces, and the bytes of
// the tags between them. A screen's label mostly changes its figures and keeps its tags, so the
// next text is first read against these (the same tags, byte for byte, between pieces that hold
// no bracket), which gives the pieces their styles without reading a tag. RichText's to fill.
struct KeptAsciiMarkup {
    std::vector<TextPiece> pieces;
    std::string tags;                  // the bytes of every tag read, in order
    std::vector<std::size_t> tagEnds;  // where the tags before each piece end in `tags`
    std::vector<std::size_t> ends;     // where each piece ends in the text (its last byte's next)
    TextStyle base;
    bool held = false;  // whether the above are of a text read with markup
    // How many of the first pieces the last read found as they were, bytes and style, in the
    // text read before it: none after a text read afresh.
    std::size_t unchanged = 0;
};

// The interface's rich-text markup: <b> and <B> bold, <i> and <I> italics, <size=N> a size in
// interface units, <color=#RRGGBBAA> (or #RRGGBB) a colour, each closed by its end tag (</b>,
// </size>, ...). Tag names ignore case. An end tag closes the innermost open tag of its kind;
// an end tag with none open, and anything that is not a well-formed tag, is shown as written.
// Tags left open last to the end of the text.
class RichText {
public:
    // Splits a UTF-8 text into styled runs; without markup the whole text is one run.
    static std::vector<TextRun> Parse(std::string_view utf8, const TextStyle& base,
                                      bool markup = true);
    // The same into `runs`, reusing the storage of the runs it already holds.
    static void Parse(std::string_view utf8, const TextStyle& base, bool markup,
                      std::vector<TextRun>& runs);
    // The same for a text of ASCII bytes alone, as pieces of the text itself, without a copy;
    // false (the pieces left unset) for a text with any other byte.
    static bool ParseAscii(std::string_view utf8, const TextStyle& base, bool markup,
                           std::vector<TextPiece>& pieces);
    // The same into `kept.pieces`, read against the tags `kept` holds from the text read into it
    // last where they are the same; `kept` is left holding this text's. The first `same` bytes
    // of `utf8` are those of that text, as its owner knows (a label's changed figure mostly comes
    // late in it): the pieces that end before them keep their places without a read.
    static bool ParseAscii(std::string_view utf8, const TextStyle& base, bool markup,
                           KeptAsciiMarkup& kept, std::size_t same = 0);
    // The text as it shows, without its tags.
    static std::string Strip(std::string_view utf8);

    // UTF-8 to code points; a malformed byte reads as U+FFFD.
    static std::u32string Decode(std::string_view utf8);
    // The same, appended to `out`.
    static void DecodeInto(std::string_view utf8, std::u32string& out);
    // The code point at utf8[at], moving `at` past it (one byte past a malformed one).
    static char32_t DecodeAt(std::string_view utf8, std::size_t& at);
    static std::string Encode(std::u32string_view text);
    // "#RRGGBBAA" or "#RRGGBB" to a colour.
    static std::optional<glm::vec4> ParseColor(std::string_view text);
};

}  // namespace engine
