#pragma once

#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// An abandoned site with supplies to recover.
class ENC_Distress_Gain_Supply : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit ENC_Distress_Gain_Supply(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;

    // The site and the amount found, granted when the player moves on.
    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane
