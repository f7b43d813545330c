#pragma once

#include <cstdint>

namespace Korvane {

// The registered encounter for a fight between a pirate fleet and a convoy, at its distress point.
// The star map opens it by its registry ID.
class ENC_Hostile_Engaged {
public:
    static std::int32_t ID;
    static std::int32_t GetID() { return ID; }
};

}  // namespace Korvane
