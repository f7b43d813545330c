#include "platform/ui/RichText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

enum class TagKind { Bold, Italic, Size, Color };

struct OpenTag {
    TagKind kind;
    float size = 0.0f;
    glm::vec4 color{1.0f};
};

struct Tag {
    TagKind kind;
    bool closing = false;
    OpenTag value;
    std::size_t length = 0;  // bytes, including the brackets
};

// Each byte's value as a hex digit, or -1.
constexpr std::array<std::int8_t, 256> kHexDigits = [] {
    std::array<std::int8_t, 256> digits{};
    digits.fill(-1);
    for (int d = 0; d < 10; ++d) digits['0' + d] = static_cast<std::int8_t>(d);
    for (int d = 0; d < 6; ++d) {
        digits['a' + d] = static_cast<std::int8_t>(10 + d);
        digits['A' + d] = static_cast<std::int8_t>(10 + d);
    }
    return digits;
}();

// Each byte's value as a fraction of 255, as the division gives it.
constexpr std::array<float, 256> kByteFractions = [] {
    std::array<float, 256> fractions{};
    for (int v = 0; v < 256; ++v) fractions[v] = static_cast<float>(v) / 255.0f;
    return fractions;
}();

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
        if (c != b[i]) return false;
    }
    return true;
}

// Where `byte` is first in `text` from `from` on, or the text's end. Eight bytes are looked
// at a time while they last; `high` gathers the high bits of the bytes before it.
std::size_t FindByte(std::string_view text, std::size_t from, char byte, std::uint64_t& high) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    std::size_t i = from;
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t pattern = kOnes * static_cast<unsigned char>(byte);
        for (; i + 8 <= text.size(); i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + i, 8);
            const std::uint64_t x = word ^ pattern;
            // The lowest byte of x that is zero sets the lowest bit found (only bytes above a
            // zero one can be found wrongly).
            const std::uint64_t found = (x - kOnes) & ~x & kHighs;
            if (found) {
                const int before = std::countr_zero(found) / 8;
                high |= word & ((std::uint64_t{1} << (8 * before)) - 1);
                return i + static_cast<std::size_t>(before);
            }
            high |= word;
        }
    }
    for (; i < text.size() && text[i] != byte; ++i) high |= static_cast<unsigned char>(text[i]);
    return i;
}

bool HighBits(std::uint64_t high) {
    return (high & 0x8080808080808080u) != 0;
}

// Reads a tag starting at text[at] == '<' and closed by the bracket at text[close], on the UTF-8
// bytes: a tag is ASCII, and no byte of a character beyond ASCII is a bracket, so the brackets
// found are those of the decoded text.
std::optional<Tag> ReadTagTo(std::string_view text, std::size_t at, std::size_t close) {
    std::string_view body = text.substr(at + 1, close - at - 1);
    Tag tag{};
    tag.length = close - at + 1;
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    // The name runs to the first '='. No name is longer than five bytes, so a body whose first
    // six hold no '=' names nothing known, and the '=' is looked for only there.
    constexpr std::size_t kLongestName = 5;
    std::size_t eq = std::string_view::npos;
    for (std::size_t k = 0; k < body.size() && k <= kLongestName; ++k)
        if (body[k] == '=') {
            eq = k;
            break;
        }
    if (eq == std::string_view::npos && body.size() > kLongestName) return std::nullopt;
    const std::string_view name = body.substr(0, eq);
    const std::string_view value =
        eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
    // The name's length picks the one name it could be.
    if (name.size() == 1 && EqualsNoCase(name, "b")) {
        tag.kind = TagKind::Bold;
    } else if (name.size() == 1 && EqualsNoCase(name, "i")) {
        tag.kind = TagKind::Italic;
    } else if (name.size() == 4 && EqualsNoCase(name, "size")) {
        tag.kind = TagKind::Size;
    } else if (name.size() == 5 && EqualsNoCase(name, "color")) {
        tag.kind = TagKind::Color;
    } else {
        return std::nullopt;
    }
    tag.value.kind = tag.kind;
    const bool takesArgument = tag.kind == TagKind::Size || tag.kind == TagKind::Color;
    if (tag.closing || !takesArgument) {
        if (eq != std::string_view::npos) return std::nullopt;
        return tag;
    }
    if (value.empty()) return std::nullopt;
    if (tag.kind == TagKind::Size) {
        float size = 0.0f;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
        if (ec != std::errc() || end != value.data() + value.size() || !(size > 0.0f))
            return std::nullopt;
        tag.value.size = size;
    } else {
        const auto color = RichText::ParseColor(value);
        if (!color) return std::nullopt;
        tag.value.color = *color;
    }
    return tag;
}

// Reads a tag starting at text[at] == '<', as ReadTagTo does. A screen's texts repeat a few
// tags, so the last ones read are kept by their bytes, well-formed or not, and found again
// without reading their names and values.
std::optional<Tag> ReadTag(std::string_view text, std::size_t at) {
    std::uint64_t high = 0;
    const std::size_t close = FindByte(text, at + 1, '>', high);
    if (close == text.size()) return std::nullopt;
    struct Known {
        std::array<char, 24> bytes{};
        std::size_t size = 0;  // none kept while 0: a tag has two brackets at least
        std::optional<Tag> tag;
    };
    static thread_local std::array<Known, 8> known;
    static thread_local std::size_t next = 0;
    const std::size_t size = close - at + 1;
    const char* const bytes = text.data() + at;
    if (size > known[0].bytes.size()) return ReadTagTo(text, at, close);
    for (const Known& k : known)
        if (k.size == size && std::memcmp(k.bytes.data(), bytes, size) == 0) return k.tag;
    Known& k = known[next];
    next = (next + 1) % known.size();
    std::memcpy(k.bytes.data(), bytes, size);
    k.size = size;
    k.tag = ReadTagTo(text, at, close);
    return k.tag;
}

void Apply(const OpenTag& t, TextStyle& s) {
    switch (t.kind) {
        case TagKind::Bold:
            s.bold = true;
            break;
        case TagKind::Italic:
            s.italic = true;
            break;
        case TagKind::Size:
            s.size = t.size;
            break;
        case TagKind::Color:
            s.color = t.color;
            break;
    }
}

}  // namespace

std::u32string RichText::Decode(std::string_view utf8) {
    std::u32string out;
    DecodeInto(utf8, out);
    return out;
}

void RichText::DecodeInto(std::string_view utf8, std::u32string& out) {
    // At most one code point per byte: room is made for that many, grown as appending grows
    // (so that many short strings appended one by one stay linear), written in place, and what
    // is left over is cut off at the end.
    const std::size_t at = out.size();
    if (out.capacity() < at + utf8.size())
        out.reserve(std::max(at + utf8.size(), out.capacity() * 2));
    out.resize(at + utf8.size());
    char32_t* const first = out.data();
    char32_t* o = first + at;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            *o++ = b;
            ++i;
        } else {
            *o++ = DecodeAt(utf8, i);
        }
    }
    out.resize(static_cast<std::size_t>(o - first));
}

char32_t RichText::DecodeAt(std::string_view utf8, std::size_t& at) {
    const std::size_t i = at;
    const auto b = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t c = 0;
    if (b < 0x80) {
        at = i + 1;
        return b;
    } else if ((b & 0xE0) == 0xC0) {
        extra = 1;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        c = b & 0x07;
    } else {
        at = i + 1;
        return U'\uFFFD';
    }
    bool ok = i + static_cast<std::size_t>(extra) < utf8.size();
    for (int k = 1; ok && k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) ok = false;
        c = (c << 6) | (next & 0x3F);
    }
    if (!ok) {
        at = i + 1;
        return U'\uFFFD';
    }
    at = i + static_cast<std::size_t>(extra) + 1;
    return c;
}

namespace {

void EncodeInto(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Markup without tags appended to a run's text as it shows: ASCII as it is, everything else
// decoded and encoded again, on its own.
void AppendShown(std::string_view text, std::string& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        // A stretch of ASCII, most of any text, eight bytes at a time while they last.
        std::size_t ascii = i;
        for (std::uint64_t eight = 0; ascii + 8 <= text.size(); ascii += 8) {
            std::memcpy(&eight, text.data() + ascii, 8);
            if (eight & 0x8080808080808080u) break;
        }
        while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
        out.append(text.data() + i, ascii - i);
        i = ascii;
        if (i < text.size()) EncodeInto(RichText::DecodeAt(text, i), out);
    }
}

}  // namespace

std::string RichText::Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) EncodeInto(c, out);
    return out;
}

std::optional<glm::vec4> RichText::ParseColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    std::array<float, 4> c{1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t k = 0; k * 2 + 1 < text.size(); ++k) {
        const int high = kHexDigits[static_cast<unsigned char>(text[1 + k * 2])];
        const int low = kHexDigits[static_cast<unsigned char>(text[2 + k * 2])];
        if (high < 0 || low < 0) return std::nullopt;
        c[k] = kByteFractions[static_cast<std::size_t>(high * 16 + low)];
    }
    return glm::vec4(c[0], c[1], c[2], c[3]);
}

std::vector<TextRun> RichText::Parse(std::string_view utf8, const TextStyle& base, bool markup) {
    std::vector<TextRun> runs;
    Parse(utf8, base, markup, runs);
    return runs;
}

namespace {

bool AllAscii(std::string_view bytes) {
    unsigned high = 0;
    for (const char c : bytes) high |= static_cast<unsigned char>(c);
    return high < 0x80;
}

// The markup read tag by tag: `shown(style, bytes, ascii)` takes each stretch of the text that
// shows, in order, up to the next bracket (or the whole text, without markup or brackets), with
// whether its bytes are all ASCII, and returns false to stop the reading there. Returns whether
// it read to the end.
template <class Shown>
bool ReadMarkup(std::string_view utf8, const TextStyle& base, bool markup, Shown&& shown) {
    if (!markup) return utf8.empty() || shown(base, utf8, AllAscii(utf8));
    std::uint64_t high = 0;
    if (FindByte(utf8, 0, '<', high) == utf8.size())
        return utf8.empty() || shown(base, utf8, !HighBits(high));
    static thread_local std::vector<OpenTag> open;
    // The style before each open tag applied: closing the innermost brings it back, as
    // applying the tags still open to the base would.
    static thread_local std::vector<TextStyle> before;
    open.clear();
    before.clear();
    TextStyle style = base;
    for (std::size_t i = 0; i < utf8.size();) {
        if (utf8[i] == '<') {
            if (const auto tag = ReadTag(utf8, i)) {
                bool consumed = true;
                if (!tag->closing) {
                    // The innermost tag applies last, so on top of the style so far.
                    open.push_back(tag->value);
                    before.push_back(style);
                    Apply(tag->value, style);
                } else {
                    const auto it = std::find_if(open.rbegin(), open.rend(), [&](const OpenTag& t) {
                        return t.kind == tag->kind;
                    });
                    if (it == open.rend()) {
                        consumed = false;
                    } else if (it == open.rbegin()) {
                        open.pop_back();
                        style = before.back();
                        before.pop_back();
                    } else {
                        const auto index = static_cast<std::ptrdiff_t>(open.size()) - 1 -
                                           std::distance(open.rbegin(), it);
                        open.erase(open.begin() + index);
                        before.erase(before.begin() + index);
                        // The styles before the tags after it change with it.
                        TextStyle s = base;
                        for (std::size_t k = 0; k < open.size(); ++k) {
                            before[k] = s;
                            Apply(open[k], s);
                        }
                        style = s;
                    }
                }
                if (consumed) {
                    i += tag->length;
                    continue;
                }
            }
        }
        // Everything up to the next bracket shows at once (a bracket that starts no tag
        // included).
        std::uint64_t high = static_cast<unsigned char>(utf8[i]);
        const std::size_t end = FindByte(utf8, i + 1, '<', high);
        if (!shown(style, utf8.substr(i, end - i), !HighBits(high))) return false;
        i = end;
    }
    return true;
}

}  // namespace

void RichText::Parse(std::string_view utf8, const TextStyle& base, bool markup,
                     std::vector<TextRun>& runs) {
    // The runs already in `runs` lend their storage: a text parsed again in the same shape
    // allocates nothing. Characters join the last run while its style holds; a new style
    // starts a run.
    std::size_t count = 0;
    ReadMarkup(utf8, base, markup, [&](const TextStyle& style, std::string_view bytes, bool ascii) {
        if (count == 0 || !(runs[count - 1].style == style)) {
            if (count == runs.size()) runs.emplace_back();
            TextRun& run = runs[count++];
            run.text.clear();
            run.style = style;
        }
        std::string& text = runs[count - 1].text;
        if (ascii)
            text.append(bytes.data(), bytes.size());
        else
            AppendShown(bytes, text);
        return true;
    });
    runs.resize(count);
}

bool RichText::ParseAscii(std::string_view utf8, const TextStyle& base, bool markup,
                          std::vector<TextPiece>& pieces) {
    pieces.clear();
    return ReadMarkup(utf8, base, markup,
                      [&](const TextStyle& style, std::string_view bytes, bool ascii) {
                          if (!ascii) return false;
                          // Filled in place, member by member: a piece made aside and copied in
                          // stalls on reading back the halves of its style.
                          TextPiece& piece = pieces.emplace_back();
                          piece.text = bytes;
                          piece.style.bold = style.bold;
                          piece.style.italic = style.italic;
                          piece.style.size = style.size;
                          piece.style.color = style.color;
                          return true;
                      });
}

namespace {

// Whether two runs of a few bytes are the same, eight at a time while they last: tags are short,
// and a call to the library's compare would cost more than the compare.
bool SameBytes(const char* a, const char* b, std::size_t n) {
    for (; n >= 8; n -= 8, a += 8, b += 8) {
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y) return false;
    }
    for (; n > 0; --n)
        if (*a++ != *b++) return false;
    return true;
}

// Reads `utf8` against the tags of the text `kept` was filled from: each piece's tags before it,
// byte for byte, then the piece up to the next bracket, which must not be its first byte. Read
// to the end that way, the text's tags are those of the last, read in the same states, so the
// pieces' styles are those kept; only their places are new. False, the pieces partly written,
// where the text differs in any other way.
bool ReadAsKept(std::string_view utf8, KeptAsciiMarkup& kept, std::size_t same) {
    const char* const tags = kept.tags.data();
    std::size_t at = 0, tagAt = 0;
    std::uint64_t high = 0;
    // The pieces whose end, the bracket after them, lies in the bytes known to be the same: as
    // they were, ASCII, after the same tags; only the text they are in is another.
    std::size_t i = 0;
    for (; i < kept.pieces.size() && kept.ends[i] < same; ++i) {
        const std::size_t size = kept.pieces[i].text.size();
        kept.pieces[i].text = utf8.substr(kept.ends[i] - size, size);
        at = kept.ends[i];
        tagAt = kept.tagEnds[i];
    }
    kept.unchanged = i;
    for (; i < kept.pieces.size(); ++i) {
        const std::size_t length = kept.tagEnds[i] - tagAt;
        if (utf8.size() - at <= length || !SameBytes(utf8.data() + at, tags + tagAt, length))
            return false;
        at += length;
        tagAt = kept.tagEnds[i];
        if (utf8[at] == '<') return false;
        high |= static_cast<unsigned char>(utf8[at]);
        const std::size_t end = FindByte(utf8, at + 1, '<', high);
        kept.pieces[i].text = utf8.substr(at, end - at);
        kept.ends[i] = end;
        at = end;
    }
    const std::size_t length = kept.tags.size() - tagAt;
    return utf8.size() - at == length && SameBytes(utf8.data() + at, tags + tagAt, length) &&
           !HighBits(high);
}

}  // namespace

bool RichText::ParseAscii(std::string_view utf8, const TextStyle& base, bool markup,
                          KeptAsciiMarkup& kept, std::size_t same) {
    if (markup && kept.held && kept.base == base && ReadAsKept(utf8, kept, same)) return true;
    kept.held = false;
    kept.unchanged = 0;
    if (!ParseAscii(utf8, base, markup, kept.pieces)) return false;
    if (!markup) return true;
    // The bytes between the pieces are the tags read; a piece that starts at a bracket (one
    // that starts no tag, or an end tag with none open) leaves nothing to read against.
    kept.tags.clear();
    kept.tagEnds.clear();
    kept.ends.clear();
    const char* from = utf8.data();
    for (const TextPiece& p : kept.pieces) {
        if (p.text.front() == '<') return true;
        kept.tags.append(from, static_cast<std::size_t>(p.text.data() - from));
        kept.tagEnds.push_back(kept.tags.size());
        from = p.text.data() + p.text.size();
        kept.ends.push_back(static_cast<std::size_t>(from - utf8.data()));
    }
    kept.tags.append(from, static_cast<std::size_t>(utf8.data() + utf8.size() - from));
    kept.base = base;
    kept.held = true;
    return true;
}

std::string RichText::Strip(std::string_view utf8) {
    std::string out;
    for (const TextRun& r : Parse(utf8, TextStyle{})) out += r.text;
    return out;
}

}  // namespace engine
