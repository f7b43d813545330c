#include "platform/ui/RichText.h"

#include <algorithm>
#include <array>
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

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
        if (c != b[i]) return false;
    }
    return true;
}

// Reads a tag starting at text[at] == '<', on the UTF-8 bytes: a tag is ASCII, and no byte of
// a character beyond ASCII is a bracket, so the brackets found are those of the decoded text.
std::optional<Tag> ReadTag(std::string_view text, std::size_t at) {
    // Tags are short: the bracket is looked for in place, without a call.
    std::size_t close = at + 1;
    while (close < text.size() && text[close] != '>') ++close;
    if (close == text.size()) return std::nullopt;
    std::string_view body = text.substr(at + 1, close - at - 1);
    Tag tag{};
    tag.length = close - at + 1;
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    const std::string_view value =
        eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
    if (EqualsNoCase(name, "b")) {
        tag.kind = TagKind::Bold;
    } else if (EqualsNoCase(name, "i")) {
        tag.kind = TagKind::Italic;
    } else if (EqualsNoCase(name, "size")) {
        tag.kind = TagKind::Size;
    } else if (EqualsNoCase(name, "color")) {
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

// The markup from `at` up to the next bracket after it, appended as it shows; returns where it
// stops. Most such stretches are ASCII, which is found in the same pass.
std::size_t AppendShownToBracket(std::string_view utf8, std::size_t at, std::string& out) {
    unsigned high = static_cast<unsigned char>(utf8[at]);
    std::size_t end = at + 1;
    while (end < utf8.size() && utf8[end] != '<') high |= static_cast<unsigned char>(utf8[end++]);
    if (high < 0x80)
        out.append(utf8.data() + at, end - at);
    else
        AppendShown(utf8.substr(at, end - at), out);
    return end;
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
        c[k] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return glm::vec4(c[0], c[1], c[2], c[3]);
}

std::vector<TextRun> RichText::Parse(std::string_view utf8, const TextStyle& base, bool markup) {
    std::vector<TextRun> runs;
    Parse(utf8, base, markup, runs);
    return runs;
}

void RichText::Parse(std::string_view utf8, const TextStyle& base, bool markup,
                     std::vector<TextRun>& runs) {
    // The runs already in `runs` lend their storage: a text parsed again in the same shape
    // allocates nothing.
    std::size_t count = 0;
    const auto nextRun = [&](const TextStyle& style) -> TextRun& {
        if (count == runs.size()) runs.emplace_back();
        TextRun& run = runs[count++];
        run.text.clear();
        run.style = style;
        return run;
    };
    if (!markup || utf8.find('<') == std::string_view::npos) {
        // Nothing that could be a tag: the whole text is one run.
        if (!utf8.empty()) AppendShown(utf8, nextRun(base).text);
        runs.resize(count);
        return;
    }
    static thread_local std::vector<OpenTag> open;
    // The style before each open tag applied: closing the innermost brings it back, as
    // applying the tags still open to the base would.
    static thread_local std::vector<TextStyle> before;
    open.clear();
    before.clear();
    TextStyle style = base;
    // Characters join the last run while its style holds; a new style starts a run.
    TextRun* current = nullptr;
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
                    if (current && !(current->style == style)) current = nullptr;
                    i += tag->length;
                    continue;
                }
            }
        }
        if (!current) {
            if (count > 0 && runs[count - 1].style == style)
                current = &runs[count - 1];
            else
                current = &nextRun(style);
        }
        // Everything up to the next bracket joins the run at once.
        i = AppendShownToBracket(utf8, i, current->text);
    }
    runs.resize(count);
}

std::string RichText::Strip(std::string_view utf8) {
    std::string out;
    for (const TextRun& r : Parse(utf8, TextStyle{})) out += r.text;
    return out;
}

}  // namespace engine
