#pragma once

#include "encounters/Encounter.h"

#include <cstdint>

namespace Korvane {

// A wanted party with a bounty on its head.
class ENC_POI_Bounty : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit ENC_POI_Bounty(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;
};

}  // namespace Korvane
