#pragma once

#include "encounters/Encounter.h"

#include <cstdint>

namespace Korvane {

// A new crew member asks to join.
class ENC_Rand_Crew_AddNew : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit ENC_Rand_Crew_AddNew(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;
    // Never with more than 12 crew members; otherwise by the crew's need for more hands.
    bool CheckAvailability() override;
};

}  // namespace Korvane
