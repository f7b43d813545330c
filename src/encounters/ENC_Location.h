#pragma once

#include <cstdint>

namespace Korvane {

// The registered encounter for a location visited with no pool encounter, and every later visit.
// The star map opens it by its registry ID.
class ENC_Location {
public:
    static std::int32_t ID;
    static std::int32_t GetID() { return ID; }
};

}  // namespace Korvane
