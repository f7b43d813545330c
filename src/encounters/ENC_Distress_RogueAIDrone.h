#pragma once

#include "encounters/Encounter.h"

#include <cstdint>

namespace Korvane {

// A rogue drone sends the distress signal.
class ENC_Distress_RogueAIDrone : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit ENC_Distress_RogueAIDrone(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;
};

}  // namespace Korvane
