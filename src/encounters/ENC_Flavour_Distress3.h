#pragma once

#include "encounters/ENC_Flavour_Distress.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A distress signal with nobody left to help (third of three).
class ENC_Flavour_Distress3 : public ENC_Flavour_Distress {
public:
    // Registry id; the launch count is the family's.
    static std::int32_t ID;

    explicit ENC_Flavour_Distress3(std::int32_t id);

    std::int32_t GetID() override;
    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane
