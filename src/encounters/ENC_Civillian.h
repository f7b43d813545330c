#pragma once

#include "encounters/Encounter.h"

#include <cstdint>

namespace Korvane {

// A civilian convoy met on the star map: let it pass or raid it.
class ENC_Civillian : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit ENC_Civillian(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;
};

}  // namespace Korvane
