#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Type names as the format records them. A generic argument carries its assembly
// ("System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, ...]]"); the
// canonical form drops every assembly part so that names written by any writer, with any
// library name and version text, compare equal.
class NrbfTypeName {
public:
    // The assembly text .NET gives its core types.
    static constexpr std::string_view kCoreLibrary =
        "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    static constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1";

    // "System.Collections.Generic.List`1[[System.Int32]]" from any qualified spelling; nothing
    // when the name is malformed or nested deeper than a few levels.
    static std::optional<std::string> Canonical(std::string_view name);

    // The generic list of an element: ListOf("System.Int32, mscorlib, ...") for writing,
    // ListOf("System.Int32") for the canonical form.
    static std::string ListOf(std::string_view element);
    // A name followed by its assembly, as a generic argument spells it.
    static std::string Qualified(std::string_view name, std::string_view assembly);
};

}  // namespace engine
