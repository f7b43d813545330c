#pragma once

#include "encounters/Encounter.h"

#include <cstdint>

namespace Korvane {

// A distress signal that turns out to be nothing (third of three).
class ENC_Flavour_Distress3 : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit ENC_Flavour_Distress3(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;
};

}  // namespace Korvane
