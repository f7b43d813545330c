#pragma once

#include "encounters/Encounter.h"

#include <cstdint>

namespace Korvane {

// The fallback encounter of a point of interest that its pool leaves empty.
class ENC_POI : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit ENC_POI(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;
};

}  // namespace Korvane
