#include "platform/nrbf/NrbfTypeName.h"

namespace engine {

namespace {

// Nested generic arguments deeper than this are refused (the stored classes use two levels).
constexpr int kMaxDepth = 8;

bool IsNameChar(char c) {
    return c != '[' && c != ']' && c != ',';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Parses one type name starting at `pos` into `out`, leaving `pos` after it.
bool ParseType(std::string_view text, size_t& pos, std::string& out, int depth);

// One generic argument: "[" type ("," assembly)? "]".
bool ParseArgument(std::string_view text, size_t& pos, std::string& out, int depth) {
    if (pos >= text.size() || text[pos] != '[') return false;
    ++pos;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (!ParseType(text, pos, out, depth + 1)) return false;
    if (pos < text.size() && text[pos] == ',') {
        // The assembly part holds no brackets; skip it.
        while (pos < text.size() && text[pos] != ']' && text[pos] != '[') ++pos;
    }
    if (pos >= text.size() || text[pos] != ']') return false;
    ++pos;
    return true;
}

bool ParseType(std::string_view text, size_t& pos, std::string& out, int depth) {
    if (depth > kMaxDepth) return false;
    const size_t start = pos;
    while (pos < text.size() && IsNameChar(text[pos])) ++pos;
    const std::string_view simple = Trim(text.substr(start, pos - start));
    if (simple.empty()) return false;
    out += simple;
    // Generic arguments follow a name with an arity mark: "[[...],[...]]".
    if (simple.find('`') != std::string_view::npos && pos + 1 < text.size() && text[pos] == '[' &&
        text[pos + 1] == '[') {
        ++pos;
        out += '[';
        for (bool first = true;; first = false) {
            if (!first) {
                if (pos >= text.size() || text[pos] != ',') return false;
                ++pos;
                out += ',';
            }
            out += '[';
            if (!ParseArgument(text, pos, out, depth)) return false;
            out += ']';
            if (pos < text.size() && text[pos] == ']') break;
        }
        ++pos;
        out += ']';
    }
    // Array marks.
    while (pos + 1 < text.size() && text[pos] == '[' && text[pos + 1] == ']') {
        pos += 2;
        out += "[]";
    }
    return true;
}

}  // namespace

std::optional<std::string> NrbfTypeName::Canonical(std::string_view name) {
    std::string out;
    size_t pos = 0;
    if (!ParseType(name, pos, out, 0)) return std::nullopt;
    // A top-level name may carry its own assembly ("X, Lib"); nothing else may follow.
    if (pos < name.size()) {
        if (name[pos] != ',') return std::nullopt;
        for (size_t i = pos; i < name.size(); ++i) {
            if (name[i] == '[' || name[i] == ']') return std::nullopt;
        }
    }
    return out;
}

std::string NrbfTypeName::ListOf(std::string_view element) {
    std::string s(kListPrefix);
    s += "[[";
    s += element;
    s += "]]";
    return s;
}

std::string NrbfTypeName::Qualified(std::string_view name, std::string_view assembly) {
    std::string s(name);
    s += ", ";
    s += assembly;
    return s;
}

}  // namespace engine
