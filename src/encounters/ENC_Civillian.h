#pragma once

#include <cstdint>

namespace Korvane {

// The registered encounter for a civilian convoy hailed with no pool encounter, and every later
// hail. The star map opens it by its registry ID.
class ENC_Civillian {
public:
    static std::int32_t ID;
    static std::int32_t GetID() { return ID; }
};

}  // namespace Korvane
