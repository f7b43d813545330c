#pragma once

#include <cstdint>

namespace Korvane {

// The registered encounter for the hunter squadron catching the player's ship.
// The star map opens it by its registry ID.
class ENC_Hunted {
public:
    static std::int32_t ID;
    static std::int32_t count;  // launches in this campaign
    static std::int32_t GetID() { return ID; }
};

}  // namespace Korvane
