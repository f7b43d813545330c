#pragma once

#include "encounters/Encounter.h"

#include <cstdint>

namespace Korvane {

// The player investigates a pirate fleet on the star map.
class ENC_Hostile_Investigate : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit ENC_Hostile_Investigate(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;
};

}  // namespace Korvane
