#pragma once

#include <cstdint>

namespace Korvane {

// The registered encounter for a pirate fleet approached by the player. The star map opens it by
// its registry ID.
class ENC_Hostile_Investigate {
public:
    static std::int32_t ID;
    static std::int32_t GetID() { return ID; }
};

}  // namespace Korvane
