#pragma once

#include <string>
#include <string_view>

namespace engine {

// Strings in the format are UTF-8. The reader refuses anything else; the writer replaces
// invalid bytes with U+FFFD (as .NET's encoder does with unpaired surrogates), so that a save
// with a badly encoded name can still be read back.
class NrbfText {
public:
    static bool Valid(std::string_view s);
    static std::string Sanitised(std::string_view s);
};

}  // namespace engine
