#pragma once

#include <cstdint>

namespace Korvane {

// The registered encounter for a point of interest met for the first time with no pool encounter.
// The star map opens it by its registry ID.
class ENC_POI {
public:
    static std::int32_t ID;
    static std::int32_t GetID() { return ID; }
};

}  // namespace Korvane
