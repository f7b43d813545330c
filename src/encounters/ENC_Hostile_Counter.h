#pragma once

#include <cstdint>

namespace Korvane {

// The registered encounter for a pursuing pirate fleet that reaches the ship while the ship is
// heading for it. The star map opens it by its registry ID.
class ENC_Hostile_Counter {
public:
    static std::int32_t ID;
    static std::int32_t count;  // launches in this campaign
    // The battle faction of the fleet that made contact, written by the star map before it
    // opens the encounter.
    static std::int32_t fac;
    static std::int32_t GetID() { return ID; }
};

}  // namespace Korvane
