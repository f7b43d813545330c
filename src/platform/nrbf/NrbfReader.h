#pragma once

#include "platform/nrbf/NrbfBudget.h"
#include "platform/nrbf/NrbfDocument.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// A strict reader of one MS-NRBF stream. Every length, count, id, reference and record type is
// checked against the bytes at hand; anything outside the supported subset (the records the
// stored classes need, see NrbfWriter) or any class the caller does not allow makes the whole
// stream unreadable. Reading stops at the end record; bytes after it are ignored. Every
// allocation is charged to the budget before it is made (no count read from the stream is
// trusted for one), and a stream that would take more than the budget is refused. The document
// points into `bytes`.
class NrbfReader {
public:
    // Asked for every class record: its canonical name and whether it is a core-library class.
    using ClassFilter = std::function<bool(std::string_view name, bool system)>;

    static std::optional<NrbfDocument> Parse(std::span<const std::uint8_t> bytes,
                                             const ClassFilter& allow, NrbfBudget& budget,
                                             std::string& error);
};

}  // namespace engine
